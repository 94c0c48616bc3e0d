#!/usr/bin/env bash
# The program at twice the size on a virtual X server: `fareboard --scale 2` makes a board of
# 1248 x 682 pixels that carries the program's icon, the scale is remembered for the next start
# and forgotten by --scale auto; then the board on a route, drawn at scale 2 and at scale 1 by
# board_screenshot, shows its strip and fare cells without smoothing: every pixel of scale 1 is
# a clean 2 x 2 block at scale 2, so a lit dot is a 4 x 4 square. Exit code 77 means skipped.
#   board_smoke_scale2.sh <program> <board_screenshot> <sample data> <work folder>
set -uo pipefail

program=$(readlink -f "${1:?program}")
shooter=$(readlink -f "${2:?board_screenshot}")
data=$(readlink -f "${3:?sample data}")
work=$(readlink -f "${4:?work folder}")

source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/smoke_lib.sh"
[[ -n "${FAREBOARD_SMOKE_INNER:-}" ]] || { rm -rf "$work" && mkdir -p "$work"; }
smoke_in_xvfb 1600x1200x24 xvfb-run xwininfo xprop convert -- "$0" "$@"

cd "$work" || fail "no work folder $work"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
# A configuration folder and a settings file of its own; the scale is remembered in the
# settings file's companion.
export XDG_CONFIG_HOME="$work/config"
settings="$work/fareboard.in4"
remembered="$settings.ini"

pid=""
stop_program() {
    [[ -n "$pid" ]] && { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }
    pid=""
}
trap stop_program EXIT

# Starts the program with the arguments given and waits for its board of the size given;
# prints the board's window id.
board_of() {
    local size=$1
    shift
    "$program" --settings "$settings" "$@" >"$work/program.log" 2>&1 &
    pid=$!
    local line=""
    for _ in $(tries); do
        kill -0 "$pid" 2>/dev/null || fail "the program ($*) ended early: $(cat "$work/program.log")"
        line=$(xwininfo -root -tree 2>/dev/null | grep '"fareboard")' | grep " ${size}+0+0" | head -n1)
        [[ -n "$line" ]] && break
        sleep 0.1
    done
    [[ -n "$line" ]] || fail "no board of ${size} at 0,0 with $*: $(xwininfo -root -tree | grep fareboard)"
    awk '{print $1}' <<<"$line"
}

# --scale 2: twice the size, the icon on every window of the program (its sizes doubled as
# well), the scale remembered.
id=$(board_of 1248x682 --scale 2)
echo "board at scale 2: $id"
sleep 0.5
for w in $(xwininfo -root -tree | grep '"fareboard")' | grep -v '1x1+' | awk '{print $1}'); do
    icons=$(xprop -id "$w" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
    for n in 32 128; do
        grep -q "Icon ($n x $n)" <<<"$icons" || fail "window $w has no icon of $n x $n: $icons"
    done
done
stop_program
grep -qx 'scale=2' "$remembered" || fail "scale 2 is not remembered in $remembered"

# The next start without the option keeps it; --scale auto forgets it.
id=$(board_of 1248x682)
echo "board at the remembered scale: $id"
stop_program
id=$(board_of 624x341 --scale auto)
echo "board after --scale auto: $id"
stop_program
! grep -q 'scale=' "$remembered" || fail "--scale auto left $(cat "$remembered")"

# The board on route 00013, stop 3, at both scales.
QT_SCALE_FACTOR=1 "$shooter" "$work/scale1.png" "$data" 3 >/dev/null 2>&1 || fail "no picture at scale 1"
QT_SCALE_FACTOR=2 "$shooter" "$work/scale2.png" "$data" 3 >/dev/null 2>&1 || fail "no picture at scale 2"
[[ "$(convert "$work/scale2.png" -format '%wx%h' info:)" == 1248x682 ]] ||
    fail "the board at scale 2 is $(convert "$work/scale2.png" -format '%wx%h' info:)"

# Areas in logical pixels: the strip and the insides of fare cells 1, 3 and 5 (3 and 5 lit),
# which are copied from their retained images without smoothing.
for area in 432x56+140+26 48x16+42+126 48x16+155+126 48x16+269+126; do
    IFS='x+' read -r w h x y <<<"$area"
    one="$work/one-$x.png"
    two="$work/two-$x.png"
    convert "$work/scale1.png" -crop "${w}x${h}+${x}+${y}" +repage "$one"
    convert "$work/scale2.png" -crop "$((2 * w))x$((2 * h))+$((2 * x))+$((2 * y))" +repage "$two"
    # Every 2 x 2 block of scale 2 is one colour, and that colour is the scale-1 pixel's.
    blocks=$(convert "$two" -sample 50% -sample 200% "$two" -metric AE -compare -format '%[distortion]' info: 2>&1)
    [[ "$blocks" == 0 ]] || fail "area $area at scale 2: $blocks pixels differ from 2 x 2 blocks (smoothed)"
    same=$(convert "$two" -sample 50% "$one" -metric AE -compare -format '%[distortion]' info: 2>&1)
    [[ "$same" == 0 ]] || fail "area $area at scale 2: $same pixels differ from scale 1"
done

# The panel picture is drawn at the screen's pixel ratio: its printed 次は is finer than the
# scale-1 picture doubled.
convert "$work/scale1.png" -crop 120x80+10+12 +repage "$work/one-caption.png"
convert "$work/scale2.png" -crop 240x160+20+24 +repage "$work/two-caption.png"
doubled=$(convert "$work/one-caption.png" -sample 200% "$work/two-caption.png" -metric AE -compare -format '%[distortion]' info: 2>&1)
[[ "$doubled" != 0 ]] || fail "the panel's 次は at scale 2 is the scale-1 picture doubled"

# A lit dot of the strip: the first yellow pixel from the top left is the corner of a 4 x 4
# square of yellow with the strip's background all round it.
convert "$work/two-140.png" txt:- | awk '
    NR > 1 {
        split($1, xy, /[,:]/); x = xy[1]; y = xy[2]
        split($2, c, /[(),]/)
        lit[x, y] = (c[2] > 200 && c[3] > 200 && c[4] < 100)
        if (lit[x, y] && !found) { found = 1; fx = x; fy = y }
    }
    END {
        if (!found) { print "no lit dot in the strip"; exit 1 }
        for (dy = -1; dy <= 4; ++dy)
            for (dx = -1; dx <= 4; ++dx) {
                inside = dx >= 0 && dx < 4 && dy >= 0 && dy < 4
                if (lit[fx + dx, fy + dy] != inside) {
                    printf "dot at %d,%d: pixel %d,%d is %s\n", fx, fy, fx + dx, fy + dy, inside ? "dark" : "lit"
                    exit 1
                }
            }
        printf "lit dot: a 4 x 4 square at %d,%d of the strip\n", fx, fy
    }' || fail "the strip's dot is not a clean 4 x 4 square"

echo "scale 2 as expected"
exit 0
