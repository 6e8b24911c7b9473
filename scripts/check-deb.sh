#!/bin/sh
# Checks a built Debian package: lintian, then installs it on this machine
# and tries the installed program as a user would, without a display, with
# every user folder in a temporary place. Removes the package at the end.
# Usage: scripts/check-deb.sh build/deb/sonwick_1.0-1_amd64.deb
set -eu
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
id=io.github.sonwick.Sonwick
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi

echo "=== lintian"
lintian --fail-on error --display-info "$deb"
echo "lintian: no errors"

echo "=== install"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "$deb"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"; DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -q sonwick >/dev/null' EXIT
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_STATE_HOME="$tmp/state"
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
fail() { echo "check-deb: $*" >&2; exit 1; }

echo "=== the installed files"
[ "$(command -v sonwick)" = /usr/bin/sonwick ] || fail "sonwick is not /usr/bin/sonwick"
desktop-file-validate "/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "/usr/share/metainfo/$id.metainfo.xml"
[ -f "/usr/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
[ -f "/usr/share/icons/hicolor/256x256/apps/$id.png" ] || fail "no 256 px icon"
[ -f /usr/share/sonwick/lang/English.ini ] || fail "no language files"
man -w sonwick >/dev/null || fail "no man page"

echo "=== sonwick --version"
sonwick --version | tee "$tmp/version"
head -n 1 "$tmp/version" | grep -qx 'Sonwick 1.0' || fail "unexpected version text"

echo "=== sonwick -b, headless, with the installed default encoder"
python3 - "$tmp/work/tone.wav" <<'PY'
import math, os, struct, sys, wave
os.makedirs(os.path.dirname(sys.argv[1]), exist_ok=True)
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(2); w.setsampwidth(2); w.setframerate(44100)
    w.writeframes(b"".join(struct.pack("<hh", v, v) for v in
                  (int(3000 * math.sin(2 * math.pi * 440 * i / 44100)) for i in range(44100))))
PY
(cd "$tmp/work" && sonwick -b tone.wav) || fail "batch run failed with $?"
[ -s "$tmp/work/tone.mp3" ] || fail "no MP3 written"

echo "=== settings land in the user's folders"
(cd "$tmp/work" && QT_QPA_PLATFORM=offscreen exec sonwick) &
program=$!
# A started instance counts itself (the batch run above was the first start).
tries=0
until grep -qs '^RunCounter=dword:2$' "$XDG_CONFIG_HOME/sonwick/registry.ini"; do
    tries=$((tries + 1))
    [ $tries -lt 600 ] || { kill $program; fail "the window did not start"; }
    sleep 0.1
done
sleep 1
kill -TERM $program
wait $program || fail "the program did not end cleanly after SIGTERM"
[ -f "$XDG_CONFIG_HOME/sonwick/sonwick.ini" ] || fail "sonwick.ini is not in XDG_CONFIG_HOME"
[ -f "$XDG_CONFIG_HOME/sonwick/presets/__Last.ini" ] || fail "__Last.ini is not in XDG_CONFIG_HOME"
[ ! -e /usr/bin/sonwick.ini ] && [ ! -e /usr/share/sonwick/presets ] || fail "files written into the installed folders"
cat "$XDG_CONFIG_HOME/sonwick/sonwick.ini"
echo "check-deb: the installed package works"
