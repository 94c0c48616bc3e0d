#!/usr/bin/env bash
# fareboard --replay ... --record where the program has something to tell: a route that Reset
# refuses (its fare data file cut short, or missing), a settings file cut short, a companion
# file that is a folder. Nobody is there to answer, so each run ends on its own with exit code
# 1 and exactly one line of the program on standard error, naming the file and the reason; it
# leaves neither the video nor its hidden temporary behind, and the settings file as it was.
# The same fixture without its fault records a video, so each failure is the fault's.
#   record_message.sh <program> <data tool> <built data folder> <work folder>
set -uo pipefail
program=$(readlink -f "${1:?program}")
tool=$(readlink -f "${2:?data tool}")
data=$(readlink -f "${3:?built data folder}")
work=${4:?work folder}
rm -rf "$work" && mkdir -p "$work" || exit 1
unset DISPLAY WAYLAND_DISPLAY PULSE_SERVER QT_LOGGING_RULES QT_MESSAGE_PATTERN
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# fixture DIR: route 7 of the samples with its announcements, the sounds and plug-ins the
# settings name, a timetable of a stop every two minutes, and a settings file made for DIR.
fixture() {
    local dir=$1
    mkdir -p "$dir" && cd "$dir" || fail "cannot make $dir"
    cp -r "$data/sounds" "$data/tickets" . || fail "no sample data in $data"
    cp "$data/7.hy3" "$data/7tp.csv" . || fail "no route 7 in $data"
    "$tool" to-csv 7.hy3 7.csv >/dev/null || fail "to-csv"
    local n i t
    n=$(($(wc -l <7.csv) - 1))
    rm 7.csv
    {
        printf 'Arrival,Departure\r\n'
        for ((i = 0; i < n; i++)); do
            t=$((7 * 3600 + i * 120))
            printf '%02d:%02d:00,%02d:%02d:30\r\n' $((t / 3600)) $((t % 3600 / 60)) $((t / 3600)) $((t % 3600 / 60))
        done
    } >7tt.csv
    "$tool" demo-settings "$dir/s.in4" "$dir" >/dev/null || fail "demo-settings"
}

# record DIR [OPTIONS...]: the recording of route 7 with OPTIONS (to stop 2 when none are
# given), its standard error in DIR.err; the exit code.
record() {
    local dir=$1
    shift
    (($#)) || set -- --until 2
    # Only a guard against a hang: the run ends on its own in well under a second.
    timeout 60 "$program" --settings "$dir/s.in4" --replay 7 --speed 60 "$@" \
        --record "$dir/ride.mp4" >"$dir.out" 2>"$dir.err"
}

# Standard error carries the program's own lines only (no notes of Qt's offscreen platform).
lines() { cat "$1"; }

# Without a fault the fixture records, says no message, and leaves only the video.
fixture "$work/whole"
record "$work/whole" || fail "the fixture without a fault did not record: $(cat "$work/whole.err")"
[[ -s "$work/whole/ride.mp4" ]] || fail "the fixture without a fault left no video"
! lines "$work/whole.err" | grep -v -e ' shown at ' -e ' of [0-9]*, ' ||
    fail "the fixture without a fault said more than its progress"

# What a settings file holds, read only when it is an ordinary file (a FIFO would block).
contents() { if [[ -f "$1" && ! -L "$1" ]]; then md5sum <"$1"; else stat -c %F "$1" 2>&1; fi; }

# case NAME FAULT FILE REASON [OPTIONS...]: the fixture with FAULT made (a command run in its
# folder) recorded with OPTIONS ends with 1 and one line naming FILE (relative to its folder;
# none when empty) and REASON.
case_() {
    local name=$1 fault=$2 file=$3 reason=$4
    shift 4
    local dir="$work/$name"
    fixture "$dir"
    eval "$fault" || fail "$name: cannot make the fault"
    local settings before
    settings=$(contents "$dir/s.in4")
    before=$(ls -A "$dir")
    record "$dir" "$@"
    local rc=$?
    ((rc != 124)) || fail "$name: the recording waited until the guard ended it"
    ((rc == 1)) || fail "$name: ended with $rc, not 1: $(cat "$dir.err")"
    local said
    said=$(lines "$dir.err")
    (($(printf '%s\n' "$said" | grep -c .) == 1)) ||
        fail "$name: not one line on standard error: $said"
    [[ "$said" == "fareboard: "* ]] || fail "$name: the line is not the program's: $said"
    [[ -z "$file" ]] || grep -qF -- "$dir/$file" <<<"$said" ||
        fail "$name: the line does not name $dir/$file: $said"
    grep -qF -- "$reason" <<<"$said" || fail "$name: the line does not say \"$reason\": $said"
    [[ "$said" != *$'\r'* ]] || fail "$name: the line holds a line break: $said"
    [[ ! -e "$dir/ride.mp4" ]] || fail "$name: left the video"
    ! compgen -G "$dir/.ride.mp4.tmp.*" >/dev/null || fail "$name: left $(ls -A "$dir" | grep tmp)"
    [[ "$(contents "$dir/s.in4")" == "$settings" ]] ||
        fail "$name: the settings file changed"
    [[ "$(ls -A "$dir")" == "$before" ]] || fail "$name: left a file: $(ls -A "$dir")"
    echo "$name: $said"
}

case_ cut-fare-data 'head -c 100 7.hy3 >cut && mv cut 7.hy3' 7.hy3 'ファイルにこれ以上データがありません。'
case_ missing-fare-data 'rm 7.hy3' 7.hy3 '指定した系統のデータがありません...'
case_ cut-settings 'head -c 300 s.in4 >cut && mv cut s.in4' s.in4 \
    'エラー Code:62 内容:ファイルの終わりを超えて入力しようとしました。'
case_ companion-folder 'mkdir s.in4.ini' s.in4.ini 'エラー Code:75 内容:パス名が無効です。'
# Paths that are no file: opened as one, each would wait for a writer or never end.
case_ settings-fifo 'rm s.in4 && mkfifo s.in4' s.in4 'エラー Code:75 内容:パス名が無効です。'
case_ settings-device 'rm s.in4 && ln -s /dev/zero s.in4' s.in4 'エラー Code:75 内容:パス名が無効です。'
case_ settings-folder 'rm s.in4 && mkdir s.in4' s.in4 'エラー Code:75 内容:パス名が無効です。'
case_ companion-fifo 'mkfifo s.in4.ini' s.in4.ini 'エラー Code:75 内容:パス名が無効です。'
case_ companion-device 'ln -s /dev/zero s.in4.ini' s.in4.ini 'エラー Code:75 内容:パス名が無効です。'
# A trip that cannot be run to its end: a section beyond the last stop, a route of one stop,
# an end beyond the last stop.
case_ section-beyond-last ':' 7.hy3 '指定した区間はデータの数よりも多いです' --section 999
case_ one-stop "printf 'StopName,TicketNo,Fare1\\n中央駅前,1,0\\n' >one.csv &&
    \"\$tool\" to-hy3 one.csv 7.hy3 2>/dev/null && rm one.csv &&
    printf 'Arrival,Departure\\r\\n07:00:00,07:00:30\\r\\n' >7tt.csv" 7.hy3 '指定した区間はデータの数よりも多いです'
case_ until-beyond-last ':' '' 'cannot record to stop 99: the trip runs from stop 1 to' --until 99
echo "ok"
