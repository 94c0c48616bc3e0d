#!/usr/bin/env bash
# The measuring aid --exit-after-start: on a virtual X server the program ends by itself,
# cleanly and within seconds, prints one "first-paint NS" line and then one "ready NS KB" line,
# whose times lie in that order between its start and its end on the monotonic clock, and
# writes no settings file. Exit code 77: skipped.
#   first_paint_exit.sh <program> <work folder>
set -uo pipefail

program=$(readlink -f "${1:?program}")
work=$(readlink -f "${2:?work folder}")

if [[ -z "${FAREBOARD_SMOKE_INNER:-}" ]]; then
    command -v xvfb-run >/dev/null || { echo "skipped: xvfb-run is not installed"; exit 77; }
    mkdir -p "$work"
    FAREBOARD_SMOKE_INNER=1 exec xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$@"
fi

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cd "$work" || fail "no work folder $work"
unset QT_QPA_PLATFORM
settings="$work/first-paint.in4"
rm -f "$settings"
# The monotonic clock in nanoseconds, read as the program reads it (with Perl's Time::HiRes;
# without it the time is not checked against the start and the end).
now_ns() {
    perl -MTime::HiRes=clock_gettime,CLOCK_MONOTONIC \
        -e 'printf "%.0f\n", clock_gettime(CLOCK_MONOTONIC) * 1e9' 2>/dev/null
}
before=$(now_ns)
out=$(timeout 30 "$program" --exit-after-start --settings "$settings" 2>"$work/stderr.log")
rc=$?
after=$(now_ns)
((rc != 124)) || fail "the program did not end by itself within 30 s"
((rc == 0)) || fail "the program ended with $rc: $(cat "$work/stderr.log")"
[[ "$(grep -c '^first-paint ' <<<"$out")" == 1 ]] || fail "not one first-paint line: $out"
painted=$(sed -n 's/^first-paint \([0-9][0-9]*\)$/\1/p' <<<"$out")
[[ -n "$painted" ]] || fail "malformed first-paint line: $out"
[[ "$(sed -n 2p <<<"$out")" == ready\ * ]] || fail "no ready line after the first-paint line: $out"
ready=$(sed -n 's/^ready \([0-9][0-9]*\) [1-9][0-9]*$/\1/p' <<<"$out")
[[ -n "$ready" ]] || fail "malformed ready line (time and peak kB): $out"
((ready >= painted)) || fail "ready at $ready, before the first paint at $painted"
[[ ! -e "$settings" ]] || fail "the settings file was written"
if [[ -z "$before" || -z "$after" ]]; then
    echo "ended after the start (no Time::HiRes: its times not checked)"
    exit 0
fi
((painted > before && ready < after)) ||
    fail "first paint at $painted and ready at $ready, not between the start $before and the end $after"
echo "first paint $(((painted - before) / 1000000)) ms and ready $(((ready - before) / 1000000)) ms after the start"
exit 0
