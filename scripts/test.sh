#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test, then runs the benchmark once
# briefly. With HARDENING=1 it also runs the core and platform tests in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs each fuzz target briefly on its
# seed corpus.
#   scripts/test.sh [BUILD_DIR]     (default: build)
# The sanitizer build lives in ASAN_BUILD_DIR (default: build-asan), the fuzz build in
# FUZZ_BUILD_DIR (default: build-fuzz). SANITIZE_ALL=1 runs every test in the sanitizer build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
"$root/scripts/install-deps.sh"
jobs=$(nproc)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/xdg.XXXXXX)}
chmod 700 "$XDG_RUNTIME_DIR"
cd "$build"
ctest --output-on-failure -j "$((jobs * 2))" --timeout 300

# The benchmark once, briefly, so that it cannot rot (its times are not judged).
"$root/scripts/bench.sh" "$build" --quick

[ "${HARDENING:-0}" = 1 ] || exit 0

# Sanitizers. Light optimisation and line tables only keep this build about as fast as the
# normal one; the sanitizer options reach every test through the build itself (VESMAR_SANITIZE
# in CMakeLists.txt). Only the core and platform tests are built and run by default: with the
# whole suite the CI run would no longer stay well inside its time limit on two cores.
asan=${ASAN_BUILD_DIR:-$root/build-asan}
flags="-O1 -g1 -DNDEBUG"
cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESMAR_SANITIZE=ON \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$flags" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$flags" >/dev/null
cd "$asan"
if [ "${SANITIZE_ALL:-0}" = 1 ]; then
  cmake --build "$asan" -j "$jobs"
  ctest --output-on-failure -j "$((jobs * 2))" --timeout 300
else
  cmake --build "$asan" -j "$jobs" --target core_tests platform_tests
  # The test executables not built here stand in the list as one "<name>_NOT_BUILT" entry each.
  ctest --output-on-failure -j "$((jobs * 2))" --timeout 300 -E '_NOT_BUILT$'
fi

# Fuzz smoke run: every target for a few seconds on its corpus.
"$root/scripts/fuzz.sh"
