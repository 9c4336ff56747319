#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and runs each one on its seed corpus.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#     SECONDS  how long each target runs (default 10); TARGET  e.g. connection_file (default: all)
#   FUZZ_BUILD_DIR  the build folder (default: build-fuzz in the source tree)
# Inputs found to reach new code go to <build>/corpus/<target>/ (the seeds in fuzz/corpus stay
# as they are). A crash, a leak, undefined behaviour, a broken property or a hang stops the
# script with the target's log; the input that did it is kept as <build>/artifacts/<target>-*.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-10}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(cd "$root/fuzz/corpus" && ls -d -- */ | tr -d /)
fi

flags="-O1 -gline-tables-only -DNDEBUG"
build_start=$(date +%s)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESMAR_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$flags" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$flags" >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzzers
echo "fuzz: build took $(($(date +%s) - build_start)) s"

export QT_QPA_PLATFORM=offscreen
# Reports from inside the system libraries are suppressed by name, as in the sanitizer build of
# the tests.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$root/scripts/ubsan.supp"
mkdir -p "$build/artifacts" "$build/logs"
for target in "${targets[@]}"; do
  [ -d "$root/fuzz/corpus/$target" ] || { echo "no seed corpus for $target" >&2; exit 2; }
done

# Each target runs on one core: as many run at once as there are cores.
run_target() {
  local target=$1 seeds="$root/fuzz/corpus/$1" log="$build/logs/$1.log"
  mkdir -p "$build/corpus/$target"
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$build/artifacts/$target-" "$build/corpus/$target" "$seeds" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "fuzz: $target FAILED (log: $log)" >&2
    return 1
  fi
  echo "fuzz: $target ok: $(grep -E '^(Done|#[0-9]+.*DONE)' "$log" | tail -n 1)"
}
export -f run_target
export root build seconds
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_target "$1"' _ {}
