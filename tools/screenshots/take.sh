#!/usr/bin/env bash
# Takes docs/window.png and docs/double.png of the game running under Wine and Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" win >/dev/null
out=$(mktemp -d /tmp/tarvel-shots.XXXXXX)
trap 'rm -rf "$out"' EXIT
xvfb-run -a -s "-screen 0 1024x768x24" "$root/scripts/scratch-wine.sh" \
    sh -c 'wine "$1" "$(winepath -w "$2")"' sh "$root/build/win/tools/screenshots/screenshots.exe" "$out"
convert "$out/window.bmp" -strip "$root/docs/window.png"
convert "$out/double.bmp" -strip "$root/docs/double.png"
echo "docs/window.png and docs/double.png written"
