#!/bin/sh
# Builds and runs the progress-window benchmark: the real lame decoding a
# 60 s MP3 with the window (offscreen) against lame alone. BUILD_DIR picks
# the build folder; arguments: [rounds] [seconds of audio] [lame path].
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/dev}
cmake --build "$build" --target bench_decode_window >/dev/null
exec "$build/bench/bench_decode_window" "$@"
