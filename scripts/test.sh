#!/bin/sh
# Installs what is missing, builds, and runs every test: first the normal
# build, then the same tests under AddressSanitizer and UBSan.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
command -v ccache >/dev/null && export SONWICK_COMPILER_LAUNCHER=ccache
for preset in ${SONWICK_TEST_PRESETS:-dev asan}; do
    echo "=== $preset ==="
    cmake --preset "$preset" -DSONWICK_WERROR=ON >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
