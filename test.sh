#!/usr/bin/env bash
# Sets up, builds and runs every test: the native tests under the sanitizers, a short fuzz
# run, and the Windows build's tests under Wine. Exits non-zero when anything fails.
# The Windows build and its tests run beside the native ones: each side spends much of its
# time in one-core steps (configuring, linking, running tests, waiting on Wine) that the other
# side's compiling fills. The Windows side has about twice the work, so where both want a core
# it gets about twice the share: the native side runs at a slightly lower priority (not so low
# that other work on a busy machine would starve it). The Windows side's output follows the
# native side's.
set -uo pipefail
cd "$(dirname "$0")"
scripts/setup.sh || exit 1

logs=$(mktemp -d /tmp/tarvel-test.XXXXXX)
start=$EPOCHREALTIME

# Runs one phase; a failure is noted in the log folder, as the phases run in two processes.
run() {
    local name=$1 begin status
    shift
    echo "=== $name"
    begin=$EPOCHREALTIME
    "$@"
    status=$?
    ((status == 0)) || echo "$name" >>"$logs/failed"
    printf '%-40s %6.1f s\n' "$name" "$(awk "BEGIN{print $EPOCHREALTIME - $begin}")" >>"$logs/times"
    return "$status"
}

# The Windows side builds and runs what its tests need. The benchmarks, the screenshot tool
# and the package tests are built by their own scripts, which run them. The Wine prefix the
# tests' lanes copy is made while the build runs: Wine's first start is mostly waiting.
windows() {
    local template="$logs/wine-template" template_pid
    scripts/wine-template.sh "$template" >"$logs/wine-template.log" 2>&1 &
    template_pid=$!
    run "windows build" scripts/build.sh win tarvel_win32_tests || { wait "$template_pid"; return 1; }
    wait "$template_pid" || { cat "$logs/wine-template.log"; echo "wine prefix" >>"$logs/failed"; return 1; }
    TARVEL_WINE_TEMPLATE=$template run "windows tests" ctest --test-dir build/win --output-on-failure
}
windows >"$logs/windows.log" 2>&1 </dev/null &
windows_pid=$!
trap 'kill -- "$windows_pid" 2>/dev/null; rm -rf "$logs"' EXIT

# The native tests run once, sanitized, built with clang. The native code is built once more
# with g++, which warns where clang does not: the Windows build gives the program's own code
# g++'s warnings, but not the native tests and tools. Through the compiler cache that is mostly
# links, done while the Windows tests run.
run "sanitizer build" nice -n 3 scripts/build.sh asan &&
    run "sanitizer tests" env UBSAN_OPTIONS=print_stacktrace=1 \
        nice -n 3 ctest --test-dir build/asan --output-on-failure
run "fuzzing: state, history, statistics (short run)" nice -n 3 scripts/fuzz.sh
run "native build (g++)" env CC=gcc CXX=g++ nice -n 3 scripts/build.sh native

wait "$windows_pid" || [ -s "$logs/failed" ] || echo "windows side" >>"$logs/failed"
echo "--- times (the two sides overlap)"
cat "$logs/times"
printf '%-40s %6.1f s\n' "all" "$(awk "BEGIN{print $EPOCHREALTIME - $start}")"
echo "---"
cat "$logs/windows.log"
if [ -s "$logs/failed" ]; then
    echo "FAILED: $(paste -sd, "$logs/failed" | sed 's/,/, /g')"
    exit 1
fi
echo "all builds and tests passed"
