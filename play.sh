#!/usr/bin/env bash
# Sets up, builds and starts the game. On Linux it runs through Wine in your usual prefix.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh win
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX=${WINEPREFIX:-$HOME/.wine}
export WINEPREFIX
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
for f in /usr/share/wine/fonts/sserif*.fon; do
    [ -e "$f" ] && ln -sf "$f" "$WINEPREFIX/drive_c/windows/Fonts/"
done
if [ -z "${DISPLAY:-}" ]; then
    echo "play: no display; start it from a desktop session (or set DISPLAY)" >&2
    exit 1
fi
exec wine build/win/Tarvel.exe
