# SPDX-License-Identifier: MIT
# Sourced by scripts that need an X server of their own.

# start_xvfb FOLDER [XVFB OPTION...]: starts Xvfb on a display that no other server
# holds, its log in FOLDER/xvfb.*.log (named in xvfb_log), and sets xvfb_pid, which the
# caller stops. Once the server takes clients, exports DISPLAY; returns 1 when it has
# not within 20 s, or has ended.
start_xvfb() {
    local folder=$1 display i
    shift
    # Files of this start's own, made before the server's shell opens them: a
    # folder's one file would hold an earlier server's number until that shell
    # truncated it, and nothing at all just after.
    display=$(mktemp "$folder/display.XXXXXX")
    xvfb_log=$(mktemp "$folder/xvfb.XXXXXX.log")
    Xvfb -displayfd 3 -noreset -nolisten tcp "$@" 3>"$display" 2>"$xvfb_log" &
    xvfb_pid=$!
    # Xvfb writes its display number once it accepts clients.
    for ((i = 0; i < 400; i++)); do
        if grep -qx '[0-9]\+' "$display"; then
            export DISPLAY=:$(<"$display")
            return 0
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}
