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
