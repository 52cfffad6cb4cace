#!/usr/bin/env bash
# Builds the Windows packages of this tree: dist/Tarvel-<version>-x64.msi, a per-user installer,
# and dist/Tarvel-<version>-x64.zip, the same files for those who want no installer. The version
# is the project's, from CMakeLists.txt. Usage: package.sh [OUTPUT_FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/dist}" && cd "${1:-$root/dist}" && pwd)
"$root/scripts/setup.sh"

version=$(sed -n 's/^project(Tarvel VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
if [[ ! $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]]; then
    echo "package: no version of three numbers in CMakeLists.txt's project() line" >&2
    exit 1
fi

# One date for all that a build stamps, the program's header (the linker reads it here) and
# the files' dates: SOURCE_DATE_EPOCH when it is given; else the newest commit's; else, in a
# tree without its history (a source archive), the newest source file's. So building the same
# sources again gives the same Tarvel.exe, and the files a player gets are dated as the sources
# they were made from.
newest_source() {
    find "$root" \( -path "$root/.git" -o -path "$root/build" -o -path "$root/dist" \) -prune -o \
        -type f -printf '%T@\n' | sort -n | tail -1 | cut -d. -f1
}
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    # The tree's own history only: an archive unpacked inside another repository has none.
    if [ -e "$root/.git" ]; then
        SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || true)
    fi
    SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(newest_source)}
fi
# A zip cannot hold a date before 1980, nor an installer's cabinet: such a date means the
# sources' dates were lost, and the packages would be dated 1980.
if ! [[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] || ((SOURCE_DATE_EPOCH < 347155200)); then
    echo "package: no date for the files (SOURCE_DATE_EPOCH '$SOURCE_DATE_EPOCH' is before 1981)" >&2
    exit 1
fi
export SOURCE_DATE_EPOCH

# Its own release build, configured afresh so that no setting of an earlier run stays.
build=$root/build/package
rm -rf "$build"
args=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake")
if command -v ccache >/dev/null; then
    args+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
fi
cmake -S "$root" -B "$build" "${args[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" --target Tarvel tarvel_setup >/dev/null

# What a player gets: the program, and the texts with Windows line ends.
stage=$build/stage
rm -rf "$stage"
mkdir -p "$stage"
cp "$build/Tarvel.exe" "$stage/"
sed 's/\r*$/\r/' "$root/README.md" >"$stage/README.txt"
sed 's/\r*$/\r/' "$root/docs/par-sheet.md" >"$stage/par-sheet.txt"
files=(Tarvel.exe README.txt par-sheet.txt)
chmod 644 "$stage"/*
touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*

# One product code per version: the installer replaces any lower version of the same upgrade
# code and refuses a second copy of the same one. Name-based, so a version's code never changes.
hash=$(printf 'Tarvel product %s' "$version" | sha1sum)
variant=$(printf '%x' $((0x${hash:16:1} & 3 | 8)))
product=${hash:0:8}-${hash:8:4}-5${hash:13:3}-$variant${hash:17:3}-${hash:20:12}

name=Tarvel-$version-x64
rm -f "$out/$name.msi" "$out/$name.zip"
cp "$root/resources/Tarvel.ico" "$build/Tarvel.ico"
(cd "$stage" && wixl -a x64 -D Version="$version" -D ProductCode="${product^^}" \
    -D Program=Tarvel.exe -D Readme=README.txt -D ParSheet=par-sheet.txt \
    -D Icon=../Tarvel.ico -D SetupActions=../TarvelSetup.dll \
    -o "$out/$name.msi" "$root/packaging/Tarvel.wxs")
(cd "$stage" && TZ=UTC zip -q -X -D "$out/$name.zip" "${files[@]}")
echo "$out/$name.msi"
echo "$out/$name.zip"
