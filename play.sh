#!/usr/bin/env bash
# Sets up, builds and starts the game. On Linux it runs through Wine in your usual prefix.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh win Tarvel # the game only: the tests and tools are for ./test.sh
if [ -z "${DISPLAY:-}" ]; then
    echo "play: no display; start it from a desktop session (or set DISPLAY)" >&2
    exit 1
fi
source scripts/wine-env.sh
WINEPREFIX=${WINEPREFIX:-$HOME/.wine}
export WINEPREFIX
# Wine's first start makes the prefix and talks about it at length: do that quietly first.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "play: preparing the Wine prefix $WINEPREFIX (first start only)"
    if ! wineboot -i </dev/null >/dev/null 2>&1; then
        echo "play: Wine could not set up $WINEPREFIX" >&2
        exit 1
    fi
fi
link_wine_fonts
exec wine build/win/Tarvel.exe
