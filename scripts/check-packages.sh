#!/usr/bin/env bash
# Fails, naming the package, when a configured build reads a header, or a script or test starts a
# program, from a Debian package that scripts/setup.sh does not install, itself or through the
# dependencies of what it lists. Reads the build trees' compile databases; compiles nothing.
#
#   scripts/check-packages.sh [--setup SCRIPT] <build dir>...
# SCRIPT is the set-up script whose list is checked (default scripts/setup.sh); PACKAGE_PROGRAMS
# replaces the list of programs.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
setup="$top/scripts/setup.sh"
if [ "${1:-}" = --setup ]; then
    setup="$2"
    shift 2
fi
# What the scripts and the tests start: the build's tools, the X server and its window manager, the
# sanitizer build's compiler, linker and symbolizer, the format check, and this check.
programs="${PACKAGE_PROGRAMS-cmake ctest ninja g++ c++ pkg-config ccache git nm xvfb-run Xvfb xauth openbox clang clang++ ld.lld llvm-symbolizer clang-format python3}"
exec /usr/bin/python3 "$top/scripts/check-packages.py" --setup "$setup" --source "$top" \
    --programs "$programs" --jobs "$jobs" "$@"
