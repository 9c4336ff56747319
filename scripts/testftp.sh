#!/usr/bin/env bash
# Throwaway FTP server for tests (pyftpdlib).
#   testftp.sh start DIR  -> DIR/root is the server's "/", the account logs in to "/mokykla" (DIR/root/mokykla);
#                            writes DIR/env: FTP_HOST FTP_PORT FTP_USER FTP_PASSWORD
#                            FTP_RO_USER FTP_RO_PASSWORD (a second account: same folders, reading only)
#                            FTP_HOME (local folder of the login folder) FTP_ROOT (local folder of "/")
#                            FTP_LOGIN_DIR (the login folder as the server names it)
#   testftp.sh stop DIR
set -euo pipefail
cmd=${1:?start|stop}; dir=${2:?state dir}
here=$(cd "$(dirname "$0")" && pwd)
login=/mokykla
case "$cmd" in
start)
  [ -f "$dir/ftpd.pid" ] && kill "$(cat "$dir/ftpd.pid")" 2>/dev/null || true
  rm -rf "$dir"; mkdir -p "$dir/root$login"; dir=$(cd "$dir" && pwd)
  # Debian's python3, not the first one on PATH: only it has Debian's modules.
  # UTF-8 file names whatever the caller's locale is.
  PYTHONUTF8=1 /usr/bin/python3 "$here/ftpd.py" "$dir/root" "$login" ftpmokykla 'Ftp-Slapt-1' "$dir/port" \
    ftpskaitytojas 'Ftp-Skait-1' </dev/null >"$dir/ftpd.log" 2>&1 &
  echo $! >"$dir/ftpd.pid"
  for _ in $(seq 100); do [ -s "$dir/port" ] && break; sleep 0.05; done
  [ -s "$dir/port" ] || { echo "ftpd did not start:" >&2; cat "$dir/ftpd.log" >&2; exit 1; }
  printf 'FTP_HOST=127.0.0.1\nFTP_PORT=%s\nFTP_USER=ftpmokykla\nFTP_PASSWORD=Ftp-Slapt-1\nFTP_RO_USER=ftpskaitytojas\nFTP_RO_PASSWORD=Ftp-Skait-1\nFTP_HOME=%s\nFTP_ROOT=%s\nFTP_LOGIN_DIR=%s\n' \
    "$(cat "$dir/port")" "$dir/root$login" "$dir/root" "$login" >"$dir/env"
  echo "ftp up on 127.0.0.1:$(cat "$dir/port")"
  ;;
stop)
  [ -f "$dir/ftpd.pid" ] && kill "$(cat "$dir/ftpd.pid")" 2>/dev/null || true
  rm -rf "$dir"
  ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
