#!/usr/bin/env bash
# Builds the fuzz target in the sanitizer configuration (clang, libFuzzer, AddressSanitizer
# and UBSan) and feeds the stored-state target arbitrary inputs from a fixed seed. Without
# arguments it is the short run of ./test.sh; a long run, with its log in a file:
#   scripts/fuzz.sh 1000000 > fuzz.log 2>&1 &
# Usage: fuzz.sh [RUNS [SEED]]. A failing input is kept as build/asan/crash-* to replay
# with build/asan/tests/fuzz/store_fuzz FILE.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-2000}
seed=${2:-1}
"$root/scripts/build.sh" asan store_fuzz
corpus=$(mktemp -d /tmp/tarvel-fuzz.XXXXXX)
trap 'rm -rf "$corpus"' EXIT
"$root/build/asan/tests/fuzz/store_fuzz" -seed="$seed" -runs="$runs" -max_len=2048 \
    -timeout=20 -print_final_stats=1 -artifact_prefix="$root/build/asan/" "$corpus"
