#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the built-in simulated drive.
# Arguments, when given, go to the program instead of the simulator file. Without a display the
# unattended batch demo runs against the simulator under Xvfb.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$top/scripts/setup.sh"
cd "$top"
configure build
cmake --build build -j "$jobs" --target DREVANpc

program="$top/build/bin/DREVANpc"
simulator="$top/build/bin/files/@SIMULATOR@.inv"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: running the batch demo against the simulator under xvfb-run instead."
    if [ $# -eq 0 ]; then
        set -- --batch --quiet --interface=Simulator --reset
    fi
    status=0
    xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "$@" || status=$?
    echo "Exit status: $status"
    exit "$status"
fi
if [ $# -eq 0 ]; then
    set -- "$simulator"
fi
exec "$program" "$@"
