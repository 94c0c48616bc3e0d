#!/usr/bin/env bash
# Starts the program on a virtual X server, waits for the board window, checks its place and
# size, takes a screenshot and checks a few pixels of it: outside the rounded corner the root
# window shows, inside the panel's dark grey plate. Exit code 77 means skipped.
#   board_smoke.sh <program> <work folder> [screenshot copy]
set -uo pipefail

program=$(readlink -f "${1:?program}")
work=$(readlink -f "${2:?work folder}")
copy=${3:+$(readlink -f "$3")}

source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/smoke_lib.sh"
[[ -n "${FAREBOARD_SMOKE_INNER:-}" ]] || mkdir -p "$work"
smoke_in_xvfb 1280x1024x24 xvfb-run xwininfo import convert -- "$0" "$@"

cd "$work" || fail "no work folder $work"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
# A configuration folder of its own: no window scale remembered by an earlier --scale.
export XDG_CONFIG_HOME="$work/config"
rm -rf "$XDG_CONFIG_HOME"
"$program" >"$work/program.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT

# The board is the program's top-level window of 624 x 341 pixels.
line=""
for _ in $(tries); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended early: $(cat "$work/program.log")"
    line=$(xwininfo -root -tree 2>/dev/null | grep '"fareboard")' | grep ' 624x341+' | head -n1)
    [[ -n "$line" ]] && break
    sleep 0.1
done
[[ -n "$line" ]] || fail "no board window appeared: $(xwininfo -root -tree)"
echo "board window: $line"
id=$(awk '{print $1}' <<<"$line")
info=$(xwininfo -id "$id")
x=$(awk -F: '/Absolute upper-left X/ {gsub(/ /, "", $2); print $2}' <<<"$info")
y=$(awk -F: '/Absolute upper-left Y/ {gsub(/ /, "", $2); print $2}' <<<"$info")
w=$(awk -F: '/Width/ {gsub(/ /, "", $2); print $2}' <<<"$info")
h=$(awk -F: '/Height/ {gsub(/ /, "", $2); print $2}' <<<"$info")
[[ "$w" == 624 && "$h" == 341 ]] || fail "board is ${w}x${h}, not 624x341"
[[ "$x" == 0 && "$y" == 0 ]] || fail "board is at $x,$y, not at 0,0"
grep -q 'Map State: IsViewable' <<<"$info" || fail "board is not shown"

# The console sits at the screen's bottom-right corner (no window manager: no frame).
cline=$(xwininfo -root -tree 2>/dev/null | grep '"fareboard")' | grep -v ' 624x341+' |
    grep -oE '[0-9]+x[0-9]+\+[0-9]+\+[0-9]+' | head -n1)
[[ -n "$cline" ]] || fail "no console window: $(xwininfo -root -tree)"
IFS='x+' read -r cw ch cx cy <<<"$cline"
screen=$(xwininfo -root | awk -F: '/Width|Height/ {gsub(/ /, "", $2); printf "%s ", $2}')
read -r sw sh <<<"$screen"
((cx + cw == sw && cy + ch == sh)) || fail "console is ${cline}, not at the bottom-right of ${sw}x${sh}"

# Let it paint, then take the screen.
sleep 1
import -window root "$work/screen.png" || fail "screenshot failed"
pixel() { convert "$work/screen.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:; }

root=$(pixel 1000 1000)
for p in "0 0" "622 0" "0 339" "622 339" "623 200" "300 340"; do
    # shellcheck disable=SC2086
    got=$(pixel $p)
    [[ "$got" == "$root" ]] || fail "pixel $p outside the rounded region is $got, not the root's $root"
done
for p in "20 95" "600 60" "20 40"; do
    # shellcheck disable=SC2086
    IFS=, read -r r g b <<<"$(pixel $p)"
    ((r >= 40 && r <= 90 && g >= 40 && g <= 90 && b >= 40 && b <= 90)) ||
        fail "pixel $p is $r,$g,$b, not the panel's dark grey"
    ((r - b <= 8 && b - r <= 8)) || fail "pixel $p is $r,$g,$b, not a neutral grey"
    [[ "$r,$g,$b" != "$root" ]] || fail "pixel $p shows the root window"
done
# Without a settings file the options give the strip the background 0x808080.
[[ "$(pixel 300 50)" == "128,128,128" ]] || fail "strip pixel is $(pixel 300 50), not 128,128,128"
# The fare cells are drawn over the panel: cell 1's face is not the panel's window floor.
[[ "$(pixel 60 134)" != "14,14,15" ]] || fail "fare cell 1 is not drawn"

# The ticket-number labels are shown in white above the cells (backlight OFF).
[[ "$(convert "$work/screen.png" -crop 560x16+40+109 +repage -format '%[fx:int(255*maxima.r)],%[fx:int(255*maxima.g)],%[fx:int(255*maxima.b)]' info:)" == "255,255,255" ]] ||
    fail "no white ticket-number text above the first row of cells"

if [[ -n "$copy" ]]; then
    convert "$work/screen.png" -crop 624x341+0+0 +repage "$copy" || fail "cannot write $copy"
fi
echo "board window and screenshot as expected"
exit 0
