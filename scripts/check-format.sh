#!/usr/bin/env bash
# Fails when a C++ file does not match .clang-format, and says how to fix it.
# With --fix it formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=clang-format-14
mapfile -t files < <(git ls-files '*.cpp' '*.h')

if [ "${1:-}" = "--fix" ]; then
    "$formatter" -i "${files[@]}"
    exit 0
fi

# One run over every file; each mismatch is reported as "file:line:col: error: ...".
mapfile -t drifted < <("$formatter" --dry-run -Werror "${files[@]}" 2>&1 | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)

if [ ${#drifted[@]} -ne 0 ]; then
    echo "These files do not match .clang-format:"
    printf '  %s\n' "${drifted[@]}"
    echo "Fix them with: scripts/check-format.sh --fix"
    exit 1
fi
