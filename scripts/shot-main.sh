#!/usr/bin/env bash
# Screenshot of the main window with a demo teacher's lesson list, under a private Xvfb (xcb
# platform) screen of 1366 x 768, a common school laptop, grabbed with ImageMagick's import.
# Prepares the demo school first (scripts/demo.sh).
#   scripts/shot-main.sh OUT.png [BUILD_DIR] [TEACHER PASSWORD] [--lesson ID [--tab N] [--focus NAME] [--full-header] [--panes] [--own-size] | --timetable ID | --register MODE | --day-lessons ID]
# BUILD_DIR defaults to build; the teacher to rimkiene (password mokytoja). --lesson shows the
# lesson card of that demo lesson instead (0: a new lesson), --tab N its tab N (0 attendance, 1 daily
# grades, 2 term grades), --focus NAME the keyboard's focus on the card's control of that name as
# Tab gives it (Grid1: the attendance sheet); --register shows the teacher's register window in
# subject-teacher ("subject") or class-teacher ("class") mode. For example
#   scripts/shot-main.sh card.png build vaiciuliene mokytoja --lesson 501 --tab 1
#   scripts/shot-main.sh focus.png build vaiciuliene mokytoja --lesson 501 --tab 0 --focus Grid1
# --panes opens the card's two attachment panes (the topic's and the homework's files), and
# --full-header shows a saved lesson's card with the full header:
#   scripts/shot-main.sh panes.png build vaiciuliene mokytoja --lesson 501 --full-header --panes
# --own-size shows the card at its own size where Qt places it, not maximised, as a window manager
# that does not maximise a dialog leaves it (the panes widen it):
#   scripts/shot-main.sh own.png build vaiciuliene mokytoja --lesson 0 --panes --own-size
#   scripts/shot-main.sh register.png build vaiciuliene mokytoja --register class
# --register-row N selects the list's row N (its grade book), --final-grades adds the final grades:
#   scripts/shot-main.sh book.png build vaiciuliene mokytoja --register subject --register-row 0 --final-grades
# --after-class opens class-teacher mode first, with its reports panel open, and then switches to
# subject-teacher mode as the window's button does:
#   scripts/shot-main.sh switched.png build vaiciuliene mokytoja --register subject --after-class
# --timetable ID shows the timetable editor with that register chosen and both weeks shown:
#   scripts/shot-main.sh editor.png build vaiciuliene mokytoja --timetable 501
# --message ID shows the message window of that demo message (received when the teacher is among
# its recipients, else sent):
#   scripts/shot-main.sh message.png build vaiciuliene mokytoja --message 504
# --calendar AXIS shows the register window's lesson calendar at today's week, AXIS "week" (the axis
# it starts with) or minutes (the detailed axis of that step):
#   scripts/shot-main.sh calendar.png build vaiciuliene mokytoja --calendar 5
# --test-calendar ID shows that register's test calendar on its first test day from this week on:
#   scripts/shot-main.sh tests.png build vaiciuliene mokytoja --test-calendar 501
# --day-lessons ID shows that register's day's lessons popup with two rows highlighted, the
# second current and framed:
#   scripts/shot-main.sh day.png build vaiciuliene mokytoja --day-lessons 501
# --switch-language CODE first chooses that language in the register window's language menu:
#   scripts/shot-main.sh tests-en.png build vaiciuliene mokytoja --switch-language EN-GB --test-calendar 501
#   scripts/shot-main.sh --planner OUT.png [BUILD_DIR]
# shows a sample week in the week planner alone instead (no database).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = --planner ]; then
  out=$(realpath -m "${2:?usage: shot-main.sh --planner OUT.png [BUILD_DIR]}")
  build=$(realpath -m "${3:-$root/build}")
  cmake --build "$build" --target main_window_shot >/dev/null
  xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" bash -c '
    out=$1; tool=$2
    QT_QPA_PLATFORM=xcb "$tool" --planner >/dev/null &
    app=$!
    sleep 2                         # no window manager: give the window time to map and paint
    import -window root "$out"
    kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true
  ' shot "$out" "$build/bin/main_window_shot"
  echo "$out"
  exit 0
fi
tool_args=()
positional=()
while [ $# -gt 0 ]; do
  case "$1" in
    --lesson) tool_args+=(--lesson "${2:?--lesson needs a lesson ID}"); shift 2 ;;
    --tab) tool_args+=(--tab "${2:?--tab needs a tab number}"); shift 2 ;;
    --focus) tool_args+=(--focus "${2:?--focus needs a control name}"); shift 2 ;;
    --panes) tool_args+=(--panes); shift ;;
    --full-header) tool_args+=(--full-header); shift ;;
    --own-size) tool_args+=(--own-size); shift ;;
    --timetable) tool_args+=(--timetable "${2:?--timetable needs a register ID}"); shift 2 ;;
    --register) tool_args+=(--register "${2:?--register needs subject or class}"); shift 2 ;;
    --register-row) tool_args+=(--register-row "${2:?--register-row needs a row}"); shift 2 ;;
    --final-grades) tool_args+=(--final-grades); shift ;;
    --after-class) tool_args+=(--after-class); shift ;;
    --message) tool_args+=(--message "${2:?--message needs a message ID}"); shift 2 ;;
    --calendar) tool_args+=(--calendar "${2:?--calendar needs week or minutes}"); shift 2 ;;
    --test-calendar) tool_args+=(--test-calendar "${2:?--test-calendar needs a register ID}"); shift 2 ;;
    --day-lessons) tool_args+=(--day-lessons "${2:?--day-lessons needs a register ID}"); shift 2 ;;
    --switch-language) tool_args+=(--switch-language "${2:?--switch-language needs a language code}"); shift 2 ;;
    *) positional+=("$1"); shift ;;
  esac
done
set -- "${positional[@]}"
out=$(realpath -m "${1:?usage: shot-main.sh OUT.png [BUILD_DIR] [TEACHER PASSWORD] [--lesson ID [--tab N] [--focus NAME] [--full-header] [--panes] [--own-size] | --timetable ID | --register MODE | --day-lessons ID]}")
build=$(realpath -m "${2:-$root/build}")
teacher=${3:-rimkiene}
password=${4:-mokytoja}

"$root/scripts/demo.sh" --prepare "$build"
cmake --build "$build" --target main_window_shot >/dev/null

xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" bash -c '
  out=$1; tool=$2; teacher=$3; password=$4; shift 4
  printf "%s\n" "$password" | QT_QPA_PLATFORM=xcb "$tool" --user "$teacher" "$@" >/dev/null &
  app=$!
  sleep 3                           # no window manager: give the window time to load, map and paint
  import -window root "$out"
  kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true
' shot "$out" "$build/bin/main_window_shot" "$teacher" "$password" "${tool_args[@]}"
echo "$out"
