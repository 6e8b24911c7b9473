#!/bin/sh
# Builds and runs the ReplayGain benchmark: 10 files of 3 minutes encoded by lame,
# then decoded and measured as a run with ReplayGain does, with the measuring
# cost as a share of the encoding cost. BUILD_DIR picks the build folder;
# arguments: [files] [seconds per file] [lame path].
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/dev}
cmake --build "$build" --target bench_replaygain >/dev/null
exec "$build/bench/bench_replaygain" "$@"
