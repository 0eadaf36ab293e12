#!/usr/bin/env bash
# The package check on a small fixture build: a header or a program from a package that the set-up
# list lacks, itself and through what it lists, fails the check and is named with its package; the
# list that holds the package passes.
# Usage: tests/packages/check-packages-test.sh <check-packages.sh>
set -u
check=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

mkdir -p "$scratch/build"
printf '#include <X11/extensions/XTest.h>\n#include <zlib.h>\n' >"$scratch/unit.cpp"
cat >"$scratch/build/compile_commands.json" <<JSON
[{"directory": "$scratch/build", "command": "c++ -std=c++20 -o unit.o -c $scratch/unit.cpp",
  "file": "$scratch/unit.cpp"}]
JSON
setup_listing() { # setup_listing <packages...>: a set-up script that lists them
    printf '#!/usr/bin/env bash\necho %s\n' "$*" >"$scratch/setup.sh"
}

expect() { # expect <status> <pattern in the output or -> <programs> <packages...>
    local status=$1 pattern=$2 programs=$3
    shift 3
    setup_listing "$@"
    local output actual=0
    output=$(PACKAGE_PROGRAMS="$programs" bash "$check" --setup "$scratch/setup.sh" "$scratch/build" 2>&1) ||
        actual=$?
    if [ "$actual" -ne "$status" ] || { [ "$pattern" != - ] && ! grep -q -- "$pattern" <<<"$output"; }; then
        echo "FAILED: list '$*', programs '$programs': status $actual (expected $status), output:"
        echo "$output"
        failures=$((failures + 1))
    fi
}

# XTest's header is not reached through g++ or zlib1g-dev.
expect 1 "X11/extensions/XTest.h from the package libxtst-dev" "" g++ zlib1g-dev
# zlib's header is named too when its package is missing; g++'s own headers come with g++.
expect 1 "from the package zlib1g-dev" "" g++ libxtst-dev
expect 0 - "" g++ zlib1g-dev libxtst-dev
# A program counts as its headers do; one that is installed by no package is named as such.
expect 1 "Xvfb (/usr/bin/Xvfb) from the package xvfb" "g++ Xvfb" g++ zlib1g-dev libxtst-dev
expect 0 - "g++ Xvfb" g++ zlib1g-dev libxtst-dev xvfb
expect 1 "no-such-program-here, which is not installed" "no-such-program-here" g++ zlib1g-dev libxtst-dev

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "package check: all cases passed"
