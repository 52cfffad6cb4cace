#!/usr/bin/env bash
# Runs a cross-built benchmark under Wine and Xvfb in a throw-away prefix and prints its
# figures. Usage: benchmarks/run.sh spin_bench [ARGS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=$1
shift
"$root/scripts/setup.sh"
"$root/scripts/build.sh" win >/dev/null
exec xvfb-run -a -s "-screen 0 1024x768x24" \
    "$root/scripts/scratch-wine.sh" wine "$root/build/win/benchmarks/$name.exe" "$@"
