#!/usr/bin/env bash
# Builds the window tests and takes the pictures of the program's windows under Xvfb (1280x1024) into
# build/screenshots/. Fails when a picture is missing, is of one colour, or a message box came while
# it was taken (the tests record every message box and fail on one).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$top"

if [ ! -f build/build.ninja ]; then
    echo "== configure"
    # As CI's release build: what it compiles with warnings as errors, the window tests not among it.
    configure build "${release_options[@]}"
fi
echo "== build"
# The window tests and the program with the files beside it.
cmake --build build -j "${SHOTS_JOBS:-2}" --target gui_tests

shots=build/screenshots
names=(00-first-window 01-welcome 02-cockpit 03-actual-values 03-actual-values-maximised 04-control 05-error-history 06-batch-log
    07-parameter-frame 08-oscilloscope-recording 09-oscilloscope-file 10-help-manuals 11-self-commissioning
    12-profinet-name 13-access-level 14-about 15-amortisation 16-parameter-grid-choice-editor
    17-oscilloscope-after-level-change FirmwareUpdateDialog)
mkdir -p "$shots"
for name in "${names[@]}"; do
    rm -f "$shots/$name.png"
done

echo "== pictures"
status=0
# Under Xvfb only the first window a process shows reaches the screen reliably: one process each.
tests=(ProgramScreenshots.FirstWindowWithFreshSettings ProgramScreenshots.ActualValuesOnTheWholeScreen
    ProgramScreenshots.WelcomePanel ProgramScreenshots.BatchLogAfterABatchRun ProgramScreenshots.ParameterFrameOfASavedFile
    ProgramScreenshots.OscilloscopeDuringARecording ProgramScreenshots.OscilloscopeOfAScopeFile
    ProgramScreenshots.HelpManualsMenu ProgramScreenshots.ParameterGridWithTheChoiceEditorOpen
    ProgramScreenshots.OscilloscopeAfterALevelChange)
tests+=($(build/bin/gui_tests --gtest_list_tests --gtest_filter='ProgramScreenshots/*' |
    awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }'))
# The firmware update needs a drive that takes the update: its test runs one on the test drive.
tests+=(FirmwareUpdateDialogTest.ShowsTheStepAndProgressWhileProgramming)
for test in "${tests[@]}"; do
    if ! xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/gui_tests --gtest_filter="$test" \
        --gtest_color=no >"$shots/run.log" 2>&1; then
        grep -E "Failure|Expected|Actual|Which is|message box|FAILED" "$shots/run.log" || true
        echo "failed: $test"
        status=1
    fi
done

# True when the PNG holds two colours or more (the standard library decodes it).
has_colours() {
    python3 - "$1" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
width, height, depth, kind = struct.unpack(">IIBB", data[16:26])
chunks, pos = b"", 8
while pos < len(data):
    size, name = struct.unpack(">I4s", data[pos:pos + 8])
    if name == b"IDAT":
        chunks += data[pos + 8:pos + 8 + size]
    pos += 12 + size
raw = zlib.decompress(chunks)
step = {2: 3, 6: 4}[kind] * depth // 8
stride = width * step
previous, colours = bytearray(stride), set()
for row in range(height):
    start = row * (stride + 1)
    method, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
    for i in range(stride):
        a = line[i - step] if i >= step else 0
        b = previous[i]
        c = previous[i - step] if i >= step else 0
        if method == 1:
            line[i] = (line[i] + a) & 255
        elif method == 2:
            line[i] = (line[i] + b) & 255
        elif method == 3:
            line[i] = (line[i] + (a + b) // 2) & 255
        elif method == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    colours.update(bytes(line[i:i + step]) for i in range(0, stride, step))
    if len(colours) > 1:
        sys.exit(0)
    previous = line
sys.exit(1)
PY
}

echo "== check"
for name in "${names[@]}"; do
    file="$shots/$name.png"
    if [ ! -s "$file" ]; then
        echo "missing: $file"
        status=1
    elif command -v python3 >/dev/null && ! has_colours "$file"; then
        echo "one colour: $file"
        status=1
    fi
done
if [ "$status" -eq 0 ]; then
    echo "pictures in $shots: ${names[*]}"
else
    echo "screenshots failed (status $status)"
fi
exit "$status"
