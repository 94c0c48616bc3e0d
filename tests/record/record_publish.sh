#!/usr/bin/env bash
# A recorded ride as a video site takes it, read back with ffprobe and ffmpeg: a chapter per
# stop shown (titles and times against the recorder's own lines, and the "0:00 Name" file), the
# spoken lines as a Japanese subtitle track (texts against the route's announcements, times
# against the onsets in the sound, and the SubRip file), the file's title, a --frame of a video
# site's size with the board dot for dot in its middle, and the console's route lists showing
# the route keyed. Exit code 77 means skipped.
#   record_publish.sh <program> <data tool> <built data folder> <work folder>
set -uo pipefail
program=$(readlink -f "${1:?program}")
tool=$(readlink -f "${2:?data tool}")
data=$(readlink -f "${3:?built data folder}")
work=${4:?work folder}
source "$(dirname "${BASH_SOURCE[0]}")/ride_setup.sh"
need ffprobe ffmpeg iconv
ride_work "$work"

# Routes 7 and 13 of the samples with a timetable of a stop every two minutes.
timed_routes "$tool" "$data" 7 13
"$tool" demo-settings "$work/s.in4" "$work" >/dev/null || fail "demo-settings"
# The stop names of route 7, one a line, and its announcements' texts.
tail -n +2 7.csv | cut -d, -f1 | tr -d '"\r' >names.txt
iconv -f CP932 -t UTF-8 7tp.csv | sed 's/^"\(.*\)",[0-9]*,[0-9]*\r*$/\1/' >lines.txt
[[ -s names.txt && -s lines.txt ]] || fail "no names or lines of route 7"

record() {
    local file=$1
    shift
    timeout 300 "$program" --settings "$work/s.in4" --replay "${ROUTE:-7}" --record "$file" "$@" \
        >"$work/out.log" 2>&1 || fail "recording $file failed: $(tail -5 "$work/out.log")"
    [[ -s "$file" ]] || fail "no $file"
}
frame=$(awk 'BEGIN { print 1 / 30 + 0.001 }')

for ending in mp4 mkv webm; do
    record "ride.$ending" --speed 60 --until 5 --chapters ch.txt --subtitles sub.srt
    # Chapters: one per stop shown, titled with its name, starting at the time the recorder
    # told (MP4's chapter list starts its first at 0, as every MP4 muxer does).
    sed -n 's/^fareboard: stop \([0-9]*\) shown at \([0-9.]*\) s of video$/\1 \2/p' out.log >shown.txt
    (($(wc -l <shown.txt) == 5)) || fail "$ending: the recorder named $(wc -l <shown.txt) stops, not 5"
    ffprobe -v error -show_chapters -of csv=p=0 -show_entries chapter=start_time:chapter_tags=title "ride.$ending" >chapters.txt
    (($(wc -l <chapters.txt) == 5)) || fail "$ending: $(wc -l <chapters.txt) chapters: $(cat chapters.txt)"
    k=0
    while read -r stop at; do
        IFS=, read -r start title < <(sed -n "$((k + 1))p" chapters.txt)
        name=$(sed -n "${stop}p" names.txt)
        [[ "$title" == "$name" ]] || fail "$ending: chapter $((k + 1)) is \"$title\", not stop $stop's \"$name\""
        want=$at
        [[ $ending == mp4 && $k == 0 ]] && want=0
        awk -v a="$start" -v b="$want" -v f="$frame" 'BEGIN { d = a - b; exit !(d > -f && d < f) }' ||
            fail "$ending: chapter $((k + 1)) starts at $start s, stop $stop was shown at $at s"
        # The description's line: the first at 0:00, the others at their whole seconds.
        line=$(sed -n "$((k + 1))p" ch.txt)
        secs=$(awk -v t="$at" -v k="$k" 'BEGIN { printf "%d", k == 0 ? 0 : t }')
        printf -v clock '%d:%02d' $((secs / 60)) $((secs % 60))
        [[ "$line" == "$clock $name" ]] || fail "$ending: chapters file line $((k + 1)) is \"$line\", not \"$clock $name\""
        k=$((k + 1))
    done <shown.txt
    (($(wc -l <ch.txt) == 5)) || fail "$ending: the chapters file has $(wc -l <ch.txt) lines"

    # Subtitles: one Japanese track of the container's kind, each line an announcement of the
    # route, starting within a frame of a sound that follows a quiet spell, and ending once the
    # sound has gone quiet.
    kind=$(ffprobe -v error -select_streams s -show_entries stream=codec_name:stream_tags=language -of csv=p=0 "ride.$ending")
    case $ending in
    mp4) want="mov_text,jpn" ;;
    mkv) want="subrip,jpn" ;;
    webm) want="webvtt,jpn" ;;
    esac
    [[ "$kind" == "$want" ]] || fail "$ending: subtitle tracks \"$kind\", not \"$want\""
    ffmpeg -v error -i "ride.$ending" -map 0:s:0 -f srt - >read.srt || fail "$ending: no subtitles read back"
    cmp -s <(grep -- '-->' read.srt | wc -l) <(grep -- '-->' sub.srt | wc -l) ||
        fail "$ending: the track and the SubRip file hold different counts of lines"
    lines=$(grep -c -- '-->' sub.srt)
    ((lines >= 4)) || fail "$ending: $lines lines spoken to stop 5, not the greeting and one for each of 3 steps"
    grep -v -- '-->' read.srt | grep -v '^[0-9]*$' | grep -v '^$' >texts.txt
    while read -r text; do
        grep -qxF -- "$text" lines.txt || fail "$ending: the subtitle \"$text\" is no announcement of route 7"
    done <texts.txt
    diff <(grep -v -- '-->' sub.srt | grep -v '^[0-9]*$' | grep -v '^$') texts.txt >/dev/null ||
        fail "$ending: the SubRip file's texts differ from the track's"
    ffmpeg -v info -i "ride.$ending" -af silencedetect=noise=-40dB:d=0.2 -f null - 2>&1 >/dev/null |
        grep -o 'silence_\(start\|end\): [0-9.]*' >quiet.txt
    # The spans as the track gives them back (MP4 fills the gaps between lines with empty
    # samples, which carry no line).
    grep -- '-->' read.srt | awk -F'[:, ]+' '{ s = $1 * 3600 + $2 * 60 + $3 + $4 / 1000
        e = $6 * 3600 + $7 * 60 + $8 + $9 / 1000; printf "%.3f,%.3f\n", s, e - s }' >spans.txt
    while IFS=, read -r start length; do
        awk -v s="$start" -v l="$length" -v f="$frame" '
            /silence_end/ { if ($2 > s - f && $2 < s + f) onset = 1 }
            /silence_start/ { if ($2 <= s + l && $2 > s + l - 0.6) quiet = 1 }
            END { exit !(onset && quiet) }' quiet.txt ||
            fail "$ending: the subtitle at $start s for $length s: no onset within a frame, or the sound goes on"
    done <spans.txt
    # The title: the route, the trip's first and last stop (stop 5 here) and the date.
    title=$(ffprobe -v error -show_entries format_tags=title -of csv=p=0 "ride.$ending")
    want="7系統 $(sed -n 1p names.txt)→$(sed -n 5p names.txt) $(date +%F)"
    [[ "$title" == "$want" ]] || fail "$ending: the title is \"$title\", not \"$want\""
    ffprobe -v error -show_entries format_tags -of flat "ride.$ending" | grep -qi 'creation_time="20' ||
        fail "$ending: no creation time"
    echo "$ending: 5 chapters, $lines subtitles, title \"$title\""
done

# --frame: the video is of the frame's size, the board at the largest whole scale (3 for the
# board's 624x341 in 1920x1080), dot for dot, in the middle of the background (the codec's
# colour planes, half as high, may blur its odd bottom edge into one more row).
if command -v convert >/dev/null && command -v compare >/dev/null; then
    record own.mp4 --speed 60 --until 2 --tail 0
    record framed.mp4 --speed 60 --until 2 --tail 0 --frame 1920x1080 --background '#00ff00'
    [[ "$(ffprobe -v error -select_streams v -show_entries stream=width,height -of csv=p=0 framed.mp4)" == "1920,1080" ]] ||
        fail "--frame 1920x1080 made $(ffprobe -v error -select_streams v -show_entries stream=width,height -of csv=p=0 framed.mp4)"
    # The last frames, at stop 2 (the fare cells still, where the stop name scrolls).
    ffmpeg -v error -sseof -0.2 -i framed.mp4 -frames:v 1 -y framed.png &&
        ffmpeg -v error -sseof -0.2 -i own.mp4 -frames:v 1 -y own.png || fail "no frames"
    box=$(convert framed.png -fuzz 20% -trim -format '%wx%h%O' info:)
    [[ "$box" == "1872x1023+24+28" || "$box" == "1872x1024+24+28" ]] ||
        fail "the board in the frame lies at $box, not 1872x1023+24+28"
    # Each dot of the board three by three: the middle of each block is the board's own dot.
    convert framed.png -crop 1872x1023+24+28 +repage -filter point -sample 624x341 \
        -crop 580x215+38+105 +repage back.png &&
        convert own.png -crop 580x215+38+105 +repage own1.png || fail "crop"
    same=$(compare -metric PSNR back.png own1.png null: 2>&1)
    awk -v s="$same" 'BEGIN { exit !(s >= 30) }' || fail "the framed board is $same dB from the board at its own size"
    echo "--frame: the board at $box, $same dB from its own size"

    # The console's route lists show the route keyed: the first three digits of 7 and 13 alike
    # (0), the last two not; before the route is keyed they are not the keyed zeros either.
    record c7.mp4 --speed 60 --until 2 --tail 0 --with-console
    ROUTE=13 record c13.mp4 --speed 60 --until 2 --tail 0 --with-console
    for f in c7 c13; do
        ffmpeg -v error -ss 6 -i "$f.mp4" -frames:v 1 -y "$f.png" || fail "no frame of $f"
        convert "$f.png" -crop 38x18+632+224 +repage "$f-high.png" && convert "$f.png" -crop 26x18+671+224 +repage "$f-low.png" || fail "crop"
    done
    ffmpeg -v error -ss 0 -i c7.mp4 -frames:v 1 -y c0.png && convert c0.png -crop 38x18+632+224 +repage c0-high.png || fail "no first frame"
    high=$(compare -metric PSNR c7-high.png c13-high.png null: 2>&1)
    low=$(compare -metric PSNR c7-low.png c13-low.png null: 2>&1)
    unkeyed=$(compare -metric PSNR c7-high.png c0-high.png null: 2>&1)
    awk -v h="$high" -v l="$low" -v u="$unkeyed" 'BEGIN { exit !(h >= 30 && l < 20 && u < 20) }' ||
        fail "route lists: 7 and 13 $high dB apart in the high digits, $low dB in the low ones; keyed and not $unkeyed dB"
    echo "route lists: high digits $high dB alike, low digits $low dB, unkeyed $unkeyed dB"
else
    echo "frame checks skipped: ImageMagick is not installed"
fi

# Several routes in one run, one after the other, each into the pattern's file of its number,
# titled with its own route.
timeout 300 "$program" --settings "$work/s.in4" --replay 7 --replay 13 --speed 60 --until 3 --tail 0 \
    --record "$work/trip-%N.mkv" --chapters "$work/trip-%N.txt" >out.log 2>&1 || fail "two routes: $(tail -3 out.log)"
for route in 7 13; do
    grep -qx "fareboard: route $route into $work/trip-$route.mkv" out.log || fail "no line for route $route"
    title=$(ffprobe -v error -show_entries format_tags=title -of csv=p=0 "trip-$route.mkv")
    [[ "$title" == "${route}系統 "* ]] || fail "trip-$route.mkv is titled \"$title\""
    (($(ffprobe -v error -show_chapters -of csv=p=0 "trip-$route.mkv" | wc -l) == 3)) ||
        fail "trip-$route.mkv has not the 3 chapters of stops 1 to 3"
    (($(wc -l <"trip-$route.txt") == 3)) || fail "trip-$route.txt has not 3 chapters"
done
echo "two routes: trip-7.mkv and trip-13.mkv"

# A route imported from a feed is titled with the feed's route name (its short and long
# names, kept in its trip file), then the first and last stop and the date.
mkdir -p feed && printf 'stop_id,stop_name\nA,中央駅前\nB,本町\nC,港町\n' >feed/stops.txt &&
    printf 'route_id,route_short_name,route_long_name\nR,21,港町線\n' >feed/routes.txt &&
    printf 'route_id,service_id,trip_id,trip_headsign\nR,wd,T,港町\n' >feed/trips.txt &&
    printf 'trip_id,arrival_time,departure_time,stop_id,stop_sequence\nT,08:00:00,08:00:30,A,1\nT,08:02:00,08:02:30,B,2\nT,08:04:00,08:04:00,C,3\n' >feed/stop_times.txt &&
    printf 'fare_id,price,currency_type,payment_method,transfers\nF,200,JPY,0,0\n' >feed/fare_attributes.txt &&
    printf 'fare_id,route_id\nF,R\n' >feed/fare_rules.txt || fail "feed"
"$tool" gtfs feed --trip T --route-no 21 --out "$work" >import.log 2>&1 || fail "import: $(cat import.log)"
grep -qx 'Trip,T,R,Asia/Tokyo,21,港町線' <(tr -d '\r' <21tr.csv) || fail "the trip file keeps no names: $(head -1 21tr.csv)"
ROUTE=21 record imported.mkv --speed 60 --tail 0
title=$(ffprobe -v error -show_entries format_tags=title -of csv=p=0 imported.mkv)
want="21 港町線 中央駅前→港町 $(date +%F)"
[[ "$title" == "$want" ]] || fail "the imported route is titled \"$title\", not \"$want\""
echo "imported route: title \"$title\""

# Refusals of the new options, each with its message and exit code 1.
refuse() {
    local text=$1
    shift
    timeout 120 "$program" --settings "$work/s.in4" "$@" >"$work/out.log" 2>&1 && fail "$* succeeded"
    grep -qF -- "$text" "$work/out.log" || fail "$* did not say \"$text\": $(tail -3 "$work/out.log")"
    [[ ! -e "$work/none.mp4" ]] || fail "$* left a file"
}
refuse "--frame takes 1280x720, 1920x1080, 3840x2160" --replay 7 --record "$work/none.mp4" --frame 1000x1000
refuse "--frame chooses the scale" --replay 7 --record "$work/none.mp4" --frame 1280x720 --scale 2
refuse "--background takes a colour" --replay 7 --record "$work/none.mp4" --frame 1280x720 --background nocolour
refuse "--quality takes fast or small" --replay 7 --record "$work/none.mp4" --quality best
refuse "--chapters names the video itself" --replay 7 --record "$work/none.mp4" --chapters "$work/none.mp4"
refuse "go with --record" --replay 7 --frame 1920x1080
refuse "several routes are recorded into names with %N" --replay 7 --replay 13 --record "$work/none.mp4"
refuse "several only with --record" --replay 7 --replay 13
echo "ok"
