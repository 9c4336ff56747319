#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test, then runs the benchmark once
# briefly. Then the hardening phases: every test again in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, and each fuzz target briefly on its seed corpus (HARDENING=0 skips
# both, for a quicker local run). On two cores the whole script takes under 20 minutes.
#   scripts/test.sh [BUILD_DIR]     (default: build)
# The sanitizer build lives in ASAN_BUILD_DIR (default: build-asan), the fuzz build in
# FUZZ_BUILD_DIR (default: build-fuzz).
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

[ "${HARDENING:-1}" = 1 ] || exit 0

# Sanitizers. Light optimisation and line tables only keep this build about as fast as the
# normal one; the sanitizer options reach every test through the build itself (VESMAR_SANITIZE
# in CMakeLists.txt).
asan=${ASAN_BUILD_DIR:-$root/build-asan}
flags="-O1 -g1 -DNDEBUG"
cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESMAR_SANITIZE=ON \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$flags" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$flags" >/dev/null
cmake --build "$asan" -j "$jobs"
cd "$asan"
ctest --output-on-failure -j "$((jobs * 2))" --timeout 300

# Fuzz smoke run: every target for a few seconds on its corpus.
"$root/scripts/fuzz.sh"
