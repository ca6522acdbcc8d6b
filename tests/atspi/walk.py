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
PENDING = {}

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
        self.runs = 0

    def start(self, language):
        env_before = {k: os.environ.get(k) for k in ("LANGUAGE", "LANG", "LC_ALL", "LC_MESSAGES")}
        os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        os.environ.pop("LC_ALL", None)
        os.environ.pop("LC_MESSAGES", None)
        os.environ["LANG"] = "C.UTF-8" if language == "en" else f"{language}.UTF-8"
        os.environ["LANGUAGE"] = language
        self.runs += 1
        log = os.path.join(self.args.out, f"demo-{self.runs}-{language}.log")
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
        if found or any(outermost_menu(e["source"]) is not None for e in w.events.since(mark)):
            break
    w.settle(0.8)
    known = {key_of(n) for n in found} | {key_of(t) for t in w.top_levels()}
    for e in w.events.since(mark):
        top = top_of(e["source"])
        if key_of(top) not in known and "showing" in states(top):
            known.add(key_of(top))
            found.append(top)
    # A popup menu is no window of the application's list (Qt lists no popup there): it is found
    # under the control that opened it, by the events of its items.
    for e in w.events.since(mark):
        menu = outermost_menu(e["source"])
        if menu is not None and key_of(menu) not in known and "showing" in states(menu) and \
                not any(in_subtree(menu, n) for n in found):
            known.add(key_of(menu))
            found.append(menu)
    return found


def outermost_menu(acc):
    """The outermost menu that holds `acc` (or is it), or None."""
    menu = None
    node = acc
    for _ in range(100):
        if node is None or role(node) == "application":
            break
        if role(node) in ("menu", "popup menu"):
            menu = node
        node = safe(lambda n=node: n.parent)
    return menu


def reachable(acc):
    """Whether walking down from the application reaches `acc`: each node above it lists the
    next one among its children, up to the application."""
    node = acc
    for _ in range(100):
        parent = safe(lambda n=node: n.parent)
        if parent is None:
            return False
        if key_of(node) not in {key_of(c) for c in children(parent)}:
            return False
        if role(parent) == "application":
            return True
        node = parent
    return False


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


# ---------------------------------------------------------------------------------------------
# Checks: what an assistive technology needs from each page

# Roles that a user acts on; a node with one of them, or any focusable node, must be named and
# have one of EXPECTED_ROLES.
INTERACTIVE_ROLES = {
    "push button", "toggle button", "check box", "radio button", "page tab", "menu item",
    "check menu item", "radio menu item", "list item", "slider", "spin button", "combo box",
    "link", "separator", "table cell", "tree item",
}
EXPECTED_ROLES = INTERACTIVE_ROLES | {
    "list", "table", "tree", "page tab list", "menu", "menu bar", "dialog", "image", "scroll bar",
    "text", "entry", "password text", "status bar",
}


def interactive(node):
    s = states(node)
    if "showing" not in s:
        return False
    if "focusable" in s:
        return True
    # A separator that cannot take the focus only divides its neighbours: nothing acts on it, and
    # a screen reader says "separator" by its role, which a name would only repeat. One that takes
    # the focus (a splitter handle) is a control and needs a name.
    if role(node) == "separator":
        return False
    return role(node) in INTERACTIVE_ROLES


def check_names(w, cid, root):
    """Every interactive node under `root` has a non-empty name and an expected role."""
    bad = []
    for node, _ in walk(root):
        if not interactive(node):
            continue
        if not name(node).strip() or role(node) not in EXPECTED_ROLES:
            bad.append(describe(node))
    w.results.check(cid, not bad, "; ".join(bad[:6]) + (f" (+{len(bad) - 6})" if len(bad) > 6
                                                        else ""))


def wait_focus(w, mark, predicate=lambda n: True, seconds=2.0):
    """The node that received the focus (with a focus event) after `mark`, if it matches."""
    e = w.events.wait(mark, lambda e: focus_event(e) and predicate(e["source"]), seconds)
    return e["source"] if e else None


def settled_focus(w, mark, seconds=1.5, quiet=0.3):
    """The node that holds the focus once the focus events after `mark` stop: a widget may pass
    the focus on to one of its items right after it took it, and a screen reader presents where
    the focus ends. Waits up to `seconds` for the first focus event, then until none came for
    `quiet` seconds; None when no focus event came."""
    first = w.events.wait(mark, focus_event, seconds)
    if first is None:
        return None
    count = len([e for e in w.events.since(mark) if focus_event(e)])
    while True:
        w.events.pump(quiet)
        now = len([e for e in w.events.since(mark) if focus_event(e)])
        if now == count:
            break
        count = now
    last = [e for e in w.events.since(mark) if focus_event(e)][-1]
    return last["source"]


def tab_until(w, predicate, limit=25, key="Tab"):
    """Presses `key` until the focus settles on a node that matches; returns it or None."""
    for _ in range(limit):
        mark = w.events.mark()
        w.key(key)
        node = settled_focus(w, mark)
        if node is not None and predicate(node):
            return node
    return None


def focus_page_list(w):
    """Puts the keyboard focus on the page list's current item, where Tab starts into a page."""
    item = next((c for c in children(w.page_list()) if "selected" in states(c)), None)
    w.click(item)
    w.settle(0.5)


def in_subtree(node, root):
    rk = key_of(root)
    cur = node
    for _ in range(100):
        if cur is None:
            return False
        if key_of(cur) == rk:
            return True
        cur = safe(lambda c=cur: c.parent)
    return False


def card_titled(page, heading):
    """The frame of the page that starts with the label `heading`."""
    return find(page, lambda n: role(n) == "frame" and any(
        role(c) == "label" and name(c) == heading for c in children(n)))


def check_lightbox_page(w, page):
    check_names(w, "names:lightbox", page)
    standard = card_titled(page, "Standard light box")
    pictures = [c for c in children(standard) if role(c) not in ("label",)]
    ok = len(pictures) == 6 and all(
        name(p) and "focusable" in states(p) and actions_text(p) for p in pictures)
    w.results.check("lightbox:pictures", ok,
                    "; ".join(describe(p) for p in pictures[:2]) or "no pictures")

    flip = card_titled(page, "Flip view")
    view = next((c for c in children(flip) if role(c) != "label"), None)
    arrows = [n for n, _ in walk(view)] if view else []
    arrows = [n for n in arrows if role(n) == "push button"]
    ok = view is not None and name(view) and role(view) in ("list", "page tab list", "image") \
        and arrows and all(name(a) for a in arrows)
    w.results.check("flipview:named", ok, describe(view) if view else "no flip view")

    # Open a light box by a click (works today) and read what it is.
    opened = opened_nodes(w, lambda: w.click(pictures[1]))
    box = opened[0] if opened else None
    w.results.check("lightbox:dialog", box is not None and role(box) == "dialog" and name(box)
                    and "modal" in states(box), describe(box) if box else "nothing opened")
    if box is not None:
        check_names(w, "names:lightbox-window", box)
    w.key("Escape")
    w.settle(1.0)

    simple = card_titled(page, "Simple light box")
    simple_pics = [c for c in children(simple) if role(c) != "label"]
    opened = opened_nodes(w, lambda: w.click(simple_pics[1]))
    counters = [n for o in opened for n, _ in walk(o)
                if role(n) == "push button" and "/" in name(n)]
    w.results.check("lightbox:simple-counter", bool(opened) and not counters,
                    "; ".join(describe(c) for c in counters))
    w.key("Escape")
    w.settle(1.0)

    # By keyboard: Tab reaches a picture, Return opens the light box with the focus inside,
    # Tab keeps it there, Escape closes it and gives the focus back to the picture.
    focus_page_list(w)
    picture = tab_until(w, lambda n: in_subtree(n, standard) and role(n) != "label", limit=8)
    opened = []
    if picture is not None:
        mark = w.events.mark()
        opened = opened_nodes(w, lambda: w.key("Return"))
        inside = opened and wait_focus(w, mark, lambda n: any(in_subtree(n, o) for o in opened))
    else:
        inside = False
    w.results.check("lightbox:keyboard-open", picture is not None and bool(inside),
                    "Tab did not reach a picture" if picture is None else
                    "Return opened nothing or the focus stayed outside")
    stays = False
    if opened:
        stays = True
        for _ in range(6):
            mark = w.events.mark()
            w.key("Tab")
            node = wait_focus(w, mark, seconds=1.5)
            if node is None or not any(in_subtree(node, o) for o in opened):
                stays = False
                break
    w.results.check("lightbox:focus-inside", stays, "Tab left the light box" if opened else
                    "not opened by keyboard")
    back = None
    if opened:
        mark = w.events.mark()
        w.key("Escape")
        back = wait_focus(w, mark, seconds=3.0)
    w.results.check("lightbox:focus-back", back is not None and picture is not None and
                    key_of(back) == key_of(picture),
                    describe(back) if back is not None else "no focus event after Escape")
    w.key("Escape")
    w.settle(0.8)


ICON_ONLY_KEYS = ("folders", "settings", "help")


def check_navigation_page(w, page):
    check_names(w, "names:navigation", page)
    bar = find(page, by("page tab list"))
    items = [c for c in children(bar) if "showing" in states(c)]
    # The bar's separators only divide its items: nothing to focus or act on.
    separators = [c for c in items if role(c) == "separator"]
    w.results.check("navigation:separators", bool(separators) and all(
        "focusable" not in states(c) and not actions_text(c) for c in separators),
        "; ".join(describe(c) for c in separators) or "no separator in the bar")
    keyed = [describe(i) for i in items if name(i) in ICON_ONLY_KEYS]
    w.results.check("navigation:icon-items", bar is not None and not keyed, "; ".join(keyed))
    settings = next((i for i in items if name(i) == "settings" or "3" in description(i)), None)
    w.results.check("navigation:badge", settings is not None and "3" in description(settings),
                    describe(settings) if settings else "no settings item")

    selected = next((i for i in items if "selected" in states(i)), None)
    focus_page_list(w)
    first = tab_until(w, lambda n: role(n) == "page tab", limit=8)
    w.results.check("navigation:tab-enters-selected",
                    first is not None and selected is not None and name(first) == name(selected),
                    f"Tab entered on {describe(first) if first else 'nothing'}, selected is "
                    f"{name(selected) if selected else 'nothing'}")
    # Arrows move between the items, each move announced by a focus event.
    if first is not None:
        mark = w.events.mark()
        w.key("Right")
        moved = wait_focus(w, mark, lambda n: role(n) == "page tab")
        w.results.check("navigation:arrows", moved is not None and name(moved) != name(first),
                        "no focus event for another item after Right")
    else:
        w.results.check("navigation:arrows", False, "Tab never reached an item")

    # The overflow menu, opened as a screen reader user does, by the button's ShowMenu action,
    # and by a click: a popup menu of named menu items that walking the tree reaches (under the
    # button), with the focus on one of its items, and the button reading as expanded.
    bars = find_all(page, by("page tab list"))
    more = find(bars[-1], by("push button", "More")) if bars else None
    for how in ("action", "click"):
        if more is None:
            w.results.check(f"navigation:overflow-menu-{how}", False, "no 'More' button")
            continue
        mark = w.events.mark()
        opened = opened_nodes(w, lambda: show_menu(more) if how == "action" else w.click(more))
        menus = [n for o in opened for n, _ in walk(o) if role(n) in ("menu", "popup menu")]
        items = [n for m in menus for n in children(m) if role(n) == "menu item"]
        focus = settled_focus(w, mark, seconds=0.5)
        ok = bool(menus) and all(reachable(m) for m in menus) and bool(items) and \
            all(name(i) for i in items) and focus is not None and \
            role(focus) == "menu item" and any(in_subtree(focus, m) for m in menus) and \
            "expanded" in states(more)
        w.results.check(f"navigation:overflow-menu-{how}", ok,
                        "; ".join(describe(o) for o in opened) + f"; focus on "
                        f"{describe(focus) if focus is not None else 'nothing'}; "
                        f"reachable={[reachable(m) for m in menus]}; button {describe(more)}"
                        if opened else "nothing opened")
        w.key("Escape")
        w.settle(0.8)


def show_menu(acc):
    """Runs the ShowMenu action of `acc` (Press when it has none), as a screen reader does."""
    a = acc.queryAction()
    names = [a.getName(i) for i in range(a.nActions)]
    a.doAction(names.index("ShowMenu") if "ShowMenu" in names else names.index("Press"))


def check_splitter_page(w, page):
    check_names(w, "names:splitter", page)
    panes = find_all(page, by("split pane"))
    handles = [c for p in panes for c in children(p) if role(c) in ("unknown", "separator",
                                                                    "slider")]
    ok = len(handles) >= 2 and all(
        role(h) in ("separator", "slider") and name(h) and "focusable" in states(h) and
        value_text(h) for h in handles if "showing" in states(h))
    w.results.check("splitter:handles", ok, "; ".join(describe(h) for h in handles[:2]) or
                    "no handle found")


def check_gallery_page(w, page):
    check_names(w, "names:gallery", page)
    strip = find(page, lambda n: role(n) == "list" and any(
        role(c) == "list item" for c in children(n)))
    focus_page_list(w)
    node = tab_until(w, lambda n: strip is not None and in_subtree(n, strip), limit=14)
    # The focus ends on the current tile, and the tile is the one node that reads as focused.
    ok = node is not None and role(node) == "list item" and "selected" in states(node) and \
        "focusable" in states(node) and "focused" in states(node) and \
        "focused" not in states(strip)
    w.results.check("strip:tab-enters-tile", ok,
                    f"{describe(node)}; list: {describe(strip)}" if node is not None else
                    "Tab never reached the strip")
    if node is not None:
        mark = w.events.mark()
        w.key("Right")
        moved = wait_focus(w, mark, lambda n: role(n) == "list item")
        w.results.check("strip:arrows", moved is not None and name(moved) != name(node),
                        "no focus event for the next tile after Right")
    else:
        w.results.check("strip:arrows", False, "Tab never reached the strip")


def check_toolbox_page(w, page):
    check_names(w, "names:toolbox", page)
    headers = [n for n in find_all(page, lambda n: "expandable" in states(n))]
    w.results.check("toolbox:cards", len(headers) >= 4 and all(name(h) for h in headers),
                    f"{len(headers)} expandable cards")
    # Tab reaches the cards' headers with focus events.
    focus_page_list(w)
    reached = tab_until(w, lambda n: "expandable" in states(n), limit=12)
    w.results.check("toolbox:tab", reached is not None, "Tab never reached a card")
    # Space on a collapsed card opens it and announces it.
    target = next((h for h in headers if "collapsed" in states(h) and "enabled" in states(h)),
                  None)
    if reached is not None and target is not None:
        steps = 0
        node = reached
        while node is not None and key_of(node) != key_of(target) and steps < 12:
            node = tab_until(w, lambda n: "expandable" in states(n), limit=6)
            steps += 1
    else:
        node = None
    if node is not None:
        mark = w.events.mark()
        w.key("space")
        # Qt 6.4's AT-SPI bridge passes on no change of the expanded state: a state-change event
        # that says only "expanded" changed leaves the application as no signal at all, while a
        # "checked" change does. The cards are checked while open for that reason, so the card's
        # checked change is its announcement here (an expanded change, from a bridge that passes
        # it on, counts as well); what the card reads afterwards must say expanded either way.
        event = w.events.wait(mark, lambda e: key_of(e["source"]) == key_of(node) and
                              e["detail1"] == 1 and e["type"] in (
                                  "object:state-changed:expanded",
                                  "object:state-changed:checked"), 3.0)
        w.settle(0.8)
        s = states(node)
        w.results.check("toolbox:expands", "expanded" in s and "collapsed" not in s,
                        describe(node))
        w.results.check("toolbox:expanded-event", event is not None and "expanded" in s and
                        "checked" in s, "no expanded or checked change from the card")
    else:
        w.results.check("toolbox:expands", False, "Tab never reached a collapsed card")
        w.results.check("toolbox:expanded-event", False, "Tab never reached a collapsed card")


def check_dialog_page(w, page):
    check_names(w, "names:dialog", page)
    button = find(page, by("push button", "Open settings"))
    opened = opened_nodes(w, lambda: w.click(button))
    dialog = next((o for o in opened if role(o) == "dialog"), None)
    w.results.check("dialog:opens", dialog is not None and name(dialog),
                    "; ".join(describe(o) for o in opened) or "nothing opened")
    if dialog is not None:
        check_names(w, "names:dialog-window", dialog)
    w.key("Escape")
    w.settle(0.8)


PAGE_CHECKS = {
    "lightbox": check_lightbox_page,
    "navigation": check_navigation_page,
    "splitter": check_splitter_page,
    "gallery": check_gallery_page,
    "toolbox": check_toolbox_page,
    "dialog": check_dialog_page,
}


def check_pages(w):
    # The window's own controls: the header and the page list (the pages follow one by one).
    for child in children(w.frame):
        if role(child) != "layered pane":
            check_names(w, "names:window", child)
    for pid, title in PAGES:
        page = w.show_page(title)
        if page is None:
            w.results.check(f"page:{pid}", False, "the page did not show")
            continue
        if pid in PAGE_CHECKS:
            try:
                PAGE_CHECKS[pid](w, page)
            except Exception as e:
                w.results.check(f"page:{pid}", False, f"the checks stopped: {e!r}")
                traceback.print_exc()
                w.key("Escape")
                w.settle(0.5)
        else:
            check_names(w, f"names:{pid}", page)


# What a language switch must rename: the pack's texts (buttons), the window's own texts, the
# waveform's name and the status labels' descriptions, each announced by an event.
GERMAN = {
    "button": ("Previous image", "Vorheriges Bild"),
    "page": ("Image viewer", "Bildbetrachter"),
    "waveform": ("Audio position", "Wiedergabeposition"),
    "status": ("Success", "Erfolg"),
}


def names_in(root):
    return {name(n) for n, _ in walk(root)}


def check_start_language(w):
    """Started with LANGUAGE=de, the demo reads German from the start."""
    found = names_in(w.frame)
    combo = find(w.frame, by("combo box"))
    w.results.check("start:german", GERMAN["button"][1] in found and GERMAN["page"][1] in found,
                    f"{GERMAN['button'][1]!r} or {GERMAN['page'][1]!r} missing")
    w.results.check("start:switch-shows-german",
                    combo is not None and "Deutsch" in (name(combo), safe(lambda: combo
                    .queryText().getText(0, -1), "")) or any(
                        name(c) == "Deutsch" and "selected" in states(c)
                        for c in (find_all(combo, lambda n: True, False) if combo else [])),
                    describe(combo) if combo else "no language switch")


def choose_language(w, label):
    """Chooses `label` in the header's language switch by keyboard: focus, then arrows."""
    combo = find(w.frame, by("combo box"))
    if combo is None:
        raise RuntimeError("no language switch in the header")
    labels = [name(n) for n in find_all(combo, by("list item"), showing_only=False)]
    current = next((name(n) for n in find_all(combo, by("list item"), showing_only=False)
                    if "selected" in states(n)), None)
    if label not in labels:
        raise RuntimeError(f"{label!r} is not offered: {labels}")
    w.click(combo)  # opens the list
    w.settle(0.8)
    steps = labels.index(label) - (labels.index(current) if current in labels else 0)
    for _ in range(abs(steps)):
        w.key("Down" if steps > 0 else "Up")
    w.key("Return")
    w.settle(1.5)


def check_language_switch(w):
    w.show_page("Audio waveform")
    mark = w.events.mark()
    choose_language(w, "Deutsch")
    found = names_in(w.frame)
    w.results.check("language:buttons", GERMAN["button"][1] in found,
                    f"{GERMAN['button'][1]!r} not found after switching to German")
    w.results.check("language:demo", GERMAN["page"][1] in found,
                    f"{GERMAN['page'][1]!r} not found after switching to German")
    e = w.events.wait(mark, lambda e: e["type"] == "object:property-change:accessible-name" and
                      e["role"] == "slider" and e["name"] == GERMAN["waveform"][1], 3.0)
    w.results.check("language:waveform-name", e is not None and GERMAN["waveform"][1] in found,
                    "no name change to " + repr(GERMAN["waveform"][1]))
    e = w.events.wait(mark, lambda e: e["type"] ==
                      "object:property-change:accessible-description" and
                      e["role"] == "status bar" and e["description"] == GERMAN["status"][1], 3.0)
    descs = {description(n) for n, _ in walk(w.frame) if role(n) == "status bar"}
    w.results.check("language:status-descriptions", e is not None and GERMAN["status"][1] in descs,
                    f"descriptions now {sorted(descs)[:5]}")
    choose_language(w, "English")
    found = names_in(w.frame)
    w.results.check("language:back-to-english", GERMAN["button"][0] in found and
                    GERMAN["page"][0] in found and GERMAN["button"][1] not in found,
                    "German names left after switching back")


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
    runs = [("en", "dumps of every page", lambda: dump_pages(w, args.out))]
    if not args.dump_only:
        runs += [("en", "checks", lambda: (check_pages(w), check_language_switch(w))),
                 ("de", "started with LANGUAGE=de", lambda: check_start_language(w))]
    for language, what, run in runs:
        print(f"AT-SPI walk: {what}", flush=True)
        try:
            w.start(language)
            run()
        except Exception:
            crashed = (crashed or "") + traceback.format_exc()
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
