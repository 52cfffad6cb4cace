#!/usr/bin/env bash
# Runs a cross-built benchmark under Wine and Xvfb in a throw-away prefix and prints its
# figures. Usage: benchmarks/run.sh spin_bench [ARGS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=$1
shift
"$root/scripts/setup.sh"
"$root/scripts/build.sh" win >/dev/null
exec xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    WINEPREFIX=$(mktemp -d /tmp/tarvel-bench.XXXXXX); export WINEPREFIX
    source "$0/scripts/wine-prefix.sh"
    wine "$0/build/win/benchmarks/$1.exe" "${@:2}"
    status=$?
    wineserver -k; rm -rf "$WINEPREFIX"; exit $status' "$root" "$name" "$@"
