// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Whether translucent top-level windows show what lies behind them. Popups with rounded corners
// and soft shadows ask before they show: without composition the transparent pixels of a window
// show black, so they draw themselves opaque and cut their corners with a mask instead.

#include <larkspur/export/hostkit_export.h>

#include <optional>

namespace larkspur {

/// True when the window system composites translucent top-level windows: on X11 while a
/// compositing manager runs (it owns the `_NET_WM_CM_S<screen>` selection), and on platforms that
/// always composite (Wayland, Windows, macOS). False on X11 without one, and on platforms without
/// window composition (offscreen, framebuffers, VNC). Asked anew on every call, since a
/// compositor may start or stop while the application runs.
LARKSPUR_HOSTKIT_EXPORT bool isCompositingActive();

/// Makes isCompositingActive() answer `active` from now on, or ask the window system again when
/// `active` is empty. For tests, which run offscreen.
LARKSPUR_HOSTKIT_EXPORT void overrideCompositingActive(std::optional<bool> active);

} // namespace larkspur
