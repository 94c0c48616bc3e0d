#!/usr/bin/env bash
# The real program on damaged copies of espeak-ng's data (a phondata cut in half, a phontab cut
# to a quarter: both crash espeak-ng at its first line): a recording of a ride with spoken
# announcements ends with exit 0 and a video that ffprobe reads, with the speech off and its
# message; a start on the offscreen platform ends with exit 0. A phontab cut in half keeps the
# tables the Japanese voice reads, here: the program speaks or not, and lives either way.
# Exit code 77 means skipped.
#   damaged_voice.sh <program> <data tool> <built data folder> <espeak-ng data> <work folder>
set -uo pipefail
program=$(readlink -f "${1:?program}")
tool=$(readlink -f "${2:?data tool}")
data=$(readlink -f "${3:?built data folder}")
espeak=$(readlink -f "${4:?espeak-ng data folder}")
work=${5:?work folder}
command -v ffprobe >/dev/null || { echo "skipped: ffprobe is not installed (Debian package ffmpeg)"; exit 77; }
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
unset DISPLAY WAYLAND_DISPLAY PULSE_SERVER ESPEAK_DATA_PATH
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Route 7 of the samples, whose every stop has a spoken line, with a timetable of a stop every
# two minutes.
cp -r "$data/sounds" "$data/tickets" . || fail "no sample data in $data"
cp "$data/7.hy3" "$data/7tp.csv" . || fail "no route 7 in $data"
"$tool" to-csv 7.hy3 7.csv >/dev/null || fail "to-csv"
n=$(($(wc -l <7.csv) - 1))
{
    printf 'Arrival,Departure\r\n'
    for ((i = 0; i < n; i++)); do
        t=$((7 * 3600 + i * 120))
        printf '%02d:%02d:00,%02d:%02d:30\r\n' $((t / 3600)) $((t % 3600 / 60)) $((t / 3600)) $((t % 3600 / 60))
    done
} >7tt.csv
"$tool" demo-settings "$work/s.in4" "$work" >/dev/null || fail "demo-settings"

# damage NAME FILE NUMERATOR DENOMINATOR: a copy of espeak-ng's data below NAME (as
# ESPEAK_DATA_PATH takes it) with FILE keeping that part of its bytes.
damage() {
    mkdir -p "$work/$1" && cp -r "$espeak" "$work/$1/espeak-ng-data" || fail "cannot copy $espeak"
    local f="$work/$1/espeak-ng-data/$2"
    truncate -s $(($(stat -c %s "$f") * $3 / $4)) "$f" || fail "cannot cut $f"
}

# The whole data speaks: the same run says nothing of the speech being off.
mkdir -p whole && cp -r "$espeak" whole/espeak-ng-data || fail "cannot copy $espeak"
ESPEAK_DATA_PATH="$work/whole" timeout 300 "$program" --settings "$work/s.in4" --replay 7 \
    --record "$work/whole.mp4" --speed 60 --until 3 >"$work/whole.log" 2>&1 ||
    fail "the recording on whole data failed: $(tail -5 "$work/whole.log")"
grep -q "speech is off" whole.log && fail "speech off on whole data: $(grep 'speech is off' whole.log)"
# Sounds after a quiet spell: the chimes, and with the speech on the spoken lines too.
bursts() { ffmpeg -v info -i "$1" -af silencedetect=noise=-25dB:d=0.2 -f null - 2>&1 | grep -c silence_end; }
spoken=$(bursts whole.mp4)

damage phondata phondata 1 2
damage phontab phontab 1 4
damage phontab-half phontab 1 2
for case in phondata phontab phontab-half; do
    export ESPEAK_DATA_PATH="$work/$case"
    timeout 300 "$program" --settings "$work/s.in4" --replay 7 --record "$work/$case.mp4" \
        --speed 60 --until 3 >"$work/$case.log" 2>&1
    rc=$?
    ((rc == 0)) || fail "$case: the recording ended with $rc: $(tail -5 "$work/$case.log")"
    [[ $case == phontab-half ]] || grep -q "speech is off: espeak-ng's voice data is damaged" "$case.log" ||
        fail "$case: no word of the speech being off: $(tail -5 "$work/$case.log")"
    streams=$(ffprobe -v error -show_entries stream=codec_name -of csv=p=0 "$case.mp4" | tr '\n' ' ')
    # Picture and sound, the subtitle track and the chapter list.
    [[ "$streams" == "h264 aac mov_text bin_data " ]] || fail "$case: the video holds '$streams'"
    # Without the speech only the chimes are heard.
    if [[ $case != phontab-half ]]; then
        heard=$(bursts "$case.mp4")
        ((heard < spoken)) || fail "$case: $heard sounds, as many as the $spoken with the speech on"
    fi
    # The ride went on to its end: the stops after the first announcement were shown.
    grep -q "stop 3 shown at" "$case.log" || fail "$case: stop 3 was never shown"

    QT_QPA_PLATFORM=offscreen timeout 120 "$program" --settings "$work/s.in4" --exit-after-start \
        >"$work/$case.start.log" 2>&1
    rc=$?
    ((rc == 0)) || fail "$case: the start ended with $rc: $(tail -5 "$work/$case.start.log")"
    echo "$case: recorded ($(grep -o 'speech is off.*' "$case.log" || echo 'speech on')), started and ended"
done
# A crash of espeak-ng in the check leaves no core file behind.
[[ -z "$(find "$work" -name 'core*' -type f)" ]] || fail "a core file was left"
