// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/splitter_export.h>

#include <QSplitter>
#include <QSplitterHandle>

namespace larkspur {

/// A splitter handle 16 pixels thick that shows a small rounded grip in its centre and takes a
/// faint theme tint while the pointer is over it (stronger while pressed).
///
/// The handle is a stop in the Tab chain and shows the focus ring while it holds keyboard focus.
/// The arrow keys along the splitter move it 10 pixels at a time (Left and Right in a horizontal
/// splitter, Up and Down in a vertical one); Home and End move it as far as the neighbouring
/// widgets allow towards the start and the end. Assistive tools see it as a separator whose value
/// is its position.
class LARKSPUR_SPLITTER_EXPORT SplitterHandle : public QSplitterHandle
{
    Q_OBJECT
public:
    /// A handle for a splitter of orientation `orient`: 16 pixels wide for Qt::Horizontal, 16
    /// pixels high otherwise. The thickness follows a later change of the splitter's orientation.
    /// Without a splitter (`parent` none) the handle still shows and paints; dragging it moves
    /// nothing.
    explicit SplitterHandle(Qt::Orientation orient, QSplitter *parent = nullptr);

    /// The pointer is over the handle; false by default.
    bool isHover = false;
    /// A mouse button was pressed on the handle and not yet released; false by default.
    bool isPressed = false;

    /// 16 pixels across the splitter's orientation, so that the splitter lays its widgets out
    /// around the whole handle instead of under it.
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool event(QEvent *e) override;

private:
    friend class SplitterHandleAccessible;

    void _fixThickness();
    // The position as assistive tools read it: the distance in pixels of the handle's leading
    // edge from the splitter's start (its left edge, the right one right to left, the top).
    int _position() const;
    // The range of positions the neighbouring widgets allow.
    int _minimumPosition();
    int _maximumPosition();
    // Moves the handle to `position`, or as near to it as the neighbouring widgets allow.
    void _moveTo(int position);
    // Whether positions count from the right edge (a horizontal splitter right to left).
    bool _mirrored() const;
    // A position as `_position()` reads it, mapped to the coordinate that QSplitterHandle's
    // moveSplitter() and closestLegalPosition() take, and back.
    int _toSplitterCoordinate(int position) const;

    Qt::Orientation _thicknessFor;
};

/// A QSplitter whose handles are SplitterHandles; otherwise a plain QSplitter. Tab reaches each
/// handle between the widgets on either side of it.
class LARKSPUR_SPLITTER_EXPORT Splitter : public QSplitter
{
    Q_OBJECT
public:
    using QSplitter::QSplitter;

protected:
    /// Makes the SplitterHandle for each new handle.
    QSplitterHandle *createHandle() override;
    void childEvent(QChildEvent *e) override;

private:
    void _orderTabStops();
};

} // namespace larkspur
