#!/usr/bin/env bash
# fareboard --follow of a recorded folder of snapshots, through the real program: a bus that
# goes stop by stop in five snapshots ten minutes apart, followed at 60x.
#   1. --record: the recording's stop lines show stops 1 to 5 in order, each step heard as a
#      sound after a quiet spell in the video.
#   2. Under an X server of its own with a private PulseAudio server whose null sink is
#      recorded: the sink hears the sounds after a quiet spell that the recording holds (the
#      Reset's, then each step's chime and line), every step's announcement among them; one
#      fewer is allowed, where two sounds close together run into one on the sink's timing.
# Exit code 77 means skipped.
#   follow_ride.sh <program> <data tool> <built data folder> <write_snapshots> <work folder>
set -uo pipefail
program=$(readlink -f "${1:?program}")
tool=$(readlink -f "${2:?data tool}")
data=$(readlink -f "${3:?built data folder}")
snapshots=$(readlink -f "${4:?write_snapshots}")
work=${5:?work folder}
source "$(dirname "${BASH_SOURCE[0]}")/ride_setup.sh"
need ffmpeg xvfb-run pulseaudio parec pacat pactl
ride_work "$work"
export HOME="$work"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; }
trap cleanup EXIT

# Route 7 of the samples with its announcements and sounds, a timetable of a stop every two
# minutes from 07:00, and its trip file: trip T1, stop_sequence k at stop k.
timed_routes "$tool" "$data" 7
n=$(($(wc -l <7.csv) - 1))
trip_file 7
"$tool" demo-settings "$work/s.in4" "$work" >/dev/null || fail "demo-settings"
# Five snapshots from 07:00:30 Japan time, ten minutes apart: 10 s apart at 60x, longer than
# any line of the route (the greeting before the first step among them).
"$snapshots" "$work/snaps" 5 T1 "$(date -d '2026-01-05 07:00:30 +0900' +%s)" 600 || fail "write_snapshots"

# 1. Recorded: the stop lines and the sound of each step.
timeout 300 "$program" --settings "$work/s.in4" --follow 7 --realtime "$work/snaps" --vehicle V1 \
    --speed 60 --record "$work/follow.mkv" >"$work/record.log" 2>&1 ||
    fail "the recording failed: $(tail -5 "$work/record.log")"
shown=$(sed -n 's/^fareboard: stop \([0-9]*\) shown at .*/\1/p' "$work/record.log" | tr '\n' ' ')
[[ "$shown" == "1 2 3 4 5 " ]] || fail "stops shown: $shown ($(cat "$work/record.log"))"
bursts=$(ffmpeg -v info -i follow.mkv -af silencedetect=noise=-25dB:d=0.2 -f null - 2>&1 | grep -c silence_end)
((bursts >= 4)) || fail "the recording holds $bursts sounds after a quiet spell, not one for each of 4 steps"
echo "recorded: stops $shown; $bursts sounds"
want=$((bursts - 1))
((want >= 5)) || want=5

# 2. Live on the screen, heard in a private sound server's null sink.
pulse="$work/pulse"
mkdir -p "$pulse"
HOME="$pulse" XDG_RUNTIME_DIR="$pulse" XDG_CONFIG_HOME="$pulse" pulseaudio --daemonize=no -n \
    --exit-idle-time=-1 --load="module-null-sink sink_name=follow rate=48000" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$pulse/native" >"$work/pulse.log" 2>&1 &
pids+=($!)
export PULSE_SERVER="unix:$pulse/native"
for ((i = 0; i < 100; i++)); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || fail "pulseaudio did not come up: $(cat "$work/pulse.log")"
# Silence keeps the sink running, so that its monitor records from the start.
pacat -d follow --raw --format=s16le --rate=48000 --channels=2 </dev/zero &
pids+=($!)
parec -d follow.monitor --raw --format=s16le --rate=48000 --channels=2 >"$work/sink.raw" &
pids+=($!)
onsets() {
    ffmpeg -v info -f s16le -ar 48000 -ac 2 -i "$work/sink.raw" \
        -af silencedetect=noise=-25dB:d=0.2 -f null - 2>&1 | grep -c silence_end
}
# The program runs until the sink has heard every sound the recording holds. The bound only
# turns a hang into a failure.
xvfb-run -a -s '-screen 0 1280x1024x24' bash -c '
    "$1" --settings "$2/s.in4" --follow 7 --realtime "$2/snaps" --vehicle V1 --speed 60 >"$2/live.log" 2>&1 &
    app=$!
    for ((i = 0; i < 240; i++)); do
        sleep 0.5
        kill -0 "$app" 2>/dev/null || break
        heard=$(ffmpeg -v info -f s16le -ar 48000 -ac 2 -i "$2/sink.raw" \
            -af silencedetect=noise=-25dB:d=0.2 -f null - 2>&1 | grep -c silence_end)
        ((heard >= $3)) && break
    done
    sleep 1
    kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
    exit 0' follow "$program" "$work" "$want" || fail "xvfb-run"
heard=$(onsets)
((heard >= want)) || fail "the sink heard $heard sounds, the recording $bursts ($(tail -5 "$work/live.log"))"
echo "live: $heard onsets in the sink"
