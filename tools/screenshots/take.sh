#!/usr/bin/env bash
# Takes docs/window.png, docs/double.png, docs/history.png and docs/statistics.png of the game
# running under Wine and Xvfb, docs/window-150.png of it at 144 pixels per inch (150 %), and
# docs/window-200.png and docs/double-200.png at 192 (200 %), on a screen large enough for the
# window at that size.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" win >/dev/null
out=$(mktemp -d /tmp/tarvel-shots.XXXXXX)
trap 'rm -rf "$out"' EXIT
mkdir "$out/150" "$out/200"
shots="$root/build/win/tools/screenshots/screenshots.exe"
# Wine takes the desktop's pixels per inch from LogPixels when a program starts.
xvfb-run -a -s "-screen 0 1024x768x24" "$root/scripts/scratch-wine.sh" sh -c '
    wine "$1" "$(winepath -w "$2")" &&
    wine reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d 144 /f \
        </dev/null >/dev/null 2>&1 &&
    wine "$1" "$(winepath -w "$2/150")"' sh "$shots" "$out"
xvfb-run -a -s "-screen 0 1600x1200x24" "$root/scripts/scratch-wine.sh" sh -c '
    wine reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d 192 /f \
        </dev/null >/dev/null 2>&1 &&
    wine "$1" "$(winepath -w "$2/200")"' sh "$shots" "$out"
convert "$out/window.bmp" -strip "$root/docs/window.png"
convert "$out/double.bmp" -strip "$root/docs/double.png"
convert "$out/history.bmp" -strip "$root/docs/history.png"
convert "$out/statistics.bmp" -strip "$root/docs/statistics.png"
convert "$out/150/window.bmp" -strip "$root/docs/window-150.png"
convert "$out/200/window.bmp" -strip "$root/docs/window-200.png"
convert "$out/200/double.bmp" -strip "$root/docs/double-200.png"
echo "docs/window.png, docs/double.png, docs/history.png, docs/statistics.png, docs/window-150.png," \
    "docs/window-200.png and docs/double-200.png written"
