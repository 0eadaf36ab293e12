#!/usr/bin/env bash
# One Xvfb server shared by the gui tests of a ctest run.
#
#   gui-display.sh start <state file>        starts a server on a free display, notes display and pid
#   gui-display.sh stop <state file>         stops that server
#   gui-display.sh run <state file> cmd...   runs cmd on the noted server; without a live one (a test
#                                            run by hand) under its own xvfb-run; a test listing
#                                            needs no display
set -euo pipefail
screen="1280x1024x24"
action="$1"
state="$2"
shift 2

alive() { [ -f "$state" ] && kill -0 "$(sed -n 2p "$state")" 2>/dev/null; }

case "$action" in
start)
    if alive; then
        "$0" stop "$state"
    fi
    rm -f "$state"
    mkdir -p "$(dirname "$state")"
    fifo="$(mktemp -u)"
    mkfifo "$fifo"
    # The server writes its display number to fd 3 once it accepts clients.
    setsid Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fifo" </dev/null \
        >/dev/null 2>&1 &
    pid=$!
    display=""
    read -r -t 30 display <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$display" ]; then
        kill "$pid" 2>/dev/null || true
        echo "Xvfb did not start" >&2
        exit 1
    fi
    printf ':%s\n%s\n' "$display" "$pid" >"$state"
    echo "Xvfb on :$display (pid $pid)"
    ;;
stop)
    if alive; then
        kill "$(sed -n 2p "$state")"
    fi
    rm -f "$state"
    ;;
run)
    for arg in "$@"; do
        if [ "$arg" = "--gtest_list_tests" ]; then
            exec "$@"
        fi
    done
    if alive; then
        DISPLAY="$(sed -n 1p "$state")" exec "$@"
    fi
    exec xvfb-run -a -s "-screen 0 $screen" "$@"
    ;;
*)
    echo "usage: $0 start|stop|run <state file> [command...]" >&2
    exit 2
    ;;
esac
