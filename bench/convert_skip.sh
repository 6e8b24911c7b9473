#!/bin/sh
# The second "-convert -tree -skip" over an unchanged tree of 2,000 files: no
# encoder starts, and the goal is under 1 s. The outputs are laid down as a
# first run leaves them (one small MP3 each, newer than its input), so the
# benchmark does not spend minutes encoding first. BUILD_DIR picks the build
# folder; RUNS (default 5).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/dev}
runs=${RUNS:-5}
cmake --build "$build" --target sonwick >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prog"
cp "$build/bin/sonwick" "$work/prog/"
ffmpeg -loglevel error -f lavfi -i "sine=duration=1" -ac 2 -ar 44100 "$work/one.wav"
lame --quiet "$work/one.wav" "$work/one.mp3"
i=0
while [ $i -lt 2000 ]; do
    rel="Artist $((i / 200))/Album $((i / 20))/$((i % 20 + 1)) Track"
    mkdir -p "$work/src/$(dirname "$rel")" "$work/out/$(dirname "$rel")"
    cp "$work/one.wav" "$work/src/$rel.wav"
    i=$((i + 1))
done
sleep 1
i=0
while [ $i -lt 2000 ]; do
    rel="Artist $((i / 200))/Album $((i / 20))/$((i % 20 + 1)) Track"
    cp "$work/one.mp3" "$work/out/$rel.mp3"
    i=$((i + 1))
done
"$work/prog/sonwick" -convert "$work/src" -to "$work/out" -tree -skip >"$work/check.log"
if ! grep -q "2000 files: 0 done, 2000 skipped" "$work/check.log"; then
    echo "not every file was skipped:" >&2
    tail -3 "$work/check.log" >&2
    exit 1
fi
echo "second run over 2,000 converted files with -skip (goal: under 1 s):"
farm-bench -n "$runs" -- sh -c "exec '$work/prog/sonwick' -convert '$work/src' -to '$work/out' -tree -skip >/dev/null"
