#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
"""Walks the gallery demo over AT-SPI, as a screen reader would, and checks what it finds.

Run inside a session with an accessibility bus (tests/atspi/run.sh starts one):

  tests/atspi/run.sh -- --binary build/asan/examples/gallery/larkspur-gallery --out build/asan/atspi

The demo runs with Qt's accessibility bridge forced on. The walk reads the tree through pyatspi
and sends real keys and clicks through the X server (xdotool), so the demo gets spontaneous input
in a real top-level window. It writes the tree of every page, and of the windows the pages open
(light boxes, the overflow menu, the dialog), to <out>/<name>.txt, and the events it saw to
<out>/events.txt.

Every check states what an assistive technology needs from the widgets. Checks that the widgets
do not pass yet are listed in PENDING with the reason: they run and are reported, but do not fail
the walk. Remove an entry once the widget passes (the walk prints the entries that pass).
"""

import argparse
import os
import sys
import time
import traceback

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "x11"))
import monkey  # noqa: E402
from monkey import Demo, xdotool  # noqa: E402

# The checks that the widgets do not pass yet, with the reason. They run, and a failure is
# reported as expected; a pass is reported so that the entry can be removed.
PENDING = {
    # Filled in below, next to the checks.
}

# The demo's pages: the id of their dumps and their title in the page list.
PAGES = [
    ("viewer", "Image viewer"),
    ("gallery", "Image gallery"),
    ("lightbox", "Light box"),
    ("navigation", "Top navigation"),
    ("waveform", "Audio waveform"),
    ("status", "Status label"),
    ("splitter", "Splitter"),
    ("toolbox", "Tool box"),
    ("dialog", "Navigation dialog"),
]

# States every usable node has; the dumps name them only where one is missing.
COMMON_STATES = ("enabled", "sensitive", "visible", "showing")

EVENT_TYPES = (
    "focus:",
    "object:state-changed:focused",
    "object:state-changed:expanded",
    "object:state-changed:selected",
    "object:state-changed:checked",
    "object:state-changed:modal",
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:value-changed",
    "object:children-changed",
    "window:activate",
)


# ---------------------------------------------------------------------------------------------
# Reading the tree


def safe(getter, default=None):
    """A property of a node that may go away at any time (the demo changes its tree)."""
    try:
        return getter()
    except Exception:
        return default


def role(acc):
    return safe(acc.getRoleName, "?")


def name(acc):
    return safe(lambda: acc.name, "") or ""


def description(acc):
    return safe(lambda: acc.description, "") or ""


def states(acc):
    found = safe(lambda: acc.getState().getStates(), []) or []
    return {s.value_nick for s in found}


def children(acc):
    count = safe(lambda: acc.childCount, 0) or 0
    found = []
    for i in range(count):
        child = safe(lambda: acc.getChildAtIndex(i))
        if child is not None:
            found.append(child)
    return found


def walk(acc, depth=0):
    """Yields (node, depth) for the subtree, parents first."""
    yield acc, depth
    for child in children(acc):
        yield from walk(child, depth + 1)


def value_text(acc):
    v = safe(acc.queryValue)
    if v is None:
        return ""
    cur = safe(lambda: v.currentValue)
    lo = safe(lambda: v.minimumValue)
    hi = safe(lambda: v.maximumValue)
    if cur is None:
        return ""
    return f" value={cur:g} [{lo:g}..{hi:g}]" if lo is not None and hi is not None else ""


def actions_text(acc):
    a = safe(acc.queryAction)
    if a is None:
        return ""
    n = safe(lambda: a.nActions, 0) or 0
    names = [safe(lambda: a.getName(i), "?") for i in range(n)]
    return f" actions={','.join(names)}" if names else ""


def extents(acc):
    c = safe(acc.queryComponent)
    if c is None:
        return None
    e = safe(lambda: c.getExtents(pyatspi.DESKTOP_COORDS))
    if e is None:
        return None
    return e.x, e.y, e.width, e.height


def describe(acc):
    """One line for a node: role, name, description, unusual states, value and actions."""
    s = states(acc)
    parts = [f"[{role(acc)}]", repr(name(acc))]
    if description(acc):
        parts.append(f"desc={description(acc)!r}")
    marks = sorted(s - set(COMMON_STATES)) + [f"NOT-{c}" for c in COMMON_STATES if c not in s]
    if marks:
        parts.append("{" + " ".join(marks) + "}")
    return " ".join(parts) + value_text(acc) + actions_text(acc)


def dump(acc, path, header=""):
    lines = [header] if header else []
    for node, depth in walk(acc):
        lines.append("  " * depth + describe(node))
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return lines


def find(root, predicate, showing_only=True):
    for node, _ in walk(root):
        if showing_only and "showing" not in states(node):
            continue
        if predicate(node):
            return node
    return None


def find_all(root, predicate, showing_only=True):
    return [n for n, _ in walk(root)
            if (not showing_only or "showing" in states(n)) and predicate(n)]


def by(role_name, node_name=None):
    return lambda n: role(n) == role_name and (node_name is None or name(n) == node_name)


# ---------------------------------------------------------------------------------------------
# Events


class Events:
    """Every AT-SPI event of the demo, kept with what its source said at the time."""

    def __init__(self):
        self.seen = []
        self.pid = None
        pyatspi.Registry.registerEventListener(self._on_event, *EVENT_TYPES)

    def _on_event(self, event):
        source = event.source
        if self.pid is not None and safe(lambda: source.get_process_id()) != self.pid:
            return
        self.seen.append({
            "t": time.monotonic(),
            "type": event.type,
            "detail1": event.detail1,
            "source": source,
            "role": role(source),
            "name": name(source),
            "description": description(source),
            "any": safe(lambda: str(event.any_data), ""),
        })

    def mark(self):
        return len(self.seen)

    def pump(self, seconds):
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while context.pending():
                context.iteration(False)
            time.sleep(0.01)

    def since(self, mark):
        return self.seen[mark:]

    def wait(self, mark, predicate, seconds=3.0):
        """The first event after `mark` that matches, waiting up to `seconds`; or None."""
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while True:
            for e in self.seen[mark:]:
                if predicate(e):
                    return e
            if time.monotonic() >= deadline:
                return None
            while context.pending():
                context.iteration(False)
            time.sleep(0.01)

    def write(self, path):
        with open(path, "w") as f:
            start = self.seen[0]["t"] if self.seen else 0
            for e in self.seen:
                f.write(f"{e['t'] - start:8.3f} {e['type']} {e['detail1']} [{e['role']}] "
                        f"{e['name']!r} desc={e['description']!r}\n")


def focus_event(e):
    return (e["type"] == "object:state-changed:focused" and e["detail1"] == 1) or \
        e["type"] == "focus:"


# ---------------------------------------------------------------------------------------------
# Checks


class Results:
    def __init__(self):
        self.rows = []  # (id, passed, detail)

    def check(self, cid, passed, detail=""):
        self.rows.append((cid, bool(passed), detail))
        if cid in PENDING:
            word = "XPASS" if passed else "xfail"
        else:
            word = "ok" if passed else "FAIL"
        print(f"  {word:5} {cid}" + (f": {detail}" if detail and not passed else ""), flush=True)
        return passed

    def failures(self):
        return [r for r in self.rows if not r[1] and r[0] not in PENDING]

    def unexpected_passes(self):
        return [r for r in self.rows if r[1] and r[0] in PENDING]


# ---------------------------------------------------------------------------------------------
# The demo over AT-SPI


class Walker:
    def __init__(self, args, events, results):
        self.args = args
        self.events = events
        self.results = results
        self.demo = None
        self.app = None
        self.frame = None

    def start(self, language):
        env_before = {k: os.environ.get(k) for k in ("LANGUAGE", "LANG", "LC_ALL", "LC_MESSAGES")}
        os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        os.environ.pop("LC_ALL", None)
        os.environ.pop("LC_MESSAGES", None)
        os.environ["LANG"] = "C.UTF-8" if language == "en" else f"{language}.UTF-8"
        os.environ["LANGUAGE"] = language
        log = os.path.join(self.args.out, f"demo-{language}.log")
        self.demo = Demo(self.args.binary, log, os.path.join(HERE, "..", "x11", "lsan.supp"))
        for k, v in env_before.items():
            if v is None:
                os.environ.pop(k, None)
            else:
                os.environ[k] = v
        self.events.pid = self.demo.pid
        if not self.demo.wait_for_main(120):
            raise RuntimeError("the demo's window did not appear")
        xdotool("windowactivate", "--sync", self.demo.main.id)
        xdotool("windowmove", self.demo.main.id, 0, 0)
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            desktop = pyatspi.Registry.getDesktop(0)
            for app in children(desktop):
                if safe(lambda: app.get_process_id()) == self.demo.pid:
                    self.app = app
            if self.app is not None:
                self.frame = next((w for w in children(self.app)
                                   if name(w) == monkey.MAIN_TITLE), None)
                if self.frame is not None:
                    break
            time.sleep(0.2)
        if self.frame is None:
            raise RuntimeError("the demo did not appear on the accessibility bus")
        self.settle(1.0)

    def settle(self, seconds=0.4):
        self.events.pump(seconds)

    def stop(self):
        """Closes the demo as a user would; a crash or sanitizer report on the way out fails."""
        if self.demo is None:
            return
        quit_ok = self.demo.close_all(60)
        code = self.demo.process.returncode
        report = self.demo.sanitizer_report()
        self.demo.stop()
        self.results.check(f"quit:{os.path.basename(self.demo.log_path)}",
                           quit_ok and code == 0 and not report,
                           f"quit={quit_ok} status={code} sanitizer={report}; "
                           f"see {self.demo.log_path}")
        self.demo = None
        self.app = None
        self.frame = None

    # -- finding things

    def page_list(self):
        return find(self.frame, lambda n: role(n) == "list" and
                    any(name(c) == PAGES[0][1] for c in children(n)))

    def stack(self):
        return find(self.frame, by("layered pane"))

    def page(self):
        """The page shown in the stack."""
        stack = self.stack()
        return next((c for c in children(stack) if "showing" in states(c)), None)

    def top_levels(self):
        return [w for w in children(self.app) if "showing" in states(w)]

    def click(self, acc):
        e = extents(acc)
        if e is None:
            raise RuntimeError(f"no extents for {describe(acc)}")
        x, y, w, h = e
        xdotool("mousemove", x + w // 2, y + h // 2, "click", 1)

    def key(self, *keys):
        for k in keys:
            xdotool("key", "--delay", "60", k)

    def show_page(self, title):
        items = [c for c in children(self.page_list()) if name(c) == title]
        if not items:
            raise RuntimeError(f"no page {title!r} in the page list")
        self.click(items[0])
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            self.settle(0.3)
            heading = find(self.frame, lambda n: role(n) == "label" and name(n) == title)
            if heading is not None and self.page() is not None:
                break
        self.settle(0.8)
        return self.page()

    def focused(self):
        """The node that has the keyboard focus in the demo's active window, or None."""
        for top in self.top_levels():
            node = find(top, lambda n: "focused" in states(n))
            if node is not None:
                return node
        return None


# ---------------------------------------------------------------------------------------------
# The walk


def dump_pages(w, out):
    dump(w.frame, os.path.join(out, "window.txt"), "# the whole window, every page included")
    for pid, title in PAGES:
        page = w.show_page(title)
        if page is None:
            w.results.check(f"page:{pid}", False, "the page did not show")
            continue
        dump(page, os.path.join(out, f"{pid}.txt"), f"# page {title!r}")
        for extra in EXTRA_DUMPS.get(pid, []):
            try:
                extra(w, out)
            except Exception as e:  # a dump that cannot be taken is a failed check
                w.results.check(f"dump:{pid}:{extra.__name__}", False, f"{e}")
                w.key("Escape")
                w.settle(0.5)


def top_of(acc):
    """The top-level node above `acc`: the one whose parent is the application (or nothing)."""
    node = acc
    for _ in range(100):
        parent = safe(lambda n=node: n.parent)
        if parent is None or role(parent) == "application":
            return node
        node = parent
    return node


def key_of(acc):
    return safe(lambda: acc.path) or id(acc)


def opened_nodes(w, opener, seconds=8):
    """Opens something and returns what appeared: new top-level windows, new children of the
    main window (overlays), and top-levels of event sources that the application does not list
    (popups that are never reached by walking the tree)."""
    tops_before = {key_of(t) for t in w.top_levels()}
    kids_before = {key_of(c) for c in children(w.frame)}
    mark = w.events.mark()
    opener()
    deadline = time.monotonic() + seconds
    found = []
    while time.monotonic() < deadline:
        w.settle(0.3)
        found = [t for t in w.top_levels() if key_of(t) not in tops_before]
        found += [c for c in children(w.frame) if key_of(c) not in kids_before]
        if found:
            break
    w.settle(0.8)
    known = {key_of(n) for n in found} | {key_of(t) for t in w.top_levels()}
    for e in w.events.since(mark):
        top = top_of(e["source"])
        if key_of(top) not in known and "showing" in states(top):
            known.add(key_of(top))
            found.append(top)
    return found


def dump_opened(w, out, fname, header, opener):
    nodes = opened_nodes(w, opener)
    lines = [header]
    for node in nodes:
        lines += ["  " * d + describe(n) for n, d in walk(node)]
    if not nodes:
        lines.append("# nothing new appeared on the accessibility bus")
    with open(os.path.join(out, fname), "w") as f:
        f.write("\n".join(lines) + "\n")
    return nodes


def lightbox_standard(w, out):
    page = w.page()
    pictures = find_all(page, lambda n: role(n) in ("image", "push button", "link")
                        and safe(lambda: n.parent) is not None
                        and any(name(c) == "Standard light box" for c in children(n.parent)))
    if not pictures:
        raise RuntimeError("no picture in the standard light box card")
    dump_opened(w, out, "lightbox-standard.txt", "# the standard light box, opened by a click",
                      lambda: w.click(pictures[1]))
    w.key("Escape")
    w.settle(1.0)


def lightbox_simple(w, out):
    page = w.page()
    pictures = find_all(page, lambda n: role(n) in ("image", "push button", "link")
                        and safe(lambda: n.parent) is not None
                        and any(name(c) == "Simple light box" for c in children(n.parent)))
    if not pictures:
        raise RuntimeError("no picture in the simple light box card")
    dump_opened(w, out, "lightbox-simple.txt", "# the simple light box, opened by a click",
                      lambda: w.click(pictures[1]))
    w.key("Escape")
    w.settle(1.0)


def overflow_menu(w, out):
    page = w.page()
    bars = find_all(page, by("page tab list"))
    more = [find(b, by("push button", "More")) for b in bars]
    more = [m for m in more if m is not None]
    if not more:
        raise RuntimeError("no 'More' button on a navigation bar")
    dump_opened(w, out, "overflow-menu.txt", "# the narrow bar's overflow menu, opened",
                      lambda: w.click(more[-1]))
    w.key("Escape")
    w.settle(0.8)


def navigation_dialog(w, out):
    page = w.page()
    button = find(page, by("push button", "Open settings"))
    if button is None:
        raise RuntimeError("no 'Open settings' button")
    dump_opened(w, out, "dialog-open.txt", "# the navigation dialog, opened",
                      lambda: w.click(button))
    w.key("Escape")
    w.settle(0.8)


EXTRA_DUMPS = {
    "lightbox": [lightbox_standard, lightbox_simple],
    "navigation": [overflow_menu],
    "dialog": [navigation_dialog],
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", required=True, help="the demo (the sanitizer build)")
    parser.add_argument("--out", default="atspi", help="where the dumps and logs go")
    parser.add_argument("--dump-only", action="store_true", help="write the dumps, check nothing")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    Atspi.set_timeout(10000, 60000)

    events = Events()
    results = Results()
    start = time.monotonic()
    w = Walker(args, events, results)
    crashed = None
    try:
        print("AT-SPI walk: dumps", flush=True)
        w.start("en")
        dump_pages(w, args.out)
    except Exception:
        crashed = traceback.format_exc()
    finally:
        try:
            w.stop()
        except Exception:
            crashed = (crashed or "") + traceback.format_exc()
        events.write(os.path.join(args.out, "events.txt"))

    if crashed:
        print(crashed)
        results.check("walk", False, "the walk stopped on an error (above)")
    failed = results.failures()
    xpass = results.unexpected_passes()
    print(f"AT-SPI walk: {len(results.rows)} checks, {len(failed)} failed, "
          f"{sum(1 for r in results.rows if not r[1] and r[0] in PENDING)} pending, "
          f"{len(xpass)} pending now passing, in {time.monotonic() - start:.0f} s; "
          f"dumps in {args.out}")
    for cid, _, _ in xpass:
        print(f"  now passing, remove from PENDING: {cid}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
