#!/usr/bin/env bash
# Builds the fuzz targets in the sanitizer configuration (clang, libFuzzer, AddressSanitizer
# and UBSan) and feeds them arbitrary inputs from a fixed seed: the stored state through
# start-up and play, the history file and the statistics file. The history target takes an
# input about twenty times faster, so it gets twenty times the runs, and the statistics' ten
# times. The three run side by side, each on a core of its own, so the run takes as long as the
# longest; their output follows in that order. Without arguments it is the short run of
# ./test.sh; a long run, with its log in a file:
#   scripts/fuzz.sh 1000000 > fuzz.log 2>&1 &
# Usage: fuzz.sh [RUNS [SEED]]. A failing input is kept as build/asan/crash-* to replay
# with the target that found it: build/asan/tests/fuzz/store_fuzz FILE (or history_fuzz,
# stats_fuzz).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-2000}
seed=${2:-1}
"$root/scripts/build.sh" asan store_fuzz history_fuzz stats_fuzz
corpus=$(mktemp -d /tmp/tarvel-fuzz.XXXXXX)
trap 'rm -rf "$corpus"' EXIT
fuzz=$root/build/asan/tests/fuzz
mkdir "$corpus/store" "$corpus/history" "$corpus/stats"
"$fuzz/store_fuzz" -seed="$seed" -runs="$runs" -max_len=2048 \
    -timeout=20 -print_final_stats=1 -artifact_prefix="$root/build/asan/" "$corpus/store" \
    >"$corpus/store.log" 2>&1 &
store=$!
"$fuzz/history_fuzz" -seed="$seed" -runs=$((runs * 20)) -max_len=4096 \
    -dict="$root/tests/fuzz/history.dict" -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$root/build/asan/" "$corpus/history" >"$corpus/history.log" 2>&1 &
history=$!
"$fuzz/stats_fuzz" -seed="$seed" -runs=$((runs * 10)) -max_len=8192 \
    -timeout=20 -print_final_stats=1 -artifact_prefix="$root/build/asan/" "$corpus/stats" \
    >"$corpus/stats.log" 2>&1 &
stats=$!
failed=()
for target in store history stats; do
    wait "${!target}" || failed+=("${target}_fuzz")
    cat "$corpus/$target.log"
done
if ((${#failed[@]})); then
    echo "fuzzing failed: ${failed[*]}" >&2
    exit 1
fi
