# Shared settings for the build scripts (sourced).
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/drevan-ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$top}"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export NO_AT_BRIDGE=1
# The release build of CI (scripts/test.sh), which scripts/screenshots.sh shares: g++ with warnings
# as errors over what it builds; the window tests outside everything, built only on their own.
release_options=(-DDREVAN_WERROR=ON -DDREVAN_UNITY=ON -DDREVAN_GUI_TESTS_IN_ALL=OFF -DDREVAN_TEST_PER_SUITE=ON
    -DDREVAN_TEST_CODE_O0=ON)
configure() { # configure <build dir> [cmake args...]
    local dir="$1"
    shift
    cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}
# The sanitizers' runtime settings of the test runs: a report stops the process with a stack;
# LeakSanitizer stays on, with the toolkit's own leaks (wx, GTK, fontconfig) suppressed by file.
lsan_options="print_suppressions=0"
if [ -f "$top/tests/sanitizers/lsan.supp" ]; then
    lsan_options="suppressions=$top/tests/sanitizers/lsan.supp:$lsan_options"
fi
sanitizer_env=(
    ASAN_OPTIONS="detect_leaks=1"
    LSAN_OPTIONS="$lsan_options"
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
)
