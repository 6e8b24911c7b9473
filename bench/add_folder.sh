#!/bin/sh
# Builds and runs the add-folder benchmark: a folder of 20,000 audio files
# scanned on a worker thread while the main thread keeps answering, and their
# output paths built. BUILD_DIR picks the build folder; arguments: [files] [rounds].
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/dev}
cmake --build "$build" --target bench_add_folder >/dev/null
exec "$build/bench/bench_add_folder" "$@"
