// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Pointer state kept by the host kit's buttons for their paint code. Not installed: applications
// do not use it.

#include <QWidget>

namespace larkspur {

/// Which pointer handler of a widget runs: mousePressEvent (a double click arrives there too),
/// mouseReleaseEvent, enterEvent or leaveEvent.
enum class PointerChange { Press, Release, Enter, Leave };

/// Sets `hover` as the mouse enters (`entered` true) or leaves `widget`, and repaints the widget,
/// whose look depends on it. Called from the widget's enterEvent and leaveEvent.
inline void trackHover(QWidget *widget, bool entered, bool &hover)
{
    hover = entered;
    widget->update();
}

/// Keeps a button's `pressed` flag (a mouse button is held down on it) and `hover` flag (the mouse
/// is over it) from its four pointer handlers, each of which calls this before its base class's
/// handler. Entering and leaving repaint the widget; a press or release repaints through the base
/// class, which changes the button's down state.
inline void trackPointer(QWidget *widget, PointerChange change, bool &pressed, bool &hover)
{
    switch (change) {
    case PointerChange::Press:
        pressed = true;
        break;
    case PointerChange::Release:
        pressed = false;
        break;
    case PointerChange::Enter:
        trackHover(widget, true, hover);
        break;
    case PointerChange::Leave:
        trackHover(widget, false, hover);
        break;
    }
}

} // namespace larkspur
