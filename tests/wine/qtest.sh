#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# usage: qtest.sh PROGRAM [--sound] [--drives]
# Runs a cross-built Qt Test under Wine, with the Windows platform plugin on an X
# server and a Wine prefix of its own (tests/e2e/lib.sh). Qt's offscreen plugin
# gets no window events on Windows, so windows would never close or activate there.
# With --sound, Wine plays through a PulseAudio server of the test's own, to a null
# sink; with --drives, the prefix has two drives more.
# The log goes through a file, as Qt Test's output does not reach a pipe under Wine.
source "$(dirname "$0")/../e2e/lib.sh" "$@"

sound=()
for option in "${@:2}"; do
    case $option in
        --sound)
            start_pulse
            sound=(PULSE_SERVER="unix:$pulse/native")
            ;;
        --drives)
            # Drives N: and M:, mapped after the C: and Z: that every prefix has.
            for letter in n m; do
                mkdir "$work/drive-$letter"
                ln -s "$work/drive-$letter" "$wine_prefix/dosdevices/$letter:"
            done
            ;;
    esac
done
start_x
log=$work/qtest.txt
status=0
wine_run QT_QPA_PLATFORM=windows "${sound[@]}" \
    ${QTEST_FUNCTION_TIMEOUT:+QTEST_FUNCTION_TIMEOUT="$QTEST_FUNCTION_TIMEOUT"} \
    wine "$program" -o "$(wine_run winepath -w "$log"),txt" || status=$?
cat "$log" 2>/dev/null || echo "the test ended before it wrote its log" >&2
exit $status
