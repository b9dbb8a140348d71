#!/usr/bin/env bash
# Runs a cross-built Qt Test under Wine, with the Windows platform plugin on an X
# server and a Wine prefix of its own (tests/e2e/lib.sh). Qt's offscreen plugin
# gets no window events on Windows, so windows would never close or activate there.
# The log goes through a file, as Qt Test's output does not reach a pipe under Wine.
source "$(dirname "$0")/../e2e/lib.sh" "$@"

start_x
log=$work/qtest.txt
status=0
wine_run QT_QPA_PLATFORM=windows wine "$program" -o "$(wine_run winepath -w "$log"),txt" || status=$?
cat "$log"
exit $status
