#!/usr/bin/env bash
# Throwaway FTP server for tests (pyftpdlib).
#   testftp.sh start DIR  -> DIR/home is the account's root; writes DIR/env (FTP_HOST FTP_PORT FTP_USER FTP_PASSWORD FTP_HOME)
#   testftp.sh stop DIR
set -euo pipefail
cmd=${1:?start|stop}; dir=${2:?state dir}
here=$(cd "$(dirname "$0")" && pwd)
case "$cmd" in
start)
  [ -f "$dir/ftpd.pid" ] && kill "$(cat "$dir/ftpd.pid")" 2>/dev/null || true
  rm -rf "$dir"; mkdir -p "$dir/home"; dir=$(cd "$dir" && pwd)
  # Debian's python3, not the first one on PATH: only it has Debian's modules.
  /usr/bin/python3 "$here/ftpd.py" "$dir/home" ftpmokykla 'Ftp-Slapt-1' "$dir/port" </dev/null >"$dir/ftpd.log" 2>&1 &
  echo $! >"$dir/ftpd.pid"
  for _ in $(seq 100); do [ -s "$dir/port" ] && break; sleep 0.05; done
  [ -s "$dir/port" ] || { echo "ftpd did not start:" >&2; cat "$dir/ftpd.log" >&2; exit 1; }
  printf 'FTP_HOST=127.0.0.1\nFTP_PORT=%s\nFTP_USER=ftpmokykla\nFTP_PASSWORD=Ftp-Slapt-1\nFTP_HOME=%s\n' \
    "$(cat "$dir/port")" "$dir/home" >"$dir/env"
  echo "ftp up on 127.0.0.1:$(cat "$dir/port")"
  ;;
stop)
  [ -f "$dir/ftpd.pid" ] && kill "$(cat "$dir/ftpd.pid")" 2>/dev/null || true
  rm -rf "$dir"
  ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
