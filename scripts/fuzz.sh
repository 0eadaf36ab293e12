#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz) with clang and runs each for a bounded time from its seed
# corpus. A crash, a hang, a leak or a failed check stops that target and fails the script; libFuzzer
# prints the reproducer (its bytes and base64), which is also kept in build-fuzz/artifacts/.
#
#   scripts/fuzz.sh [seconds]     seconds per target (default FUZZ_SECONDS, else 20); a long run that
#                                 keeps growing its corpora in build-fuzz/corpus/
#   scripts/fuzz.sh --ci [seconds]
#                                 the CI step: replays each seed corpus, then fuzzes from the seeds
#                                 alone with a fixed seed (FUZZ_SEED, default 1) into a fresh folder,
#                                 so that every run starts the same and a finding can be run again
#   scripts/fuzz.sh --seeds       rewrites the seed corpora tests/fuzz/corpus/<target>/
# FUZZ_TARGETS="xml_file rpn" limits the run to those targets; FUZZ_JOBS sets how many run at once;
# FUZZ_BUILD names the build folder (default build-fuzz), which also keeps the grown corpora; CI passes
# its sanitizer build (build-asan), which builds the targets beside the tests.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$top"

build="${FUZZ_BUILD:-build-fuzz}"
configure "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DDREVAN_FUZZ=ON -DDREVAN_GUI=ON -DDREVAN_BENCH=OFF
cmake --build "$build" -j "$jobs" --target fuzz_all

if [ "${1:-}" = "--seeds" ]; then
    "$build/fuzz/fuzz_seeds" tests/fuzz/corpus
    echo "seed corpora written to tests/fuzz/corpus"
    exit 0
fi

ci=0
if [ "${1:-}" = "--ci" ]; then
    ci=1
    shift
fi
seconds="${1:-${FUZZ_SECONDS:-20}}"
seed="${FUZZ_SEED:-1}"
parallel="${FUZZ_JOBS:-$jobs}"
targets="${FUZZ_TARGETS:-$(cd tests/fuzz && ls ./*.cpp | sed 's|^\./||; s|\.cpp$||')}"
mkdir -p "$build/artifacts" "$build/logs"

# Runs one target; its log goes to build-fuzz/logs/<target>.log.
run_target() {
    local name="$1"
    local options=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="$build/artifacts/$name-")
    local work="$build/corpus/$name"
    if [ "$ci" -eq 1 ]; then
        work="$build/ci-corpus/$name"
        rm -rf "$work"
        echo "== replaying tests/fuzz/corpus/$name" >"$build/logs/$name.log"
        "$build/fuzz/fuzz_$name" "${options[@]}" -runs=0 "tests/fuzz/corpus/$name" \
            >>"$build/logs/$name.log" 2>&1 || return
        echo "== fuzzing with -seed=$seed" >>"$build/logs/$name.log"
        options+=(-seed="$seed")
    else
        : >"$build/logs/$name.log"
    fi
    mkdir -p "$work"
    "$build/fuzz/fuzz_$name" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 \
        "$work" "tests/fuzz/corpus/$name" >>"$build/logs/$name.log" 2>&1
}

failed=()
declare -A running=()
finish_one() {
    local pid name
    wait -n -p pid "${!running[@]}" && status=0 || status=$?
    name="${running[$pid]}"
    unset "running[$pid]"
    local runs
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$name.log" | grep -o '[0-9]*$' || true)
    if [ "$status" -eq 0 ]; then
        echo "fuzz $name: ok, ${runs:-?} runs"
    else
        echo "fuzz $name: FAILED (exit $status); the end of its log:"
        tail -n 60 "$build/logs/$name.log"
        failed+=("$name")
    fi
}

if [ "$ci" -eq 1 ]; then
    echo "== replaying the seed corpora, then fuzzing ${seconds} s per target with -seed=$seed, ${parallel} at once"
else
    echo "== fuzzing ${seconds} s per target, ${parallel} at once"
fi
for name in $targets; do
    while [ "${#running[@]}" -ge "$parallel" ]; do
        finish_one
    done
    run_target "$name" &
    running[$!]="$name"
done
while [ "${#running[@]}" -gt 0 ]; do
    finish_one
done

if [ "${#failed[@]}" -gt 0 ]; then
    echo "fuzz targets with findings: ${failed[*]} (inputs in $build/artifacts/)"
    exit 1
fi
