#!/bin/sh
# Builds the libFuzzer targets (the "fuzz" preset, clang) and runs each one
# for a short fixed time from its seed corpus. Fails when a target crashes,
# trips a sanitizer or breaks one of its properties; the input that did it is
# kept in build/fuzz/artifacts. Skipped when clang is not installed.
#   SONWICK_FUZZ_SECONDS  seconds per target (default 15)
#   SONWICK_FUZZ_TARGETS  the targets to run (default: all)
set -eu
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ is not installed; skipped"
    exit 0
fi
command -v ccache >/dev/null && export SONWICK_COMPILER_LAUNCHER=ccache
seconds=${SONWICK_FUZZ_SECONDS:-15}
targets=${SONWICK_FUZZ_TARGETS:-$(cd tests/fuzz && ls -- *_fuzzer.cpp | sed 's/\.cpp$//')}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts=build/fuzz/artifacts
mkdir -p "$artifacts"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:abort_on_error=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-}:print_stacktrace=1:halt_on_error=1"
failed=""
for target in $targets; do
    # New inputs go to a scratch corpus; the seeds in the tree stay as they are.
    mkdir -p "$work/$target"
    log="$work/$target.log"
    if build/fuzz/fuzz/"$target" "$work/$target" "tests/fuzz/corpus/$target" \
        -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts/$target-" -print_final_stats=1 >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz: $target: $runs runs in ${seconds} s"
    else
        cat "$log" | tail -n 60
        echo "fuzz: $target FAILED (input kept in $artifacts)"
        failed="$failed $target"
    fi
done
[ -z "$failed" ] || { echo "fuzz: failed:$failed"; exit 1; }
