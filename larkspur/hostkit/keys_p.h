// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Keyboard helpers shared by the pack's widgets. Not installed: applications do not use them.

#include <QEvent>
#include <QKeyEvent>

#include <initializer_list>

namespace larkspur {

/// True when `event` is one of `keys`, pressed with no modifier other than the keypad's.
inline bool isPlainKey(const QKeyEvent *event, std::initializer_list<int> keys)
{
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    for (int key : keys) {
        if (event->key() == key)
            return true;
    }
    return false;
}

/// Keeps a key that the focused widget uses from a window-wide shortcut on the same key (an image
/// gallery's Left and Right, say): when `event` is a ShortcutOverride for one of `keys`, pressed
/// without modifiers, it is accepted so that the key press reaches the widget. Returns true then.
inline bool claimShortcutOverride(QEvent *event, std::initializer_list<int> keys)
{
    if (event->type() != QEvent::ShortcutOverride ||
        !isPlainKey(static_cast<QKeyEvent *>(event), keys))
        return false;
    event->accept();
    return true;
}

} // namespace larkspur
