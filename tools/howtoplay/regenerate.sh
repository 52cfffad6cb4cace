#!/usr/bin/env bash
# Rewrites the README's section "How to play" from the game's own text, as tools/howtoplay
# prints it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/scripts/build.sh" native howtoplay >/dev/null
"$root/build/native/tools/howtoplay/howtoplay" "$root/README.md"
echo "wrote the section \"How to play\" of README.md"
