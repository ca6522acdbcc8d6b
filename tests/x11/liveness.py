# SPDX-License-Identifier: BSD-3-Clause
"""Whether a program's event loop still answers, asked the way a window manager asks.

A window that lists _NET_WM_PING in WM_PROTOCOLS (every Qt top-level does) answers a ping client
message by sending it back to the root window. Qt answers from the thread that runs the GUI event
loop, so an answer proves that the loop is turning; a loop blocked in a long computation, a
deadlock or a busy wait does not answer.

A program built with the sanitizers can be slow without being stuck (decoding a large photo under
AddressSanitizer takes seconds). `Liveness.check` therefore tells three outcomes apart:

  answered  the loop answered within the limit (2 s)
  busy      no answer within the limit, but the process kept using the processor: it is working.
            The check goes on waiting, up to `busy_limit` seconds in all.
  hung      no answer within the limit while the process used (nearly) no processor time: it
            waits for something that does not come. Also the verdict when a busy process has not
            answered after `busy_limit` seconds (an endless loop).

Used as a program: liveness.py WINDOW_ID [PID] prints the verdict and exits 0 when answered.
"""

import os
import select
import sys
import time

from Xlib import X, display, protocol

# Below this share of one processor during an unanswered wait, the process counts as idle.
IDLE_CPU_SHARE = 0.10


def cpu_seconds(pid):
    """User and system processor time of a process so far, or None when it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
    except OSError:
        return None
    # Fields 14 and 15 of stat (utime, stime), counted after the command name.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Liveness:
    def __init__(self, display_name=None):
        self.display = display.Display(display_name)
        self.root = self.display.screen().root
        # Answers go to the root window with SubstructureRedirect and a notify mask (Qt uses
        # StructureNotify, the convention SubstructureNotify): the window manager holds the
        # redirect, anyone may listen for the notify.
        self.root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
        self.wm_protocols = self.display.intern_atom("WM_PROTOCOLS")
        self.net_wm_ping = self.display.intern_atom("_NET_WM_PING")
        # Our own timestamps, far from the server times that the window manager's pings carry.
        self._stamp = 0x4C000000

    def _send_ping(self, window_id):
        self._stamp += 1
        window = self.display.create_resource_object("window", window_id)
        event = protocol.event.ClientMessage(
            window=window,
            client_type=self.wm_protocols,
            data=(32, [self.net_wm_ping, self._stamp, window_id, 0, 0]),
        )
        window.send_event(event, event_mask=0)
        self.display.flush()
        return self._stamp

    def _wait_answer(self, stamp, seconds):
        """True when the answer carrying `stamp` arrives within `seconds`."""
        deadline = time.monotonic() + seconds
        while True:
            while self.display.pending_events():
                event = self.display.next_event()
                if (
                    event.type == X.ClientMessage
                    and event.client_type == self.wm_protocols
                    and event.data[1][0] == self.net_wm_ping
                    and event.data[1][1] == stamp
                ):
                    return True
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return False
            select.select([self.display.fileno()], [], [], min(remaining, 0.05))

    def check(self, window_id, pid=None, limit=2.0, busy_limit=30.0):
        """Returns (verdict, seconds): 'answered', 'hung' or 'gone' and how long it took.

        A 'busy' wait that ends in an answer is reported as ('busy', seconds)."""
        start = time.monotonic()
        cpu_start = cpu_seconds(pid) if pid else None
        stamp = self._send_ping(window_id)
        if self._wait_answer(stamp, limit):
            return "answered", time.monotonic() - start
        if pid is None:
            return "hung", time.monotonic() - start
        # No answer within the limit: keep waiting while the process is working.
        window_start, window_cpu = start, cpu_start
        while True:
            now_cpu = cpu_seconds(pid)
            if now_cpu is None or window_cpu is None:
                return "gone", time.monotonic() - start
            elapsed = time.monotonic() - window_start
            share = (now_cpu - window_cpu) / max(elapsed, 1e-3)
            if share < IDLE_CPU_SHARE:
                return "hung", time.monotonic() - start
            if time.monotonic() - start >= busy_limit:
                return "hung", time.monotonic() - start
            window_start, window_cpu = time.monotonic(), now_cpu
            if self._wait_answer(stamp, 1.0):
                return "busy", time.monotonic() - start


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print("usage: liveness.py WINDOW_ID [PID]", file=sys.stderr)
        sys.exit(2)
    window_id = int(sys.argv[1], 0)
    pid = int(sys.argv[2]) if len(sys.argv) > 2 else None
    verdict, seconds = Liveness().check(window_id, pid)
    print(f"{verdict} after {seconds:.3f} s")
    sys.exit(0 if verdict in ("answered", "busy") else 1)
