# Sourced: prepares the Wine prefix in $WINEPREFIX for running our programs unattended.
# Starts a persistent wineserver first, so that test programs start fast and nothing keeps
# ctest's pipes open.
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
wineserver -p </dev/null >/dev/null 2>&1
wineboot -i </dev/null >/dev/null 2>&1 || return 1
# Without a window manager every hide of a top-level window would cost two seconds.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
# Where nothing can sound (no sound card, no sound server), Wine's audio driver would ask the
# system's sound library at every program's first sound, and the library's complaints would
# fill the tests' output; with no driver the game finds no device and plays on silently, its
# own path for a machine without one.
if ! grep -qs '^ *[0-9]' /proc/asound/cards && [ -z "${PULSE_SERVER:-}" ] &&
    [ ! -S "${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/pulse/native" ]; then
    wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /t REG_SZ /d '' /f </dev/null >/dev/null 2>&1
fi
link_wine_fonts
