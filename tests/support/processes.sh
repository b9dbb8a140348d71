# SPDX-License-Identifier: MIT
# Sourced by scripts that start processes in the background and must end them.

# stop_processes PID...: ends each of the caller's processes and reaps it; one that
# has already ended is passed over.
stop_processes() {
    local pid
    for pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
