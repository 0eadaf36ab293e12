#!/usr/bin/env bash
# Random input to the program under the sanitizers: the sanitizer build's random_input (the program
# with a driver, tests/random/) on the simulator demo at access level 5, on an X server of its own
# under a window manager (openbox), with a fresh configuration, home and port folder in a temporary
# folder. The seed chooses the events (keys, Ctrl shortcuts, typed text, clicks on value fields, grid
# cells and other controls, menu items, drags, the wheel, window closes, also with a grid's cell edit
# open; texts typed into value popups and confirmed; values typed into grid cells and value fields,
# alone or in bursts at 0 to 40 ms between keys, also into the next row's cell and while the window
# manager answers late, each checked where and in turn as typed; a grid cell's popup left open and a
# value typed into a field of another window clicked meanwhile, checked there and in the popup's
# cell, also typed at once after the click, checked where each key went; a click on a check box,
# button or menu title of another window or a tool of its window's tool bar, after which the popup's
# cell must keep its value; the wheel over the popup's grid or a click in its scroll bar's trough in
# the middle of a value, whose rest must complete it; a Parameter window or Parameter
# Administration opened anew by its menu command typed from another X client with the arrows to a
# row's value and a value, checked in that row; the Control window or the Oscilloscope opened anew
# by its command typed with the Tabs to a value field and a value, checked in that field; a Parameter
# window or Parameter Administration behind the main window (or minimised) brought forward by its
# command typed with the arrows from its grid's cursor and a value, checked in that row, the window
# active and nothing else changed; a grid cell's number popup opened with a value's first digit, a
# click on the popup's own area or a visit to another program's window and the rest of the value,
# checked whole); at the limit the driver ends the program with File > Exit, or now and then with the
# main window's close while a grid's cell edit is open.
# When the random input ends the program earlier (its File > Exit, the main window's close), the run
# goes on with the seed's next session until the limit. With --drive the program also connects to the
# drive stand-in (fake_drive_peer on COM7), which the run stops, ends, restarts and replaces by
# another drive (its identical spare with another serial, or one with another fieldbus module), also
# under a transfer that has begun, whose question about the lost link is then answered with Retry or
# Ignore; after every replacement the other drive's records are checked. A drive seed's line counts
# its transfers, the changes of drive under them and the replacements checked; one that met no change
# under a transfer fails.
#
#   scripts/random-input.sh [--seed N] [--session K] [--events N | --minutes M] [--build DIR] [--drive]
#                           [--trace]
#   scripts/random-input.sh --ci        the CI stage: a few fixed seeds, a bounded number of events each,
#                                       and one seed with the drive stand-in
# Several seeds run side by side (RANDOM_INPUT_JOBS at once, default one more than the cores), each
# on an X server of its own, a seed with the drive stand-in alone; their reports are printed whole,
# in order.
#
# Default: a seed from the clock, 5 minutes. A run fails on a sanitizer report, a crash, a hang (the GUI
# thread gives no answer for 30 s), a toolkit complaint or wx assertion (the list of
# tests/support/ToolkitComplaints.cpp), a message box of an internal error (E99998, E99999), a typed
# value that did not arrive where and as typed, a cell that was to keep its value and did not, or
# another drive's records holding values not its own after a replacement; it prints the seed, the
# session and the last 30 events. Each seed's events, seconds and the windows it reached are
# printed; --trace prints every event as it is given.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$top"

# The CI stage: these seeds, each for this many events, and the seed with the drive stand-in.
ci_seeds=(1 2 3 4)
ci_events=400
ci_drive_seed=5
ci_drive_events=500

build="$top/build-asan"
seeds=()
session=0
events=0
seconds=0
trace=()
drive=0
ci=0
while [ $# -gt 0 ]; do
    case "$1" in
    --seed) seeds+=("$2"); shift 2 ;;
    --session) session="$2"; shift 2 ;;
    --events) events="$2"; shift 2 ;;
    --minutes) seconds=$(($2 * 60)); shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --ci) seeds=("${ci_seeds[@]}"); events=$ci_events; ci=1; shift ;;
    --drive) drive=1; shift ;;
    --trace) trace=(--trace); shift ;;
    *) echo "usage: $0 [--seed N] [--session K] [--events N | --minutes M] [--build DIR] [--drive] | --ci" >&2; exit 2 ;;
    esac
done
if [ ${#seeds[@]} -eq 0 ]; then
    seeds=("$(date +%s)")
fi
if [ "$events" -eq 0 ] && [ "$seconds" -eq 0 ]; then
    seconds=300
fi
program="$build/bin/random_input"
filter="$build/bin/toolkit_complaints"
for needed in "$program" "$filter" "$build/bin/fake_drive_peer"; do
    if [ ! -x "$needed" ]; then
        echo "$needed is missing: build $build first (cmake --build $build --target random_input toolkit_complaints)" >&2
        exit 2
    fi
done

# One session: the program in a fresh temporary folder until it ends. Sets session_events,
# session_reached (the windows it reached, a line each) and session_status (0 ended by the driver at
# the limit, 3 ended earlier by the random input, else a fault).
run_session() { # run_session <seed> <session> <events left> <seconds left> <drive 0|1>
    local seed="$1" number="$2" left_events="$3" left_seconds="$4" with_drive="$5" work limit out err found filtered=0
    work="$(mktemp -d "${TMPDIR:-/tmp}/drevan-random.XXXXXX")"
    mkdir -p "$work/config" "$work/home" "$work/ports"
    # Ports 1 to 64 are plain files: no serial port of the machine is opened. The drive stand-in
    # links its terminal as COM7.
    for port in $(seq 1 64); do
        echo "no port" >"$work/ports/COM$port"
    done
    local environment=(XDG_CONFIG_HOME="$work/config" HOME="$work/home" ZRP_COM_DIR="$work/ports"
        TMPDIR="$work" NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory "${sanitizer_env[@]}")
    local arguments=("--seed=$seed" "--session=$number" "--window-manager=$top/tests/random/openbox-rc.xml"
        ${trace[@]+"${trace[@]}"})
    if [ "$with_drive" -eq 1 ]; then
        arguments+=(--drive)
    fi
    if [ "$left_events" -gt 0 ]; then
        arguments+=("--events=$left_events")
        limit=$((left_events + 300))
    else
        arguments+=("--seconds=$left_seconds")
        limit=$((left_seconds + 300))
    fi
    out="$work/stdout.txt"
    err="$work/stderr.txt"
    # The language option makes the configuration file; the access level is added to it.
    (cd "$work" && env "${environment[@]}" bash "$top/tests/gui/display/gui-display.sh" run "$work/display" \
        "$program" --language=en_US >/dev/null 2>"$err") || true
    local config
    config="$(find "$work/config" -name '*.conf' | head -n 1)"
    if [ -z "$config" ]; then
        echo "== random input: the language option made no configuration file:" >&2
        cat "$err" >&2
        session_status=2
        session_events=0
        session_standin="0 0 0"
        rm -rf "$work"
        return
    fi
    printf '[LastRun/App]\nAccessLevel=5\n' >>"$config"
    session_status=0
    (cd "$work" && env "${environment[@]}" timeout --kill-after=10 "$limit" \
        bash "$top/tests/gui/display/gui-display.sh" run "$work/display" "$program" "${arguments[@]}" \
        >"$out" 2>"$err") || session_status=$?
    cat "$out"
    # The drive stand-in's peers that a killed session left.
    if [ -f "$work/peer-pids" ]; then
        while read -r peer; do
            if grep -qs "$work" "/proc/$peer/cmdline"; then
                kill -KILL "$peer" 2>/dev/null || true
            fi
        done <"$work/peer-pids"
    fi
    # What the driver did not see (a complaint before it started or after the main loop) fails the
    # session here.
    found="$("$filter" <"$err")" || filtered=$?
    local unseen=0
    if [ "$filtered" -ne 0 ] && { [ "$session_status" -eq 0 ] || [ "$session_status" -eq 3 ]; }; then
        session_status=1
        unseen=1
    fi
    # The count of the session's summary, or of the failure's report.
    session_events="$(sed -n 's/^random input: .*: \([0-9]*\) events in .*/\1/p' "$out" | tail -n 1)"
    if [ -z "$session_events" ]; then
        session_events="$(sed -n 's/.*, after \([0-9]*\) random events;.*/\1/p' "$err" | tail -n 1)"
    fi
    session_events="${session_events:-0}"
    # What the drive stand-in met: transfers, changes of drive under them, replacements checked.
    session_standin="$(sed -n 's/^random input: .*: drive stand-in: \([0-9]*\) transfers, \([0-9]*\) with .*, \([0-9]*\) replacements checked$/\1 \2 \3/p' "$out" | tail -n 1)"
    session_standin="${session_standin:-0 0 0}"
    session_reached="$(sed -n 's/^random input: .* reached: //p' "$out" | tr ';' '\n' | sed 's/^ *//' | sed '/^$/d')"
    if [ "$session_status" -ne 0 ] && [ "$session_status" -ne 3 ]; then
        echo "== random input: seed $seed, session $number failed (status $session_status); the program's error stream:" >&2
        cat "$err" >&2
        if [ "$unseen" -eq 1 ]; then
            echo "== the toolkit complaints and wx assertions in it:" >&2
            printf '%s\n' "$found" >&2
        fi
        if [ "$session_status" -eq 124 ] || [ "$session_status" -eq 137 ]; then
            echo "== the session did not end within $limit s; again: $0 --seed $seed --session $number" >&2
        fi
    fi
    rm -rf "$work"
}

failed=0
run_seed() { # run_seed <seed> <events> <seconds> <drive 0|1>
    local seed="$1" seed_events="$2" seed_seconds="$3" with_drive="$4" start=$SECONDS total=0 number=$session
    local status=3 reached="" left_events left_seconds transfers=0 changes=0 checks=0 met
    while [ "$status" -eq 3 ]; do
        left_events=0
        left_seconds=0
        if [ "$seed_events" -gt 0 ]; then
            left_events=$((seed_events - total))
            [ "$left_events" -gt 0 ] || break
        else
            left_seconds=$((seed_seconds - (SECONDS - start)))
            [ "$left_seconds" -gt 0 ] || break
        fi
        run_session "$seed" "$number" "$left_events" "$left_seconds" "$with_drive"
        status=$session_status
        total=$((total + session_events))
        read -r -a met <<<"$session_standin"
        transfers=$((transfers + met[0]))
        changes=$((changes + met[1]))
        checks=$((checks + met[2]))
        reached="$(printf '%s\n%s\n' "$reached" "$session_reached" | sed '/^$/d' | sort -u)"
        number=$((number + 1))
    done
    local standin=""
    if [ "$with_drive" -eq 1 ]; then
        standin=", $transfers transfers, $changes with a change of drive under them, $checks replacements checked"
        if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then
            standin="$standin (the failed session's not counted)"
        elif [ "$changes" -eq 0 ]; then
            # A drive seed that met no change of drive under a transfer did not test what it is for.
            echo "== random input: seed $seed with the drive stand-in met no change of drive under a transfer" >&2
            status=1
        fi
    fi
    echo "== random input: seed $seed$([ "$with_drive" -eq 0 ] || echo " with the drive stand-in"): $total events in $((SECONDS - start)) s, $((number - session)) session(s)$standin$([ "$status" -eq 0 ] || [ "$status" -eq 3 ] || echo ", FAILED")"
    echo "== random input: seed $seed reached $(printf '%s\n' "$reached" | sed '/^$/d' | wc -l) windows: $(printf '%s\n' "$reached" | sed '/^$/d' | paste -sd ';' | sed 's/;/; /g')"
    if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then
        failed=1
    fi
}

# The runs: seed, events, seconds, drive.
runs=()
for seed in "${seeds[@]}"; do
    runs+=("$seed $events $seconds $drive")
done
if [ "$ci" -eq 1 ]; then
    runs+=("$ci_drive_seed $ci_drive_events 0 1")
fi
if [ "${#runs[@]}" -eq 1 ]; then
    read -r -a run <<<"${runs[0]}"
    run_seed "${run[@]}"
    exit "$failed"
fi

# Several runs go side by side, each on an X server of its own: a run waits for its program and
# the window manager most of the time, and keeps a core less than half busy. A run with the drive
# stand-in runs alone, after the others: its transfers wait on the link's time-outs, which a loaded
# machine stretches past the run's limits. Each run's report is printed whole, in the order of the
# runs, once it and the ones before it have ended.
parallel="${RANDOM_INPUT_JOBS:-$((jobs + 1))}"
reports="$(mktemp -d "${TMPDIR:-/tmp}/drevan-random-reports.XXXXXX")"
declare -A running=()
next_print=0
print_ended() {
    while [ "$next_print" -lt "${#runs[@]}" ] && [ -f "$reports/$next_print.status" ]; do
        cat "$reports/$next_print.log"
        [ "$(cat "$reports/$next_print.status")" -eq 0 ] || failed=1
        next_print=$((next_print + 1))
    done
}
for index in "${!runs[@]}"; do
    read -r -a run <<<"${runs[$index]}"
    limit="$parallel"
    [ "${run[3]}" -eq 0 ] || limit=1
    while [ "${#running[@]}" -ge "$limit" ]; do
        wait -n -p ended "${!running[@]}" || true
        unset "running[$ended]"
        print_ended
    done
    (
        run_seed "${run[@]}"
        echo "$failed" >"$reports/$index.status.tmp"
        mv "$reports/$index.status.tmp" "$reports/$index.status"
    ) >"$reports/$index.log" 2>&1 &
    running[$!]="$index"
done
wait
print_ended
# A run that ended without its status (its shell stopped on an error) fails the stage.
for ((index = next_print; index < ${#runs[@]}; index++)); do
    cat "$reports/$index.log"
    if [ -f "$reports/$index.status" ]; then
        [ "$(cat "$reports/$index.status")" -eq 0 ] || failed=1
    else
        echo "== random input: the run '${runs[$index]}' ended without its result" >&2
        failed=1
    fi
done
rm -rf "$reports"
exit "$failed"
