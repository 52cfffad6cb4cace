#!/usr/bin/env bash
# Times ./test.sh on a fresh clone, twice: first with an empty compiler cache (a new machine),
# then on a second fresh clone with the cache the first run filled (the next clone, a CI run
# after a merge). The cache is a scratch one, so the shared cache neither helps nor changes.
# Prints the time of each phase (each "=== " line of ./test.sh) and the total, with the load
# average before and after: the machine is shared, so read the figures with the load.
# Usage: benchmarks/test_time.sh [COMMIT] [RUNS]   (default HEAD, 1 cold + 1 warm)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$root" rev-parse "${1:-HEAD}") || exit 2
warm_runs=${2:-1}
work=$(mktemp -d /tmp/tarvel-test-time.XXXXXX)
trap 'rm -rf "$work"' EXIT
export CCACHE_DIR="$work/ccache"

# Prints each phase's duration, then the total. A ./test.sh that times its own phases (they
# may overlap) prints them in a block after "--- times"; an older one runs them one after
# another, so they are timed here from its "=== " lines as they go by.
time_phases() {
    local label=$1 start now phase="" phase_start line
    start=$EPOCHREALTIME
    phase_start=$start
    : >"$work/$label.phases"
    while IFS= read -r line; do
        printf '%s\n' "$line" >>"$work/$label.log"
        if [[ "$line" == "=== "* ]]; then
            now=$EPOCHREALTIME
            [ -n "$phase" ] && printf '  %-42s %7.1f s\n' "$phase" \
                "$(awk "BEGIN{print $now - $phase_start}")" >>"$work/$label.phases"
            phase=${line#=== }
            phase_start=$now
        fi
    done
    now=$EPOCHREALTIME
    [ -n "$phase" ] && printf '  %-42s %7.1f s\n' "$phase" \
        "$(awk "BEGIN{print $now - $phase_start}")" >>"$work/$label.phases"
    if grep -q '^--- times' "$work/$label.log"; then
        sed -n '/^--- times/,/^all /p' "$work/$label.log" | sed '1d; s/^/  /'
    else
        cat "$work/$label.phases"
    fi
    printf '  %-42s %7.1f s\n' "TOTAL ($label)" "$(awk "BEGIN{print $now - $start}")"
}

run_once() {
    local label=$1 clone="$work/clone-$1" status
    git clone -q "$root" "$clone" && git -C "$clone" checkout -q "$commit" || return 1
    echo "--- $label, commit $(git -C "$clone" log -1 --format='%h %s'), load $(cut -d' ' -f1-3 /proc/loadavg)"
    "$clone/test.sh" 2>&1 | time_phases "$label"
    status=${PIPESTATUS[0]}
    echo "    exit $status, load after $(cut -d' ' -f1-3 /proc/loadavg); last lines:"
    tail -n 3 "$work/$label.log" | sed 's/^/    | /'
    ccache -s 2>/dev/null | grep -E '^ *(Hits|Misses)' | sed 's/^/    ccache /'
    rm -rf "$clone"
    return "$status"
}

# One block, read whole before it runs: a change to this file meanwhile cannot break the run.
{
    "$root/scripts/setup.sh" || exit 1
    failed=0
    run_once cold || failed=1
    for ((i = 1; i <= warm_runs; i++)); do
        ccache -z >/dev/null 2>&1
        run_once "warm$i" || failed=1
    done
    exit "$failed"
}
