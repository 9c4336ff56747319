#!/usr/bin/env bash
# Opens the program on a local demo school: installs what is missing, builds, starts a local
# MariaDB server with the demo school (or reuses the one a previous run left running, loading the
# school again when it was loaded in an earlier week), writes the program's connection file for it
# and opens the program.
#   scripts/demo.sh [BUILD_DIR]            the whole road (BUILD_DIR defaults to build)
#   scripts/demo.sh --prepare [BUILD_DIR]  all of it but opening the program
#   scripts/demo.sh --stop [BUILD_DIR]     stop the demo server; its data folder goes with it
# The server's data folder is BUILD_DIR/demo-db; the program folder is BUILD_DIR/bin.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=run
case "${1:-}" in
  --prepare) mode=prepare; shift ;;
  --stop) mode=stop; shift ;;
esac
build=$(realpath -m "${1:-$root/build}")
dbdir=$build/demo-db
dbname=vesmar_demo

if [ "$mode" = stop ]; then
  "$root/scripts/testdb.sh" stop "$dbdir"
  exit 0
fi

"$root/scripts/install-deps.sh"
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target Vesmar LngEngine program_files write_connection_file

# The server: reused while it answers, started afresh otherwise.
server_answers() {
  [ -f "$dbdir/env" ] || return 1
  (. "$dbdir/env" && mariadb-admin --no-defaults --protocol=socket --socket="$TESTDB_SOCKET" -uroot ping) >/dev/null 2>&1
}
if ! server_answers; then
  "$root/scripts/testdb.sh" start "$dbdir"
fi
. "$dbdir/env"

# The demo school, loaded as the tests load it (schema, routines, demo rows) and loaded again once
# a later week has begun: its rows are dated from the day they were loaded, and the load mark in
# the database (demo_ikelimas) says which day that was.
loaded_this_week() {
  local answer
  answer=$(mariadb --no-defaults --protocol=socket --socket="$TESTDB_SOCKET" -uroot --batch --skip-column-names \
    -e "SELECT YEARWEEK(Ikelta, 3) = YEARWEEK(CURDATE(), 3) FROM \`$dbname\`.demo_ikelimas WHERE ID = 1" 2>/dev/null) \
    || return 1
  [ "$answer" = 1 ]
}
rm -f "$dbdir/school-loaded"  # the marker file of earlier versions of this script
if ! loaded_this_week; then
  echo "loading the demo school into $dbname"
  {
    echo "DROP DATABASE IF EXISTS \`$dbname\`;"
    echo "CREATE DATABASE \`$dbname\` CHARACTER SET utf8mb3 COLLATE utf8mb3_general_ci;"
    echo "USE \`$dbname\`;"
    cat "$root/schooldb/schema.sql"
    for f in $(cd "$root/schooldb" && LC_ALL=C ls routines*.sql) $(cd "$root/schooldb" && LC_ALL=C ls demo*.sql); do
      cat "$root/schooldb/$f"
      echo
    done
    echo "INSERT INTO demo_ikelimas (ID, Ikelta) VALUES (1, CURDATE());"
    echo "GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE, CREATE TEMPORARY TABLES, LOCK TABLES ON \`$dbname\`.* TO '$TESTDB_USER'@'%';"
  } | mariadb --no-defaults --protocol=socket --socket="$TESTDB_SOCKET" -uroot --default-character-set=utf8mb3
fi

# The connection file in the program folder (the password goes through a pipe, not the command line).
printf '%s\n' "$TESTDB_PASSWORD" | "$build/bin/write_connection_file" "$build/bin/DBConnect.ini" \
  --host "$TESTDB_HOST" --port "$TESTDB_PORT" --database "$dbname" --user "$TESTDB_USER"

echo "demo school: database $dbname on $TESTDB_HOST:$TESTDB_PORT (stop it with: scripts/demo.sh --stop)"
[ "$mode" = prepare ] && exit 0

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "no display to open the program on; scripts/shot-main.sh takes a screenshot of it instead" >&2
  exit 1
fi
echo "log in as teacher rimkiene, password mokytoja; for the lesson card and the register vaiciuliene, password mokytoja (administrator: admin / admin)"
exec "$build/bin/Vesmar"
