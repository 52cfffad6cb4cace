#!/usr/bin/env bash
# Times ./play.sh on a fresh clone, with a fresh Wine prefix, until the game's window shows on
# a virtual display, and counts the lines it printed meanwhile. Usage:
#   benchmarks/first_start.sh [COMMIT]   (default HEAD)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
commit=${1:-HEAD}
"$root/scripts/setup.sh"
work=$(mktemp -d /tmp/tarvel-first-start.XXXXXX)
git clone -q "$root" "$work/clone" && git -C "$work/clone" checkout -q "$commit" || exit 1
export WINEPREFIX="$work/prefix"
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    [ -n "${play:-}" ] && kill -- -"$play" 2>/dev/null
    wineserver -k 2>/dev/null
    kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
sleep 1
export DISPLAY=$display
start=$(date +%s.%N)
setsid "$work/clone/play.sh" >"$work/out.txt" 2>&1 &
play=$!
shown=""
while kill -0 "$play" 2>/dev/null; do
    if xwininfo -root -tree 2>/dev/null | grep -q '"Ormanti - v. 1.00"'; then shown=1; break; fi
    sleep 0.1
done
end=$(date +%s.%N)
if [ -n "$shown" ]; then
    echo "window after $(echo "$end - $start" | bc) s"
else
    echo "play.sh ended without a window"
fi
echo "lines printed: $(wc -l <"$work/out.txt"), of them by the build: $(grep -c '^\[' "$work/out.txt")"
