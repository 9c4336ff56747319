#!/usr/bin/env bash
# Screenshot of the message box: a question with a countdown, in Lithuanian, under a private
# Xvfb (xcb platform) of 1366 x 768, grabbed with ImageMagick's import and cut down to the box.
#   scripts/shot-zinute.sh OUT.png [BUILD_DIR] [extra zinute_demo options...]
#   scripts/shot-zinute.sh question.png build --integration     # the question after a save
# BUILD_DIR defaults to build; the tool zinute_demo is built there first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:?usage: shot-zinute.sh OUT.png [BUILD_DIR] [options]}")
build=${2:-$root/build}
shift $(( $# >= 2 ? 2 : 1 ))
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target zinute_demo >/dev/null
demo="$build/bin/zinute_demo"

xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" bash -c '
  out=$1; demo=$2; shift 2
  QT_QPA_PLATFORM=xcb "$demo" --lang LT-LT.lang --kind 3 --seconds 30 "$@" >/dev/null &
  app=$!
  sleep 1.5                         # no window manager: give the window time to map and paint
  import -window root "$out"
  kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true
' shot "$out" "$demo" "$@"
# The screen is black around the box: keep the box alone.
/usr/bin/convert "$out" -trim +repage "$out"
echo "$out"
