#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
#
# A private X session for tests that need a real display: Xvfb on a free display number, the
# openbox window manager on it, and a session bus of its own (as on a desktop) when dbus-daemon is
# installed. Without that bus, libdbus would autolaunch one bound to the display.
#
# As a command, it runs one program inside a fresh session and stops the session afterwards:
#
#   tests/x11/session.sh [--size WxH] [--timeout SECONDS] -- program [args...]
#
# The program sees DISPLAY. The exit status is the program's; 124 when the timeout stopped it,
# and 3 when the session could not start. Every process the script starts is stopped by its own
# pid (never by name), also when the program fails, times out or the script is interrupted.
#
# Sourced, it offers the same as functions:
#
#   source tests/x11/session.sh
#   x11_session_start 1600x1000   # exports DISPLAY and DBUS_SESSION_BUS_ADDRESS
#   ...
#   x11_session_stop

X11_XVFB_PID=""
X11_WM_PID=""
X11_BUS_PID=""
X11_SESSION_DIR=""

# Stops a process started by this script: TERM, then KILL when it is still there after 5 s.
_x11_stop_pid() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill -0 "$pid" 2>/dev/null || {
        wait "$pid" 2>/dev/null || true
        return 0
    }
    kill -TERM "$pid" 2>/dev/null || true
    local i
    for i in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
}

x11_session_stop() {
    _x11_stop_pid "$X11_BUS_PID"
    _x11_stop_pid "$X11_WM_PID"
    _x11_stop_pid "$X11_XVFB_PID"
    X11_BUS_PID=""
    X11_WM_PID=""
    X11_XVFB_PID=""
    [ -n "$X11_SESSION_DIR" ] && rm -rf "$X11_SESSION_DIR"
    X11_SESSION_DIR=""
}

# x11_session_start [WxH]: returns non-zero (and leaves nothing running) when the server or the
# window manager does not come up within 20 s.
x11_session_start() {
    local size=${1:-1600x1000}
    local tool
    for tool in Xvfb openbox xprop; do
        command -v "$tool" >/dev/null || {
            echo "x11 session: $tool is missing" >&2
            return 1
        }
    done
    X11_SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/larkspur-x11.XXXXXX")
    # -displayfd lets the server choose a display number nobody uses and write it to the file:
    # no guessing, no race with other sessions on the same machine.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
        3>"$X11_SESSION_DIR/display" >"$X11_SESSION_DIR/xvfb.log" 2>&1 &
    X11_XVFB_PID=$!
    local i number=""
    for i in $(seq 200); do
        number=$(head -n1 "$X11_SESSION_DIR/display" 2>/dev/null)
        [ -n "$number" ] && break
        kill -0 "$X11_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$number" ]; then
        echo "x11 session: Xvfb did not start" >&2
        cat "$X11_SESSION_DIR/xvfb.log" >&2
        x11_session_stop
        return 1
    fi
    export DISPLAY=":$number"
    # openbox with its packaged configuration; no session manager to talk to.
    openbox --sm-disable >"$X11_SESSION_DIR/openbox.log" 2>&1 &
    X11_WM_PID=$!
    # The manager is ready once it has announced itself on the root window.
    for i in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        kill -0 "$X11_WM_PID" 2>/dev/null || break
        sleep 0.1
    done
    if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        echo "x11 session: openbox did not start" >&2
        cat "$X11_SESSION_DIR/openbox.log" >&2
        x11_session_stop
        return 1
    fi
    if command -v dbus-daemon >/dev/null; then
        dbus-daemon --session --nofork --nosyslog --print-address=3 \
            3>"$X11_SESSION_DIR/bus" >"$X11_SESSION_DIR/bus.log" 2>&1 &
        X11_BUS_PID=$!
        local address=""
        for i in $(seq 100); do
            address=$(head -n1 "$X11_SESSION_DIR/bus" 2>/dev/null)
            [ -n "$address" ] && break
            kill -0 "$X11_BUS_PID" 2>/dev/null || break
            sleep 0.1
        done
        if [ -z "$address" ]; then
            echo "x11 session: the session bus did not start" >&2
            cat "$X11_SESSION_DIR/bus.log" >&2
            x11_session_stop
            return 1
        fi
        export DBUS_SESSION_BUS_ADDRESS=$address
    fi
    echo "x11 session: DISPLAY=$DISPLAY (Xvfb $X11_XVFB_PID, openbox $X11_WM_PID," \
        "bus ${X11_BUS_PID:-none})" >&2
}

# Run as a command rather than sourced.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -uo pipefail
    size=1600x1000
    timeout=0
    while [ $# -gt 0 ]; do
        case $1 in
        --size) size=$2; shift 2 ;;
        --timeout) timeout=$2; shift 2 ;;
        --) shift; break ;;
        *) break ;;
        esac
    done
    if [ $# -eq 0 ]; then
        echo "usage: $0 [--size WxH] [--timeout SECONDS] -- program [args...]" >&2
        exit 2
    fi
    program_pid=""
    watchdog_pid=""
    finish() {
        [ -n "$watchdog_pid" ] && _x11_stop_pid "$watchdog_pid"
        [ -n "$program_pid" ] && _x11_stop_pid "$program_pid"
        x11_session_stop
    }
    trap finish EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    x11_session_start "$size" || exit 3
    "$@" &
    program_pid=$!
    if [ "$timeout" -gt 0 ]; then
        # The watchdog marks the timeout in a file and stops the program by its pid.
        # It sleeps in short steps, so that stopping it leaves no long sleep behind.
        (
            for ((i = 0; i < timeout * 10; i++)); do sleep 0.1; done
            touch "$X11_SESSION_DIR/timed-out"
            kill -TERM "$program_pid"
        ) 2>/dev/null &
        watchdog_pid=$!
    fi
    wait "$program_pid"
    status=$?
    program_pid=""
    if [ -e "$X11_SESSION_DIR/timed-out" ]; then
        echo "x11 session: the program ran past ${timeout} s and was stopped" >&2
        status=124
    fi
    exit "$status"
fi
