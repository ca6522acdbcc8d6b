#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# The repository's style checks, run by `./run test` before the tests:
#   - every C++ file is formatted as .clang-format says (clang-format --dry-run -Werror);
#   - the library's names follow CONTRIBUTING.md (clang-tidy's readability-identifier-naming, .clang-tidy);
#   - every source file carries its SPDX licence line.
# Usage: tests/checks/style.sh <build dir with compile_commands.json>
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:?usage: tests/checks/style.sh <build dir>}
jobs=$(nproc 2>/dev/null || echo 2)
failed=0

mapfile -t cxx < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp')
if ! printf '%s\0' "${cxx[@]}" | xargs -0 -n 40 -P "$jobs" clang-format-14 --dry-run -Werror; then
    echo "style: clang-format found unformatted files (clang-format-14 -i <file> mends them)"
    failed=1
fi

# The naming check covers the library itself; its headers are checked through the sources that
# include them (HeaderFilterRegex in .clang-tidy).
mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- 'larkspur/*.cpp')
if ! printf '%s\0' "${sources[@]}" |
    xargs -0 -n 4 -P "$jobs" clang-tidy-14 -p "$build" --quiet >"$build/clang-tidy.log" 2>&1; then
    grep -E 'warning:|error:' "$build/clang-tidy.log" | sort -u || cat "$build/clang-tidy.log"
    echo "style: clang-tidy found names that break CONTRIBUTING.md's rules"
    failed=1
fi

if ! tests/checks/licence.sh --check; then
    echo "style: files without their SPDX line (tests/checks/licence.sh adds it)"
    failed=1
fi

[ $failed -eq 0 ] && echo "style: format, naming and licence lines are in order"
exit $failed
