# Sourced by tests/e2e/lib.sh when the program is a Windows one: it runs under
# Wine, in a Wine prefix of the case's own, with Wine's PulseAudio driver so that
# its cues reach the case's sound server. Wine's processes end with the case.

wine_prefix=$work/wine
wine_env=(WINEPREFIX="$wine_prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=")
launcher=("${wine_env[@]}" wine)

# Windows makes no window narrower than its smallest tracking size, which
# leaves the main window 108 pixels wide under Wine.
main_width=108

# wine_run COMMAND...: a Wine command in the case's prefix, with the case's settings.
wine_run() {
    env -i PATH="$PATH" HOME="$work/home" ${DISPLAY:+DISPLAY="$DISPLAY"} "${wine_env[@]}" "$@"
}

end_wine() {
    [[ -d $wine_prefix ]] && wine_run wineserver -k 2>/dev/null
    return 0
}
cleanup_hooks+=(end_wine)

mkdir -p "$work/home"
wine_run wineboot --init >"$work/wineboot.log" 2>&1 || fail "wineboot failed: $(tail -n 5 "$work/wineboot.log")"
# Wine plays through PulseAudio only when told to.
wine_run wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d pulse /f >>"$work/wineboot.log" 2>&1 \
    || fail "the Wine registry takes no audio driver: $(tail -n 5 "$work/wineboot.log")"
# The program then starts the rest of Wine afresh, on the case's display.
wine_run wineserver -k 2>/dev/null || true
wine_run wineserver -w

# Wine keeps windows of its own, never shown, for as long as its processes run.
no_windows() {
    ! xdotool search --onlyvisible --name '' >/dev/null 2>&1
}
