#!/bin/sh
# Builds and runs the file-list benchmark: a ".lst" of 50,000 files loaded
# into the list as the window shows it. BUILD_DIR picks the build folder;
# arguments: [entries] [rounds].
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/dev}
cmake --build "$build" --target bench_list_load >/dev/null
exec "$build/bench/bench_list_load" "$@"
