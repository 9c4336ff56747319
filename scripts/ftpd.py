#!/usr/bin/python3
"""Test FTP server: ftpd.py ROOT LOGINDIR USER PASSWORD PORTFILE [RO_USER RO_PASSWORD]
Binds 127.0.0.1 on a free port and writes the port to PORTFILE once listening.
RO_USER, when given, is a second account with the same folders that may only list and read.
ROOT is the server's "/"; after login the account starts in LOGINDIR (a path below ROOT such
as "/mokykla"), so names relative to the login folder and absolute names land in different places."""
import logging, os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

root, login_dir, user, password, portfile = sys.argv[1:6]
ro_user, ro_password = (sys.argv[6:8] + [None, None])[:2]
logging.basicConfig(level=logging.WARNING)
auth = DummyAuthorizer()
auth.add_user(user, password, root, perm="elradfmwMT")  # full rights inside ROOT
if ro_user:
    auth.add_user(ro_user, ro_password, root, perm="elr")  # change folder, list, read


class Handler(FTPHandler):
    authorizer = auth
    banner = "test ftpd ready"
    auth_failed_timeout = 0  # default 3 s pause after a bad password

    def on_login(self, username):
        self.fs.cwd = login_dir


server = FTPServer(("127.0.0.1", 0), Handler)
with open(portfile + ".tmp", "w") as f:
    f.write(str(server.socket.getsockname()[1]))
os.replace(portfile + ".tmp", portfile)
server.serve_forever()
