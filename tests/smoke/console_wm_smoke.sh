#!/usr/bin/env bash
# Starts the program under a window manager (openbox) on a virtual X server whose available
# area is smaller than the screen (openbox keeps a 48-pixel band free at the bottom, as a task
# bar would), and checks that the console lies, frame included, at the bottom-right corner of
# that area, that it is the board's tool window (out of the task bar), that it has the focus,
# that it stays above the board after the board is raised, and that the options window stays
# above both and that minimising it leaves the board alone. Exit code 77 means skipped.
#   console_wm_smoke.sh <program> <work folder>
set -uo pipefail

program=$(readlink -f "${1:?program}")
work=$(readlink -f "${2:?work folder}")

source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/smoke_lib.sh"
[[ -n "${FAREBOARD_SMOKE_INNER:-}" ]] || mkdir -p "$work"
smoke_in_xvfb 1280x1024x24 xvfb-run openbox xprop xwininfo xdotool -- "$0" "$@"

cd "$work" || fail "no work folder $work"
rm -f "$work/settings.in4"
unset QT_QPA_PLATFORM
wm=""
pid=""
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; [[ -n "$wm" ]] && kill "$wm" 2>/dev/null; wait 2>/dev/null' EXIT
start_openbox "$work" '<margins><top>0</top><bottom>48</bottom><left>0</left><right>0</right></margins>'

"$program" --settings "$work/settings.in4" >"$work/program.log" 2>&1 &
pid=$!

board="" console=""
for _ in $(tries); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended early: $(cat "$work/program.log")"
    board=$(window 'ルミナケーション')
    console=$(window '集中操作盤')
    [[ -n "$board" && -n "$console" ]] && xprop -id "$console" _NET_FRAME_EXTENTS | grep -q '=' &&
        break
    sleep 0.1
done
[[ -n "$board" && -n "$console" ]] || fail "board or console did not appear"

IFS=", " read -r ax ay aw ah _ <<<"$(xprop -root _NET_WORKAREA | sed 's/.*= //')"
((ah < 1024)) || fail "the available area ${aw}x${ah} is not smaller than the screen"
# The frame comes after the window is shown; the console follows it to the corner.
placed=""
for _ in $(tries); do
    read -r fx fy fw fh <<<"$(frame "$console")"
    if ((fx + fw == ax + aw && fy + fh == ay + ah)); then
        placed=1
        break
    fi
    sleep 0.1
done
[[ -n "$placed" ]] ||
    fail "console frame ${fw}x${fh}+${fx}+${fy} is not at the bottom-right of the area ${aw}x${ah}+${ax}+${ay}"
((fx >= ax && fy >= ay && fh > 173)) || fail "console frame ${fw}x${fh}+${fx}+${fy} has no frame or lies outside"
echo "console frame ${fw}x${fh}+${fx}+${fy} in the available area ${aw}x${ah}+${ax}+${ay}"

xprop -id "$console" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$board")" ||
    fail "the console is not the board's tool window: $(xprop -id "$console" WM_TRANSIENT_FOR)"
xprop -id "$console" _NET_WM_WINDOW_TYPE _NET_WM_STATE | grep -qE 'WINDOW_TYPE_UTILITY|SKIP_TASKBAR' ||
    fail "the console would stand in the task bar"
xprop -id "$board" _NET_WM_STATE | grep -q SKIP_TASKBAR && fail "the board is not in the task bar"

active() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //'; }
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
above() { # true when window $1 lies above window $2 (the list runs from bottom to top)
    local list
    list=" $(stacking) "
    local a=${list%% $1 *} b=${list%% $2 *}
    ((${#a} > ${#b}))
}
hex() { printf '0x%x' "$1"; }
for _ in $(tries); do
    [[ "$(active)" == "$(hex "$console")" ]] && break
    sleep 0.1
done
[[ "$(active)" == "$(hex "$console")" ]] || fail "the console does not have the focus at start"

# Raise the board as a click or the task bar would; the console stays above it and keeps the
# focus, which the board does not take.
xdotool windowactivate "$board" 2>/dev/null
xdotool windowraise "$board" 2>/dev/null
# The raise reaches the window manager in its own time; the console is back on top when the
# program has answered it.
for _ in $(tries); do
    above "$(hex "$console")" "$(hex "$board")" && [[ "$(active)" == "$(hex "$console")" ]] && break
    sleep 0.1
done
above "$(hex "$console")" "$(hex "$board")" ||
    fail "the board covers the console after it was raised: $(stacking)"
[[ "$(active)" == "$(hex "$console")" ]] || fail "the board took the focus: $(active)"
echo "console above the board after the board was raised, and still active"

# The options window (設定..., at 258,160 of the console's client area): above both windows,
# asks for no close and no minimise box, and minimising it anyway leaves the board alone.
cinfo=$(xwininfo -id "$console")
cx=$(awk -F: '/Absolute upper-left X/ {print $2+0}' <<<"$cinfo")
cy=$(awk -F: '/Absolute upper-left Y/ {print $2+0}' <<<"$cinfo")
xdotool mousemove $((cx + 258)) $((cy + 160)) click 1
options=""
for _ in $(tries); do
    options=$(window 'オプション')
    [[ -n "$options" ]] && above "$(hex "$options")" "$(hex "$console")" && break
    sleep 0.1
done
[[ -n "$options" ]] || fail "the options window did not open"
above "$(hex "$options")" "$(hex "$console")" && above "$(hex "$options")" "$(hex "$board")" ||
    fail "the options window is not above the board and the console: $(stacking)"
IFS=', ' read -r mflags mfunctions _ <<<"$(xprop -id "$options" _MOTIF_WM_HINTS | sed 's/.*= //')"
((mflags & 1)) || fail "the options window states no functions: $(xprop -id "$options" _MOTIF_WM_HINTS)"
((!(mfunctions & 0x20) && !(mfunctions & 0x8))) ||
    fail "the options window asks for a close or minimise box: $(xprop -id "$options" _MOTIF_WM_HINTS)"
sleep 0.3
xdotool windowminimize "$options" 2>/dev/null
sleep 0.5
xprop -id "$board" WM_STATE | grep -q 'Normal' || fail "minimising the options window minimised the board"
echo "options window above both, without close and minimise functions; minimising it leaves the board alone"
exit 0
