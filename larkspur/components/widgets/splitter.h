// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/splitter_export.h>

#include <QSplitter>
#include <QSplitterHandle>

namespace larkspur {

/// A splitter handle 16 pixels thick that shows a small rounded grip in its centre and takes a
/// faint theme tint while the pointer is over it (stronger while pressed).
class LARKSPUR_SPLITTER_EXPORT SplitterHandle : public QSplitterHandle
{
    Q_OBJECT
public:
    /// A handle for a splitter of orientation `orient`: 16 pixels wide for Qt::Horizontal, 16
    /// pixels high otherwise. The thickness follows a later change of the splitter's orientation.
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
    void mouseReleaseEvent(QMouseEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    bool event(QEvent *e) override;

private:
    void _fixThickness();

    Qt::Orientation _thicknessFor;
};

/// A QSplitter whose handles are SplitterHandles; otherwise a plain QSplitter.
class LARKSPUR_SPLITTER_EXPORT Splitter : public QSplitter
{
    Q_OBJECT
public:
    using QSplitter::QSplitter;

protected:
    /// Makes the SplitterHandle for each new handle.
    QSplitterHandle *createHandle() override;
};

} // namespace larkspur
