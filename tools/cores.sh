# SPDX-License-Identifier: MIT
# Sourced: last_cores N prints the last N of the cores this process may run on
# (all of them when it has fewer), as a list for taskset -c. A caller pinned by
# taskset or a container passes its own set on, and is never handed the
# machine's core numbers, which it may not be allowed to use.
last_cores() {
    local part parts=()
    IFS=, read -ra parts < <(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status)
    for part in "${parts[@]}"; do
        seq "${part%-*}" "${part#*-}"
    done | tail -n "$1" | paste -sd ,
}
