#!/usr/bin/env bash
# Rewrites docs/par-sheet.md from the game's own rules, as tools/parsheet prints it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/scripts/build.sh" native >/dev/null
"$root/build/native/tools/parsheet/parsheet" >"$root/docs/par-sheet.md"
echo "wrote docs/par-sheet.md"
