#!/bin/sh
# Installs what is missing, builds Sonwick and starts it.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
command -v ccache >/dev/null && export SONWICK_COMPILER_LAUNCHER=ccache
cmake --preset dev >/dev/null
cmake --build --preset dev
exec build/dev/bin/sonwick "$@"
