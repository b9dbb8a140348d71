#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# recordsink.sh FOLDER FILE [SINK [LATENCY]]: becomes a recorder of what the null sink SINK
# ("cue" unless given) of the server that pulseserver.sh runs in FOLDER plays, as raw 16-bit
# little-endian mono samples at 44.1 kHz into FILE, until it is stopped. It asks the sink for
# LATENCY milliseconds, 1 unless given. On PulseAudio at a millisecond the sink mixes little
# ahead, so a stream that starts (or cuts in) over what it had mixed, which the monitor has
# already sent on, loses no more than that of its start; at 100 ms a cue loses a tenth of a
# second. PipeWire keeps a stream's start whatever the latency, but there the recorder's sets
# the cycle of the whole graph: at the shortest, a PulseAudio service that a busy machine
# does not run within a cycle has the player's stream miss it, and the sink mixes silence
# for that cycle in the middle of a cue.
# PipeWire adds up the channels it mixes down to one unless told to keep their level, as
# PulseAudio does.
set -euo pipefail
usage="usage: $0 FOLDER FILE [SINK [LATENCY]]"
folder=${1:?$usage}
file=${2:?$usage}
exec env -i PATH="$PATH" HOME="$folder" \
    parecord --server="unix:$folder/native" --device="${3:-cue}.monitor" --raw --format=s16le \
    --rate=44100 --channels=1 --latency-msec="${4:-1}" --property=channelmix.normalize=true "$file"
