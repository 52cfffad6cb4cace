#!/usr/bin/env bash
# Plays the real spin and double game natively, seeded, and prints each exact figure of the
# par sheet beside its estimate and 99.9 % interval. Usage: montecarlo.sh [SPINS [SEED]]
# (default 10^7 spins). Builds the tool optimised in build/parsheet, as ten million spins of
# the unoptimised test build take the better part of an hour; ./test.sh does not run it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cmake -S "$root" -B "$root/build/parsheet" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/parsheet" -j2 --target parsheet >/dev/null
exec "$root/build/parsheet/tools/parsheet/parsheet" --monte-carlo "${1:-10000000}" ${2:+"$2"}
