#!/usr/bin/env bash
# The per-test X server: a server that exits before it listens is started again, and a run whose
# servers all fail ends with status 1 and says so. An Xvfb on PATH stands in for the real one and
# fails as often as it is told to.
# Usage: tests/gui/display/gui-display-test.sh <gui-display.sh>
set -u
script=$1
real=$(command -v Xvfb)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# The stand-in fails the first <n> starts with a line on stderr, then runs the real server.
write_stand_in() {
    mkdir -p "$scratch/bin"
    printf '0\n' >"$scratch/starts"
    cat >"$scratch/bin/Xvfb" <<STANDIN
#!/usr/bin/env bash
starts=\$(( \$(cat "$scratch/starts") + 1 ))
echo "\$starts" >"$scratch/starts"
if [ "\$starts" -le $1 ]; then
    echo "Fatal server error: stand-in failure \$starts" >&2
    exit 1
fi
exec "$real" "\$@"
STANDIN
    chmod +x "$scratch/bin/Xvfb"
}

run_display() {
    PATH="$scratch/bin:$PATH" bash "$script" run "$scratch/state" \
        bash -c '[ -S "/tmp/.X11-unix/X${DISPLAY#:}" ] && echo "on $DISPLAY"' \
        >"$scratch/out" 2>"$scratch/err"
}

expect() {
    if ! eval "$2"; then
        echo "FAILED: $1" >&2
        echo "  stdout: $(cat "$scratch/out")" >&2
        echo "  stderr: $(cat "$scratch/err")" >&2
        failures=$((failures + 1))
    fi
}

bash "$script" start "$scratch/state"

write_stand_in 2
run_display
status=$?
expect "two failed starts, then a server" '[ $status -eq 0 ] && grep -q "^on :[0-9]" "$scratch/out"'
expect "each failed start reported with its server's words" \
    'grep -q "attempt 1" "$scratch/err" && grep -q "stand-in failure 2" "$scratch/err"'
expect "three starts in all" '[ "$(cat "$scratch/starts")" = 3 ]'

write_stand_in 3
run_display
status=$?
expect "three failed starts end the run" '[ $status -eq 1 ] && grep -q "Xvfb did not start" "$scratch/err"'
expect "the command never ran" '[ ! -s "$scratch/out" ]'

bash "$script" stop "$scratch/state"
[ $failures -eq 0 ] && echo "all checks passed"
exit $failures
