#!/usr/bin/env bash
# Replays sample route 13 (a stop every two minutes) at 60x through the real program, on a private PulseAudio
# server with a null sink and an X server of its own (xvfb-run), one run after another for
# SECONDS (1800 by default), and prints what the sound output said on standard error: how many
# runs, how often it lost the server, how often it said sound is back, and how much sound the
# sink's monitor heard.
#
#   bench/soundplayer/replay-soak.sh BUILD [SECONDS] [OUTAGE_EVERY OUTAGE_SECONDS]
#
# With OUTAGE_EVERY, the server is killed every OUTAGE_EVERY seconds of the soak for
# OUTAGE_SECONDS and started again on the same socket; each outage should be answered by one
# "sound is back". Without it the server stays healthy, and every "sound is off" is a false one.
set -eu
[ -n "${DISPLAY:-}" ] || exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"

build=$(cd "${1:?usage: replay-soak.sh BUILD [SECONDS] [OUTAGE_EVERY OUTAGE_SECONDS]}" && pwd)
seconds=${2:-1800}
outage_every=${3:-0}
outage_seconds=${4:-10}

for tool in pulseaudio pactl parec pacat; do
    command -v "$tool" >/dev/null || { echo "replay-soak: $tool is not installed" >&2; exit 2; }
done

work=$(mktemp -d)
socket=$work/native
server_pid=
parec_pid=
pacat_pid=
program_pid=
cleanup() {
    for pid in $program_pid $parec_pid $pacat_pid $server_pid; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

export PULSE_SERVER=unix:$socket
start_server() {
    HOME=$work XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work pulseaudio --daemonize=no -n \
        --exit-idle-time=-1 --load="module-null-sink sink_name=soak rate=48000" \
        --load="module-native-protocol-unix auth-anonymous=1 socket=$socket" \
        >>"$work/server.log" 2>&1 &
    server_pid=$!
    i=0
    until pactl list short sinks 2>/dev/null | grep -q soak; do
        i=$((i + 1))
        [ $i -lt 100 ] || { echo "replay-soak: the server did not start" >&2; exit 2; }
        sleep 0.05
    done
    # The monitor, kept running by a stream of silence, to count the seconds of sound heard.
    pacat -d soak --raw --format=s16le --rate=48000 --channels=2 </dev/zero &
    pacat_pid=$!
    parec -d soak.monitor --raw --format=s16le --rate=8000 --channels=1 --latency-msec=50 \
        >>"$work/monitor.raw" &
    parec_pid=$!
}
stop_server() {
    kill -9 "$server_pid" "$parec_pid" "$pacat_pid" 2>/dev/null || true
    wait "$server_pid" "$parec_pid" "$pacat_pid" 2>/dev/null || true
}

start_server
# Route 13 of the samples with its announcements and sounds, and a timetable of a stop every
# two minutes: at 60x a step every two seconds.
data=$work/data
mkdir "$data"
cp -r "$build/data/sounds" "$build/data/tickets" "$build/data/13.hy3" "$build/data/13tp.csv" "$data"
"$build/tools/fareboard-data" to-csv "$data/13.hy3" "$work/13.csv" >/dev/null
stops=$(($(wc -l <"$work/13.csv") - 1))
{
    printf 'Arrival,Departure\r\n'
    for ((i = 0; i < stops; i++)); do
        t=$((7 * 3600 + i * 120))
        printf '%02d:%02d:00,%02d:%02d:30\r\n' $((t / 3600)) $((t % 3600 / 60)) $((t / 3600)) \
            $((t % 3600 / 60))
    done
} >"$data/13tt.csv"
"$build/tools/fareboard-data" demo-settings "$work/soak.in4" "$data" >/dev/null

end=$(($(date +%s) + seconds))
next_outage=$(($(date +%s) + outage_every))
outages=0
runs=0
: >"$work/said.log"
while [ "$(date +%s)" -lt "$end" ]; do
    runs=$((runs + 1))
    (cd "$data" && exec "$build/src/app/fareboard" --settings "$work/soak.in4" \
        --replay 13 --speed 60) >/dev/null 2>>"$work/said.log" &
    program_pid=$!
    # The trip, with the start-up and its lead; then the next run starts.
    run_end=$(($(date +%s) + 2 * stops + 20))
    while kill -0 "$program_pid" 2>/dev/null && [ "$(date +%s)" -lt "$run_end" ] &&
        [ "$(date +%s)" -lt "$end" ]; do
        if [ "$outage_every" -gt 0 ] && [ "$(date +%s)" -ge "$next_outage" ]; then
            stop_server
            echo "replay-soak: server killed at $(date +%T) for ${outage_seconds}s" >>"$work/said.log"
            sleep "$outage_seconds"
            start_server
            outages=$((outages + 1))
            next_outage=$(($(date +%s) + outage_every))
        fi
        sleep 1
    done
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
done

count() { grep -c "$1" "$work/said.log" || true; }
# Seconds of the monitor louder than about -30 dBFS, in 100 ms blocks.
heard=$(od -An -v -td2 -w1600 "$work/monitor.raw" 2>/dev/null | awk '
    { loud = 0; for (i = 1; i <= NF; ++i) if ($i > 1000 || $i < -1000) { loud = 1; break }
      blocks += loud }
    END { printf "%.1f", blocks / 10 }')
echo "runs: $runs in ${seconds}s"
echo "outages: $outages of ${outage_seconds}s"
echo "sound is off: $(count 'sound is off')"
echo "  stopped taking sound: $(count 'stopped taking sound')"
echo "  went away: $(count 'went away')"
echo "sound is back: $(count 'sound is back')"
echo "seconds of sound heard: $heard"
if [ -n "${SOAK_LOG:-}" ]; then
    cp "$work/said.log" "$SOAK_LOG"
fi
