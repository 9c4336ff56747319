#!/usr/bin/env bash
# Builds the benchmark and runs it against a throwaway MariaDB server; prints the table.
#   scripts/bench.sh [BUILD_DIR] [BENCH OPTIONS...]     (default build folder: build)
#   scripts/bench.sh build --quick                      (one short run, as CI does)
# The server is the one the tests use (BUILD_DIR/svc/db); it is started here when it is not
# running, and then stopped again at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then build=$1; shift; fi
build=$(mkdir -p "$build" && cd "$build" && pwd)
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target vesmar_bench -j "$(nproc)"

svc=$build/svc/db
started=
if ! { [ -f "$svc/env" ] && (. "$svc/env" && mariadb-admin --no-defaults --protocol=socket \
       --socket="$TESTDB_SOCKET" -uroot ping) >/dev/null 2>&1; }; then
  "$root/scripts/testdb.sh" start "$svc" >/dev/null
  started=1
fi
stop() { if [ -n "$started" ]; then "$root/scripts/testdb.sh" stop "$svc"; fi; }
trap stop EXIT

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/xdg.XXXXXX)}
chmod 700 "$XDG_RUNTIME_DIR"
"$build/bench/vesmar_bench" "$@"
