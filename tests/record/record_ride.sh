#!/usr/bin/env bash
# fareboard --replay ... --record: a short ride of a route with a timetable, recorded with no
# display and no sound server, read back with ffprobe and ffmpeg: the streams and codecs of each
# container, the size, a length that follows the timetable, the sound of each step, --until,
# --with-console, and the refusals, which leave no file behind. Exit code 77 means skipped.
# A frame of the recording at a stop is also held against the live board's screenshot at that
# stop (board_screenshot under xvfb-run), where xvfb-run and ImageMagick are there.
#   record_ride.sh <program> <data tool> <built data folder> <board_screenshot> <work folder>
set -uo pipefail
program=$(readlink -f "${1:?program}")
tool=$(readlink -f "${2:?data tool}")
data=$(readlink -f "${3:?built data folder}")
shooter=$(readlink -f "${4:?board_screenshot}")
work=${5:?work folder}
source "$(dirname "${BASH_SOURCE[0]}")/ride_setup.sh"
need ffprobe ffmpeg
ride_work "$work"

# Routes 7 and 13 of the samples with their announcements and sounds, and a timetable of a
# stop every two minutes: at 60x a step every two video seconds, at 20x every six.
timed_routes "$tool" "$data" 7 13
stops=$(($(wc -l <7.csv) - 1))
# Route 77: route 7 without announcements, so that the board steps at the departures themselves.
cp 7.hy3 77.hy3 && cp 7tt.csv 77tt.csv
"$tool" demo-settings "$work/s.in4" "$work" >/dev/null || fail "demo-settings"

# record FILE ARGS...: a recording that must succeed.
record() {
    local file=$1
    shift
    timeout 300 "$program" --settings "$work/s.in4" --replay "${ROUTE:-7}" --record "$file" "$@" \
        >"$work/out.log" 2>&1 || fail "recording $file failed: $(tail -5 "$work/out.log")"
    [[ -s "$file" ]] || fail "no $file"
    grep -q "stop .* of [0-9]" "$work/out.log" || fail "no progress line: $(tail -3 "$work/out.log")"
    # The program's own lines only, each once, and none before the route is keyed.
    ! grep -v '^fareboard: ' "$work/out.log" || fail "lines not the program's in $file's output"
    [[ -z "$(sort "$work/out.log" | uniq -d)" ]] ||
        fail "lines said twice: $(sort "$work/out.log" | uniq -d)"
    ! grep 'stop 0 ' "$work/out.log" || fail "a line about stop 0"
    # A stop is shown when its name is: the first after Reset's lamp test of 3 s.
    local first
    first=$(sed -n 's/^fareboard: stop [0-9]* shown at \([0-9.]*\) s of video$/\1/p' "$work/out.log" | head -1)
    awk -v t="$first" 'BEGIN { exit !(t >= 3.0) }' || fail "the first stop is shown at $first s, in the lamp test"
}
probe() { ffprobe -v error -show_entries "$2" -of csv=p=0 "$1" | tr '\n' ' ' | sed 's/ *$//'; }
seconds() { ffprobe -v error -show_entries format=duration -of csv=p=0 "$1"; }

# MP4 to stop 4: H.264 with AAC, the board's size made even, 30 frames a second.
record "$work/ride.mp4" --speed 20 --until 4
# Then the subtitles and the chapter list.
[[ "$(probe ride.mp4 stream=codec_name)" == "h264 aac mov_text bin_data" ]] || fail "mp4 codecs: $(probe ride.mp4 stream=codec_name)"
[[ "$(probe ride.mp4 stream=width,height | cut -d' ' -f1)" == "624,342" ]] ||
    fail "mp4 size: $(probe ride.mp4 stream=width,height)"
[[ "$(probe ride.mp4 stream=r_frame_rate | cut -d' ' -f1)" == "30/1" ]] || fail "mp4 frame rate"
# Its length in video time: the lamp test (3 s), the lead to the first departure (10 s of trip
# time, half a second at 20x), three departures 6 s apart (the greeting may hold the first a
# little), and the last stop's line heard out with a tail of 1.5 s.
short=$(seconds ride.mp4)
awk -v d="$short" 'BEGIN { exit !(d >= 17 && d <= 40) }' || fail "mp4 to stop 4 lasts $short s"
# The sound of each step: a spoken line after a quiet spell (the chime before it is soft) at
# each of the three departures.
bursts=$(ffmpeg -v info -i ride.mp4 -af silencedetect=noise=-25dB:d=0.2 -f null - 2>&1 | grep -c silence_end)
((bursts >= 3)) || fail "the recording holds $bursts lines after a quiet spell, not one for each of 3 steps"
# The board stays at the stop it ends at while that stop's line is heard out: no later stop is
# shown (route 13 at 60x steps again before its long lines end).
last=$(sed -n 's/^fareboard: stop \([0-9]*\) shown at .*/\1/p' "$work/out.log" | tail -1)
((last == 4)) || fail "--until 4 went on to stop $last"
ROUTE=13 record "$work/until.mp4" --speed 60 --until 8
last=$(sed -n 's/^fareboard: stop \([0-9]*\) shown at .*/\1/p' "$work/out.log" | tail -1)
((last == 8)) || fail "--until 8 of route 13 went on to stop $last"
echo "mp4: $short s, $bursts sounds"

# The end: the terminus line of route 13 (5 s long) is heard out, then the tail, and nothing
# much more; the line outlasts the 2 s after the stop that an end at a fixed time gave.
# quiet FILE: where the file's last sound ends (the start of its last quiet stretch).
quiet() {
    ffmpeg -v info -i "$1" -af silencedetect=noise=-40dB:d=0.2 -f null - 2>&1 |
        sed -n 's/.*silence_start: \([0-9.]*\).*/\1/p' | tail -1
}
for tail in 0.5 0; do
    ROUTE=13 record "$work/end.mp4" --speed 60 --section 17 --tail "$tail"
    shown=$(sed -n 's/^fareboard: stop 19 shown at \([0-9.]*\) s of video$/\1/p' "$work/out.log")
    [[ -n "$shown" ]] || fail "no line for the terminus: $(cat "$work/out.log")"
    heard=$(quiet end.mp4)
    length=$(seconds end.mp4)
    awk -v s="$shown" -v h="$heard" -v l="$length" -v t="$tail" \
        'BEGIN { exit !(h > s + 2.0 && l >= h + t - 0.05 && l <= h + t + 3) }' ||
        fail "--tail $tail: the terminus shown at $shown s, its line heard to $heard s, the video ends at $length s"
    echo "--tail $tail: terminus at $shown s, its line to $heard s, the end at $length s"
done

# The terminus name is shown whole before the end: routes 21 and 22, two stops without
# announcements, end at a name that fits the strip and at one that scrolls. With no tail the
# first ends soon after the step; the second only after a full pass of its name.
two_stops() {
    printf 'StopName,TicketNo,Fare1,Fare2\n中央駅前,1,0,0\n%s,2,170,0\n' "$2" >"$1.csv" &&
        "$tool" to-hy3 "$1.csv" "$1.hy3" >/dev/null && rm "$1.csv" &&
        printf 'Arrival,Departure\r\n,07:00:00\r\n07:02:00,\r\n' >"${1}tt.csv" || fail "route $1"
}
two_stops 21 "岬町"
two_stops 22 "岬町東三丁目北浜海岸公園前県立総合運動場入口"
for route in 21 22; do
    ROUTE=$route record "$work/name.mp4" --speed 60 --tail 0
    shown=$(sed -n 's/^fareboard: stop 2 shown at \([0-9.]*\) s of video$/\1/p' "$work/out.log")
    held[route]=$(awk -v s="$shown" -v l="$(seconds name.mp4)" 'BEGIN { print l - s }')
done
awk -v a="${held[21]}" -v b="${held[22]}" 'BEGIN { exit !(a < 3 && b > 10) }' ||
    fail "after the terminus: ${held[21]} s for a name that fits, ${held[22]} s for one that scrolls"
echo "after the terminus: ${held[21]} s for a name that fits, ${held[22]} s for one that scrolls"

# The whole trip is longer than the part to stop 4.
record "$work/whole.mkv" --speed 60
[[ "$(probe whole.mkv stream=codec_name)" == "h264 opus subrip" ]] || fail "mkv codecs: $(probe whole.mkv stream=codec_name)"
whole=$(seconds whole.mkv)
awk -v a="$whole" -v b="$short" 'BEGIN { exit !(a > b + 10) }' || fail "the whole trip ($whole s) is not longer than to stop 4 ($short s)"

# WebM with the console beside the board: VP9 with Opus, 624 + 353 wide.
record "$work/console.webm" --speed 60 --until 2 --with-console --fps 25
[[ "$(probe console.webm stream=codec_name)" == "vp9 opus webvtt" ]] || fail "webm codecs: $(probe console.webm stream=codec_name)"
[[ "$(probe console.webm stream=width,height | cut -d' ' -f1)" == "978,342" ]] ||
    fail "webm with the console: $(probe console.webm stream=width,height)"
[[ "$(probe console.webm stream=r_frame_rate | cut -d' ' -f1)" == "25/1" ]] || fail "webm frame rate"

# The cells step at the timetable's times in video time: without announcements, at 20x, the
# departures two minutes apart are six video seconds apart, to the frame; and the cells change
# at the frame the recorder names, not before, not after.
ROUTE=77 record "$work/steps.mp4" --speed 20 --until 5
mapfile -t at < <(sed -n 's/^fareboard: stop \([2-5]\) shown at \([0-9.]*\) s of video$/\2/p' "$work/out.log")
((${#at[@]} == 4)) || fail "the recorder named ${#at[@]} steps, not 4: $(grep shown "$work/out.log")"
for i in 1 2 3; do
    awk -v a="${at[i - 1]}" -v b="${at[i]}" 'BEGIN { d = b - a; exit !(d > 6 - 0.034 && d < 6 + 0.034) }' ||
        fail "steps $i and $((i + 1)) are ${at[i - 1]} and ${at[i]} s: not the timetable's 6 s apart"
done
if command -v compare >/dev/null; then
    frameat() { ffmpeg -v error -ss "$1" -i steps.mp4 -frames:v 1 -y "$2" && convert "$2" -crop 580x215+38+105 +repage "$2"; }
    # Pixels of the cells that differ by more than the codec's error.
    changed() { compare -metric AE -fuzz 15% "$1" "$2" null: 2>&1; }
    for t in "${at[@]}"; do
        frameat "$(awk -v t="$t" 'BEGIN { print t - 0.25 }')" earlier.png &&
            frameat "$(awk -v t="$t" 'BEGIN { print t - 0.1 }')" before.png &&
            frameat "$(awk -v t="$t" 'BEGIN { print t + 0.1 }')" after.png || fail "no frames around $t s"
        still=$(changed earlier.png before.png)
        step=$(changed before.png after.png)
        ((still == 0 && step > 100)) ||
            fail "around $t s the cells changed in $step pixels, and in the frames before in $still"
    done
fi
echo "steps at ${at[*]} s"

# A frame at a stop is the live board at that stop: route 13 started and ended at section 3
# holds stop 3 for its last seconds, as board_screenshot shows it after a Reset at section 3.
# The fare cells are compared (the stop name scrolls on its own time): within the codec's
# error, while the recording's first frame, before the Reset, is plainly not that board.
if command -v xvfb-run >/dev/null && command -v compare >/dev/null; then
    ROUTE=13 record "$work/frame.mp4" --speed 60 --section 3 --until 3
    ffmpeg -v error -sseof -0.5 -i frame.mp4 -frames:v 1 -y stop3.png || fail "no last frame"
    ffmpeg -v error -ss 0.1 -i frame.mp4 -frames:v 1 -y before.png || fail "no first frame"
    xvfb-run -a -s '-screen 0 1280x1024x24' "$shooter" live.png "$data" 3 >/dev/null 2>&1 ||
        fail "board_screenshot failed"
    cells() { convert "$1" -crop 580x215+38+105 +repage "$2"; }
    cells stop3.png a.png && cells before.png b.png && cells live.png c.png || fail "crop"
    same=$(compare -metric PSNR a.png c.png null: 2>&1)
    other=$(compare -metric PSNR b.png c.png null: 2>&1)
    awk -v s="$same" -v o="$other" 'BEGIN { exit !(s >= 32 && o < 26) }' ||
        fail "the frame at stop 3 is $same dB from the live board (the frame before the Reset $other dB)"
    echo "frame at stop 3: $same dB from the live board (before the Reset: $other dB)"
else
    echo "frame check skipped: xvfb-run or ImageMagick's compare is not installed"
fi

# Refusals: each ends with 1 and a message, and leaves no file of any name behind.
refuse() {
    local text=$1
    shift
    local before
    before=$(ls -A "$work" | sort)
    timeout 120 "$program" --settings "$work/s.in4" "$@" >"$work/out.log" 2>&1
    local rc=$?
    [[ $rc != 0 ]] || fail "$* succeeded"
    grep -qF -- "$text" "$work/out.log" || fail "$* did not say \"$text\": $(tail -3 "$work/out.log")"
    [[ "$(ls -A "$work" | grep -v '^out.log$' | sort)" == "$(echo "$before" | grep -v '^out.log$')" ]] ||
        fail "$* left a file: $(ls -A "$work")"
}
refuse "時刻表がありません" --replay 12 --record "$work/none.mp4"
refuse "none.avi" --replay 7 --speed 60 --record "$work/none.avi"
refuse "missing/none.mp4" --replay 7 --speed 60 --record "$work/missing/none.mp4"
refuse "goes with --replay" --record "$work/none.mp4"
refuse "--record takes a file, not an empty name" --replay 7 --record ""
refuse "--settings takes a file, not an empty name" --settings "" --replay 7 --record "$work/none.mp4"
refuse "--scale takes 1 to 4 with --record" --replay 7 --scale 5 --record "$work/none.mp4"
refuse "cannot record to stop 99" --replay 7 --speed 60 --until 99 --record "$work/none.mp4"
echo "ok"
