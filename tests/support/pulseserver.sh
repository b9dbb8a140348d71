#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# pulseserver.sh FOLDER [SINK [PULSEAUDIO-OPTION...]]
# Becomes a PulseAudio daemon of its own, so that its caller stops it by this process's id:
# one null sink named SINK ("cue" unless given) at 44.1 kHz and no other device, clients
# taken at FOLDER/native. Its runtime and configuration files stay in FOLDER, so it reads
# and writes nothing of the user's sound set-up and may run beside other servers. It says
# "Daemon startup complete." on stderr once it takes clients.
set -euo pipefail
folder=${1:?usage: $0 FOLDER [SINK [PULSEAUDIO-OPTION...]]}
sink=${2:-cue}
shift $(($# < 2 ? $# : 2))
mkdir -p "$folder/runtime" "$folder/config"
chmod 700 "$folder" "$folder/runtime"
# As root it must be told that a per-user daemon is meant; -n skips the default set-up,
# which would look for sound cards.
exec env -i PATH="$PATH" HOME="$folder" XDG_CONFIG_HOME="$folder/config" \
    XDG_RUNTIME_DIR="$folder" PULSE_RUNTIME_PATH="$folder/runtime" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$folder/no-bus" \
    pulseaudio -n --daemonize=no --system=false --disallow-exit --exit-idle-time=-1 \
    --use-pid-file=false --log-target=stderr --log-level=info \
    --load="module-null-sink sink_name=$sink rate=44100" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$folder/native" "$@"
