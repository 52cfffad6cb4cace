#!/usr/bin/env bash
# Runs a GoogleTest program so that a test which crashes it hides no other test: the program
# runs again without each test that crashed, until a run ends on its own. Exits non-zero when
# a test failed or crashed. Usage: run-gtest.sh PROGRAM [ARGUMENT...]
set -uo pipefail
program=$1
shift
output=$(mktemp)
trap 'rm -f "$output"' EXIT
crashed=()
status=0
while :; do
    filter='*'
    ((${#crashed[@]})) && filter="-$(IFS=:; echo "${crashed[*]}")"
    "$program" --gtest_filter="$filter" "$@" 2>&1 | tee "$output"
    code=${PIPESTATUS[0]}
    ((code == 0)) && break
    status=1
    # The test that started and never ended, if the run stopped inside one.
    inside=$(awk '/^\[ RUN      \] / { at = $4 } /^\[ +(OK|FAILED) +\] / { at = "" }
                  END { print at }' "$output")
    [ -n "$inside" ] || break
    for name in "${crashed[@]}"; do [ "$name" != "$inside" ] || break 2; done
    crashed+=("$inside")
    echo "*** $inside ended the program (exit code $code); running the tests after it"
done
for name in "${crashed[@]}"; do echo "CRASHED: $name"; done
exit "$status"
