#!/bin/sh
# What every shipped program and library imports from Windows, checked:
#  - each function that more than one of MinGW's import libraries offers
#    comes from the DLL Microsoft documents for it (windows-exports.txt):
#    the link order decides otherwise, and Wine exports some functions from
#    more DLLs than Windows does, so a wrong one would pass every Wine test
#    and fail to start on Windows;
#  - every system DLL!function pair is one reviewed before (imports.txt):
#    a new one fails until it is looked up and added.
# Imports from the DLLs shipped beside the program (Qt's, MinGW's) are the
# loader's business and not listed. Usage: imports.sh BUILD_DIR.
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/tree" >"$work/install.log" 2>&1 \
    || { cat "$work/install.log"; echo "FAIL: cannot install the build"; exit 1; }
cd "$work/tree"
find . -type f \( -iname '*.exe' -o -iname '*.dll' \) | sed 's|^\./||' | sort >"$work/shipped"
[ -s "$work/shipped" ] || { echo "FAIL: nothing shipped"; exit 1; }
sed 's|.*/||' "$work/shipped" | tr 'A-Z' 'a-z' >"$work/ours"
while IFS= read -r pe; do
    x86_64-w64-mingw32-objdump -p "$pe" | awk -v pe="$pe" '
        /^\tDLL Name:/ { dll = tolower($3); next }
        /^\t[0-9a-f]+\t +[0-9]+ +/ { if (dll != "") print pe, dll "!" $3 }'
done <"$work/shipped" | awk -v ours="$work/ours" '
    BEGIN { while ((getline name < ours) > 0) shipped[name] = 1 }
    { split($2, part, "!"); if (!(part[1] in shipped)) print }' >"$work/imports"
failed=0
while read -r function dll; do
    case "$function" in "#"*|"") continue ;; esac
    grep -i "!$function\$" "$work/imports" | grep -v -i " $dll!" | while read -r pe pair; do
        echo "FAIL: $pe imports $pair; Windows exports $function from $dll"
    done | grep . && failed=1
done <"$here/windows-exports.txt"
cut -d' ' -f2 "$work/imports" | sort -u >"$work/pairs"
grep -v '^#' "$here/imports.txt" | sort -u >"$work/reviewed"
new="$(comm -23 "$work/pairs" "$work/reviewed")"
if [ -n "$new" ]; then
    echo "FAIL: imports not reviewed yet (look each up in Microsoft's documentation, then add it to imports.txt):"
    printf '%s\n' "$new" | while read -r pair; do awk -v pair="$pair" '$2 == pair { print; exit }' "$work/imports"; done
    failed=1
fi
[ "$failed" -eq 0 ] || exit 1
echo "PASS: $(wc -l <"$work/shipped") programs and libraries, $(wc -l <"$work/pairs") imported system functions, each in the reviewed list; $(grep -vc '^#' "$here/windows-exports.txt") functions from their documented DLL"
