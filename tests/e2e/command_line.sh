#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# --help and --version answer and end with status 0, a wrong command line is refused
# with a hint and status 2, without the program's windows: on Linux on standard
# output and error, with no display needed; on Windows, which gives the program no
# console, in a message box. Qt's own options start the program as usual.
source "$(dirname "$0")/lib.sh" "$@"

hint="Try 'dornavey-animation --help' for more information."
# Each row: the argument, the exit status, a pattern of the first line shown and, for
# a wrong command line, the second line.
rows=("--help|0|Usage: dornavey-animation \\[OPTION\\]\\.\\.\\.|"
      "--version|0|dornavey-animation [0-9]+\.[0-9]+|"
      "--bogus|2|dornavey-animation: unrecognized option '--bogus'|$hint"
      "pirrow|2|dornavey-animation: extra operand 'pirrow'|$hint")

if [[ $program == *.exe ]]; then
    start_x
    for row in "${rows[@]}"; do
        IFS='|' read -r argument status _ <<<"$row"
        wine_run wine "$program" "$argument" >"$work/out" 2>"$work/program.stderr" &
        app_pid=$!
        box=$(wait_window "Dornavey Animation" 60)
        assert_not_visible Pirrow
        send_keys "$box" Return
        wait_exit 30
        ((exit_code == status)) || fail "$argument: exit code $exit_code, not $status"
    done
else
    for row in "${rows[@]}"; do
        IFS='|' read -r argument status first second <<<"$row"
        exit_code=0
        env -i PATH="$PATH" HOME="$work/home" "$program" "$argument" \
            >"$work/out" 2>"$work/err" </dev/null || exit_code=$?
        ((exit_code == status)) || fail "$argument: exit code $exit_code, not $status"
        if ((status == 0)); then
            shown=$work/out
            [[ ! -s $work/err ]] || fail "$argument: printed on stderr: $(cat "$work/err")"
        else
            shown=$work/err
            [[ ! -s $work/out ]] || fail "$argument: printed on stdout: $(cat "$work/out")"
            (($(wc -l <"$shown") == 2)) || fail "$argument: not two lines: $(cat "$shown")"
            [[ $(sed -n 2p "$shown") == "$second" ]] || fail "$argument: no hint: $(cat "$shown")"
        fi
        [[ $(head -n1 "$shown") =~ ^$first$ ]] || fail "$argument: begins $(head -n1 "$shown")"
    done
    start_x
fi

# The launcher puts the options after the program, which start_program names last.
# Qt takes out its own options, in their spellings, and the X11 platform's.
qt_options=(-style fusion -reverse -qwindowgeometry 120x200+30+40)
[[ $program == *.exe ]] || qt_options+=(--stylesheet= -platform xcb -display "$DISPLAY" -name toy -nograb)
# shellcheck disable=SC2016 # expanded by the launcher's shell
if [[ $program == *.exe ]]; then
    launcher=("${wine_env[@]}" bash -c 'exec wine "${@: -1}" "${@:1:$#-1}"' - "${qt_options[@]}")
else
    launcher=(bash -c 'exec "${@: -1}" "${@:1:$#-1}"' - "${qt_options[@]}")
fi
start_program "$program" "$work"
win=$(wait_window Pirrow 60)
send_keys "$win" ctrl+e
wait_exit 30
((exit_code == 0)) || fail "with Qt's options the program ended with exit code $exit_code"
