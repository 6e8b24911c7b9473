#!/bin/sh
# A tree of 200 short audio files in 20 folders converted by "sonwick -convert
# -tree -jobs <cores>" against "find | xargs -P<cores>" of "ffmpeg | lame" into
# the same tree, timed by farm-bench (pairs of runs, the median ratio is the
# figure; the goal is 1.10 or less), with the load average before and after
# (other work on the machine moves the figure). BUILD_DIR picks the build folder;
# FORMAT=flac (default) or wav; SECONDS_PER_FILE (default 10); RUNS (default 5).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/dev}
format=${FORMAT:-flac}
seconds=${SECONDS_PER_FILE:-10}
runs=${RUNS:-5}
cores=$(nproc)
cmake --build "$build" --target sonwick >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A portable copy of the program, so the run writes nothing beside the build.
mkdir -p "$work/prog"
cp "$build/bin/sonwick" "$work/prog/"
ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=$seconds" -ac 2 -ar 44100 \
    -metadata title=Sine -metadata artist="AC/DC" "$work/one.$format"
i=0
while [ $i -lt 200 ]; do
    folder="$work/src/Artist $((i / 40))/Album $((i / 10))"
    mkdir -p "$folder"
    cp "$work/one.$format" "$folder/$((i % 10 + 1)) Track.$format"
    i=$((i + 1))
done
cat >"$work/shell.sh" <<SCRIPT
#!/bin/sh
rm -rf "$work/out-shell"
cd "$work/src"
find . -name '*.$format' -print0 | xargs -0 -P$cores -n1 sh -c '
    out="$work/out-shell/\${1%.*}.mp3"; mkdir -p "\$(dirname "\$out")"
    ffmpeg -loglevel error -i "\$1" -f wav - | lame --quiet - "\$out"' sh
SCRIPT
cat >"$work/sonwick.sh" <<SCRIPT
#!/bin/sh
rm -rf "$work/out-sonwick"
exec "$work/prog/sonwick" -convert "$work/src" -to "$work/out-sonwick" -tree -jobs $cores >"$work/sonwick.log"
SCRIPT
chmod +x "$work/shell.sh" "$work/sonwick.sh"
# One run first: every file must be converted, or the comparison means nothing.
"$work/sonwick.sh"
if ! grep -q "200 files: 200 done" "$work/sonwick.log"; then
    echo "sonwick did not convert every file:" >&2
    tail -3 "$work/sonwick.log" >&2
    exit 1
fi
echo "200 $format files of $seconds s in 20 folders, $cores at once (load before: $(cut -d' ' -f1-3 /proc/loadavg)):"
farm-bench -n "$runs" --timeout 1800 --vs "$work/shell.sh" -- "$work/sonwick.sh"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
