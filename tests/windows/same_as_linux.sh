#!/usr/bin/env bash
# tessaly.com under Wine converts an app to the same bytes as the Linux program: the same
# --dry-run output (paths in the account lines written the system's way) and the same files
# after a real convert. Each app is copied twice first; the originals are never touched.
# Usage: same_as_linux.sh WINDOWS_EXE LINUX_PROGRAM APP_FOLDER...
# Exits 77 (reported as skipped) when there is no Linux program to compare with.
set -euo pipefail

windows=$1 linux=$2
shift 2
if [[ -z $linux || ! -x $linux ]]; then
  echo "no Linux build of tessaly to compare with (TESSALY_LINUX_PROGRAM)"
  exit 77
fi
wine=/usr/lib/wine/wine64
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

for app in "$@"; do
  name=$(basename "$app")
  mkdir -p "$work/linux" "$work/windows"
  cp -r "$app" "$work/linux/$name"
  cp -r "$app" "$work/windows/$name"
  # The copies are the user's own, writable files, whatever the originals' modes: Windows
  # refuses a read-only file where root on Linux would write it.
  chmod -R u+w "$work/linux" "$work/windows"
  (cd "$work/linux/$name" && "$linux" convert --dry-run . >"$work/linux.out" 2>&1) || true
  # Wine's console ends lines with CR LF; account lines name paths with backslashes there.
  (cd "$work/windows/$name" && "$wine" "$windows" convert --dry-run . 2>&1 | tr -d '\r' |
    sed '/^[-+@ \]/!s|\\|/|g' >"$work/windows.out") || true
  if ! cmp -s "$work/linux.out" "$work/windows.out"; then
    echo "FAIL: $name: convert --dry-run differs"
    diff "$work/linux.out" "$work/windows.out" | head -20
    failed=1
  fi
  (cd "$work/linux/$name" && "$linux" convert . >/dev/null 2>&1) || true
  (cd "$work/windows/$name" && "$wine" "$windows" convert . >/dev/null 2>&1) || true
  if ! diff -r "$work/linux/$name" "$work/windows/$name" >"$work/files.diff"; then
    echo "FAIL: $name: converted files differ"
    head -20 "$work/files.diff"
    failed=1
  else
    echo "same bytes: $name ($(grep -c '^+++ ' "$work/linux.out") files changed)"
  fi
  rm -rf "$work/linux" "$work/windows"
done
exit $failed
