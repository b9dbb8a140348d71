#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# pipewireserver.sh FOLDER [SINK]
# What pulseserver.sh is, on PipeWire: pipewire, wireplumber and pipewire-pulse, the
# PulseAudio service, with one null sink named SINK ("cue" unless given) at 44.1 kHz and
# clients taken at FOLDER/native; so the same tests run on either. WirePlumber needs a
# session bus, so a private one runs in FOLDER, as do the servers' runtime and
# configuration files. Its caller stops it by this process's id: every server it starts
# dies with it, by SIGKILL too. It says "Daemon startup complete." on stderr once the sink
# takes streams.
set -euo pipefail
folder=${1:?usage: $0 FOLDER [SINK]}
sink=${2:-cue}
drop_ins="$folder/config/pipewire/pipewire-pulse.conf.d"
graph_drop_ins="$folder/config/pipewire/pipewire.conf.d"
# A server killed before leaves its sockets behind, which would pass for the new ones'.
rm -rf "$folder/runtime" "$folder/native" "$folder/bus"
mkdir -p "$folder/runtime" "$drop_ins" "$graph_drop_ins"
chmod 700 "$folder" "$folder/runtime"
cat >"$drop_ins/test-server.conf" <<CONF
pulse.properties = { server.address = [ "unix:$folder/native" ] }
pulse.cmd = [ { cmd = "load-module" args = "module-null-sink sink_name=$sink rate=44100" flags = [ ] } ]
CONF
# The graph runs at the rate of the player's stream and of the recorder, so that what is
# recorded is what was played: at PipeWire's own 48 kHz every sample is resampled there
# and back, and a cue that starts at full swing rings up to a fifth louder at its onset,
# by where that falls on the graph's clock. The quantum stays what it is at 48 kHz.
cat >"$graph_drop_ins/test-server.conf" <<CONF
context.properties = { default.clock.rate = 44100 default.clock.allowed-rates = [ 44100 ] default.clock.min-quantum = 256 }
CONF

servers=()
stop() {
    local pid
    for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${servers[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop EXIT
trap 'exit 0' TERM INT
# A server killed with this script would otherwise go on without it.
run() {
    env -i PATH="$PATH" HOME="$folder" XDG_CONFIG_HOME="$folder/config" XDG_RUNTIME_DIR="$folder/runtime" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$folder/bus" setpriv --pdeathsig KILL "$@" &
    servers+=($!)
}
until_there() {
    local tries
    for ((tries = 0; tries < 200; tries++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    echo "pipewireserver.sh: gave up waiting for: $*" >&2
    exit 1
}

run dbus-daemon --session --nofork --address="unix:path=$folder/bus"
until_there test -S "$folder/bus"
run pipewire
until_there test -S "$folder/runtime/pipewire-0"
run wireplumber
run pipewire-pulse
until_there env -i PATH="$PATH" HOME="$folder" pactl --server="unix:$folder/native" list short sinks
until_there bash -c "env -i PATH='$PATH' HOME='$folder' pactl --server='unix:$folder/native' info | grep -qx 'Default Sink: $sink'"
echo "Daemon startup complete." >&2
wait
