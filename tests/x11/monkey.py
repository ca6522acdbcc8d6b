#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
"""Drives the gallery demo with seeded random input on a real X display, as a user would.

Run it inside an X session with a window manager (tests/x11/session.sh starts one):

  tests/x11/session.sh -- tests/x11/monkey.py --binary build/asan/examples/gallery/larkspur-gallery

The input goes through the X server (xdotool, XTEST), so the demo receives spontaneous events in a
real top-level window: clicks, double-clicks, drags and wheel turns in the window, keys (arrows,
Tab, Escape, Return, letters) to whatever has the focus, window resizes, page switches, theme and
accent switches through the demo's header, the navigation dialog opened and then driven like the
main window, and pauses that let animations finish or not.

The run fails when the demo crashes, when a sanitizer reports (the demo is built with ASan and
UBSan, which stop it at the first report, and LSan, which reports leaks when it quits), when its
event loop stops answering for 2 s (see liveness.py for how a busy process is told from a stuck
one), or when it does not quit after its windows are closed.

Every action is written to a JSON-lines log before it is performed, so that the last line of a
failed run names the action that broke it. The log replays:

  tests/x11/session.sh -- tests/x11/monkey.py --binary ... --replay build/asan/monkey/seed-7.jsonl

Settings (options override the environment):
  LARKSPUR_MONKEY_SEED     the seed (default 1)
  LARKSPUR_MONKEY_SECONDS  how long to drive the demo (default 120)
  LARKSPUR_MONKEY_REPLAY   a log to replay instead of random input
"""

import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import time

from Xlib import X, Xatom, display as xdisplay, protocol

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import liveness  # noqa: E402

MAIN_TITLE = "Larkspur widget gallery"
HERE = os.path.dirname(os.path.abspath(__file__))

# Lines in the demo's error output that mean a sanitizer has spoken.
SANITIZER_MARKS = (
    "ERROR: AddressSanitizer",
    "ERROR: LeakSanitizer",
    "AddressSanitizer:DEADLYSIGNAL",
    "runtime error:",
    "SUMMARY: UndefinedBehaviorSanitizer",
)

# The demo's header and page list, in window coordinates (see examples/gallery/gallerywindow.cpp):
# a 56 px header with the accent swatches and the theme button at its right end, then the page
# list (220 px wide, 40 px rows from y = 64).
PAGE_COUNT = 9
HEADER_Y = 28
THEME_BUTTON_FROM_RIGHT = 70
SWATCH_FROM_RIGHT = 327
SWATCH_STEP = 34
SWATCH_COUNT = 6
LIST_X = 110
LIST_FIRST_Y = 84
LIST_STEP = 40
# The "Open settings" button of the navigation dialog page (the last page); random clicks seldom
# find it, so opening the dialog is an action of its own.
DIALOG_PAGE = 8
OPEN_DIALOG = (337, 198)

# Window sizes the monkey resizes to; the screen is at least 1600x1000.
MIN_SIZE = (400, 300)
MAX_SIZE = (1580, 960)

KEYS = [
    "Left", "Right", "Up", "Down", "Tab", "shift+Tab", "Escape", "Return", "space", "Home", "End",
    "Prior", "Next", "plus", "minus", "ctrl+plus", "ctrl+minus", "Delete", "BackSpace", "F1",
    "alt+Left", "alt+Right", "ctrl+Tab", "a", "r", "0", "1",
]


def log_line(stream, record):
    stream.write(json.dumps(record, sort_keys=True) + "\n")
    stream.flush()


class Demo:
    """The demo process, its error output, and its windows on the display."""

    def __init__(self, binary, log_path, lsan_suppressions):
        env = dict(os.environ)
        env["QT_QPA_PLATFORM"] = "xcb"
        env.setdefault("XDG_RUNTIME_DIR", "/tmp/runtime-" + str(os.getuid()))
        env["ASAN_OPTIONS"] = "detect_leaks=1:abort_on_error=0:halt_on_error=1"
        env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=1"
        env["LSAN_OPTIONS"] = f"suppressions={lsan_suppressions}:print_suppressions=0"
        self.log_path = log_path
        self.err = open(log_path, "w")
        self.process = subprocess.Popen([binary], stdout=self.err, stderr=subprocess.STDOUT,
                                        env=env)
        self.pid = self.process.pid
        self.display = xdisplay.Display()
        self.root = self.display.screen().root
        self.atoms = {name: self.display.intern_atom(name) for name in (
            "_NET_CLIENT_LIST", "_NET_WM_PID", "_NET_WM_NAME", "_NET_ACTIVE_WINDOW",
            "UTF8_STRING", "WM_PROTOCOLS", "WM_DELETE_WINDOW")}
        self.main = None

    def output(self):
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def sanitizer_report(self):
        text = self.output()
        return any(mark in text for mark in SANITIZER_MARKS)

    def alive(self):
        return self.process.poll() is None

    def _prop(self, window, name, kind=X.AnyPropertyType):
        try:
            p = window.get_full_property(self.atoms[name], kind)
        except Exception:  # the window went away meanwhile
            return None
        return p.value if p else None

    def title(self, window):
        value = self._prop(window, "_NET_WM_NAME", self.atoms["UTF8_STRING"])
        if value is None:
            return ""
        return value.decode(errors="replace") if isinstance(value, bytes) else str(value)

    def windows(self):
        """The demo's managed top-level windows, as the window manager lists them."""
        ids = self._prop(self.root, "_NET_CLIENT_LIST", Xatom.WINDOW) or []
        found = []
        for wid in ids:
            window = self.display.create_resource_object("window", wid)
            pid = self._prop(window, "_NET_WM_PID", Xatom.CARDINAL)
            if pid is not None and len(pid) and pid[0] == self.pid:
                found.append(window)
        return found

    def wait_for_main(self, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and self.alive():
            for window in self.windows():
                if self.title(window) == MAIN_TITLE:
                    self.main = window
                    return True
            time.sleep(0.2)
        return False

    def target(self):
        """The window that input goes to: the demo's active window, else the main window."""
        active = self._prop(self.root, "_NET_ACTIVE_WINDOW", Xatom.WINDOW)
        if active is not None and len(active):
            for window in self.windows():
                if window.id == active[0]:
                    return window
        return self.main

    def size(self, window):
        try:
            g = window.get_geometry()
        except Exception:
            return None
        return g.width, g.height

    def close_all(self, seconds):
        """Asks every window to close, dialogs first, until the demo quits. True when it did."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if not self.alive():
                return True
            # A popup menu holds the pointer and keyboard; Escape closes it.
            xdotool("key", "Escape")
            windows = self.windows()
            windows.sort(key=lambda w: w.id == (self.main.id if self.main else 0))
            for window in windows:
                event = protocol.event.ClientMessage(
                    window=window, client_type=self.atoms["WM_PROTOCOLS"],
                    data=(32, [self.atoms["WM_DELETE_WINDOW"], X.CurrentTime, 0, 0, 0]))
                try:
                    window.send_event(event, event_mask=0)
                except Exception:
                    pass
            self.display.flush()
            end = time.monotonic() + 2
            while time.monotonic() < end and self.alive():
                time.sleep(0.1)
        return not self.alive()

    def wait_exit(self, seconds):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        if self.alive():
            self.process.send_signal(signal.SIGTERM)
            if self.wait_exit(10) is None:
                self.process.kill()
                self.process.wait()
        self.err.close()


def xdotool(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)


class Planner:
    """Random but plausible actions, from the seed."""

    def __init__(self, seed):
        self.rng = random.Random(seed)

    def point(self, size):
        w, h = size
        r = self.rng
        if r.random() < 0.7:
            # Mostly the page area, where the widgets are.
            return r.randint(min(230, w - 1), w - 1), r.randint(min(60, h - 1), h - 1)
        return r.randint(0, w - 1), r.randint(0, h - 1)

    def next(self, size, is_main):
        r = self.rng
        w, h = size
        choices = [
            ("click", 20), ("double", 6), ("right", 2), ("drag", 8), ("wheel", 10), ("key", 20),
            ("text", 2), ("hover", 4), ("pause", 4),
        ]
        if is_main:
            choices += [("page", 8), ("theme", 5), ("accent", 2), ("resize", 5), ("switch", 3),
                        ("dialog", 2)]
        kinds, weights = zip(*choices)
        kind = r.choices(kinds, weights)[0]
        a = {"action": kind}
        if kind in ("click", "double", "right", "hover"):
            a["x"], a["y"] = self.point(size)
            if kind == "hover":
                a["ms"] = r.randint(600, 1600)
        elif kind == "drag":
            a["x"], a["y"] = self.point(size)
            a["to"] = [self.point(size) for _ in range(r.randint(1, 6))]
        elif kind == "wheel":
            a["x"], a["y"] = self.point(size)
            a["button"] = r.choices([4, 5, 6, 7], [4, 4, 1, 1])[0]
            a["count"] = r.randint(1, 6)
            a["ctrl"] = r.random() < 0.2
        elif kind == "key":
            a["keys"] = [r.choice(KEYS) for _ in range(r.choices([1, 2, 4], [6, 2, 1])[0])]
        elif kind == "text":
            a["text"] = "".join(r.choice("abcxyz 19") for _ in range(r.randint(1, 6)))
        elif kind == "pause":
            a["ms"] = r.randint(100, 1500)
        elif kind == "page":
            a["index"] = r.randrange(PAGE_COUNT)
        elif kind == "accent":
            a["index"] = r.randrange(SWATCH_COUNT)
        elif kind == "resize":
            a["w"] = r.randint(MIN_SIZE[0], MAX_SIZE[0])
            a["h"] = r.randint(MIN_SIZE[1], MAX_SIZE[1])
        elif kind == "switch":
            # A page switch and a theme switch while the page's animations run.
            a["index"] = r.randrange(PAGE_COUNT)
            a["ms"] = r.randint(20, 250)
        return a


def perform(demo, a):
    """Performs one action. Window coordinates are clamped to the window's present size."""
    target = demo.target() if a.get("target") != "main" else demo.main
    if target is None:
        return
    size = demo.size(target)
    if size is None:
        return
    w, h = size
    wid = target.id

    def clamp(x, y):
        return max(0, min(x, w - 1)), max(0, min(y, h - 1))

    kind = a["action"]
    if kind in ("click", "double", "right"):
        x, y = clamp(a["x"], a["y"])
        button = 3 if kind == "right" else 1
        repeat = 2 if kind == "double" else 1
        xdotool("mousemove", "--window", wid, x, y, "click", "--repeat", repeat, "--delay", 90,
                button)
    elif kind == "hover":
        x, y = clamp(a["x"], a["y"])
        xdotool("mousemove", "--window", wid, x, y)
        time.sleep(a["ms"] / 1000)
    elif kind == "drag":
        x, y = clamp(a["x"], a["y"])
        args = ["mousemove", "--window", wid, x, y, "mousedown", 1]
        for tx, ty in a["to"]:
            tx, ty = clamp(tx, ty)
            args += ["sleep", 0.04, "mousemove", "--window", wid, tx, ty]
        args += ["sleep", 0.04, "mouseup", 1]
        xdotool(*args)
    elif kind == "wheel":
        x, y = clamp(a["x"], a["y"])
        args = ["mousemove", "--window", wid, x, y]
        if a["ctrl"]:
            args += ["keydown", "ctrl"]
        args += ["click", "--repeat", a["count"], "--delay", 40, a["button"]]
        if a["ctrl"]:
            args += ["keyup", "ctrl"]
        xdotool(*args)
    elif kind == "key":
        xdotool("key", "--delay", 60, *a["keys"])
    elif kind == "text":
        xdotool("type", "--delay", 50, a["text"])
    elif kind == "pause":
        time.sleep(a["ms"] / 1000)
    elif kind == "page":
        xdotool("mousemove", "--window", wid, *clamp(LIST_X, LIST_FIRST_Y + LIST_STEP * a["index"]),
                "click", 1)
    elif kind == "theme":
        xdotool("mousemove", "--window", wid, *clamp(w - THEME_BUTTON_FROM_RIGHT, HEADER_Y),
                "click", 1)
    elif kind == "accent":
        x = w - SWATCH_FROM_RIGHT + SWATCH_STEP * a["index"]
        xdotool("mousemove", "--window", wid, *clamp(x, HEADER_Y), "click", 1)
    elif kind == "switch":
        xdotool("mousemove", "--window", wid, *clamp(LIST_X, LIST_FIRST_Y + LIST_STEP * a["index"]),
                "click", 1, "sleep", a["ms"] / 1000,
                "mousemove", "--window", wid, *clamp(w - THEME_BUTTON_FROM_RIGHT, HEADER_Y),
                "click", 1)
    elif kind == "dialog":
        xdotool("mousemove", "--window", wid, *clamp(LIST_X, LIST_FIRST_Y + LIST_STEP * DIALOG_PAGE),
                "click", 1, "sleep", 0.3, "mousemove", "--window", wid, *clamp(*OPEN_DIALOG),
                "click", 1)
    elif kind == "resize":
        xdotool("windowsize", wid, a["w"], a["h"], "windowmove", wid, 0, 0)


def screenshot(path):
    if shutil.which("import"):
        subprocess.run(["import", "-window", "root", path], check=False, timeout=60,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path if os.path.exists(path) else None
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", required=True, help="the demo built with the sanitizers")
    parser.add_argument("--log-dir", default="monkey", help="where logs and screenshots go")
    parser.add_argument("--seed", type=int, default=int(os.environ.get("LARKSPUR_MONKEY_SEED", 1)))
    parser.add_argument("--seconds", type=float,
                        default=float(os.environ.get("LARKSPUR_MONKEY_SECONDS", 120)))
    parser.add_argument("--replay", default=os.environ.get("LARKSPUR_MONKEY_REPLAY") or None)
    parser.add_argument("--limit", type=float, default=2.0,
                        help="seconds the event loop may take to answer")
    parser.add_argument("--busy-limit", type=float, default=30.0,
                        help="seconds a working (busy) demo may take to answer")
    args = parser.parse_args()

    os.makedirs(args.log_dir, exist_ok=True)
    name = ("replay-" + os.path.splitext(os.path.basename(args.replay))[0]) if args.replay \
        else f"seed-{args.seed}"
    action_log_path = os.path.join(args.log_dir, name + ".jsonl")
    demo_log_path = os.path.join(args.log_dir, name + ".demo.log")
    replay = None
    if args.replay:
        with open(args.replay) as f:
            replay = [json.loads(line) for line in f if line.strip()]
        replay = [a for a in replay if "action" in a]

    demo = Demo(args.binary, demo_log_path, os.path.join(HERE, "lsan.supp"))
    probe = liveness.Liveness()
    failure = None
    actions = 0
    slow = []
    start = time.monotonic()
    with open(action_log_path, "w") as log:
        log_line(log, {"seed": args.seed, "seconds": args.seconds, "replay": args.replay})
        try:
            # Under the sanitizers the demo takes a while to load its photos.
            if not demo.wait_for_main(120):
                failure = "the demo's window did not appear"
                raise StopIteration
            xdotool("windowactivate", "--sync", demo.main.id)
            xdotool("windowmove", demo.main.id, 0, 0)
            verdict, _ = probe.check(demo.main.id, demo.pid, 60, 120)
            if verdict == "hung":
                failure = "the demo did not answer after it started"
                raise StopIteration
            planner = Planner(args.seed)
            start = time.monotonic()
            index = 0
            while True:
                if replay is not None:
                    if index >= len(replay):
                        break
                    a = dict(replay[index])
                elif time.monotonic() - start >= args.seconds:
                    break
                else:
                    target = demo.target()
                    size = demo.size(target) if target is not None else None
                    if size is None:
                        size = (800, 600)
                    is_main = target is not None and demo.main is not None and \
                        target.id == demo.main.id
                    a = planner.next(size, is_main)
                    a["target"] = "main" if is_main else "active"
                    a["window"] = list(size)
                index += 1
                a["i"] = index
                a["t"] = round(time.monotonic() - start, 3)
                log_line(log, a)
                perform(demo, a)
                actions += 1
                if not demo.alive():
                    failure = f"the demo exited (status {demo.process.returncode}) after action {index}"
                    break
                if demo.sanitizer_report():
                    failure = f"a sanitizer reported after action {index}"
                    break
                verdict, seconds = probe.check(demo.main.id, demo.pid, args.limit,
                                               args.busy_limit)
                if verdict == "busy":
                    slow.append((index, seconds))
                    log_line(log, {"busy": round(seconds, 3), "after": index})
                elif verdict != "answered":
                    shot = screenshot(os.path.join(args.log_dir, name + ".hang.png"))
                    failure = (f"the event loop did not answer for {seconds:.1f} s after action "
                               f"{index} ({verdict})" + (f"; screen in {shot}" if shot else ""))
                    break
        except StopIteration:
            pass
        if failure is None:
            if not demo.close_all(60):
                failure = "the demo did not quit after its windows were closed"
                screenshot(os.path.join(args.log_dir, name + ".quit.png"))
            elif demo.process.returncode != 0:
                failure = f"the demo exited with status {demo.process.returncode} when it quit"
            elif demo.sanitizer_report():
                failure = "a sanitizer reported when the demo quit"
        demo.stop()

    elapsed = time.monotonic() - start
    print(f"monkey {name}: {actions} actions in {elapsed:.0f} s; log {action_log_path}")
    for index, seconds in slow:
        print(f"  busy: the event loop took {seconds:.1f} s to answer after action {index}")
    if failure:
        print(f"FAILED: {failure}")
        print("  last actions:")
        with open(action_log_path) as f:
            for line in f.readlines()[-8:]:
                print("    " + line.rstrip())
        output = demo.output().splitlines()
        print(f"  demo output ({demo_log_path}), last lines:")
        for line in output[-60:]:
            print("    " + line)
        print(f"  replay: LARKSPUR_MONKEY_REPLAY={action_log_path} ./run test")
        print(f"      or: tests/x11/session.sh -- tests/x11/monkey.py --binary {args.binary} "
              f"--replay {action_log_path}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
