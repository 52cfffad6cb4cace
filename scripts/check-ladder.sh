#!/usr/bin/env bash
# Checks that the folders under src/ form a ladder: no folder needs, through its includes,
# one that needs it back. A folder is the one a file stands in, at any depth, so the rooms of
# platform/win32 form a ladder too. Prints the loop and exits non-zero when one is found.
set -uo pipefail
cd "$(dirname "$0")/../src"
edges=$(grep -rEo '^#include "[A-Za-z0-9_/]+/' --include='*.h' --include='*.cpp' . |
    sed -E 's#^\./(.*)/[^/]+:\#include "(.*)/$#\1 \2#' | awk '$1 != $2' | sort -u)
if ! sorted=$(tsort <<<"$edges" 2>&1 >/dev/null); then
    echo "The folders under src/ need each other:"
    echo "$sorted"
    exit 1
fi
echo "The folders under src/, each needing only those above it:"
tsort <<<"$edges" | tac
