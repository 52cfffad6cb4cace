# Sourced: prepares the Wine prefix in $WINEPREFIX for running our programs unattended.
# Starts a persistent wineserver first, so that test programs start fast and nothing keeps
# ctest's pipes open.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wineserver -p </dev/null >/dev/null 2>&1
wineboot -i </dev/null >/dev/null 2>&1 || return 1
# Without a window manager every hide of a top-level window would cost two seconds.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
# Wine's bitmap "MS Sans Serif" is only found inside the prefix's Fonts folder.
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
for f in /usr/share/wine/fonts/sserif*.fon; do
    [ -e "$f" ] && ln -sf "$f" "$WINEPREFIX/drive_c/windows/Fonts/"
done
true
