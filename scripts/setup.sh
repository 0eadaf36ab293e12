#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; safe to run again.
# --list prints the packages and installs nothing (scripts/check-packages.sh checks the list).
set -euo pipefail
packages=(
    cmake ninja-build g++ make pkg-config ccache git
    # The package check of scripts/check-packages.sh.
    python3
    libwxgtk3.2-dev
    libgtest-dev libgmock-dev libbenchmark-dev libexpat1-dev libpng-dev zlib1g-dev
    xvfb xauth fonts-dejavu-core adwaita-icon-theme locales-all libx11-dev
    # The window tests: GTK (log writer, drawing watch, the toolkit's own dialogs) and XTest (real keys).
    libglib2.0-dev libgtk-3-dev libxtst-dev
    # The window manager that the window tests of placement and decorations run under.
    openbox
    clang clang-format lld
    # The sanitizer and fuzzer runtimes of the default clang, whatever its version.
    libclang-rt-dev
    # llvm-symbolizer: the sanitizers' reports name functions and lines.
    llvm
)
if [ "${1:-}" = --list ]; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
