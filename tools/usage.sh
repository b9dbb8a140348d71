# SPDX-License-Identifier: MIT
# Sourced by the scripts of tools/ before they install, build or start anything,
# with the script's usage line in $usage:
#   answer_help ARG...   when an ARG before any "--" is -h or --help, prints the
#                        usage and the comment at the top of the script, which
#                        tells what it does, and exits
#   refuse WHY           prints WHY and the usage on standard error and exits 2
answer_help() {
    local arg
    for arg; do
        [[ $arg != -- ]] || return 0
        if [[ $arg == -h || $arg == --help ]]; then
            echo "usage: $usage"
            sed -n '1d; /^#/!q; /SPDX-License-Identifier/d; s/^# \{0,1\}//p' "$0"
            exit 0
        fi
    done
}

refuse() {
    echo "$(basename "$0"): $1" >&2
    echo "usage: $usage (--help tells more)" >&2
    exit 2
}

# whole_number ARG: ARG is a number of one or more digits, not 0.
whole_number() {
    [[ $1 =~ ^[0-9]+$ && $1 =~ [1-9] ]]
}
