#!/usr/bin/env bash
# Configures and builds one configuration: native, asan or win; all its targets, or only the
# ones named. The sanitized tests and the fuzz target share one clang build, build/asan, so
# "fuzz" names that one too. The plain native build uses g++, or the compilers CC and CXX name
# (CC=clang CXX=clang++ build.sh native). Usage: build.sh CONFIG [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
config=$1
shift
[ "$config" = fuzz ] && config=asan
args=(-G Ninja -DCMAKE_BUILD_TYPE=Debug)
case "$config" in
    native) compiler=${CXX:-g++}
        args+=(-DCMAKE_C_COMPILER="${CC:-gcc}" -DCMAKE_CXX_COMPILER="$compiler") ;;
    # Line tables are all a sanitizer's stack trace needs, and build faster than full debug
    # information.
    asan) compiler=clang++
        args+=(-DTARVEL_SANITIZE=ON -DTARVEL_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=$compiler
        -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only) ;;
    win) args=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake") ;;
    *) echo "unknown configuration $config" >&2; exit 2 ;;
esac
# The configurations and every work tree compile the same sources: a shared compiler cache
# with paths taken relative to the tree makes the repeats cheap. In depend mode it reads the
# headers a file used from the compiler's own list instead of running the preprocessor once
# more for each file it has not seen, which on a new machine costs as much as a third of
# the build.
if command -v ccache >/dev/null; then
    args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
fi
# A build folder made by another generator (Make, before Ninja) starts afresh, as CMake
# refuses to switch; so does one made with another compiler (a native build with clang after
# one with g++; CMake keeps the compiler as named, or as the path it found): on a change of
# compiler CMake empties its cache and forgets the options given here.
cache="$root/build/$config/CMakeCache.txt"
if [ -f "$cache" ]; then
    built_with=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")
    if ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$cache" || { [ -n "${compiler:-}" ] &&
        [ "$built_with" != "$compiler" ] && [ "$built_with" != "$(command -v "$compiler")" ]; }; then
        rm -rf "${root:?}/build/$config"
    fi
fi
targets=()
(($#)) && targets=(--target "$@")
cmake -S "$root" -B "$root/build/$config" "${args[@]}" >/dev/null
cmake --build "$root/build/$config" -j"$(nproc)" "${targets[@]}"
