#!/usr/bin/env bash
# What Windows sees of the program, under Wine: tessaly.exe is a window program (no console
# when Explorer or the Start menu starts it) and tessaly.com a console program; `tessaly check`
# typed in cmd runs tessaly.com, prints there and returns its exit status; both carry the
# version resource; and `convert` keeps each file's attributes: a plain file stays plain, a
# hidden one hidden, a read-only one is refused and left as it was.
# Usage: program.sh TESSALY_EXE TESSALY_COM APP_FOLDER
set -euo pipefail

exe=$1 com=$2 app=$3
wine=/usr/lib/wine/wine64
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# The PE header's subsystem: 2 is the Windows GUI, 3 the console.
subsystem() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^Subsystem\s*0*\([0-9]*\).*/\1/p'; }
[[ $(subsystem "$exe") == 2 ]] || fail "tessaly.exe is not a window program: $(subsystem "$exe")"
[[ $(subsystem "$com") == 3 ]] || fail "tessaly.com is not a console program: $(subsystem "$com")"

# The version resource, as Explorer's Details tab reads it (UTF-16 strings of the resource).
for program in "$exe" "$com"; do
  strings=$(strings -el -n 3 "$program")
  for field in ProductName FileDescription FileVersion ProductVersion LegalCopyright; do
    grep -qx "$field" <<<"$strings" || fail "$(basename "$program"): no $field"
  done
  grep -qx "Copyright (c) .* The Tessaly developers" <<<"$strings" ||
    fail "$(basename "$program"): no copyright"
done

# cmd finds tessaly.com for `tessaly` (.COM comes before .EXE in PATHEXT), waits for it and
# sees its exit status: 1 when the app still has literal texts.
cp "$exe" "$com" "$work/"
cp -r "$app" "$work/app"
chmod -R u+w "$work/app"
status=0
out=$(cd "$work/app" && $wine cmd /c "..\\tessaly" check . 2>&1 | tr -d '\r') || status=$?
[[ $status == 1 ]] || fail "tessaly check from cmd returned $status"
grep -q 'warning: .*\[HardcodedText\]' <<<"$out" || fail "tessaly check printed: $out"

# Attributes through a real convert: strings.xml hidden, one layout read-only, the rest plain.
res=$work/app/src/main/res
attrib() { $wine cmd /c attrib "$@" 2>/dev/null | tr -d '\r'; }
winres=$($wine winepath -w "$res" 2>/dev/null | tr -d '\r')
attrib +h "$winres\\values\\strings.xml" >/dev/null
attrib +r "$winres\\menu\\main.xml" >/dev/null
cp "$res/menu/main.xml" "$work/menu-before.xml"
cp "$res/layout/activity_detail.xml" "$work/layout-before.xml"
(cd "$work/app" && $wine "$work/tessaly.com" convert . >"$work/convert.out" 2>&1) || true
cmp -s "$res/menu/main.xml" "$work/menu-before.xml" || fail "a read-only file was written"
grep -q '読み取り専用' "$work/convert.out" || fail "no read-only reason: $(cat "$work/convert.out")"

attrib -r "$winres\\menu\\main.xml" >/dev/null
(cd "$work/app" && $wine "$work/tessaly.com" convert . >"$work/convert.out" 2>&1) ||
  fail "convert: $(cat "$work/convert.out")"
cmp -s "$res/layout/activity_detail.xml" "$work/layout-before.xml" && fail "the layout was not converted"
[[ $(attrib "$winres\\values\\strings.xml") =~ ^[^\\]*H ]] || fail "strings.xml is no longer hidden"
for file in layout/activity_detail.xml menu/main.xml; do
  [[ $(attrib "$winres\\${file//\//\\}") =~ ^[^\\]*H ]] && fail "$file became hidden"
done
# No new or backup file is left beside the user's files.
leftovers=$(find "$res" -name '.*tessaly*')
[[ -z $leftovers ]] || fail "left behind: $leftovers"
exit $failed
