#!/usr/bin/env bash
# Makes a Wine prefix for our test programs at DIR, set up as scripts/wine-prefix.sh does, with
# its wineserver stopped: a template that scripts/wine-lanes.sh copies for each lane.
# Usage: wine-template.sh DIR
set -uo pipefail
export WINEPREFIX=$1
source "$(dirname "$0")/wine-prefix.sh" && wineserver -k
