#!/usr/bin/env bash
# fareboard --record interrupted: SIGINT, SIGTERM or SIGHUP during a recording ends it with a
# line naming the frame the video stops at, and the file plays (ffprobe) and has exactly that
# many frames, with no temporary left. A kill -9 may leave a temporary, but the earlier video
# of that name stays whole; the next recording to that name removes the stale temporaries of
# that name, and only those. Exit code 77 means skipped.
#   record_interrupt.sh <program> <data tool> <built data folder> <work folder>
set -uo pipefail
# Job control: a background job of a script otherwise ignores SIGINT, and the program keeps a
# signal ignored as it finds it.
set -m
program=$(readlink -f "${1:?program}")
tool=$(readlink -f "${2:?data tool}")
data=$(readlink -f "${3:?built data folder}")
work=${4:?work folder}
command -v ffprobe >/dev/null || { echo "skipped: ffprobe is not installed (Debian package ffmpeg)"; exit 77; }
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
work=$(pwd)
unset DISPLAY WAYLAND_DISPLAY PULSE_SERVER QT_LOGGING_RULES QT_MESSAGE_PATTERN
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
"$tool" demo-settings "$work/s.in4" "$data" >/dev/null || fail "demo-settings"

pid=
trap '[[ -n "$pid" ]] && kill -9 "$pid" 2>/dev/null' EXIT
# start FILE: a recording of the sample route 13 at 1x, long enough never to end by itself
# before the signal; its standard error in err.log. The signal goes to the program itself (no
# timeout in between); the test's own time limit guards against a hang.
start() {
    : >err.log
    "$program" --settings "$work/s.in4" --replay 13 --speed 1 --record "$1" 2>err.log &
    pid=$!
}
# Waits for a line of the recording on its standard error (the event), or for its end.
wait_for_line() {
    until grep -q -- "$1" err.log; do
        kill -0 "$pid" 2>/dev/null || fail "the recording ended before \"$1\": $(cat err.log)"
        sleep 0.05
    done
}
frames() { ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$1"; }
temporaries() { compgen -G "$work/.$1.tmp.*"; }

number=0
for sig in INT TERM HUP; do
    number=$((number + 1))
    file="$work/$sig.mp4"
    start "$file"
    wait_for_line "stop 2 shown at"
    kill -"$sig" "$pid"
    wait "$pid"
    rc=$?
    pid=
    code=$((128 + $(kill -l "$sig")))
    ((rc == code)) || fail "SIG$sig: ended with $rc, not $code: $(cat err.log)"
    said=$(grep "SIG$sig" err.log)
    [[ -n "$said" ]] || fail "SIG$sig: no line says where the video stops: $(cat err.log)"
    n=$(sed -n 's/.* stops at frame \([0-9]*\) .*/\1/p' <<<"$said")
    [[ -n "$n" ]] || fail "SIG$sig: the line names no frame: $said"
    ((n > 0)) || fail "SIG$sig: the video stops at frame $n"
    grep -qF -- "$file" <<<"$said" || fail "SIG$sig: the line does not name $file: $said"
    [[ -s "$file" ]] || fail "SIG$sig: no video"
    got=$(frames "$file") || fail "SIG$sig: the video does not play: $(ffprobe -v error "$file" 2>&1)"
    ((got == n)) || fail "SIG$sig: the video has $got frames, the line says $n"
    ! temporaries "$sig.mp4" >/dev/null || fail "SIG$sig: left $(temporaries "$sig.mp4")"
    # Stop 2 was shown before the signal: the video holds the lamp test and more.
    ((n > 90)) || fail "SIG$sig: only $n frames before stop 2"
    echo "SIG$sig: $said"
done

# kill -9: the earlier video of the name stays as it was; what is left is a temporary only.
cp INT.mp4 kept.mp4
before=$(md5sum <kept.mp4)
start "$work/kept.mp4"
wait_for_line "stop 2 shown at"
kill -9 "$pid"
wait "$pid" 2>/dev/null
pid=
[[ "$(md5sum <kept.mp4)" == "$before" ]] || fail "kill -9 changed the earlier video"
frames kept.mp4 >/dev/null || fail "the earlier video no longer plays"
stale=$(temporaries kept.mp4) || fail "kill -9 left no temporary to clear (the fixture shows nothing)"

# The next recording to that name clears the stale temporary, and no other file: not a
# temporary of another name, not one of another pattern.
touch .other.mp4.tmp.AbC123 .kept.mp4.tmp.notours .kept.mp4.tmp.x
timeout 300 "$program" --settings "$work/s.in4" --replay 13 --speed 60 --until 2 \
    --record "$work/kept.mp4" 2>err.log || fail "the next recording failed: $(cat err.log)"
[[ ! -e "$stale" ]] || fail "the next recording left the stale $stale"
for f in .other.mp4.tmp.AbC123 .kept.mp4.tmp.notours .kept.mp4.tmp.x; do
    [[ -e "$f" ]] || fail "the next recording removed $f, which is not a temporary of its own"
done
frames kept.mp4 >/dev/null || fail "the next recording does not play"
echo "ok"
