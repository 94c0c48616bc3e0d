# Shared by the smoke tests (sourced).

# How long a smoke test waits for what it is about (a window, a place, the focus) before it
# gives up, in tenths of a second: long enough for a machine busy with other work.
SMOKE_PATIENCE_TENTHS=${SMOKE_PATIENCE_TENTHS:-300}
tries() { seq 1 "$SMOKE_PATIENCE_TENTHS"; }

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# smoke_in_xvfb SCREEN TOOL... -- SCRIPT ARGS...: outside the virtual X server, exits 77
# (skipped) when a tool is missing, else runs SCRIPT ARGS again inside xvfb-run with a screen of
# SCREEN (for example 1280x1024x24). Inside it, returns.
smoke_in_xvfb() {
    [[ -n "${FAREBOARD_SMOKE_INNER:-}" ]] && return 0
    local screen=$1
    shift
    while [[ $# -gt 0 && "$1" != -- ]]; do
        if ! command -v "$1" >/dev/null; then
            echo "skipped: $1 is not installed"
            exit 77
        fi
        shift
    done
    shift
    FAREBOARD_SMOKE_INNER=1 exec xvfb-run -a -s "-screen 0 $screen" "$@"
}

# start_openbox WORK [RC_BODY]: starts openbox with a configuration of RC_BODY (the elements
# inside <openbox_config>) and waits until it manages the screen (its _NET_SUPPORTING_WM_CHECK
# on the root window). Sets wm to its process id; its log is WORK/openbox.log.
start_openbox() {
    local work=$1 body=${2:-}
    cat >"$work/rc.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
$body
</openbox_config>
XML
    openbox --config-file "$work/rc.xml" >"$work/openbox.log" 2>&1 &
    wm=$!
    for _ in $(tries); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"
}

# window TITLE: the id of the managed window whose title contains TITLE (empty when none).
window() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed 's/.*# //; s/,//g'); do
        xprop -id "$id" WM_NAME 2>/dev/null | grep -q "$1" && { echo "$id"; return; }
    done
}

# frame ID: the frame's rectangle of window ID as "x y w h": the client's place less the frame
# extents.
frame() {
    local info x y w h l r t b
    info=$(xwininfo -id "$1")
    x=$(awk -F: '/Absolute upper-left X/ {print $2+0}' <<<"$info")
    y=$(awk -F: '/Absolute upper-left Y/ {print $2+0}' <<<"$info")
    w=$(awk -F: '/^ *Width/ {print $2+0}' <<<"$info")
    h=$(awk -F: '/^ *Height/ {print $2+0}' <<<"$info")
    IFS=", " read -r l r t b _ <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //')"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
