#!/bin/sh
# Builds the program and the ReplayGain benchmark, then converts 10 music-like
# files of 3 minutes with the real lame, with and without "-replaygain album",
# in turn, and prints what ReplayGain adds in wall and CPU time (goal: at most
# 10 % wall). BUILD_DIR picks the build folder; arguments:
# [files] [seconds per file] [rounds] [jobs: files at once, 0 = one per core].
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/dev}
cmake --build "$build" --target sonwick bench_replaygain >/dev/null
exec "$build/bench/bench_replaygain" "$build/bin/sonwick" "${1:-10}" "${2:-180}" "${3:-3}" "${4:-1}"
