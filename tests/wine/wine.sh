# SPDX-License-Identifier: MIT
# Sourced by tests/e2e/lib.sh when the program is a Windows one: it runs under
# Wine, in a Wine prefix of the case's own, with Wine's PulseAudio driver so that
# its cues reach the case's sound server. Wine's processes end with the case.

wine_prefix=$work/wine
# Wine names Unix files in the locale's encoding.
wine_env=(WINEPREFIX="$wine_prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8
          QT_QPA_PLATFORM=windows)
launcher=("${wine_env[@]}" wine)

# wine_run COMMAND...: a Wine command in the case's prefix, with the case's settings.
wine_run() {
    env -i PATH="$PATH" HOME="$work/home" ${DISPLAY:+DISPLAY="$DISPLAY"} "${wine_env[@]}" "$@"
}

end_wine() {
    if [[ -d $wine_prefix ]]; then
        wine_run wineserver -k 2>/dev/null || true
    fi
}
cleanup_hooks+=(end_wine)

mkdir -p "$work/home"
wine_run wineboot --init >"$work/wineboot.log" 2>&1 || fail "wineboot failed: $(tail -n 5 "$work/wineboot.log")"
# Wine plays through PulseAudio only when told to.
wine_run wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d pulse /f >>"$work/wineboot.log" 2>&1 \
    || fail "the Wine registry takes no audio driver: $(tail -n 5 "$work/wineboot.log")"
# Windows makes no window narrower than its smallest tracking size, which Wine
# measures on the caption's font, and so on the fonts it substitutes: the main
# window is as wide as the program makes it, or as that size leaves it, as this
# prefix reports. CTest names the program that asks it to the cases that look.
if [[ -n ${DORNAVEY_SMALLEST_WIDTH:-} ]]; then
    smallest_width=$(wine_run timeout 30 wine "$DORNAVEY_SMALLEST_WIDTH" | tr -d '\r')
    [[ $smallest_width =~ ^[0-9]+$ ]] || fail "Wine reports no smallest window width: $smallest_width"
    ((smallest_width <= main_width)) || main_width=$smallest_width
else
    unset main_width
fi

# The program then starts the rest of Wine afresh, on the case's display.
wine_run wineserver -k 2>/dev/null || true
wine_run wineserver -w

# Wine maps windows of its own, without names, at times even after the program
# has ended; every window of the program has a name.
no_windows() {
    ! xdotool search --onlyvisible --name '.' >/dev/null 2>&1
}

# Wine draws the frame of a fixed-size window itself, inside its X window. The
# folder dialog's client area is 364 by 218 pixels, framed alike left, right and below.
dialog_origin() {
    local size width height border
    size=$(window_size "$1")
    width=${size%x*}
    height=${size#*x}
    border=$(((width - 364) / 2))
    echo "$border $((height - 218 - border))"
}
