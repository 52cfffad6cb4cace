#!/usr/bin/env bash
# Runs a command (ctest, or a program through wine) in a throw-away Wine prefix that goes
# away afterwards however the run ends. Meant to run under xvfb-run, so windows have a
# display. Usage: scratch-wine.sh COMMAND [ARGS...]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
WINEPREFIX=$(mktemp -d /tmp/tarvel-wine.XXXXXX)
export WINEPREFIX
trap 'wineserver -k >/dev/null 2>&1; rm -rf "$WINEPREFIX"' EXIT
trap 'exit 130' INT TERM
source "$root/scripts/wine-prefix.sh" || { echo "scratch-wine: the Wine prefix could not be set up" >&2; exit 1; }
# Tests that use the machine-wide key and temporary folder run only in a prefix like this.
export TARVEL_SCRATCH_PREFIX=1
"$@"
