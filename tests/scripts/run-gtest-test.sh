#!/usr/bin/env bash
# Checks scripts/run-gtest.sh against a program whose middle test crashes, and one later test
# too: every test the filter admits runs exactly once, in order, each crash is named, and the
# run fails. Usage: run-gtest-test.sh PROGRAM
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ulimit -c 0 # the crashes are meant: no core files
failed=0

# Usage: check CASE RAN CRASHED STATUS [ARGUMENT...], where RAN and CRASHED list the tests
# in order and STATUS is "fails" or "passes".
check() {
    local case=$1 ran=$2 crashed=$3 want=$4 status got_ran got_crashed got
    shift 4
    : >"$work/ran"
    TARVEL_RAN=$work/ran "$root/scripts/run-gtest.sh" "$program" "$@" >"$work/output" 2>&1
    status=$?
    got_ran=$(paste -sd' ' "$work/ran")
    got_crashed=$(sed -n 's/^CRASHED: //p' "$work/output" | paste -sd' ')
    got=passes
    ((status == 0)) || got=fails
    if [ "$got_ran" = "$ran" ] && [ "$got_crashed" = "$crashed" ] && [ "$got" = "$want" ]; then
        echo "passed: $case"
        return
    fi
    failed=1
    echo "FAILED: $case"
    echo "    ran:     $got_ran"
    echo "    wanted:  $ran"
    echo "    crashed: $got_crashed"
    echo "    wanted:  $crashed"
    echo "    the run $got (exit code $status), wanted: $want"
    sed 's/^/    | /' "$work/output"
}

check "every test once, in order; both crashes named" \
    "Before.One Before.Two Middle.Crashes Middle.After Late.CrashesToo Late.Last" \
    "Middle.Crashes Late.CrashesToo" fails
check "a caller's filter leaving tests out holds after each crash" \
    "Before.One Middle.Crashes Middle.After Late.CrashesToo" \
    "Middle.Crashes Late.CrashesToo" fails --gtest_filter=-Before.Two:Late.Last
check "a caller's filter naming tests holds after the crash" \
    "Middle.Crashes Middle.After Late.Last" "Middle.Crashes" fails --gtest_filter='Middle.*:Late.Last'
GTEST_FILTER='Late.*' check "the filter of the environment holds after the crash" \
    "Late.CrashesToo Late.Last" "Late.CrashesToo" fails
check "a run with no crash admitted passes" \
    "Before.One Before.Two Middle.After" "" passes --gtest_filter='Before.*:Middle.After'
exit "$failed"
