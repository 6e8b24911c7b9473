#!/bin/sh
# Encoder output through a batch run against the same output through a plain
# pipe: the fake encoder prints MB megabytes (default 100) of CR-ended
# progress lines; `sonwick -b` reads them (headless, and with the progress
# window offscreen) and `cat > /dev/null` reads them for comparison.
# farm-bench times whole processes and prints the ratio of each pair.
# BUILD_DIR picks the build folder; RUNS the number of pairs (default 5).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/dev}
megabytes=${MB:-100}
cmake --build "$build" --target sonwick fake_encoder >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/program" "$work/config"
cp "$build/bin/sonwick" "$work/program/sonwick"
fake="$build/tests/fake_encoder"
printf '[MAIN]\nLameExe=%s\nbSaveErrorLog=0\n' "$fake" >"$work/program/sonwick.ini"

# One progress line as lame prints it (75 bytes with its CR), repeated.
line='1234/5678   (22%)|    0:05/    0:15|    0:05/    0:15|   40.000x|    0:10 '
count=$((megabytes * 1024 * 1024 / (${#line} + 1)))
: >"$work/in.wav"
printf 'repeat %d %s\\r\nexit 0\n' "$count" "$line" >"$work/in.wav.fake"
echo "$count progress lines, $(((${#line} + 1) * count / 1048576)) MB"

cd "$work"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work"
pipe="sh -c '$fake in.wav out.mp3 | cat >/dev/null'"
echo "== batch run without a window vs the plain pipe"
farm-bench -n "${RUNS:-5}" --timeout 1200 --vs "$pipe" -- \
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/program/sonwick" -b in.wav out.mp3 -o
echo "== batch run with the progress window (offscreen) vs the plain pipe"
farm-bench -n "${RUNS:-5}" --timeout 1200 --vs "$pipe" -- \
    env QT_QPA_PLATFORM=offscreen "$work/program/sonwick" -b in.wav out.mp3 -o
