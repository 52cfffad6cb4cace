#!/usr/bin/env bash
# Plays the real spin and double game natively, seeded, and prints each exact figure of the
# par sheet beside its estimate and 99.9 % interval. Usage: montecarlo.sh [SPINS [SEED]]
# (default 10^7 spins). Takes minutes; ./test.sh does not run it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/scripts/build.sh" native >/dev/null
exec "$root/build/native/tools/parsheet/parsheet" --monte-carlo "${1:-10000000}" ${2:+"$2"}
