#!/usr/bin/env bash
# Times .ci/run as a 2-core machine without a compiler cache runs it: clones the repository fresh
# into a temporary folder, runs .ci/run there on two cores (taskset) with CCACHE_DISABLE=1 and
# CI=true, and prints each stage's time and the total against the hour. A measurement, not a test.
#
#   scripts/ci-budget.sh [revision]       the committed revision to clone (default HEAD)
# CI_BUDGET_CORES picks the cores (default 0,1); KEEP=1 keeps the clone and its build folders.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
revision="$(git -C "$top" rev-parse "${1:-HEAD}")"
cores="${CI_BUDGET_CORES:-0,1}"
budget=3600

work="$(mktemp -d "${TMPDIR:-/tmp}/drevan-ci-budget.XXXXXX")"
log="$work/ci-run.log"
git clone --quiet --no-checkout "$top" "$work/repo"
git -C "$work/repo" checkout --quiet "$revision"
echo "ci-budget: $revision in $work/repo on cores $cores, no compiler cache; log in $log"

start=$SECONDS
status=0
(cd "$work/repo" && CI=true CCACHE_DISABLE=1 taskset -c "$cores" bash .ci/run) >"$log" 2>&1 || status=$?
total=$((SECONDS - start))

echo "ci-budget: stage times (wall, $cores)"
grep '^stage ' "$log" | sed 's/^stage //' || true
printf '%6d s  total (%d min %02d s; budget %d min)\n' "$total" $((total / 60)) $((total % 60)) $((budget / 60))
if [ "$status" -ne 0 ]; then
    echo "ci-budget: .ci/run FAILED (exit $status); the end of its log:"
    tail -n 40 "$log"
fi
if [ "$total" -gt "$budget" ]; then
    echo "ci-budget: over the budget by $((total - budget)) s"
fi
if [ "${KEEP:-0}" = 1 ] || [ "$status" -ne 0 ]; then
    echo "ci-budget: clone kept in $work"
else
    rm -rf "$work/repo"
    echo "ci-budget: log kept in $log"
fi
exit "$status"
