#!/usr/bin/env bash
# Runs every fault test ROUNDS times while every core this script may use is kept busy by a load
# it starts itself, so that a test that holds only on an idle machine fails here instead of at
# random in CI. The load is four spinning processes per core: a test's thread that wakes up then
# waits its turn behind them, as it does on a machine that runs the whole CI at once (with one
# per core it mostly runs at once, and a race in a test hides). On top of it the test proxy's
# thread and a fault test's polling thread run late at random, by up to VESMAR_TEST_JITTER_US
# microseconds at each turn (default 5000; 0: not at all).
# A fault test is a test that cuts, stalls or refuses a connection through the test proxy (its
# body calls the proxy or faults::Arm), and every test of a tests/*/faults_*.cpp file. Each round
# runs the test programs side by side, each with its fault tests only, on the test servers the
# script starts for the whole run. The load, the servers and any test still running are stopped
# on every way out.
#   scripts/stress-faults.sh [BUILD_DIR] [ROUNDS]        (defaults: build, 10)
# BUILD_DIR is a configured build with its test programs built: the normal one, or the
# sanitizer build (scripts/test.sh: -DVESMAR_SANITIZE=ON, target test_programs). To keep the
# other cores free, give the script its cores; the load spins on those only:
#   taskset -c 0,1 scripts/stress-faults.sh build-asan 20
# The log of a program that failed stays in BUILD_DIR/stress-faults/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-10}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "ROUNDS must be a positive number: $rounds" >&2; exit 2; }
[ -d "$build/tests" ] || { echo "no test programs in $build/tests: build the target test_programs" >&2; exit 2; }

# The fault tests, as "folder<TAB>gtest filter" lines: each TEST/TEST_F/TEST_P block (up to the
# next one) whose text arms something on the proxy; every block of a faults_ file.
list_fault_tests() {
  awk '
    function flush() { if (name != "" && hit) print folder "\t" name; name = "" }
    FNR == 1 {
      flush()
      n = split(FILENAME, parts, "/"); folder = parts[n - 1]
      whole = parts[n] ~ /^faults_.*\.cpp$/
    }
    /^(TEST|TEST_F|TEST_P)\(/ {
      flush()
      line = $0
      while (line !~ /\)/ && (getline more) > 0) line = line more
      parameterised = line ~ /^TEST_P/
      sub(/^[A-Z_]+\([ \t]*/, "", line)
      split(line, args, /[ \t]*[,)][ \t]*/)
      name = parameterised ? "*/" args[1] "." args[2] "/*" : args[1] "." args[2]
      hit = whole
      next
    }
    /(Arm|CutAll|EndSessionOnServer|SetRefuseNew|SetDelayMs|SetDelayUs|HoldRequest|HoldAnswer)\(/ { hit = 1 }
    END { flush() }
  ' "$root"/tests/*/*_test.cpp
}

declare -A filters=()
while IFS=$'\t' read -r folder name; do
  filters[$folder]+="${filters[$folder]:+:}$name"
done < <(list_fault_tests)
[ ${#filters[@]} -gt 0 ] || { echo "no fault tests found under $root/tests" >&2; exit 2; }
programs=()
for folder in $(printf '%s\n' "${!filters[@]}" | sort); do
  [ -x "$build/tests/${folder}_tests" ] || { echo "missing $build/tests/${folder}_tests" >&2; exit 2; }
  programs+=("$folder")
done

export QT_QPA_PLATFORM=offscreen
# tests/support/TcpProxy.h: Jitter.
export VESMAR_TEST_JITTER_US=${VESMAR_TEST_JITTER_US:-5000}
made_runtime_dir=
logs="$build/stress-faults"
rm -rf "$logs"
mkdir -p "$logs"
svc="$build/svc"

load_pids=()
test_pids=()
servers_up=0
stop_everything() {
  local pid
  for pid in "${test_pids[@]}" "${load_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${test_pids[@]}" "${load_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  test_pids=()
  load_pids=()
  if [ "$servers_up" = 1 ]; then
    "$root/scripts/testftp.sh" stop "$svc/ftp" >/dev/null 2>&1 || true
    "$root/scripts/testdb.sh" stop "$svc/db" >/dev/null 2>&1 || true
    servers_up=0
  fi
  if [ -n "$made_runtime_dir" ]; then rm -rf "$made_runtime_dir"; fi
}
trap stop_everything EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  made_runtime_dir=$(mktemp -d /tmp/xdg.XXXXXX)
  export XDG_RUNTIME_DIR=$made_runtime_dir
fi
chmod 700 "$XDG_RUNTIME_DIR"

# The servers the tests find through BUILD_DIR/svc, as ctest starts them.
servers_up=1
TESTDB_IN_MEMORY=1 "$root/scripts/testdb.sh" start "$svc/db" >/dev/null
"$root/scripts/testftp.sh" start "$svc/ftp" >/dev/null

cores=$(nproc)
for _ in $(seq $((cores * 4))); do
  (while :; do :; done) &
  load_pids+=($!)
done
echo "stress: $rounds rounds of the fault tests of ${programs[*]} in $build, $cores cores kept busy"

failed_rounds=0
times=()
started=$(date +%s)
for round in $(seq "$rounds"); do
  round_start=$(date +%s)
  test_pids=()
  for folder in "${programs[@]}"; do
    (cd "$build/tests" && exec timeout 1500 "./${folder}_tests" "--gtest_filter=${filters[$folder]}") \
      >"$logs/$folder.log" 2>&1 &
    test_pids+=($!)
  done
  failures=()
  passed=0
  for i in "${!programs[@]}"; do
    folder=${programs[$i]}
    rc=0
    wait "${test_pids[$i]}" || rc=$?
    count=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$logs/$folder.log" | tail -1)
    passed=$((passed + ${count:-0}))
    if [ "$rc" != 0 ] || [ -z "$count" ] || [ "$count" = 0 ]; then
      failures+=("$folder")
      cp "$logs/$folder.log" "$logs/round-$round-$folder.log"
    fi
  done
  test_pids=()
  took=$(($(date +%s) - round_start))
  times+=("$took")
  if [ ${#failures[@]} -eq 0 ]; then
    printf 'round %3d/%d: passed, %d tests, %4d s\n' "$round" "$rounds" "$passed" "$took"
  else
    failed_rounds=$((failed_rounds + 1))
    printf 'round %3d/%d: FAILED in %s, %4d s\n' "$round" "$rounds" "${failures[*]}" "$took"
    for folder in "${failures[@]}"; do
      log="$logs/round-$round-$folder.log"
      # What failed where; a program that ended otherwise (a crash, the time limit) shows its end.
      if grep -q ': Failure$' "$log"; then
        grep -A12 ': Failure$' "$log" | head -60
      else
        tail -20 "$log"
      fi | sed 's/^/    /'
      echo "    (log: $log)"
    done
  fi
done
total=$(($(date +%s) - started))
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
printf 'stress: %d of %d rounds failed; %d s in all, a round %s to %s s\n' "$failed_rounds" "$rounds" "$total" \
  "$(head -1 <<<"$sorted")" "$(tail -1 <<<"$sorted")"
[ "$failed_rounds" = 0 ]
