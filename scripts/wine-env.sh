# Sourced: the Wine settings shared by everything that runs our programs (play.sh, the test
# and benchmark prefixes). Expects $WINEPREFIX to be set before link_wine_fonts runs.
export WINEDEBUG=-all                      # also silences the "wine32 is missing" hint
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko prompt

# Wine's bitmap "MS Sans Serif" is only found inside the prefix's Fonts folder.
link_wine_fonts() {
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    for f in /usr/share/wine/fonts/sserif*.fon; do
        [ -e "$f" ] && ln -sf "$f" "$WINEPREFIX/drive_c/windows/Fonts/"
    done
    true
}
