#!/usr/bin/env bash
# How much faster than real time a whole ride is recorded: sample route 7 with a timetable of a
# stop every two minutes, replayed at 60x into each kind of video file by the real program
# (no display, no sound server), with its video length, the wall time and their ratio (the aim
# is at least 5).
#   ride-figures.sh [build folder (build)]
set -euo pipefail
build=$(readlink -f "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$build/data/7.hy3" "$build/data/7tp.csv" . && cp -r "$build/data/sounds" "$build/data/tickets" .
"$build/tools/fareboard-data" to-csv 7.hy3 7.csv >/dev/null
stops=$(($(wc -l <7.csv) - 1))
{
    printf 'Arrival,Departure\r\n'
    for ((i = 0; i < stops; i++)); do
        t=$((7 * 3600 + i * 120))
        printf '%02d:%02d:00,%02d:%02d:30\r\n' $((t / 3600)) $((t % 3600 / 60)) $((t / 3600)) $((t % 3600 / 60))
    done
} >7tt.csv
"$build/tools/fareboard-data" demo-settings "$work/s.in4" "$work" >/dev/null
unset DISPLAY WAYLAND_DISPLAY
printf '%-6s %10s %10s %8s\n' file video_s wall_s ratio
for ending in mp4 webm mkv; do
    start=$(date +%s.%N)
    "$build/src/app/fareboard" --settings "$work/s.in4" --replay 7 --speed 60 --record "$work/ride.$ending" >/dev/null 2>&1
    end=$(date +%s.%N)
    video=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/ride.$ending")
    awk -v f="$ending" -v v="$video" -v s="$start" -v e="$end" \
        'BEGIN { printf "%-6s %10.1f %10.2f %7.1fx\n", f, v, e - s, v / (e - s) }'
done
