#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; prints each stage's wall time.
#
# 0. The package check: every header the build reads and every program the scripts and tests start
#    comes from a package that scripts/setup.sh installs (scripts/check-packages.sh).
# 1. build/: the release build with g++ and -Werror; its headless and document tests, the installed
#    program and the benchmarks' smoke runs. The window tests build and run in the sanitizer build
#    only: the hour does not hold them twice (compiling them here too takes some 3 minutes more on
#    two cores). scripts/screenshots.sh builds them in this configuration, warnings not fatal.
# 2. build-asan/: one clang build with AddressSanitizer, UndefinedBehaviorSanitizer and the GUI: the
#    headless, document and window tests, the program's batch demo, random input to the program with
#    a few fixed seeds (scripts/random-input.sh --ci), and the libFuzzer targets (seed replay and
#    bounded fuzzing).
# 3. build-tsan/: ThreadSanitizer over the tests of code that runs threads.
# 4. The format check.
# The builds are unity builds (DREVAN_UNITY). A failing test fails the run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$top/scripts/setup.sh"
cd "$top"

start=$SECONDS
stage_name=""
stage_start=$SECONDS
stage_times=()
end_stage() { # end_stage [note]
    [ -n "$stage_name" ] || return 0
    local took=$((SECONDS - stage_start))
    stage_times+=("$(printf 'stage %6d s  %s%s' "$took" "$stage_name" "${1:-}")")
    echo "== $stage_name: $took s${1:-}"
    stage_name=""
}
stage() { # stage <name>: ends the running stage and starts the next
    end_stage
    stage_name="$1"
    stage_start=$SECONDS
    echo "== $stage_name"
}
report() {
    local status=$?
    if [ "$status" -ne 0 ]; then
        end_stage " (failed)"
    else
        end_stage
    fi
    echo "== stage times"
    printf '%s\n' "${stage_times[@]}"
    echo "== done in $((SECONDS - start)) s"
}
trap report EXIT

xvfb() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }

# Runs a program run's command with its error stream passed on; a critical, a GTK warning about a
# widget given less room than it needs or a wx assertion on it fails the run. The build's filter
# toolkit_complaints finds them, from the list the tests of the program use.
run_checked() { # run_checked <build folder> <command> [arguments]
    local filter="$1/bin/toolkit_complaints" err found filtered=0 status=0
    shift
    err="$(mktemp)"
    "$@" 2>"$err" || status=$?
    cat "$err" >&2
    found="$("$filter" <"$err")" || filtered=$?
    if [ "$filtered" -eq 1 ]; then
        echo "== the program's error stream holds a toolkit complaint or a wx assertion:" >&2
        printf '%s\n' "$found" >&2
        status=1
    elif [ "$filtered" -ne 0 ]; then
        echo "== $filter did not check the program's error stream (status $filtered)" >&2
        status=1
    fi
    rm -f "$err"
    return "$status"
}

# The sanitizers' runtime settings (sanitizer_env) come from env.sh.

stage "packages (the build's headers and the scripts' programs come from scripts/setup.sh)"
# The release tree configured with every target, the window tests and benchmarks included: a
# package that the build reads from and the list lacks fails here, before anything is compiled.
configure build "${release_options[@]}"
bash "$top/scripts/check-packages.sh" build

stage "release build (g++, -Werror)"
cmake --build build -j "$jobs"

stage "release tests (headless, document)"
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 900 -L unit

stage "installed program"
# The installed tree runs from anywhere: the batch demo against the simulator, from another folder.
rm -rf build/install-check
cmake --install build --prefix build/install-check >/dev/null
config_home="$(mktemp -d)"
(cd / && XDG_CONFIG_HOME="$config_home" run_checked "$top/build" xvfb "$top/build/install-check/DREVANpc" \
    --batch --quiet --interface=Simulator --reset)
rm -rf "$config_home"

stage "benchmarks (smoke runs)"
build/bin/drevan_bench --benchmark_min_time=0.01 >/dev/null
build/bin/drevan_document_bench --benchmark_min_time=0.01 >/dev/null
xvfb build/bin/drevan_gui_bench --benchmark_min_time=0.01 >/dev/null
build/bin/drevan_reply_bench >/dev/null

stage "sanitizer build (clang, ASan/UBSan, GUI, fuzz targets)"
# -O1, as the sanitizers advise: quicker to compile, the stacks closer to the source. Line tables
# let a report name the file and line of each frame.
# lld links the many sanitized executables in a fraction of the time of the default linker.
configure build-asan -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DDREVAN_UNITY=ON \
    "-DCMAKE_C_FLAGS_RELEASE=-O1 -gline-tables-only" "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -gline-tables-only" \
    -DDREVAN_TEST_PER_SUITE=ON -DDREVAN_TEST_CODE_O0=ON \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld \
    -DDREVAN_SANITIZE=address,undefined -DDREVAN_FUZZ=ON -DDREVAN_GUI=ON -DDREVAN_BENCH=OFF
# The build runs its tools (texts, pictures, the simulator demo) under the sanitizers too.
env "${sanitizer_env[@]}" cmake --build build-asan -j "$jobs" --target all fuzz_all

stage "sanitizer tests (headless, document, window tests under Xvfb)"
env "${sanitizer_env[@]}" ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 900

stage "sanitizer program (batch demo)"
config_home="$(mktemp -d)"
XDG_CONFIG_HOME="$config_home" run_checked "$top/build-asan" env "${sanitizer_env[@]}" \
    xvfb-run -a -s "-screen 0 1280x1024x24" build-asan/bin/DREVANpc --batch --quiet --interface=Simulator --reset
rm -rf "$config_home"

stage "random input (the sanitizer build's program under a window manager, fixed seeds)"
bash "$top/scripts/random-input.sh" --ci

stage "fuzz targets (seed corpora replayed, then bounded time each with a fixed seed)"
FUZZ_BUILD=build-asan env "${sanitizer_env[@]}" bash "$top/scripts/fuzz.sh" --ci "${FUZZ_SECONDS:-10}"

stage "ThreadSanitizer build (the tests of code that runs threads)"
configure build-tsan -DDREVAN_GUI=OFF -DDREVAN_BENCH=OFF -DDREVAN_SANITIZE=thread -DDREVAN_WERROR=ON \
    -DDREVAN_UNITY=ON -DDREVAN_TEST_PER_SUITE=ON -DDREVAN_TEST_CODE_O0=ON
cmake --build build-tsan -j "$jobs" --target unit_tests

stage "ThreadSanitizer tests"
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan -j "$jobs" --output-on-failure -L threads \
    --timeout 900

stage "format check (every tracked C/C++ file)"
bash "$top/scripts/format-check.sh" --all
