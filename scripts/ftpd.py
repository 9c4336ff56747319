#!/usr/bin/python3
"""Test FTP server: ftpd.py HOME USER PASSWORD PORTFILE
Binds 127.0.0.1 on a free port and writes the port to PORTFILE once listening."""
import logging, os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

home, user, password, portfile = sys.argv[1:5]
logging.basicConfig(level=logging.WARNING)
auth = DummyAuthorizer()
auth.add_user(user, password, home, perm="elradfmwMT")


class Handler(FTPHandler):
    authorizer = auth
    banner = "test ftpd ready"
    auth_failed_timeout = 0


server = FTPServer(("127.0.0.1", 0), Handler)
with open(portfile + ".tmp", "w") as f:
    f.write(str(server.socket.getsockname()[1]))
os.replace(portfile + ".tmp", portfile)
server.serve_forever()
