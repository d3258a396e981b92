#!/usr/bin/env bash
# abptool on the sample window as a person would use it: write, dump, write the dump again (same
# bytes), show the layout, and draw the "opened" frame.
set -euo pipefail
tool=$1
source=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$tool" write "$source" "$out/w.abp"
"$tool" dump "$out/w.abp" > "$out/d.json"
"$tool" write "$out/d.json" "$out/again.abp"
cmp "$out/w.abp" "$out/again.abp"
"$tool" dump "$out/w.abp" --layout | grep '^00000000 header' >/dev/null
"$tool" render "$out/w.abp" window/main --frame 5 --out "$out/opened.png"
test -s "$out/opened.png"
if "$tool" render "$out/w.abp" window/main --frame 99 --out "$out/bad.png" 2>/dev/null; then exit 1; fi
echo "abptool sample: 1 passed, 0 failed"
