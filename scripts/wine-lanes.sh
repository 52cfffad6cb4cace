#!/usr/bin/env bash
# Runs a cross-built GoogleTest program under Wine in lanes side by side: the tests that each
# FILTER names in a lane of their own, and all the others in one more. Each lane has a
# throw-away Wine prefix and an X display of its own, so no lane's windows cover another's
# and no lane meets another's stored state, running copy or screen-reader events. Most tests
# wait on Wine rather than compute, so the lanes take about as long as the longest of them.
# Prints each lane's output in turn; exits non-zero when any lane failed.
# Usage: wine-lanes.sh PROGRAM FILTER... [-- ARGS...]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$1
shift
filters=()
while (($#)) && [ "$1" != -- ]; do
    filters+=("$1")
    shift
done
(($#)) && shift # the "--"
rest="-$(IFS=:; echo "${filters[*]}")"
filters+=("$rest")

work=$(mktemp -d /tmp/tarvel-lanes.XXXXXX)
pids=()
cleanup() {
    ((${#pids[@]})) && kill "${pids[@]}" 2>/dev/null
    for prefix in "$work"/prefix-*; do
        [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1
    done
    for pid in "$work"/xvfb-*.pid; do
        [ -f "$pid" ] && kill "$(cat "$pid")" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# One prefix made and then copied for each lane: a copy takes a second or two, a new one
# several times that. ./test.sh makes it while the program builds and names it in
# TARVEL_WINE_TEMPLATE (made by scripts/wine-template.sh, and left as it is here).
if [ -n "${TARVEL_WINE_TEMPLATE:-}" ]; then
    [ -f "$TARVEL_WINE_TEMPLATE/system.reg" ] ||
        { echo "wine-lanes: no Wine prefix at $TARVEL_WINE_TEMPLATE" >&2; exit 1; }
    template=$TARVEL_WINE_TEMPLATE
else
    template=$work/prefix-template
    "$root/scripts/wine-template.sh" "$template" ||
        { echo "wine-lanes: the Wine prefix could not be set up" >&2; exit 1; }
fi

# Starts an X server on a display nobody uses and prints its number. Xvfb picks the number
# itself and names it on a descriptor, so lanes started together never take the same one.
start_display() {
    local lane=$1 named="$work/display-$1"
    : >"$named"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$named" >/dev/null 2>&1 &
    echo $! >"$work/xvfb-$lane.pid"
    while [ ! -s "$named" ]; do
        kill -0 "$(cat "$work/xvfb-$lane.pid")" 2>/dev/null || return 1
        sleep 0.05
    done
    cat "$named"
}

run_lane() {
    local lane=$1 filter=$2 display
    shift 2
    display=$(start_display "$lane") || { echo "wine-lanes: no X display for lane $lane"; return 1; }
    export DISPLAY=:$display
    export WINEPREFIX=$work/prefix-$lane
    cp -a "$template" "$WINEPREFIX" || return 1
    source "$root/scripts/wine-env.sh"
    wineserver -p </dev/null >/dev/null 2>&1
    # Tests that use the machine-wide key and temporary folder run only in a prefix like this.
    TARVEL_SCRATCH_PREFIX=1 wine "$program" --gtest_filter="$filter" "$@" </dev/null
}

for i in "${!filters[@]}"; do
    run_lane "$i" "${filters[$i]}" "$@" >"$work/lane-$i.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!filters[@]}"; do
    wait "${pids[$i]}" || failed=1
done
pids=()
for i in "${!filters[@]}"; do
    echo "--- lane $((i + 1)) of ${#filters[@]}: ${filters[$i]}"
    cat "$work/lane-$i.log"
done
exit "$failed"
