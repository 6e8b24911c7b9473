#!/bin/sh
# Builds and runs the engine-versus-shell benchmark. BUILD_DIR picks the build folder.
# Without arguments it runs both standard sets: 24 files of 2 s and 6 files of 60 s;
# with arguments ([files] [rounds] [seconds per file] [lame path]) the one set they name.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/dev}
cmake --build "$build" --target bench_engine_vs_shell
if [ $# -gt 0 ]; then
    exec "$build/bench/bench_engine_vs_shell" "$@"
fi
"$build/bench/bench_engine_vs_shell" 24 7 2
"$build/bench/bench_engine_vs_shell" 6 5 60
