# Sourced: prepares the Wine prefix in $WINEPREFIX for running our programs unattended.
# Starts a persistent wineserver first, so that test programs start fast and nothing keeps
# ctest's pipes open.
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
wineserver -p </dev/null >/dev/null 2>&1
wineboot -i </dev/null >/dev/null 2>&1 || return 1
# Without a window manager every hide of a top-level window would cost two seconds.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
link_wine_fonts
