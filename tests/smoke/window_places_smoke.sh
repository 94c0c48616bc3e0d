#!/usr/bin/env bash
# Starts the program under a window manager (openbox) three times, each run ended by the
# confirmed exit (the console's close, Alt+F4 as openbox binds it, answered with Enter, the
# question's default はい), and checks the windows' frames: at the first start the board at the
# screen's top-left and the console at the bottom-right of the available area; after the
# windows were moved, both back exactly where they were at the next start, frame included, and
# so again after the board was moved back to (0, 0). Exit code 77 means skipped.
#   window_places_smoke.sh <program> <work folder>
set -uo pipefail

program=$(readlink -f "${1:?program}")
work=$(readlink -f "${2:?work folder}")

source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/smoke_lib.sh"
[[ -n "${FAREBOARD_SMOKE_INNER:-}" ]] || mkdir -p "$work"
smoke_in_xvfb 1280x1024x24 xvfb-run openbox xprop xwininfo xdotool -- "$0" "$@"

cd "$work" || fail "no work folder $work"
settings="$work/settings.in4"
rm -f "$settings"
unset QT_QPA_PLATFORM
wm=""
pid=""
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; [[ -n "$wm" ]] && kill "$wm" 2>/dev/null; wait 2>/dev/null' EXIT
start_openbox "$work" '<keyboard><keybind key="A-F4"><action name="Close"/></keybind></keyboard>'

# start RUN: starts the program and waits until openbox has framed both windows (the console's
# frame extents set); sets board and console to their ids.
start() {
    "$program" --settings "$settings" >"$work/program-$1.log" 2>&1 &
    pid=$!
    board="" console=""
    for _ in $(tries); do
        kill -0 "$pid" 2>/dev/null || fail "run $1: the program ended early: $(cat "$work/program-$1.log")"
        board=$(window 'ルミナケーション')
        console=$(window '集中操作盤')
        [[ -n "$board" && -n "$console" ]] &&
            xprop -id "$console" _NET_FRAME_EXTENTS | grep -q '=' && break
        sleep 0.1
    done
    [[ -n "$board" && -n "$console" ]] || fail "run $1: the board or the console did not appear"
}

# place ID: the frame's top-left corner of window ID as "x y".
place() {
    local x y _w _h
    read -r x y _w _h <<<"$(frame "$1")"
    echo "$x $y"
}

# expect_places RUN BOARD CONSOLE: waits until the board's frame lies at BOARD and the
# console's at CONSOLE (each "x y"), and fails with where they are when they do not get there.
expect_places() {
    local b c
    for _ in $(tries); do
        b=$(place "$board")
        c=$(place "$console")
        [[ "$b" == "$2" && "$c" == "$3" ]] && break
        sleep 0.1
    done
    [[ "$b" == "$2" ]] || fail "run $1: the board's frame is at ($b), not at ($2)"
    [[ "$c" == "$3" ]] || fail "run $1: the console's frame is at ($c), not at ($3)"
    echo "run $1: board at ($b), console at ($c)"
}

# move_to ID X Y: moves window ID through the window manager (a request to be at X, Y, which it
# takes as the frame's or the client's corner by the window's gravity), waits until the window
# stands elsewhere, and prints the frame's corner it then has.
move_to() {
    local before now
    before=$(place "$1")
    xdotool windowmove "$1" "$2" "$3" >/dev/null 2>&1 || fail "window $1 could not be moved"
    for _ in $(tries); do
        now=$(place "$1")
        [[ "$now" != "$before" ]] && break
        sleep 0.1
    done
    [[ "$now" != "$before" ]] || fail "window $1 did not move from ($before) towards ($2 $3)"
    echo "$now"
}

# finish RUN: the confirmed exit, which saves the places; waits for the program's end.
finish() {
    local question=""
    xdotool windowactivate --sync "$console" >/dev/null 2>&1
    xdotool key --clearmodifiers alt+F4
    for _ in $(tries); do
        question=$(window 'ルミナの終了確認')
        [[ -n "$question" ]] && break
        sleep 0.1
    done
    [[ -n "$question" ]] || fail "run $1: the close of the console asked nothing"
    xdotool windowactivate --sync "$question" >/dev/null 2>&1
    xdotool key --clearmodifiers Return
    for _ in $(tries); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "run $1: the program did not end after the question was answered"
    wait "$pid"
    local rc=$?
    pid=""
    ((rc == 0)) || fail "run $1: the program ended with $rc: $(cat "$work/program-$1.log")"
    [[ -s "$settings" ]] || fail "run $1: the exit wrote no settings file"
}

# The first start: no settings file.
start 1
IFS=", " read -r ax ay aw ah _ <<<"$(xprop -root _NET_WORKAREA | sed 's/.*= //')"
read -r _ _ cw ch <<<"$(frame "$console")"
expect_places 1 "0 0" "$((ax + aw - cw)) $((ay + ah - ch))"
# Both away from their first places and clear of each other (a console over the board is
# moved off it at the start).
board_place=$(move_to "$board" 40 30)
console_place=$(move_to "$console" 700 420)
[[ "$board_place" != "0 0" ]] || fail "the board did not move"
finish 1

start 2
expect_places 2 "$board_place" "$console_place"
board_place=$(move_to "$board" 0 0)
console_place=$(move_to "$console" 120 500)
[[ "$board_place" == "0 0" ]] || fail "the board did not move back to (0, 0): ($board_place)"
finish 2

start 3
expect_places 3 "0 0" "$console_place"
finish 3
exit 0
