#!/bin/sh
# Builds and runs the engine-versus-shell benchmark. BUILD_DIR picks the build folder.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/dev}
cmake --build "$build" --target bench_engine_vs_shell
exec "$build/bench/bench_engine_vs_shell" "$@"
