#!/bin/sh
# Builds and runs the tag reading benchmark: the time to read the tags and
# the front cover of a file, for FLAC, MP3, M4A, Ogg Vorbis and WAV.
# BUILD_DIR picks the build folder; arguments: [files per kind] [rounds].
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/dev}
cmake --build "$build" --target bench_source_tags >/dev/null
exec "$build/bench/bench_source_tags" "$@"
