#!/usr/bin/env bash
# Sets up, builds and starts the game. On Linux it runs through Wine in your usual prefix.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh win
source scripts/wine-env.sh
WINEPREFIX=${WINEPREFIX:-$HOME/.wine}
export WINEPREFIX
link_wine_fonts
if [ -z "${DISPLAY:-}" ]; then
    echo "play: no display; start it from a desktop session (or set DISPLAY)" >&2
    exit 1
fi
exec wine build/win/Tarvel.exe
