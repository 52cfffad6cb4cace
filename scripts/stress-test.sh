#!/usr/bin/env bash
# Runs the native (sanitized) and the Windows test suites RUNS times (default 5), by default
# on a machine kept busy: two busy loops per core run all the while, and the two suites of each
# run go side by side as in ./test.sh. A test that leans on how fast another thread or process
# runs fails here sooner or later; one that waits for the thing itself does not. With --quiet
# nothing else runs and the suites go one after the other, each on an idle machine: there a
# test fails that leans the other way, on something being slow (a timer not yet due when it
# looks). Prints each failed test by name with its run, and a summary; exits non-zero when
# anything failed.
# Usage: scripts/stress-test.sh [--quiet] [RUNS]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
quiet=0
if [ "${1:-}" = --quiet ]; then
    quiet=1
    shift
fi
runs=${1:-5}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "usage: stress-test.sh [--quiet] [RUNS]" >&2; exit 2; }
"$root/scripts/setup.sh" || exit 1
"$root/scripts/build.sh" asan >/dev/null || exit 1
"$root/scripts/build.sh" win >/dev/null || exit 1

logs=$(mktemp -d /tmp/tarvel-stress.XXXXXX)
hogs=()
stop() {
    ((${#hogs[@]})) && kill "${hogs[@]}" 2>/dev/null
    rm -rf "$logs"
}
trap stop EXIT
trap 'exit 130' INT TERM
if ((quiet)); then
    echo "stress: quiet, the suites one after the other on $(nproc) cores, $runs runs," \
        "load $(cut -d' ' -f1 /proc/loadavg) at the start"
else
    for ((i = 0; i < 2 * $(nproc); i++)); do
        bash -c 'while :; do :; done' &
        hogs+=($!)
    done
    echo "stress: ${#hogs[@]} busy loops on $(nproc) cores, $runs runs"
fi

# The failed tests a suite's output names, or the suite itself when it failed without naming
# one (a crash, a hang stopped by ctest).
failures() {
    local log=$1 suite=$2 status=$3
    local named
    named=$(grep -E '^\[  FAILED  \] [A-Za-z_0-9/.]+(, | \()' "$log" | sed -E 's/^\[  FAILED  \] ([^ ,]+).*/\1/' | sort -u)
    if [ -n "$named" ]; then
        printf '%s\n' "$named"
    elif ((status != 0)); then
        echo "$suite (exit $status, no test named)"
    fi
}

native_suite() {
    UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir "$root/build/asan" --output-on-failure \
        >"$logs/native.log" 2>&1
}
windows_suite() {
    ctest --test-dir "$root/build/win" --output-on-failure >"$logs/win.log" 2>&1 </dev/null
}

failed_runs=0
: >"$logs/all"
for ((run = 1; run <= runs; run++)); do
    begin=$EPOCHREALTIME
    if ((quiet)); then
        native_suite
        native_status=$?
        windows_suite
        win_status=$?
    else
        windows_suite &
        win=$!
        native_suite
        native_status=$?
        wait "$win"
        win_status=$?
    fi
    {
        failures "$logs/native.log" native "$native_status"
        failures "$logs/win.log" windows "$win_status"
    } >"$logs/run"
    seconds=$(awk "BEGIN{printf \"%.0f\", $EPOCHREALTIME - $begin}")
    if [ -s "$logs/run" ]; then
        ((failed_runs++))
        echo "run $run: FAILED after $seconds s, load $(cut -d' ' -f1 /proc/loadavg):"
        sed 's/^/    /' "$logs/run"
        sed "s/^/run $run: /" "$logs/run" >>"$logs/all"
        for suite in native win; do cp "$logs/$suite.log" "/tmp/tarvel-stress-run$run-$suite.log"; done
        echo "    logs: /tmp/tarvel-stress-run$run-{native,win}.log"
    else
        echo "run $run: passed in $seconds s, load $(cut -d' ' -f1 /proc/loadavg)"
    fi
done
echo "---"
echo "stress: $((runs - failed_runs)) passed, $failed_runs failed (runs of both suites)"
if [ -s "$logs/all" ]; then
    echo "failed tests, by run:"
    sed 's/^/    /' "$logs/all"
    exit 1
fi
