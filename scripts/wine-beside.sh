#!/usr/bin/env bash
# Runs a cross-built GoogleTest program under Wine in two processes at once: the tests that
# FILTER names in a throw-away prefix of their own, beside all the others in the current one.
# The crash campaign spends its time starting and killing processes while the window tests
# mostly wait on Wine, so side by side they take about as long as the longer of the two.
# Exits non-zero when either part fails, and prints the side part's output after the rest.
# Usage: wine-beside.sh FILTER PROGRAM [ARGS...]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
filter=$1
program=$2
shift 2
side_log=$(mktemp /tmp/tarvel-beside.XXXXXX)
"$root/scripts/scratch-wine.sh" wine "$program" --gtest_filter="$filter" "$@" \
    >"$side_log" 2>&1 </dev/null &
side=$!
trap 'kill -- "$side" 2>/dev/null; rm -f "$side_log"' EXIT
wine "$program" --gtest_filter="-$filter" "$@"
main_status=$?
wait "$side"
side_status=$?
echo "--- the tests matching $filter, in a prefix of their own:"
cat "$side_log"
((main_status == 0 && side_status == 0))
