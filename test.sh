#!/usr/bin/env bash
# Sets up, builds and runs every test: native, under the sanitizers, a short fuzz run, and
# the Windows build under Wine. Exits non-zero when anything fails.
set -uo pipefail
cd "$(dirname "$0")"
scripts/setup.sh || exit 1

failed=()
run() {
    local name=$1
    shift
    echo "=== $name"
    "$@" || failed+=("$name")
}

run "native build" scripts/build.sh native
run "native tests" ctest --test-dir build/native --output-on-failure
run "sanitizer build" scripts/build.sh asan
run "sanitizer tests" env UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/asan --output-on-failure
run "stored-state fuzzing (short fixed run)" scripts/fuzz.sh
run "windows build" scripts/build.sh win
run "windows tests" xvfb-run -a -s "-screen 0 1024x768x24" \
    scripts/scratch-wine.sh ctest --test-dir build/win --output-on-failure

if ((${#failed[@]})); then
    echo "FAILED: ${failed[*]}"
    exit 1
fi
echo "all builds and tests passed"
