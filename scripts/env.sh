# Shared settings for the build scripts (sourced).
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/drevan-ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$top}"
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export NO_AT_BRIDGE=1
configure() { # configure <build dir> [cmake args...]
    local dir="$1"
    shift
    cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
}
