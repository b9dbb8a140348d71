#!/usr/bin/env bash
# Runs a cross-built Qt Test under Wine, in the Wine prefix that WINEPREFIX names.
# Its log goes through a file, as Qt Test's output does not reach a pipe there.
set -uo pipefail
log=$(mktemp "${TMPDIR:-/tmp}/dornavey-qtest.XXXXXX")
wine "$1" -o "$(winepath -w "$log"),txt"
status=$?
cat "$log"
rm -f "$log"
exit $status
