#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
#
# Runs the accessibility walk (tests/atspi/walk.py) against the gallery demo, the way a screen
# reader meets it on a Linux desktop: a private X session (Xvfb, openbox and a session bus, from
# tests/x11/session.sh), the AT-SPI bus launcher on that session bus (it starts the accessibility
# bus and the registry), and the demo with Qt's accessibility bridge forced on.
#
#   tests/atspi/run.sh [--timeout SECONDS] -- walk.py arguments...
#
# The exit status is the walk's; 124 when the timeout stopped it, 3 when the session or the
# accessibility bus could not start. Every process started here is stopped by its own pid,
# including those the launcher and the buses started for it, also on failure or interruption.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../x11/session.sh
source "$here/../x11/session.sh"

timeout=600
while [ $# -gt 0 ]; do
    case $1 in
    --timeout) timeout=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
    esac
done

launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || {
    echo "atspi: $launcher is missing (Debian package at-spi2-core)" >&2
    exit 3
}

LAUNCHER_PID=""
WALK_PID=""
WATCHDOG_PID=""

# The pids below `pid`, deepest first, so that children go before their parents.
descendants() {
    local child
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
        descendants "$child"
        echo "$child"
    done
}

stop_tree() {
    local root=$1 pid
    [ -n "$root" ] || return 0
    for pid in $(descendants "$root"); do
        kill -TERM "$pid" 2>/dev/null || true
    done
    _x11_stop_pid "$root"
    # Whatever ignored TERM is killed by its pid.
    for pid in $(descendants "$root"); do
        kill -KILL "$pid" 2>/dev/null || true
    done
}

finish() {
    [ -n "$WATCHDOG_PID" ] && _x11_stop_pid "$WATCHDOG_PID"
    [ -n "$WALK_PID" ] && stop_tree "$WALK_PID"
    stop_tree "$LAUNCHER_PID"
    # Services the session bus started on request (the launcher's own bus when a client asked
    # before ours was up, portals...) are stopped by their pids before the bus itself.
    if [ -n "$X11_BUS_PID" ]; then
        local pid
        for pid in $(descendants "$X11_BUS_PID"); do
            kill -TERM "$pid" 2>/dev/null || true
        done
        sleep 0.2
        for pid in $(descendants "$X11_BUS_PID"); do
            kill -KILL "$pid" 2>/dev/null || true
        done
    fi
    x11_session_stop
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

x11_session_start 1600x1000 || exit 3
[ -n "$X11_BUS_PID" ] || {
    echo "atspi: no session bus (Debian package dbus-daemon)" >&2
    exit 3
}

# The launcher owns org.a11y.Bus on the session bus and starts the accessibility bus at once;
# Qt and pyatspi ask it for that bus's address.
"$launcher" --launch-immediately --a11y=1 >"$X11_SESSION_DIR/launcher.log" 2>&1 &
LAUNCHER_PID=$!
address=""
for _ in $(seq 100); do
    address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ')
    [ -n "$address" ] && break
    kill -0 "$LAUNCHER_PID" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$address" ]; then
    echo "atspi: the accessibility bus did not start" >&2
    cat "$X11_SESSION_DIR/launcher.log" >&2
    exit 3
fi
echo "atspi: accessibility bus $address (launcher $LAUNCHER_PID)" >&2

/usr/bin/python3 "$here/walk.py" "$@" &
WALK_PID=$!
(
    for ((i = 0; i < timeout * 10; i++)); do sleep 0.1; done
    touch "$X11_SESSION_DIR/timed-out"
    kill -TERM "$WALK_PID"
) 2>/dev/null &
WATCHDOG_PID=$!
wait "$WALK_PID"
status=$?
WALK_PID=""
if [ -e "$X11_SESSION_DIR/timed-out" ]; then
    echo "atspi: the walk ran past ${timeout} s and was stopped" >&2
    status=124
fi
exit "$status"
