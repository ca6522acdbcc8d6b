// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Internals shared by the image widgets' sources. Not installed: applications do not use them.

#include <QAction>
#include <QByteArray>
#include <QColor>

namespace larkspur {

// Commands keep their untranslated text and its context, so that the gallery can translate them
// again when the application's language changes.
inline constexpr char kTrContextProperty[] = "_larkspur_trContext";
inline constexpr char kTrSourceProperty[] = "_larkspur_trSource";

/// Marks `action` as showing `sourceText` translated in `context`, and returns it.
inline QAction *translatable(QAction *action, const char *context, const char *sourceText)
{
    action->setProperty(kTrContextProperty, QByteArray(context));
    action->setProperty(kTrSourceProperty, QByteArray(sourceText));
    return action;
}

/// The rounded plate under the thumbnail strip and the gallery's command bar.
struct PlateColors
{
    QColor fill;
    QColor outline;
};

inline constexpr PlateColors kPlateLight{QColor(248, 248, 248), QColor(233, 233, 233)};
inline constexpr PlateColors kPlateDark{QColor(40, 40, 40), QColor(25, 25, 25)};

/// The plate's corner radius.
inline constexpr int kPlateRadius = 8;

/// The order in which the decoding threads take the image widgets' files (higher first): the
/// viewer's larger copy for the zoom the user asked for, the picture being shown, the tiles in
/// view, then the neighbours decoded ahead (the nearest first, just below this).
inline constexpr int kZoomDecodePriority = 200;
inline constexpr int kCurrentDecodePriority = 100;
inline constexpr int kTileDecodePriority = 75;
inline constexpr int kPreloadDecodePriority = 50;

} // namespace larkspur
