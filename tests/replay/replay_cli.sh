#!/usr/bin/env bash
# fareboard --replay from the command line, where it must refuse: a route without a timetable
# or with a malformed one ends the program with a message naming the file (and the line) and
# exit code 1; a speed that is not offered, or --speed without --replay, with exit code 2.
#   replay_cli.sh <program> <work folder>
set -uo pipefail
program=$(readlink -f "${1:?program}")
work=${2:?work folder}
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/share"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# run EXPECTED-CODE TEXT ARGS...: the program ends with that code and says TEXT.
run() {
    local code=$1 text=$2
    shift 2
    timeout 60 "$program" --settings "$work/s.in4" "$@" >"$work/out.log" 2>&1
    local rc=$?
    [[ $rc == "$code" ]] || fail "$* ended with $rc, not $code: $(cat "$work/out.log")"
    grep -qF -- "$text" "$work/out.log" || fail "$* did not say \"$text\": $(cat "$work/out.log")"
    [[ ! -e "$work/s.in4" ]] || fail "$* wrote the settings file"
}
# The fare data folder of a settings file that is not there yet is the current folder.
run 1 "系統12には時刻表がありません: ファイル 12tt.csv がありません" --replay 12 --speed 20
printf 'Arrival,Departure\r\n,07:00:00\r\n07:0x:00,\r\n' >12tt.csv
run 1 "12tt.csv: 3行目の1番目の値" --replay 00012
run 2 "--speed takes 1, 2, 5, 10, 20, 30 or 60" --replay 12 --speed 7
run 2 "--replay takes a route of 1 to 5 digits" --replay 12a
run 2 "--section and --speed go with --replay" --speed 5
echo "ok"
