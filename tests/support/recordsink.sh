#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# recordsink.sh FOLDER FILE [SINK]: becomes a recorder of what the null sink SINK ("cue"
# unless given) of the server that pulseserver.sh runs in FOLDER plays, as raw 16-bit
# little-endian mono samples at 44.1 kHz into FILE, until it is stopped. At a millisecond's
# latency the sink mixes little ahead, so a stream that starts (or cuts in) over what it
# had mixed, which the monitor has already sent on, loses no more than that of its start.
# PipeWire adds up the channels it mixes down to one unless told to keep their level, as
# PulseAudio does.
set -euo pipefail
folder=${1:?usage: $0 FOLDER FILE [SINK]}
file=${2:?usage: $0 FOLDER FILE [SINK]}
exec env -i PATH="$PATH" HOME="$folder" \
    parecord --server="unix:$folder/native" --device="${3:-cue}.monitor" --raw --format=s16le \
    --rate=44100 --channels=1 --latency-msec=1 --property=channelmix.normalize=true "$file"
