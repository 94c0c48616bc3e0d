#!/usr/bin/env bash
# How much faster than real time a whole ride is recorded: sample route 7 with a timetable of a
# stop every two minutes, replayed at 60x by the real program (no display, no sound server),
# start-up included, into each kind of video file at the board's own size and into MP4 at each
# --frame size, also with --quality small and --with-console: the video's length, the wall
# time and their ratio (the aim is at least 20 for the board at its own size in MP4), and the
# share of each stage of the recording (fareboard.record.stages: the ride, painting the
# picture, the sound's mix and speech, the wait for the encoders' thread, the file's end).
# Last, the limit: the same frames and sound encoded alone by the ffmpeg command with the
# program's settings (from raw YUV, so no painting and no colour conversion).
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
printf '%-22s %8s %8s %8s  %s\n' file video_s wall_s ratio stages
run() {
    local label=$1 file=$2
    shift 2
    local start end video stages
    start=$(date +%s.%N)
    QT_LOGGING_RULES="fareboard.record.stages.debug=true" "$build/src/app/fareboard" \
        --settings "$work/s.in4" --replay 7 --speed 60 --record "$work/$file" "$@" >/dev/null 2>"$work/err.log"
    end=$(date +%s.%N)
    video=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/$file")
    stages=$(sed -n 's/.*real time: //p' "$work/err.log")
    awk -v f="$label" -v v="$video" -v s="$start" -v e="$end" -v st="$stages" \
        'BEGIN { printf "%-22s %8.1f %8.2f %7.1fx  %s\n", f, v, e - s, v / (e - s), st }'
}
for ending in mp4 webm mkv; do
    run "$ending" "ride.$ending"
done
for size in 1280x720 1920x1080 3840x2160; do
    run "mp4 $size" "frame-$size.mp4" --frame "$size"
done
run "mp4 --quality small" small.mp4 --quality small
run "mp4 --with-console" console.mp4 --with-console
run "mp4 console 1920x1080" console-1080.mp4 --with-console --frame 1920x1080

# The limit: the ride's own frames and sound encoded by the ffmpeg command alone, as the
# program encodes them (libx264 superfast, CRF 18, 8 threads; AAC's fast coder at 192 kb/s).
size=$(ffprobe -v error -select_streams v -show_entries stream=width,height -of csv=s=x:p=0 "$work/ride.mp4")
ffmpeg -v error -i "$work/ride.mp4" -f rawvideo -pix_fmt yuv420p "$work/ride.yuv" -vn -f wav "$work/ride.wav"
video=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/ride.mp4")
start=$(date +%s.%N)
ffmpeg -v error -f rawvideo -pix_fmt yuv420p -s "$size" -r 30 -i "$work/ride.yuv" -i "$work/ride.wav" \
    -c:v libx264 -preset superfast -crf 18 -threads 8 -c:a aac -aac_coder fast -b:a 192k -y "$work/alone.mp4"
end=$(date +%s.%N)
awk -v v="$video" -v s="$start" -v e="$end" \
    'BEGIN { printf "%-22s %8.1f %8.2f %7.1fx  the ffmpeg command encoding the same frames alone\n", "ffmpeg alone", v, e - s, v / (e - s) }'
