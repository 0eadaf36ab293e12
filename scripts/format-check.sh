#!/usr/bin/env bash
# Checks that the tracked C/C++ files are formatted with the root .clang-format.
#
#   scripts/format-check.sh            every tracked file
#   scripts/format-check.sh --changed [base]
#                                      only the files changed against base (default main): those
#                                      differing from the merge base, staged, unstaged or untracked
# Prints each offending place and fails when there is one; `clang-format -i <file>` mends it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

patterns=('*.c' '*.cpp' '*.h')
mode="${1:---all}"
case "$mode" in
--all)
    mapfile -t files < <(git ls-files -- "${patterns[@]}")
    ;;
--changed)
    if ! base="$(git merge-base "${2:-main}" HEAD 2>/dev/null)"; then
        echo "format check: no base ${2:-main}, checking every file"
        exec "$0" --all
    fi
    mapfile -t files < <({
        git diff --name-only --diff-filter=d "$base" -- "${patterns[@]}"
        git ls-files --others --exclude-standard -- "${patterns[@]}"
    } | sort -u)
    ;;
*)
    echo "usage: $0 [--all | --changed [base]]" >&2
    exit 2
    ;;
esac

if [ ${#files[@]} -eq 0 ]; then
    echo "format check: no files"
    exit 0
fi
if clang-format --dry-run -Werror "${files[@]}"; then
    echo "format check: ${#files[@]} files formatted"
else
    echo "format check: files above are not formatted (clang-format -i <file>)" >&2
    exit 1
fi
