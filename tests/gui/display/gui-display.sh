#!/usr/bin/env bash
# X servers (Xvfb) for the gui tests of a ctest run: every test gets a server of its own, so no test
# sees another's screen, pointer, keyboard focus or what an earlier test left on its display.
#
#   gui-display.sh start <state dir>        prepares the run (stops servers left from before)
#   gui-display.sh stop <state dir>         stops the run's servers that are still running
#   gui-display.sh run <state dir> cmd...   runs cmd on a new server, stopped when cmd ends. A test
#                                           listing needs no display.
set -euo pipefail
screen="1280x1024x24"
# A simulated key is pressed and released at once; on a loaded machine the release can come late
# enough for the server to repeat the key. Keys held 30 s repeat.
no_repeat="-ardelay 30000 -arinterval 30000"
# Nothing draws with OpenGL: without GLX the server loads no GL driver, which took half its start.
no_gl="-extension GLX"
action="$1"
state="$2"
shift 2

# Starts a server on a free display and waits until it accepts clients: the server writes its
# display number to the fd given by -displayfd once it listens. Sets display and pid. A server that
# exits before it listens (seen once in thousands of starts on a loaded machine) is started again,
# up to three times; what each failed server wrote goes to stderr.
start_server() {
    local attempt
    for attempt in 1 2 3; do
        if try_server; then
            return 0
        fi
    done
    echo "Xvfb did not start" >&2
    exit 1
}

try_server() {
    local fifo log
    fifo="$(mktemp -u)"
    log="$(mktemp)"
    mkfifo "$fifo"
    # Not a child of the test that this script becomes, and without the slot's lock.
    pid="$(
        setsid Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset $no_gl $no_repeat >/dev/null 2>"$log" </dev/null \
            9>&- 3>"$fifo" &
        echo $!
    )"
    display=""
    read -r -t 60 display <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$display" ] || [ ! -S "/tmp/.X11-unix/X$display" ]; then
        kill "$pid" 2>/dev/null || true
        echo "Xvfb (attempt $attempt) gave no display '$display':" >&2
        tail -n 5 "$log" >&2 || true
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
    display=":$display"
}

# The sanitizers name no source in a test's process (symbolize=0): the toolkit's leaks, which the
# suppressions match by library, would start the symbolizer at every test's exit, a third of a
# second each. A report's frames are named here instead, as they pass, when llvm-symbolizer is there.
symbolizer="$(command -v llvm-symbolizer || true)"
name_frames() {
    local line named
    while IFS= read -r line || [ -n "$line" ]; do
        if [ -n "$symbolizer" ] && [[ $line != *" in "* ]] &&
            [[ $line =~ ^(\ *#[0-9]+\ 0x[0-9a-f]+)\ +\(([^()+]+)\+(0x[0-9a-f]+)\) ]]; then
            named="$("$symbolizer" --obj="${BASH_REMATCH[2]}" "${BASH_REMATCH[3]}" 2>/dev/null | head -n 2 |
                grep -v '^??' | paste -sd ' ' || true)"
            [ -z "$named" ] || line="${BASH_REMATCH[1]} in $named (${BASH_REMATCH[2]}+${BASH_REMATCH[3]})"
        fi
        printf '%s\n' "$line"
    done
}

# Reads the slot file's display and pid (shell built-ins only: this runs before every test).
read_slot() { { read -r display && read -r pid; } <"$1"; }

# Whether the server noted in the slot's file still runs (a dead one may linger unreaped).
alive() {
    local run=""
    [ -f "$1" ] && read_slot "$1" && [ -r "/proc/$pid/stat" ] || return 1
    read -r _ _ run _ <"/proc/$pid/stat" || return 1
    [ "$run" != Z ]
}

stop_all() {
    local slot
    for slot in "$state"/slot*.server; do
        if alive "$slot"; then
            kill "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$state"
}

case "$action" in
start)
    if [ -d "$state" ]; then
        stop_all
    fi
    mkdir -p "$state"
    ;;
stop)
    if [ -d "$state" ]; then
        stop_all
    fi
    ;;
run)
    for arg in "$@"; do
        if [ "$arg" = "--gtest_list_tests" ]; then
            exec "$@"
        fi
    done
    start_server
    if [ -d "$state" ]; then
        # Noted for the run's end, in case the test leaves it behind.
        printf '%s\n%s\n' "$display" "$pid" >"$state/slot$pid.server"
        trap 'kill "$pid" 2>/dev/null || true; rm -f "$state/slot$pid.server"' EXIT
    else
        trap 'kill "$pid" 2>/dev/null || true' EXIT
    fi
    rc=0
    # The toolkit's own settings (those of its file chooser) stay in the test's memory: without a
    # session bus, every write to dconf spawns dbus-launch from a thread of dconf's own, which a
    # test's exit can catch halfway.
    set +e
    {
        DISPLAY="$display" GSETTINGS_BACKEND=memory ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}symbolize=0" \
            "$@" 2>&1 1>&3 3>&- | name_frames >&2
        rc="${PIPESTATUS[0]}"
    } 3>&1
    exit "$rc"
    ;;
*)
    echo "usage: $0 start|stop|run <state dir> [command...]" >&2
    exit 2
    ;;
esac
