#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# recordsink.sh FOLDER FILE [SINK [LATENCY]]: becomes a recorder of what the null sink SINK
# ("cue" unless given) of the server that pulseserver.sh runs in FOLDER plays, as raw 16-bit
# little-endian mono samples at 44.1 kHz into FILE, until it is stopped. At a millisecond's
# latency (unless LATENCY gives another, in milliseconds) the sink mixes little ahead, so a
# stream that starts (or cuts in) over what it had mixed, which the monitor has already sent
# on, loses no more than that of its start. On PipeWire, though, the recorder's latency sets
# the graph's cycle for every node: at the shortest, a PulseAudio service that a busy machine
# does not schedule within one cycle has the player's stream miss it, and the sink mixes
# silence for that cycle in the middle of a cue. A recording that judges whole cues rather
# than their onsets asks for a latency long enough to leave the cycle to the player's stream.
# PipeWire adds up the channels it mixes down to one unless told to keep their level, as
# PulseAudio does.
set -euo pipefail
usage="usage: $0 FOLDER FILE [SINK [LATENCY]]"
folder=${1:?$usage}
file=${2:?$usage}
exec env -i PATH="$PATH" HOME="$folder" \
    parecord --server="unix:$folder/native" --device="${3:-cue}.monitor" --raw --format=s16le \
    --rate=44100 --channels=1 --latency-msec="${4:-1}" --property=channelmix.normalize=true "$file"
