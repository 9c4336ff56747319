#!/usr/bin/env bash
# Throwaway MariaDB server for tests and the demo (no systemd; private data folder, socket and port).
#   testdb.sh start DIR   -> creates DIR, starts the server on 127.0.0.1 and a free port, writes DIR/env
#   testdb.sh stop DIR    -> stops the server cleanly and removes DIR
# DIR/env holds TESTDB_HOST TESTDB_PORT TESTDB_SOCKET TESTDB_USER TESTDB_PASSWORD.
# The server starts empty but for the program's account; every test suite loads its own
# school database from schooldb/ (tests/support/TestDb.cpp).
# TESTDB_IN_MEMORY=1 keeps the data folder in /dev/shm when there is room (the tests' server):
# a test suite's fresh database then loads in a fraction of the time, as nothing waits for the
# disk. The data is gone with the server.
# TESTDB_SERVER_OPTIONS adds options to the server's command line (a test's own server without a
# plug-in: "--sequence=OFF"); the server takes the script's environment (an OPENSSL_CONF of its
# own). The administrator's calls go over the socket without TLS, which adds nothing there and
# which a test's own server may offer in versions this computer's client refuses.
set -euo pipefail
cmd=${1:?start|stop}; dir=${2:?state dir}
APP_USER=${TESTDB_APP_USER:-vesmar_app}
APP_PASSWORD=${TESTDB_APP_PASSWORD:-Mokykla-2026}

free_port() {
  /usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()'
}

stop_server() {
  local d=$1
  [ -d "$d" ] || return 0
  local pid sock
  pid=$(cat "$d/mysqld.bgpid" 2>/dev/null || true)
  sock=$( (. "$d/env" 2>/dev/null && echo "$TESTDB_SOCKET") || echo "$d/mysqld.sock")
  mariadb-admin --no-defaults --protocol=socket --skip-ssl --socket="$sock" -uroot shutdown >/dev/null 2>&1 \
    || { [ -n "$pid" ] && kill -TERM "$pid" 2>/dev/null; } || true
  if [ -n "$pid" ]; then for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done; fi
  [ -f "$d/sockdir" ] && rm -rf "$(cat "$d/sockdir")"
  [ -f "$d/datadir" ] && rm -rf "$(cat "$d/datadir")"
  rm -rf "$d"
}

case "$cmd" in
start)
  stop_server "$dir"            # a server left over from an interrupted run
  mkdir -p "$dir"; dir=$(cd "$dir" && pwd)
  data="$dir/data"; sock="$dir/mysqld.sock"; port=$(free_port)
  if [ "${TESTDB_IN_MEMORY:-0}" = 1 ] && [ -w /dev/shm ] &&
     [ "$(df -Pk /dev/shm | awk 'NR == 2 {print $4}')" -gt $((2 * 1024 * 1024)) ]; then
    data=$(mktemp -d /dev/shm/testdb-data.XXXXXX); echo "$data" >"$dir/datadir"
  fi
  if [ ${#sock} -gt 100 ]; then sdir=$(mktemp -d /tmp/testdb.XXXXXX); echo "$sdir" >"$dir/sockdir"; sock="$sdir/mysqld.sock"; fi
  # Temporary files in a folder of the server's own already here: two set-ups running at once in
  # the shared /tmp were seen to lose each other's (ctest starts its two servers side by side).
  mkdir -p "$dir/tmp"
  mariadb-install-db --no-defaults --user=root --datadir="$data" --tmpdir="$dir/tmp" \
      --auth-root-authentication-method=normal --skip-test-db --skip-name-resolve \
      >"$dir/install.log" 2>&1 || { echo "mariadb-install-db failed:" >&2; tail -5 "$dir/install.log" >&2; exit 1; }
  # The free port can be taken between asking for it and binding it: try again with another.
  started=
  for attempt in 1 2 3; do
    # Temporary tables in a folder of the server's own: in the shared /tmp their files were seen to
    # vanish while a statement still used them (on a busy machine), and information_schema reads
    # then came back short.
    mkdir -p "$dir/tmp"
    mariadbd --no-defaults --user=root --datadir="$data" --tmpdir="$dir/tmp" \
        --socket="$sock" --port="$port" --bind-address=127.0.0.1 \
        --pid-file="$dir/mysqld.pid" --log-error="$dir/error.log" \
        --skip-name-resolve --skip-log-bin \
        --character-set-server=utf8mb3 --collation-server=utf8mb3_general_ci \
        --innodb-buffer-pool-size=128M --innodb-log-file-size=32M \
        --innodb-flush-log-at-trx-commit=0 --innodb-doublewrite=0 --innodb-file-per-table=0 \
        --performance-schema=ON --max-connections=500 ${TESTDB_SERVER_OPTIONS:-} \
        </dev/null >/dev/null 2>&1 &
    echo $! >"$dir/mysqld.bgpid"
    for _ in $(seq 600); do
      if mariadb-admin --no-defaults --protocol=socket --skip-ssl --socket="$sock" -uroot ping >/dev/null 2>&1; then started=1; break; fi
      kill -0 "$(cat "$dir/mysqld.bgpid")" 2>/dev/null || break
      sleep 0.1
    done
    [ -n "$started" ] && break
    kill -9 "$(cat "$dir/mysqld.bgpid")" 2>/dev/null || true
    echo "mariadbd did not start (attempt $attempt):" >&2; tail -5 "$dir/error.log" >&2 || true
    port=$(free_port)
  done
  [ -n "$started" ] || exit 1
  mariadb --no-defaults --protocol=socket --skip-ssl --socket="$sock" -uroot <<SQL
DROP USER IF EXISTS ''@'localhost';
CREATE USER '$APP_USER'@'%' IDENTIFIED BY '$APP_PASSWORD';
SQL
  cat >"$dir/env" <<ENV
TESTDB_HOST=127.0.0.1
TESTDB_PORT=$port
TESTDB_SOCKET=$sock
TESTDB_USER=$APP_USER
TESTDB_PASSWORD=$APP_PASSWORD
ENV
  echo "mariadb up on 127.0.0.1:$port (socket $sock)"
  ;;
stop)
  stop_server "$dir"
  ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
