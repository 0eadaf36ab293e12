#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$top/scripts/setup.sh"
cd "$top"
start=$SECONDS

echo "== build"
configure build -DDREVAN_WERROR=ON
cmake --build build -j "$jobs"

echo "== tests"
# gui tests are one ctest each with their own time-out of a minute; the rest keep the long default.
# A test that fails is run once more on its own and reported either way: window tests that grab the
# screen or wait for focus can miss under load.
if ! ctest --test-dir build -j "$jobs" --output-on-failure --timeout 900; then
    echo "== failed tests once more"
    ctest --test-dir build --rerun-failed --output-on-failure --timeout 900
fi

echo "== installed program"
# The installed tree runs from anywhere: the batch demo against the simulator, from another folder.
rm -rf build/install-check
cmake --install build --prefix build/install-check >/dev/null
config_home="$(mktemp -d)"
(cd / && XDG_CONFIG_HOME="$config_home" xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$top/build/install-check/DREVANpc" --batch --quiet --interface=Simulator --reset)
rm -rf "$config_home"

if [ -x build/bin/drevan_bench ]; then
    echo "== benchmarks (smoke run)"
    build/bin/drevan_bench --benchmark_min_time=0.01 >/dev/null
fi
if [ -x build/bin/drevan_document_bench ]; then
    echo "== document benchmarks (smoke run)"
    build/bin/drevan_document_bench --benchmark_min_time=0.01 >/dev/null
fi
if [ -x build/bin/drevan_gui_bench ]; then
    echo "== GUI benchmarks (smoke run under Xvfb)"
    xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/drevan_gui_bench --benchmark_min_time=0.01 >/dev/null
fi
if [ -x build/bin/drevan_reply_bench ]; then
    echo "== device document reply benchmark (smoke run)"
    build/bin/drevan_reply_bench >/dev/null
fi

echo "== headless tests under AddressSanitizer and UndefinedBehaviorSanitizer"
configure build-asan -DDREVAN_GUI=OFF -DDREVAN_BENCH=OFF -DDREVAN_SANITIZE=address,undefined -DDREVAN_WERROR=ON
cmake --build build-asan -j "$jobs" --target unit_tests
ctest --test-dir build-asan -j "$jobs" --output-on-failure -L unit --timeout 900

echo "== headless tests under ThreadSanitizer"
configure build-tsan -DDREVAN_GUI=OFF -DDREVAN_BENCH=OFF -DDREVAN_SANITIZE=thread -DDREVAN_WERROR=ON
cmake --build build-tsan -j "$jobs" --target unit_tests
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan -j "$jobs" --output-on-failure -L unit --timeout 900

echo "== fuzz targets (clang, seed corpora replayed, then bounded time each with a fixed seed)"
bash "$top/scripts/fuzz.sh" --ci

echo "== format check (every tracked C/C++ file)"
bash "$top/scripts/format-check.sh" --all

echo "== done in $((SECONDS - start)) s"
