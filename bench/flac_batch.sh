#!/bin/sh
# FLAC to MP3 with the program's batch mode:
#   1. one FLAC of 5 minutes: "sonwick -b" against
#      "ffmpeg -i x.flac -f wav - | lame --ignorelength - x.mp3" with the same
#      switches, median of several rounds, interleaved (goal: ratio <= 1.05);
#   2. the peak resident memory of the whole program (the largest of its
#      process and the encoder it runs) while a two-hour FLAC is encoded
#      (goal: < 100 MB).
# BUILD_DIR picks the build folder; ROUNDS the rounds (5); HOURS_MINUTES the
# long file's length in minutes (120).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/dev}
cmake --build "$build" --target sonwick >/dev/null
sonwick=$build/bin/sonwick
rounds=${ROUNDS:-5}
minutes=${HOURS_MINUTES:-120}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_DATA_HOME="$work/data"
# A portable program folder of its own, so that no settings of the user's are read.
cp -r "$build/bin" "$work/program"
sonwick=$work/program/sonwick
cd "$work"
ffmpeg -v error -nostdin -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=300" \
    -f lavfi -i "sine=frequency=660:sample_rate=44100:duration=300" \
    -filter_complex amerge=inputs=2 -c:a flac song.flac
now_ms() { date +%s%N | cut -b1-13; }
batch() { QT_QPA_PLATFORM=offscreen "$sonwick" -b -o -lp "-V 2" song.flac >/dev/null 2>&1; }
pipe() { ffmpeg -v error -nostdin -i song.flac -f wav - | lame --nohist -V 2 --ignorelength - pipe.mp3 >/dev/null 2>&1; }
batch; pipe # warm the caches
a=""; b=""
i=0
while [ $i -lt "$rounds" ]; do
    rm -f song.mp3 pipe.mp3
    t0=$(now_ms); batch; t1=$(now_ms); pipe; t2=$(now_ms)
    a="$a $((t1 - t0))"; b="$b $((t2 - t1))"
    echo "round $((i + 1)): batch $((t1 - t0)) ms, ffmpeg | lame $((t2 - t1)) ms"
    i=$((i + 1))
done
median() { printf '%s\n' $1 | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
ma=$(median "$a"); mb=$(median "$b")
echo "5-minute FLAC, switches \"-V 2\", $rounds rounds, load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "median sonwick -b: $ma ms; median ffmpeg | lame: $mb ms"
awk -v a="$ma" -v b="$mb" 'BEGIN {printf "ratio sonwick -b / ffmpeg | lame: %.3f (goal <= 1.05)\n", a / b}'

ffmpeg -v error -nostdin -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=$((minutes * 60))" \
    -ac 2 -c:a flac long.flac
/usr/bin/time -f "%M" -o rss.txt env QT_QPA_PLATFORM=offscreen "$sonwick" -b -o -lp "-V 2" long.flac \
    >/dev/null 2>&1
# GNU time reports the largest of the program and the children it waited for.
kb=$(tail -n1 rss.txt)
echo "$minutes-minute FLAC through sonwick -b: peak RSS $((kb / 1024)) MB (goal < 100 MB)"
