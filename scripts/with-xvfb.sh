#!/usr/bin/env bash
# Runs a command on its own virtual X display (Xvfb), for tests that need real windows:
#   scripts/with-xvfb.sh PROGRAM [ARGS...]
#   XVFB_SCREEN=800x1400x24 scripts/with-xvfb.sh ...    a screen of that size (default 1024x768x24)
# The display is stopped when the command ends; the command's exit status is returned.
set -uo pipefail
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "with-xvfb: Xvfb is missing (bash scripts/setup.sh installs it)" >&2
    exit 1
fi
log=$(mktemp)
display=""
xvfb_pid=""
# The display goes with this script, however it ends (a test's time out, a Ctrl-C).
trap '[[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null; rm -f "$log"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
# Displays picked at the same moment by another Xvfb can collide: a few tries.
for _ in 1 2 3; do
    exec {display_fd}<> <(:)
    Xvfb -displayfd "$display_fd" -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset >"$log" 2>&1 &
    xvfb_pid=$!
    # A loaded machine can take a while; an Xvfb that lost its display to another has ended.
    for _ in $(seq 300); do
        read -r -t 0.1 -u "$display_fd" display && break || true
        kill -0 "$xvfb_pid" 2>/dev/null || break
    done
    exec {display_fd}>&-
    [[ -n "$display" ]] && break
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
done
if [[ -z "$display" ]]; then
    echo "with-xvfb: Xvfb did not start:" >&2
    cat "$log" >&2
    exit 1
fi
DISPLAY=":$display" "$@"
status=$?
kill "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=""
exit "$status"
