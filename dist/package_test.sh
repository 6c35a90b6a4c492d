#!/usr/bin/env bash
# Makes the Debian package of a finished build, unpacks it into a temporary root with dpkg -x,
# checks what it installs and what it depends on, and starts the program from there.
# Usage: package_test.sh BUILD_DIR DESKTOP_ID VERSION ICON_SIZE...
set -euo pipefail

build=$1 id=$2 version=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack"
fi
debs=("$work"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 qt6-qpa-plugins; do
  grep -q "\b$needed\b" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version"

root=$work/root
dpkg -x "$deb" "$root"
[[ -x $root/usr/bin/tessaly ]] || fail "no /usr/bin/tessaly"

# The manual page in English, and in Japanese for a Japanese locale.
for manual in "$root/usr/share/man/man1/tessaly.1" "$root/usr/share/man/ja/man1/tessaly.1"; do
  [[ -f $manual ]] || fail "no manual page $manual"
  if command -v man >/dev/null; then
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$manual" | grep -q 'tessaly convert' || fail "man -l $manual"
  fi
done

desktop=$root/usr/share/applications/$id.desktop
[[ -f $desktop ]] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Exec=tessaly %F' "$desktop" || fail "Exec line"
grep -qx 'Categories=Development;' "$desktop" || fail "Categories line"
# English by default, Japanese for a Japanese desktop.
grep -q '^Comment=Move ' "$desktop" || fail "English Comment line"
grep -q '^Comment\[ja\]=Android レイアウト' "$desktop" || fail "Japanese Comment line"

metainfo=$root/usr/share/metainfo/$id.metainfo.xml
[[ -f $metainfo ]] || fail "no AppStream metadata"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
grep -q '<summary>Move ' "$metainfo" || fail "English summary"
grep -q '<summary xml:lang="ja">Android ' "$metainfo" || fail "Japanese summary"

for size in "$@"; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ -f $icon ]] || fail "no icon $icon"
  file "$icon" | grep -q "PNG image data, $size x $size," || fail "icon $icon: $(file -b "$icon")"
done

out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$root/usr/bin/tessaly" --version)
[[ $out == "Tessaly $version" ]] || fail "tessaly --version printed: $out"
# The installed program carries its English: nothing else is installed for it.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C \
  "$root/usr/bin/tessaly" convert 2>&1) && fail "tessaly convert without PATH succeeded"
[[ $out == "tessaly: PATH is missing." ]] || fail "tessaly convert under LANG=C printed: $out"
# The window opens from the installed files too: the program is still running when stopped.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" \
  timeout 5 "$root/usr/bin/tessaly" >"$work/run.log" 2>&1 || status=$?
[[ $status -eq 124 ]] || { cat "$work/run.log" >&2; fail "the installed program ended with $status"; }
echo "package $(basename "$deb") installs and starts"
