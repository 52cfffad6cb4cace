#!/usr/bin/env bash
# Builds the packages and tests them: a second build of the same sources in another folder,
# without the compiler cache, must give the same file list and the same Tarvel.exe; the files
# are dated as the newest commit, or, built from a tree without its history, as the newest
# source file; then, in a throw-away Wine prefix, the installer is installed, played, upgraded
# from a package of a lower version and removed, with the game running too
# (tests/package/InstallTest.cpp). Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/tarvel-package.XXXXXX)
trap 'rm -rf "$work"' EXIT

echo "--- the packages ($SECONDS s)"
"$root/scripts/package.sh" "$root/dist"
version=$(sed -n 's/^project(Tarvel VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
msi=$root/dist/Tarvel-$version-x64.msi
zip=$root/dist/Tarvel-$version-x64.zip

# The sources as they are now (committed or not, untracked files too), somewhere else.
copy=$work/copy
mkdir -p "$copy"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do if [[ -e $file ]]; then printf '%s\0' "$file"; fi; done |
    tar --null -T - -cf -) | tar -xf - -C "$copy"

echo "--- the same sources built again, elsewhere and without the compiler cache ($SECONDS s)"
# The copy has no history: it is told the commit's date, which the first build found itself.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}
SOURCE_DATE_EPOCH=$epoch CCACHE_DISABLE=1 "$copy/scripts/package.sh" "$work/again" >/dev/null
contents() { # the files a package holds, with their sizes
    case "$1" in
        *.zip) unzip -Z -l "$1" | awk 'NF >= 10 { print $NF, $4 }' ;;
        *.msi) msiinfo export "$1" File | awk -F'\t' 'NR > 3 { print $3, $4 }' ;;
    esac | sort
}
program() { # the Tarvel.exe a package holds, as its SHA-256
    case "$1" in
        *.zip) unzip -p "$1" Tarvel.exe | sha256sum ;;
        *.msi) rm -rf "$work/x" && msiextract -C "$work/x" "$1" >/dev/null &&
            find "$work/x" -name Tarvel.exe -exec cat {} + | sha256sum ;;
    esac
}
failed=0
for package in "$msi" "$zip"; do
    again=$work/again/$(basename "$package")
    if [[ "$(contents "$package")" != "$(contents "$again")" ]]; then
        echo "NOT REPRODUCED: the files in $(basename "$package") differ:"
        diff <(contents "$package") <(contents "$again") || true
        failed=1
    fi
    if [[ "$(program "$package")" != "$(program "$again")" ]]; then
        echo "NOT REPRODUCED: Tarvel.exe in $(basename "$package") differs"
        failed=1
    fi
done
contents "$zip"
if ! cmp -s "$zip" "$work/again/$(basename "$zip")"; then
    echo "NOT REPRODUCED: the two zips differ"
    failed=1
fi
if [[ "$(contents "$msi")" != "$(contents "$zip")" ]]; then
    echo "the installer and the zip hold different files"
    failed=1
fi
((failed == 0)) || exit 1
echo "reproduced: the same files and the same Tarvel.exe $(program "$zip" | cut -c1-16)..."

# Every file in a zip dated `epoch` (in UTC, to the two seconds a zip keeps, an odd second
# rounded either way), else says which.
dated() {
    local zip=$1 epoch=$2 down up
    down=$(TZ=UTC date -d "@$((epoch - epoch % 2))" +%Y%m%d.%H%M%S)
    up=$(TZ=UTC date -d "@$((epoch + epoch % 2))" +%Y%m%d.%H%M%S)
    TZ=UTC zipinfo -T "$zip" | awk -v down="$down" -v up="$up" -v zip="$(basename "$zip")" '
        $1 ~ /^-[-rwx]+$/ && $(NF - 1) != down && $(NF - 1) != up {
            print "WRONG DATE: " $NF " in " zip " is dated " $(NF - 1) ", not " down; bad = 1 }
        END { exit bad }'
}
dated "$zip" "$epoch" || failed=1
((failed == 0)) || exit 1
echo "dated as the newest commit: $(TZ=UTC date -d "@$epoch" '+%F %T') UTC"

# A lower version: the same sources with the project's version lowered by one step.
IFS=. read -r major minor patch <<<"$version"
if ((patch > 0)); then older=$major.$minor.$((patch - 1))
elif ((minor > 0)); then older=$major.$((minor - 1)).99
else older=$((major - 1)).99.99
fi
echo "--- a package of the lower version $older, from the sources alone ($SECONDS s)"
sed -i "s/^project(Tarvel VERSION $version /project(Tarvel VERSION $older /" "$copy/CMakeLists.txt"
# As a source archive has them: no history, no date given, the files' own dates; the newest
# (here a text the packages carry) dates the packages.
sources=2024-03-01T09:00:00Z newest=2024-05-02T12:34:56Z
find "$copy" -path "$copy/build" -prune -o -type f -exec touch -d "$sources" {} +
touch -d "$newest" "$copy/docs/par-sheet.md"
older_epoch=$(date -d "$newest" +%s)
env -u SOURCE_DATE_EPOCH "$copy/scripts/package.sh" "$work/older" >/dev/null
dated "$work/older/Tarvel-$older-x64.zip" "$older_epoch" || exit 1
echo "dated as the newest source file: $newest"

echo "--- installed, played, upgraded and removed under Wine ($SECONDS s)"
"$root/scripts/build.sh" win tarvel_package_tests >/dev/null
windows() { local path=$1; echo "Z:${path//\//\\}"; }
TARVEL_PACKAGE=$(windows "$msi") TARVEL_FILE_DATE=$epoch \
    TARVEL_OLDER_PACKAGE=$(windows "$work/older/Tarvel-$older-x64.msi") \
    TARVEL_OLDER_VERSION=$older TARVEL_OLDER_FILE_DATE=$older_epoch \
    xvfb-run -a -s "-screen 0 1024x768x24" \
    "$root/scripts/scratch-wine.sh" wine "$root/build/win/tests/tarvel_package_tests.exe"
