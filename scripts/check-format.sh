#!/bin/bash
# Checks that every C++ file git tracks (.cpp, .h) is laid out as .clang-format
# says, and prints each one that is not. The formatter is pinned: clang-format
# from Debian's clang-format-14 package (other versions lay out some code
# differently). Exit code 0 when all are formatted, 1 when some are not, 2
# when the formatter is missing.
#   scripts/check-format.sh         check only; changes nothing
#   scripts/check-format.sh --fix   format the files that differ, in place
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
if ! command -v "$format" >/dev/null; then
    echo "check-format: $format is not installed (Debian package clang-format-14)" >&2
    exit 2
fi
fix=false
case "${1:-}" in
    "") ;;
    --fix) fix=true ;;
    *) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac

unformatted=0
while IFS= read -r -d '' file; do
    if ! "$format" --style=file "$file" | cmp -s - "$file"; then
        echo "$file"
        unformatted=$((unformatted + 1))
        if $fix; then
            "$format" --style=file -i "$file"
        fi
    fi
done < <(git ls-files -z -- '*.cpp' '*.h')

if [ "$unformatted" -gt 0 ]; then
    if $fix; then
        echo "check-format: formatted $unformatted file(s)" >&2
        exit 0
    fi
    echo "check-format: $unformatted file(s) differ from .clang-format; scripts/check-format.sh --fix formats them" >&2
    exit 1
fi
