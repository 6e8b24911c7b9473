#!/bin/sh
# Builds and runs the FLAC engine benchmark: 8 FLAC files of 60 s through the
# job engine with Automatic against ffmpeg piped into lame under xargs -P.
# BUILD_DIR picks the build folder; arguments: [files] [rounds] [seconds] [lame].
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/dev}
cmake --build "$build" --target bench_flac_engine >/dev/null
exec "$build/bench/bench_flac_engine" "$@"
