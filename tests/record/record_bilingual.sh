#!/usr/bin/env bash
# A ride with the English names (--english) recorded as a video site takes it, read back with
# ffprobe and ffmpeg: route 7 of the samples with its English file, the English name of stop 3
# left out.
#   1. The replay at 60x to stop 5, in each container: the chapters titled "Name / English"
#      (stop 3 in Japanese alone), in the file and in --chapters; the strip's prefix turning to
#      Next at stop 2, never at stop 3; two subtitle tracks, jpn and
#      eng; the English texts the route's sentences; each English subtitle starting within two
#      frames of a sound after a quiet spell that follows its Japanese subtitle's end, the
#      Japanese one ending where its own sound goes quiet; the SubRip files of --subtitles and
#      --subtitles-en as the tracks; and the last line heard out before the video ends.
#   2. The live follow of a recorded folder of snapshots with --english: the chapters and the
#      English track as the replay's.
#   3. The route without its English file, with --english: Japanese chapters, one track.
# Exit code 77 means skipped.
#   record_bilingual.sh <program> <data tool> <built data folder> <write_snapshots> <work folder>
set -uo pipefail
program=$(readlink -f "${1:?program}")
tool=$(readlink -f "${2:?data tool}")
data=$(readlink -f "${3:?built data folder}")
snapshots=$(readlink -f "${4:?write_snapshots}")
work=${5:?work folder}
source "$(dirname "${BASH_SOURCE[0]}")/ride_setup.sh"
need ffprobe ffmpeg iconv
ride_work "$work"

# Route 7 with a stop every two minutes from 07:00, its trip file, and its English file with
# stop 3's name taken out.
timed_routes "$tool" "$data" 7
n=$(($(wc -l <7.csv) - 1))
trip_file 7
awk 'BEGIN { k = 0 } /^Stop,/ { if (++k == 3) { printf "Stop,\r\n"; next } } { print }' \
    "$data/7en.csv" >7en.csv || fail "no English file of route 7"
"$tool" demo-settings "$work/s.in4" "$work" >/dev/null || fail "demo-settings"
tail -n +2 7.csv | cut -d, -f1 | tr -d '"\r' >names.txt
grep '^Stop,' 7en.csv | cut -d, -f2- | tr -d '\r' >english.txt
greeting=$(sed -n 's/^Line,1,"\(.*\)"\r*$/\1/p' 7en.csv)
# The greeting: the first announcement, whose English line the English file gives.
first=$(iconv -f CP932 -t UTF-8 7tp.csv | grep -v '^#' | head -1 | sed 's/^"\(.*\)",[0-9]*,[0-9]*\r*$/\1/')
[[ -s names.txt && -n "$(sed -n 1p english.txt)" && -z "$(sed -n 3p english.txt)" && -n "$greeting" && -n "$first" ]] ||
    fail "no names, English names or greeting of route 7"
frame=$(awk 'BEGIN { print 1 / 30 + 0.001 }')

# Checks the recording $1 (its chapter file $2, SubRip files $3 and $4) of stops $5 ("1 2 3 4 5").
check() {
    local video=$1 chapters=$2 jsrt=$3 esrt=$4 stops=$5 ending=${1##*.}
    # Chapters: each stop shown, titled with both names, stop 3 with its Japanese one alone.
    ffprobe -v error -show_chapters -of csv=p=0 -show_entries chapter=start_time:chapter_tags=title "$video" | cut -d, -f2- >titles.txt
    local k=0 stop
    for stop in $stops; do
        k=$((k + 1))
        local name english want
        name=$(sed -n "${stop}p" names.txt)
        english=$(sed -n "${stop}p" english.txt)
        want=$name
        [[ -n "$english" ]] && want="$name / $english"
        [[ "$(sed -n "${k}p" titles.txt)" == "$want" ]] ||
            fail "$video: chapter $k is \"$(sed -n "${k}p" titles.txt)\", not \"$want\""
        [[ "$(sed -n "${k}p" "$chapters" | cut -d' ' -f2-)" == "$want" ]] ||
            fail "$chapters: line $k is \"$(sed -n "${k}p" "$chapters")\", not \"… $want\""
    done
    (($(wc -l <titles.txt) == k)) || fail "$video: $(wc -l <titles.txt) chapters, not $k"

    # Two tracks, Japanese then English, of the container's kind.
    local kind want
    kind=$(ffprobe -v error -select_streams s -show_entries stream=codec_name:stream_tags=language -of csv=p=0 "$video" | tr '\n' ' ')
    case $ending in
    mp4) want="mov_text,jpn mov_text,eng " ;;
    mkv) want="subrip,jpn subrip,eng " ;;
    webm) want="webvtt,jpn webvtt,eng " ;;
    esac
    [[ "$kind" == "$want" ]] || fail "$video: subtitle tracks \"$kind\", not \"$want\""
    ffmpeg -v error -i "$video" -map 0:s:0 -f srt - >ja.srt && ffmpeg -v error -i "$video" -map 0:s:1 -f srt - >en.srt ||
        fail "$video: the tracks cannot be read back"
    # The spans and texts of a SubRip file: "start,end,text" a line (MP4's empty gap samples
    # carry no text and are left out).
    spans() {
        awk -F'\n' -v RS= '{ split($2, t, /[:, ]+/)
            s = t[1] * 3600 + t[2] * 60 + t[3] + t[4] / 1000; e = t[6] * 3600 + t[7] * 60 + t[8] + t[9] / 1000
            x = $3; for (i = 4; i <= NF; i++) x = x " " $i
            if (x != "") printf "%.3f,%.3f,%s\n", s, e, x }' "$1"
    }
    spans ja.srt >ja.txt
    spans en.srt >en.txt
    for f in "$jsrt:ja.txt" "$esrt:en.txt"; do
        diff <(spans "${f%%:*}" | cut -d, -f3-) <(cut -d, -f3- "${f#*:}") >/dev/null ||
            fail "$video: ${f%%:*} differs from its track: $(diff <(spans "${f%%:*}") "${f#*:}" | head -3)"
    done
    # The English texts, in order: the greeting's line after the greeting, the sentence of the
    # stop's English name after each "次は、<name>です。" (none for stop 3), nothing after others.
    local start end text
    while IFS=, read -r start end text; do
        if [[ "$text" == "$first" ]]; then
            echo "$greeting"
        elif [[ "$text" == 次は、*です。 ]]; then
            local name=${text#次は、} stop
            name=${name%です。}
            stop=$(grep -nxF -- "$name" names.txt | head -1 | cut -d: -f1)
            [[ -n "$stop" ]] || fail "$video: the Japanese subtitle \"$text\" names no stop of route 7"
            [[ -n "$(sed -n "${stop}p" english.txt)" ]] && echo "The next stop is $(sed -n "${stop}p" english.txt)."
        fi
    done <ja.txt >want-en.txt
    diff want-en.txt <(cut -d, -f3- en.txt) >/dev/null ||
        fail "$video: the English subtitles are not the route's sentences: $(diff want-en.txt <(cut -d, -f3- en.txt) | head -4)"
    (($(wc -l <en.txt) >= 3)) || fail "$video: $(wc -l <en.txt) English subtitles: $(cat en.txt)"

    ffmpeg -v info -i "$video" -af silencedetect=noise=-40dB:d=0.2 -f null - 2>&1 >/dev/null |
        grep -o 'silence_\(start\|end\): [0-9.]*' >quiet.txt
    # Every Japanese subtitle: an onset at its start, quiet from before its end.
    while IFS=, read -r start end text; do
        awk -v s="$start" -v e="$end" -v f="$frame" '
            /silence_end/ { if ($2 > s - f && $2 < s + f) onset = 1 }
            /silence_start/ { if ($2 <= e && $2 > e - 0.6) quiet = 1 }
            END { exit !(onset && quiet) }' quiet.txt ||
            fail "$video: the Japanese subtitle \"$text\" at $start-$end s: no onset at its start, or sound at its end"
    done <ja.txt
    # Every English subtitle: after a Japanese one that ended before it, an onset within two
    # frames of its start, quiet from before its end.
    while IFS=, read -r start end text; do
        awk -F, -v s="$start" '$2 <= s - 0.3 && $2 > s - 1.5 { found = 1 } END { exit !found }' ja.txt ||
            fail "$video: the English subtitle \"$text\" at $start s follows no Japanese subtitle ended before it"
        awk -v s="$start" -v e="$end" -v f="$frame" '
            /silence_end/ { if ($2 > s - 2 * f && $2 < s + 2 * f) onset = 1 }
            /silence_start/ { if ($2 <= e && $2 > e - 0.6) quiet = 1 }
            END { exit !(onset && quiet) }' quiet.txt ||
            fail "$video: the English subtitle \"$text\" at $start-$end s: no onset within two frames, or sound at its end"
    done <en.txt
    # The last line is heard out: the last English subtitle ends before the video does, with no
    # sound after it.
    local last length
    last=$(tail -1 en.txt | cut -d, -f2)
    length=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$video")
    awk -v l="$last" -v d="$length" 'BEGIN { exit !(l + 1.0 <= d) }' ||
        fail "$video: the last English subtitle ends at $last s, the video at $length s"
    # (The quiet that runs to the end of the file ends there.)
    awk -v l="$last" -v d="$length" '/silence_end/ && $2 > l + 0.05 && $2 < d - 0.05 { sound = 1 }
        END { exit sound }' quiet.txt ||
        fail "$video: sound after the last line's end at $last s"
    # The strip shows the English name in turn: at stop 2 the prefix 次は gives way to Next
    # within its chapter, at stop 3 (no English name) never. Four pictures a second of the
    # prefix's cells, each against the chapter's first.
    if command -v compare >/dev/null; then
        ffprobe -v error -show_chapters -of csv=p=0 -show_entries chapter=start_time "$video" >starts.txt
        local c from to least
        for c in 2 3; do
            from=$(sed -n "${c}p" starts.txt)
            to=$(sed -n "$((c + 1))p" starts.txt)
            rm -rf prefix && mkdir prefix
            ffmpeg -v error -ss "$(awk -v t="$from" 'BEGIN { print t + 0.1 }')" -t "$(awk -v a="$from" -v b="$to" 'BEGIN { print b - a - 0.2 }')" \
                -i "$video" -vf fps=4,crop=100:50:40:20 prefix/%03d.png || fail "$video: no pictures of chapter $c"
            least=$(for f in prefix/*.png; do compare -metric PSNR prefix/001.png "$f" null: 2>&1; echo; done |
                sed 's/inf/99/' | sort -g | head -1)
            if ((c == 2)); then
                awk -v l="$least" 'BEGIN { exit !(l < 20) }' || fail "$video: the prefix never changes at stop 2 ($least dB)"
            else
                awk -v l="$least" 'BEGIN { exit !(l >= 30) }' || fail "$video: the prefix changes at stop 3 ($least dB)"
            fi
        done
    fi
    echo "$video: $k bilingual chapters, $(wc -l <ja.txt) Japanese and $(wc -l <en.txt) English subtitles"
}

# 1. The replay.
for ending in mp4 mkv webm; do
    timeout 300 "$program" --settings "$work/s.in4" --replay 7 --english --speed 60 --until 5 \
        --record "ride.$ending" --chapters ch.txt --subtitles ja-side.srt --subtitles-en en-side.srt \
        >out.log 2>&1 || fail "recording ride.$ending failed: $(tail -5 out.log)"
    check "ride.$ending" ch.txt ja-side.srt en-side.srt "1 2 3 4 5"
done

# 2. The live follow: five snapshots ten minutes apart, 10 s at 60x.
"$snapshots" "$work/snaps" 5 T1 "$(date -d '2026-01-05 07:00:30 +0900' +%s)" 600 || fail "write_snapshots"
timeout 300 "$program" --settings "$work/s.in4" --follow 7 --realtime "$work/snaps" --vehicle V1 \
    --english --speed 60 --record follow.mkv --chapters fch.txt --subtitles fja.srt --subtitles-en fen.srt \
    >follow.log 2>&1 || fail "the live follow's recording failed: $(tail -5 follow.log)"
check follow.mkv fch.txt fja.srt fen.srt "1 2 3 4 5"

# 3. A route without an English file stays Japanese with --english: its chapters, one track.
mkdir -p plain && cp -r sounds tickets 7.hy3 7tp.csv 7tt.csv plain/ && cd plain || fail "plain"
"$tool" demo-settings "$work/plain/s.in4" "$work/plain" >/dev/null || fail "demo-settings"
timeout 300 "$program" --settings "$work/plain/s.in4" --replay 7 --english --speed 60 --until 3 \
    --record plain.mkv >out.log 2>&1 || fail "recording plain.mkv failed: $(tail -5 out.log)"
[[ "$(ffprobe -v error -select_streams s -show_entries stream_tags=language -of csv=p=0 plain.mkv)" == jpn ]] ||
    fail "plain.mkv: subtitle tracks $(ffprobe -v error -select_streams s -show_entries stream_tags=language -of csv=p=0 plain.mkv | tr '\n' ' ')"
diff <(ffprobe -v error -show_chapters -of csv=p=0 -show_entries chapter=start_time:chapter_tags=title plain.mkv | cut -d, -f2-) \
    <(head -3 ../names.txt) >/dev/null || fail "plain.mkv: chapters not titled with the Japanese names alone"
echo "plain.mkv: Japanese alone"
echo "ok"
