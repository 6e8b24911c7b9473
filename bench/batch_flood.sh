#!/bin/sh
# Encoder output through a batch run against the same output through a plain
# pipe: the fake encoder prints MB megabytes (default 100) of CR-ended
# progress lines; `sonwick -b` reads them (headless, and with the progress
# window offscreen) and `cat > /dev/null` reads them for comparison. The
# runs alternate (pipe, headless, window, ...); the medians and their ratios
# are the figures (goal for the window: 1.3 or less).
# BUILD_DIR picks the build folder; RUNS the number of rounds (default 5).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/dev}
megabytes=${MB:-100}
runs=${RUNS:-5}
cmake --build "$build" --target sonwick fake_encoder >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/program" "$work/config"
cp "$build/bin/sonwick" "$work/program/sonwick"
fake="$build/tests/fake_encoder"
printf '[MAIN]\nLameExe=%s\nbSaveErrorLog=0\n' "$fake" >"$work/program/sonwick.ini"

# One progress line as lame prints it (75 bytes with its CR), repeated. The
# input is a real WAV, since the program looks at an input's content before
# the encoder gets it; the fake encoder reads its script beside it.
line='1234/5678   (22%)|    0:05/    0:15|    0:05/    0:15|   40.000x|    0:10 '
count=$((megabytes * 1024 * 1024 / (${#line} + 1)))
ffmpeg -v error -nostdin -f lavfi -i "sine=duration=0.1" -ac 2 -ar 44100 "$work/in.wav"
printf 'repeat %d %s\\r\nexit 0\n' "$count" "$line" >"$work/in.wav.fake"
echo "$count progress lines, $(((${#line} + 1) * count / 1048576)) MB"

cd "$work"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work"
now_ms() { date +%s%N | cut -b1-13; }
pipe() { "$fake" in.wav out.mp3 | cat >/dev/null; }
headless() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/program/sonwick" -b in.wav out.mp3 -o \
        >/dev/null 2>&1
}
window() { QT_QPA_PLATFORM=offscreen "$work/program/sonwick" -b in.wav out.mp3 -o >/dev/null 2>&1; }
headless || { echo "the batch run failed" >&2; exit 1; }
window || { echo "the batch run with the window failed" >&2; exit 1; }
p=""; h=""; w=""
i=0
while [ $i -lt "$runs" ]; do
    t0=$(now_ms); pipe; t1=$(now_ms); headless; t2=$(now_ms); window; t3=$(now_ms)
    p="$p $((t1 - t0))"; h="$h $((t2 - t1))"; w="$w $((t3 - t2))"
    echo "round $((i + 1)): pipe $((t1 - t0)) ms, headless $((t2 - t1)) ms, window $((t3 - t2)) ms"
    i=$((i + 1))
done
median() { printf '%s\n' $1 | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
mp=$(median "$p"); mh=$(median "$h"); mw=$(median "$w")
echo "$runs rounds, load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "median pipe: $mp ms; headless: $mh ms; window (offscreen): $mw ms"
awk -v a="$mh" -v b="$mp" 'BEGIN {printf "ratio headless / pipe: %.3f\n", a / b}'
awk -v a="$mw" -v b="$mp" 'BEGIN {printf "ratio window / pipe: %.3f (goal <= 1.3)\n", a / b}'
