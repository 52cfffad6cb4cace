#!/usr/bin/env bash
# Takes docs/window.png and docs/double.png of the game running under Wine and Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" win >/dev/null
out=$(mktemp -d /tmp/tarvel-shots.XXXXXX)
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    WINEPREFIX=$(mktemp -d /tmp/tarvel-wine.XXXXXX); export WINEPREFIX
    source "$0/scripts/wine-prefix.sh"
    wine "$0/build/win/tools/screenshots/screenshots.exe" "$(winepath -w "$1")"
    status=$?
    wineserver -k; rm -rf "$WINEPREFIX"; exit $status' "$root" "$out"
convert "$out/window.bmp" -strip "$root/docs/window.png"
convert "$out/double.bmp" -strip "$root/docs/double.png"
rm -rf "$out"
echo "docs/window.png and docs/double.png written"
