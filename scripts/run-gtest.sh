#!/usr/bin/env bash
# Runs a GoogleTest program so that a test which crashes it hides no other test: the program
# runs again from the test after the one that crashed, in the order it lists its tests, until
# a run ends on its own. A filter given (--gtest_filter=..., or GTEST_FILTER) holds for every
# run. Exits non-zero when a test failed or crashed, and names each test that crashed.
# Usage: run-gtest.sh PROGRAM [ARGUMENT...]
set -uo pipefail
program=$1
shift
filter=${GTEST_FILTER:-*}
args=()
for arg in "$@"; do
    case "$arg" in
        --gtest_filter=*) filter=${arg#--gtest_filter=} ;; # the last one given counts, as in gtest
        *) args+=("$arg") ;;
    esac
done
output=$(mktemp)
trap 'rm -f "$output"' EXIT

# Prints the patterns that leave out every test the filter admits up to and including NAME,
# in the program's own order: a suite wholly passed by its name and a star, so the filter
# stays short however many tests went before, the rest of NAME's suite one by one. Exits 2
# when no test comes after NAME, 3 when the program does not list it.
through() {
    "$program" --gtest_filter="$filter" "${args[@]}" --gtest_list_tests </dev/null | awk -v at="$1" '
        /^[^ ]/ { suite = $1 ~ /\.$/ ? $1 : ""; next } # a suite, or the greeting of gtest_main
        /^  / && suite != "" {
            tests++
            suite_of[tests] = suite
            name[tests] = suite $1
            last[suite] = tests
            if (suite $1 == at) found = tests
        }
        END {
            if (!found) exit 3
            if (found == tests) exit 2
            for (i = 1; i <= found; i++) {
                if (last[suite_of[i]] > found) pattern = name[i]
                else if (!(suite_of[i] in whole)) { whole[suite_of[i]]; pattern = suite_of[i] "*" }
                else continue
                out = out sep pattern
                sep = ":"
            }
            print out
        }'
}

crashed=()
status=0
run_filter=$filter
while :; do
    "$program" --gtest_filter="$run_filter" "${args[@]}" 2>&1 | tee "$output"
    code=${PIPESTATUS[0]}
    ((code == 0)) && break
    status=1
    # The test that started and never ended, if the run stopped inside one.
    inside=$(awk '/^\[ RUN      \] / { at = $4 } /^\[ +(OK|FAILED|SKIPPED) +\] / { at = "" }
                  END { print at }' "$output")
    [ -n "$inside" ] || break
    crashed+=("$inside")
    done_patterns=$(through "$inside")
    case $? in
        0) ;;
        2) echo "*** $inside ended the program (exit code $code); no test comes after it"; break ;;
        *) echo "*** $inside ended the program (exit code $code), and the tests after it are not known"
           break ;;
    esac
    echo "*** $inside ended the program (exit code $code); running the tests after it"
    # The caller's filter with the tests done so far left out as well.
    case "$filter" in
        *-*) run_filter="$filter:$done_patterns" ;;
        *) run_filter="$filter-$done_patterns" ;;
    esac
done
for name in "${crashed[@]}"; do echo "CRASHED: $name"; done
exit "$status"
