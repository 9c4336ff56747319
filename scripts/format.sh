#!/usr/bin/env bash
# The house style of the C++ sources is .clang-format's, kept by the machine.
#   scripts/format.sh           formats every source file in place
#   scripts/format.sh --check   lists the files that differ from the style and fails if there are any
# (Debian 12's clang-format 14; another version may lay out a few constructs differently.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mapfile -d '' files < <(find src tests bench tools fuzz langengine cmake -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ "${1:-}" = "--check" ]; then
  # clang-format names each file it would change in its warnings ("path:line:col: warning: ...").
  differ=$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 clang-format --dry-run -Werror 2>&1 |
           sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: .*/\1/p' | sort -u || true)
  if [ -n "$differ" ]; then
    echo "Formatted against the style (run scripts/format.sh):" >&2
    printf '  %s\n' $differ >&2
    exit 1
  fi
  echo "${#files[@]} source files follow the style"
else
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 clang-format -i
fi
