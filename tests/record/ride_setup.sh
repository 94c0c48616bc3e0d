# The set-up that the scripts recording a ride through the real program share; sourced, not run.
#   need TOOL...              skip (exit 77) unless every tool is installed
#   ride_work FOLDER          start afresh in FOLDER, with no display or sound server of the
#                             caller's and the user's folders inside it
#   fail MESSAGE              say why and exit 1
#   timed_routes TOOL DATA ROUTE...
#                             the samples' sounds and tickets, and each route's fare data and
#                             announcements from DATA with a timetable of a stop every two
#                             minutes from 07:00 (leaving ROUTE.csv, its fare CSV)
#   trip_file ROUTE           a trip file of the route: trip T1 from 07:00, stop_sequence k at
#                             stop k

need() {
    local t
    for t; do
        command -v "$t" >/dev/null || { echo "skipped: $t is not installed"; exit 77; }
    done
}

ride_work() {
    rm -rf "$1" && mkdir -p "$1" && cd "$1" || exit 1
    unset DISPLAY WAYLAND_DISPLAY PULSE_SERVER
    export XDG_CONFIG_HOME="$1/config" XDG_RUNTIME_DIR="$1/runtime"
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

timed_routes() {
    local tool=$1 data=$2 route n i t
    shift 2
    cp -r "$data/sounds" "$data/tickets" . || fail "no sample data in $data"
    for route; do
        cp "$data/$route.hy3" "$data/${route}tp.csv" . || fail "no route $route in $data"
        "$tool" to-csv "$route.hy3" "$route.csv" >/dev/null || fail "to-csv"
        n=$(($(wc -l <"$route.csv") - 1))
        {
            printf 'Arrival,Departure\r\n'
            for ((i = 0; i < n; i++)); do
                t=$((7 * 3600 + i * 120))
                printf '%02d:%02d:00,%02d:%02d:30\r\n' $((t / 3600)) $((t % 3600 / 60)) \
                    $((t / 3600)) $((t % 3600 / 60))
            done
        } >"${route}tt.csv"
    done
}

trip_file() {
    local route=$1 n k
    n=$(($(wc -l <"$route.csv") - 1))
    {
        printf 'Trip,T1,R%s,Asia/Tokyo\r\nRun,T1,07:00:00\r\n' "$route"
        for ((k = 1; k <= n; k++)); do printf 'Stop,S%d,%d,,\r\n' "$k" "$k"; done
    } >"${route}tr.csv"
}
