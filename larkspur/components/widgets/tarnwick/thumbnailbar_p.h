// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Internals of the thumbnail strip: its measures, its tiles' colours and its accessibility
// interfaces. Not installed: applications do not use them.

#include <larkspur/components/widgets/tarnwick/thumbnailbar.h>

#include <QAccessibleWidget>
#include <QColor>
#include <QKeyEvent>

#include <initializer_list>

namespace larkspur {

/// The margin around the row of tiles and the spacing between two tiles.
inline constexpr int kStripMargin = 11;
inline constexpr int kStripSpacing = 8;
/// A tile's corner radius.
inline constexpr int kTileRadius = 7;

/// The keys the strip moves its current tile with, pressed without modifiers.
inline constexpr std::initializer_list<int> kStripKeys = {
    Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
    Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};

/// A tile's colours: its plate, its plate under the pointer, and its frame while hovered or
/// pressed (the state sets the frame's alpha).
struct TileColors
{
    QColor plate;
    QColor plateHover;
    QColor frame;
};

inline constexpr TileColors kTileLight{QColor(240, 240, 240), QColor(231, 231, 231),
                                       QColor(0, 0, 0)};
inline constexpr TileColors kTileDark{QColor(25, 25, 25), QColor(32, 32, 32),
                                      QColor(155, 155, 155)};

/// The strip as a list whose items are its tiles, in order, whatever widgets lie between them;
/// named "Thumbnails" unless the application names it.
class ThumbnailBarAccessible : public QAccessibleWidget
{
public:
    explicit ThumbnailBarAccessible(ThumbnailBar *bar);

    ThumbnailBar *bar() const { return static_cast<ThumbnailBar *>(widget()); }

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;
    /// Not focused while a current tile holds the strip's focus: that tile is the focused node.
    QAccessible::State state() const override;
};

/// A tile as an item of the strip's list, selected while current. Named by its file, else by its
/// place ("Image 2 of 5").
class ThumbnailTileAccessible : public QAccessibleWidget
{
public:
    explicit ThumbnailTileAccessible(ThumbnailImageLabel *tile);

    ThumbnailImageLabel *tile() const { return static_cast<ThumbnailImageLabel *>(widget()); }

    QAccessibleInterface *parent() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
};

} // namespace larkspur
