#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started with standard input, output or error closed, as some launchers do, and
# without a runtime folder, the program still shows Pirrow and ends by Ctrl+E.
source "$(dirname "$0")/lib.sh" "$@"

start_x
for closed in "2>&-" "0<&- 1>&- 2>&-"; do
    (cd "$work" && eval "exec env -i PATH=\"\$PATH\" HOME=\"\$work/home\" LANG=C.UTF-8 \
        DISPLAY=\"\$DISPLAY\" QT_QPA_PLATFORM=xcb \"\$program\" $closed") &
    app_pid=$!
    win=$(wait_window Pirrow) || fail "with $closed"
    send_keys "$win" ctrl+e
    wait_exit 10
    ((exit_code == 0)) || fail "with $closed the program ended with exit code $exit_code"
done
