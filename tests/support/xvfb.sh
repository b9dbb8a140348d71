# SPDX-License-Identifier: MIT
# Sourced by scripts that need an X server of their own.

# start_xvfb FOLDER [XVFB OPTION...]: starts Xvfb on a display that no other server
# holds, its log in FOLDER/xvfb.log, and sets xvfb_pid, which the caller stops. Once the
# server takes clients, exports DISPLAY; returns 1 when it has not within 20 s.
start_xvfb() {
    local folder=$1 i
    shift
    Xvfb -displayfd 3 -noreset -nolisten tcp "$@" 3>"$folder/display" 2>"$folder/xvfb.log" &
    xvfb_pid=$!
    # Xvfb writes its display number once it accepts clients.
    for ((i = 0; i < 400; i++)); do
        if grep -qx '[0-9]\+' "$folder/display"; then
            export DISPLAY=:$(<"$folder/display")
            return 0
        fi
        sleep 0.05
    done
    return 1
}
