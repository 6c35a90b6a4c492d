#!/usr/bin/env bash
# Makes the Windows packages of a finished Windows build: the portable zip (tessaly.exe and
# tessaly.com, the Qt and MinGW runtime DLLs, the platform plugins, Qt's Japanese translation, the
# licences) and the installer, then tries both under Wine (WINEPREFIX set by the caller): the program from the
# unpacked zip answers, and the installer installs for the current user and uninstalls cleanly.
# Usage: package.sh BUILD_DIR QT_PREFIX
set -euo pipefail

build=$(realpath "$1") qt=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
version=$(sed -n 's/^project(Tessaly VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
mingw=x86_64-w64-mingw32
gcc_dlls=$(dirname "$($mingw-g++-posix -print-libgcc-file-name)")
out=$build/dist
stage=$out/Tessaly-$version
wine=/usr/lib/wine/wine64

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$out"
mkdir -p "$stage"/{platforms,styles,translations,licenses}
cp "$build/app/tessaly.exe" "$build/app/tessaly.com" "$stage/"
$mingw-strip "$stage/tessaly.exe" "$stage/tessaly.com"
cp "$qt"/bin/Qt6{Core,Gui,Widgets}.dll "$stage/"
cp "$gcc_dlls"/{libstdc++-6,libgcc_s_seh-1}.dll /usr/$mingw/lib/libwinpthread-1.dll "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp "$qt/translations/qtbase_ja.qm" "$stage/translations/"
# Qt finds its plugins and translations beside the program, wherever it is unpacked.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$stage/qt.conf"
cp "$root/LICENSE" "$stage/licenses/Tessaly.txt"
cp "$root/engine/GLOSSARY-NOTICE" "$stage/licenses/Glossary.txt"
# tree-sitter's runtime and its Kotlin and Java grammars (MIT), from the npm packages the build
# compiled them from.
grammars=$(sed -n 's/^TESSALY_GRAMMARS_DIR:PATH=//p' "$build/CMakeCache.txt")
cp "$grammars/tree-sitter-0.22.4/LICENSE" "$stage/licenses/tree-sitter.txt"
cp "$grammars/tree-sitter-kotlin-1.1.0/LICENSE" "$stage/licenses/tree-sitter-kotlin.txt"
cp "$grammars/tree-sitter-java-0.23.5/LICENSE" "$stage/licenses/tree-sitter-java.txt"
cp /usr/share/doc/libqt6core6/copyright "$stage/licenses/Qt.txt"
cp /usr/share/common-licenses/LGPL-3 "$stage/licenses/LGPL-3.txt"
cp /usr/share/common-licenses/GPL-3 "$stage/licenses/GPL-3.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/MinGW-GCC-runtime.txt"
cp /usr/share/doc/mingw-w64-common/copyright "$stage/licenses/MinGW-w64.txt"
for text in "$stage"/licenses/*.txt; do sed -i 's/\r\?$/\r/' "$text"; done

# Every DLL the program and its plugins import is shipped, or is part of Windows.
shipped=$(cd "$stage" && find . -name '*.dll' -printf '%f\n' | tr 'A-Z' 'a-z')
for binary in "$stage"/tessaly.exe "$stage"/tessaly.com "$stage"/*.dll "$stage"/platforms/*.dll "$stage"/styles/*.dll; do
  for dll in $($mingw-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z'); do
    grep -qx "$dll" <<<"$shipped" && continue
    [[ -f ${WINEPREFIX}/drive_c/windows/system32/$dll || $dll == api-ms-* ]] ||
      fail "$(basename "$binary") needs $dll, which is neither shipped nor part of Windows"
  done
done

(cd "$out" && zip -qr9 "Tessaly-$version-windows-x64.zip" "Tessaly-$version")

# The uninstaller removes what the installer put there and nothing else.
list=$out/uninstall-files.nsh
(cd "$stage" && find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
 cd "$stage" && find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|') >"$list"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DSTAGE_LIST="$list" -DICON="$build/tessaly.ico" \
  -DOUTFILE="$out/Tessaly-$version-windows-x64-setup.exe" "$here/tessaly.nsi"

# The portable program answers from the unpacked zip, with no Qt on the path.
check=$(mktemp -d)
trap 'rm -rf "$check"' EXIT
(cd "$check" && unzip -q "$out/Tessaly-$version-windows-x64.zip")
[[ $(WINEPATH= $wine "$check/Tessaly-$version/tessaly.com" --version | tr -d '\r') == "Tessaly $version" ]] ||
  fail "tessaly.com --version from the zip"

# Installed for the current user, without administrator rights, with the program's folder put on
# the user's PATH beside what is there; listed with its icon, version and size; uninstalled, PATH
# as it was.
reg() { $wine reg "$@" 2>/dev/null | tr -d '\r'; }
$wine reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d 'C:\tools' /f >/dev/null 2>&1
$wine "$out/Tessaly-$version-windows-x64-setup.exe" /S /ADDTOPATH
user=$(ls "$WINEPREFIX/drive_c/users" | grep -v '^Public$' | head -n1)
installed=$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Tessaly
[[ -f $installed/tessaly.exe && -f $installed/tessaly.com && -f $installed/uninstall.exe ]] || fail "installer: $installed"
[[ $(WINEPATH= $wine "$installed/tessaly.com" --version | tr -d '\r') == "Tessaly $version" ]] ||
  fail "installed tessaly.com --version"
grep -q 'C:\\tools;C:\\.*\\Programs\\Tessaly$' <<<"$(reg query 'HKCU\Environment' /v Path)" ||
  fail "installer: PATH is $(reg query 'HKCU\Environment' /v Path)"
listed=$(reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessaly')
for value in DisplayIcon DisplayVersion EstimatedSize; do
  grep -q "$value" <<<"$listed" || fail "installer: the uninstall entry has no $value"
done
$wine "$installed/uninstall.exe" /S
for _ in $(seq 50); do [[ -e $installed ]] || break; sleep 0.2; done
[[ ! -e $installed ]] || fail "uninstaller left $(find "$installed" | head)"
[[ $(reg query 'HKCU\Environment' /v Path) == *'C:\tools'* && $(reg query 'HKCU\Environment' /v Path) != *Tessaly* ]] ||
  fail "uninstaller: PATH is $(reg query 'HKCU\Environment' /v Path)"

echo "Windows packages:"
ls -l "$out"/*.zip "$out"/*.exe | awk '{printf "  %s  %d bytes\n", $NF, $5}'
