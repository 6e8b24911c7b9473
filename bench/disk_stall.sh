#!/bin/sh
# Builds and runs the slow-disk stall benchmark: 16 files at once, tagged and
# moved into place on a disk whose every flush and rename waits 40 ms (and a
# second round at 150 ms). BUILD_DIR picks the build folder.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/dev}
cmake --build "$build" --target bench_disk_stall
SONWICK_SLOW_DISK_MS=40 "$build/bench/bench_disk_stall" 16
SONWICK_SLOW_DISK_MS=150 "$build/bench/bench_disk_stall" 16
