#!/usr/bin/env bash
# Installs what is missing, checks that every source file follows the house style
# (scripts/format.sh --check), configures and builds, then runs the benchmark once briefly. Then the
# hardening phases: every test in a build with AddressSanitizer and UndefinedBehaviorSanitizer,
# and each fuzz target briefly on its seed corpus. HARDENING=0 skips both and runs every test in
# the normal build instead, for a quicker local run. Each phase prints its time; README.md (Tests) gives the figures
# on two cores.
#   scripts/test.sh [BUILD_DIR]     (default: build)
# The sanitizer build lives in ASAN_BUILD_DIR (default: build-asan), the fuzz build in
# FUZZ_BUILD_DIR (default: build-fuzz).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
started=$(date +%s)
phase_start=$started
# Ends a phase: its name and time, and the time since the start.
phase() {
  local now
  now=$(date +%s)
  printf '== phase %-24s %5d s (total %5d s)\n' "$1" $((now - phase_start)) $((now - started))
  phase_start=$now
}

"$root/scripts/install-deps.sh"
phase "install packages"
# The house style first: a file formatted against it fails the run before anything is built.
"$root/scripts/format.sh" --check
phase "format check"
jobs=$(nproc)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"
phase "build"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/xdg.XXXXXX)}
chmod 700 "$XDG_RUNTIME_DIR"
hardening=${HARDENING:-1}
# With the hardening phases on, every test runs once, in the sanitizer build below: the same
# tests, under the sanitizers. HARDENING=0 runs them in this build instead.
if [ "$hardening" != 1 ]; then
  (cd "$build" && ctest --output-on-failure -j "$((jobs * 2))" --timeout 300)
  phase "tests"
fi

# The benchmark once, briefly, so that it cannot rot (its times are not judged).
"$root/scripts/bench.sh" "$build" --quick
phase "benchmark quick run"

[ "$hardening" = 1 ] || exit 0

# Sanitizers. Light optimisation and line tables only keep this build about as fast as the
# normal one; the sanitizer options reach every test through the build itself (VESMAR_SANITIZE
# in CMakeLists.txt). Only what the tests run is built: the test executables and their helpers.
asan=${ASAN_BUILD_DIR:-$root/build-asan}
flags="-O1 -g1 -DNDEBUG"
cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESMAR_SANITIZE=ON \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$flags" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$flags" >/dev/null
cmake --build "$asan" -j "$jobs" --target test_programs
phase "sanitizer build"
(cd "$asan" && ctest --output-on-failure -j "$((jobs * 2))" --timeout 300)
phase "sanitizer tests"

# Fuzz smoke run: every target for a few seconds on its corpus.
"$root/scripts/fuzz.sh"
phase "fuzz build and runs"
