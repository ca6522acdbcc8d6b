#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Every source file of the repository carries an SPDX licence line near its top.
#   tests/checks/licence.sh          adds the line where it is missing
#   tests/checks/licence.sh --check  lists the files without it and fails
set -euo pipefail
cd "$(dirname "$0")/../.."
check=0
[ "${1:-}" = "--check" ] && check=1
tag='SPDX-License-Identifier: BSD-3-Clause'

comment_for() {
    case "$1" in
    *.h | *.cpp) echo "// $tag" ;;
    *.qss) echo "/* $tag */" ;;
    *.cmake | */CMakeLists.txt | CMakeLists.txt | *.py | *.sh | *.supp | run | *.toml | *.sip | .clang-tidy | .clang-format) echo "# $tag" ;;
    *) return 1 ;;
    esac
}

missing=0
while IFS= read -r f; do
    line=$(comment_for "$f") || continue
    [ -f "$f" ] || continue
    head -n 5 "$f" | grep -q 'SPDX-License-Identifier:' && continue
    if [ $check -eq 1 ]; then
        echo "no SPDX licence line: $f"
        missing=1
        continue
    fi
    # Keep a shebang or a YAML document marker on the first line.
    if head -n 1 "$f" | grep -q '^#!\|^---$'; then
        { head -n 1 "$f"; echo "$line"; tail -n +2 "$f"; } >"$f.spdx"
    else
        { echo "$line"; cat "$f"; } >"$f.spdx"
    fi
    chmod --reference="$f" "$f.spdx"
    mv "$f.spdx" "$f"
done < <(git ls-files --cached --others --exclude-standard)
exit $missing
