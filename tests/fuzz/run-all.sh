#!/usr/bin/env bash
# Builds the libFuzzer harnesses (tests/fuzz) in build-fuzz with clang, seeds each one's corpus
# from the sample data, runs them side by side for SECONDS each and prints a table of
# executions and findings. A finding's input is kept in build-fuzz/fuzz/<harness>/.
#   tests/fuzz/run-all.sh [SECONDS [JOBS]]     (default 600 seconds, 8 at a time)
# FUZZERS="tape hy3" limits the run to those harnesses.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds="${1:-600}"
jobs="${2:-8}"
build="${FAREBOARD_FUZZ_DIR:-$here/build-fuzz}"
all="settings companion tape hy3 timetable ticket midi wave gtfs_csv gtfs_zip trip_match realtime_feed"
fuzzers="${FUZZERS:-$all}"

if [[ ! -f "$build/build.ninja" ]]; then
    CC=clang-14 CXX=clang++-14 cmake -S "$here" -B "$build" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFAREBOARD_FUZZ=ON ${FAREBOARD_CMAKE_ARGS:-}
fi
# The sample data is made by the instrumented data tool: its exit is not a leak check.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$build" -j4 --target fuzzers sample_data

# Seed corpora: the sample data, the gtfs sample as files and as a zip, and the small text
# seeds of seeds/.
out="$build/fuzz"
seed() { # harness files...
    mkdir -p "$out/$1/corpus"
    local h="$1"
    shift
    for f in "$@"; do [[ -f "$f" ]] && cp "$f" "$out/$h/corpus/"; done
    return 0
}
data="$build/data"
settings="$out/seed-settings.in4"
[[ -f "$settings" ]] || ASAN_OPTIONS=detect_leaks=0 "$build/tools/fareboard-data" \
    demo-settings "$settings" "$data" >/dev/null
seed settings "$settings"
seed companion "$here/tests/fuzz/seeds/companion.txt"
seed tape "$data"/*tp.csv
seed hy3 "$data"/*.hy3
seed timetable "$here/tests/fuzz/seeds/timetable.csv"
seed trip_match "$here/tests/fuzz/seeds/trip_match.csv"
seed realtime_feed "$here/tests/fuzz/seeds/realtime_feed.pb"
seed ticket "$data"/tickets/*.4SP
seed midi "$data"/sounds/*.mid
seed wave "$data"/sounds/*.wav
# The wave harness's first byte picks the mix rate.
for f in "$out"/wave/corpus/*.wav; do
    { printf '\0'; cat "$f"; } >"$f.0"
    { printf '\1'; cat "$f"; } >"$f.1"
    rm -f "$f"
done
# The csv harness's first byte is the chunk size, its top bit the lenient reading.
mkdir -p "$out/gtfs_csv/corpus"
for f in "$here"/data/gtfs/donanbus/*.txt; do
    { printf '\x10'; head -c 8192 "$f"; } >"$out/gtfs_csv/corpus/$(basename "$f")"
    { printf '\x90'; head -c 8192 "$f"; } >"$out/gtfs_csv/corpus/lenient-$(basename "$f")"
done
mkdir -p "$out/gtfs_zip/corpus"
(cd "$here/data/gtfs/donanbus" && zip -q -X -r - . >"$out/gtfs_zip/corpus/donanbus.zip")

run() { # harness
    local h="$1" dir="$out/$1"
    rm -f "$dir"/crash-* "$dir"/leak-* "$dir"/timeout-* "$dir"/oom-* "$dir"/slow-unit-*
    local start=$SECONDS
    "$build/tests/fuzz/fuzz_$h" "$dir/corpus" -max_total_time="$seconds" -rss_limit_mb=2048 \
        -timeout=30 -print_final_stats=1 -artifact_prefix="$dir/" >"$dir/log" 2>&1 || true
    echo $((SECONDS - start)) >"$dir/seconds"
}
export -f run
export build out seconds
printf '%s\n' $fuzzers | xargs -P "$jobs" -I{} bash -c 'run {}'

printf '%-10s %8s %12s %8s  %s\n' harness seconds executions crashes findings
for h in $fuzzers; do
    dir="$out/$h"
    execs=$(grep -oE '^stat::number_of_executed_units: *[0-9]+' "$dir/log" | grep -oE '[0-9]+$' ||
        true)
    [[ -n "$execs" ]] || execs=$(grep -oE '^#[0-9]+' "$dir/log" | tail -1 | tr -d '#' || true)
    secs=$(cat "$dir/seconds")
    found=$(cd "$dir" && ls -1 crash-* leak-* timeout-* oom-* 2>/dev/null | sed 's/-.*//' |
        sort | uniq -c | awk '{printf "%s%s x%s", (NR > 1 ? ", " : ""), $2, $1}' || true)
    crashes=$(cd "$dir" && ls -1 crash-* leak-* timeout-* oom-* 2>/dev/null | wc -l || true)
    printf '%-10s %8s %12s %8s  %s\n' "$h" "$secs" "${execs:-?}" "$crashes" "${found:-none}"
done
