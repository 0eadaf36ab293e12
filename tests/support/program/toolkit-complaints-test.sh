#!/usr/bin/env bash
# The filter of scripts/test.sh's program runs: a clean error stream passes it; one with complaints
# fails it, and the filter prints those lines only.
# Usage: tests/support/program/toolkit-complaints-test.sh <toolkit_complaints>
set -u
filter=$1
failures=0

clean=$'Switch to batch mode\n(DREVANpc:9): Gtk-WARNING **: 10:00:00.000: cannot open display: :99\nError: E214 ... wx assertion failed: quoted\n'
complaints=$'(DREVANpc:9): GLib-GObject-CRITICAL **: 10:00:00.000: g_object_unref: assertion \'G_IS_OBJECT (object)\' failed\nwx assertion failed: a.cpp(1): F(): "x"'

found=$(printf '%s' "$clean" | "$filter")
status=$?
if [ "$status" -ne 0 ] || [ -n "$found" ]; then
    echo "FAIL: a clean stream gave status $status and: $found"
    failures=$((failures + 1))
fi
found=$(printf '%s%s\n' "$clean" "$complaints" | "$filter")
status=$?
if [ "$status" -ne 1 ] || [ "$found" != "$complaints" ]; then
    echo "FAIL: a stream with complaints gave status $status and: $found"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "ok"
exit "$failures"
