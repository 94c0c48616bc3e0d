#!/usr/bin/env bash
# One はい ends the program at the start of a replay: under a window manager (openbox) on a
# virtual X server, the program starts with --replay; as soon as the console is up (the replay's
# Reset is then in its lamp test, a loop of its own) the console is closed with Alt+F4 and the
# exit question answered with Return (はい, its default). The program must end, with exit code
# 0 and no complaint that the replay could not start, having written the settings file once.
# Exit code 77 means skipped.
#   replay_exit_smoke.sh <program> <data tool> <data folder> <work folder>
set -uo pipefail

program=$(readlink -f "${1:?program}")
tool=$(readlink -f "${2:?data tool}")
data=$(readlink -f "${3:?data folder}")
work=$(readlink -f "${4:?work folder}")

source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/smoke_lib.sh"
[[ -n "${FAREBOARD_SMOKE_INNER:-}" ]] || mkdir -p "$work"
smoke_in_xvfb 1280x1024x24 xvfb-run openbox xprop xdotool strace -- "$0" "$@"

cd "$work" || fail "no work folder $work"
settings="$work/settings.in4"
rm -f "$settings" "$settings.ini"
"$tool" demo-settings "$settings" "$data" >"$work/tool.log" 2>&1 ||
    fail "no settings file: $(cat "$work/tool.log")"
unset QT_QPA_PLATFORM
export PULSE_SERVER=unix:/nonexistent/fareboard-no-server
openbox >"$work/openbox.log" 2>&1 &
wm=$!
pid=""
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; kill "$wm" 2>/dev/null; wait 2>/dev/null' EXIT
for _ in $(tries); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"

# The settings file is written to a temporary and renamed into place: each rename onto it is
# one save.
(cd "$data" && exec strace -f -qq -o "$work/renames.log" -e trace=rename,renameat,renameat2 \
    "$program" --settings "$settings" --replay 13 --speed 60) >"$work/program.log" 2>&1 &
pid=$!

window() {
    local id
    for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed 's/.*# //; s/,//g'); do
        xprop -id "$id" WM_NAME 2>/dev/null | grep -q "$1" && { echo "$id"; return; }
    done
}

console=""
for _ in $(tries); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended early: $(cat "$work/program.log")"
    console=$(window '集中操作盤')
    [[ -n "$console" ]] && break
    sleep 0.1
done
[[ -n "$console" ]] || fail "the console did not appear"
xdotool windowactivate --sync "$console" key alt+F4

question=""
for _ in $(tries); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended before the question: $(cat "$work/program.log")"
    question=$(window 'ルミナの終了確認')
    [[ -n "$question" ]] && break
    sleep 0.1
done
[[ -n "$question" ]] || fail "the exit question did not appear"
xdotool windowactivate --sync "$question" key Return

ended=""
for _ in $(tries); do
    if ! kill -0 "$pid" 2>/dev/null; then
        ended=1
        break
    fi
    sleep 0.1
done
[[ -n "$ended" ]] || fail "one はい did not end the program"
wait "$pid"
code=$?
pid=""
((code == 0)) || fail "the program ended with $code: $(cat "$work/program.log")"
! grep -q "cannot replay" "$work/program.log" || fail "$(grep "cannot replay" "$work/program.log")"
saves=$(grep -c "rename.*\"${settings//./\\.}\"" "$work/renames.log")
((saves == 1)) || fail "the settings file was written $saves times, not once"
echo "ok: one はい ended the program during the replay's start; the settings were saved once"
