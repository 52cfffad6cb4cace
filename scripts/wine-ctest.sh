#!/usr/bin/env bash
# Runs the Windows build's tests through Wine in a throw-away prefix. Meant to run under
# xvfb-run, so that window tests have a display.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
WINEPREFIX=$(mktemp -d /tmp/tarvel-wine.XXXXXX)
export WINEPREFIX
source "$root/scripts/wine-prefix.sh"
ctest --test-dir "$root/build/win" --output-on-failure "$@"
status=$?
wineserver -k >/dev/null 2>&1
rm -rf "$WINEPREFIX"
exit $status
