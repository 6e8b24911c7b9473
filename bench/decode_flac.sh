#!/bin/sh
# Builds and runs the decoding memory benchmark: a two-hour FLAC decoded
# through the decoder into a pipe, with the peak resident memory against
# 100 MB. BUILD_DIR picks the build folder; arguments: [minutes] [lame path,
# or "-" to discard the audio instead of encoding it].
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/dev}
cmake --build "$build" --target bench_decode_flac >/dev/null
exec "$build/bench/bench_decode_flac" "$@"
