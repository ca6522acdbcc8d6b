// SPDX-License-Identifier: BSD-3-Clause
#include "splitter.h"

#include <larkspur/hostkit/theme.h>

#include <QPainter>

namespace larkspur {

namespace {

// Handle colours by role, each for the light and the dark theme.
struct ThemedRgb
{
    QRgb light;
    QRgb dark;
};
constexpr ThemedRgb kPressedBackground{qRgba(0, 0, 0, 23), qRgba(255, 255, 255, 18)};
constexpr ThemedRgb kHoverBackground{qRgba(0, 0, 0, 15), qRgba(255, 255, 255, 11)};
constexpr ThemedRgb kGrip{qRgb(129, 129, 129), qRgb(161, 161, 161)};

QColor themedColor(ThemedRgb rgb)
{
    return QColor::fromRgba(themed(rgb.light, rgb.dark));
}

constexpr int kThickness = 16;
constexpr qreal kGripLength = 24;
constexpr qreal kGripThickness = 4;

} // namespace

SplitterHandle::SplitterHandle(Qt::Orientation orient, QSplitter *parent)
    : QSplitterHandle(orient, parent)
    , _thicknessFor(orient)
{
    if (orient == Qt::Horizontal)
        setFixedWidth(kThickness);
    else
        setFixedHeight(kThickness);
}

void SplitterHandle::_fixThickness()
{
    // The splitter turned: a thickness fixed across the old axis would squeeze the handle into
    // a 16 x 16 square, so fix it across the new one instead.
    _thicknessFor = orientation();
    if (_thicknessFor == Qt::Horizontal) {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        setFixedWidth(kThickness);
    } else {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setFixedHeight(kThickness);
    }
}

bool SplitterHandle::event(QEvent *e)
{
    // QSplitter::setOrientation() turns its handles (which changes their cursor) before laying
    // them out again, so the first event after the turn comes in time.
    if (orientation() != _thicknessFor)
        _fixThickness();
    return QSplitterHandle::event(e);
}

QSize SplitterHandle::sizeHint() const
{
    // The splitter reserves a handle's size hint between its widgets; the base hint is the
    // style's (narrower) handle width, which would let the neighbours cover the grip.
    QSize hint = QSplitterHandle::sizeHint();
    if (orientation() == Qt::Horizontal)
        hint.setWidth(kThickness);
    else
        hint.setHeight(kThickness);
    return hint;
}

void SplitterHandle::mousePressEvent(QMouseEvent *e)
{
    isPressed = true;
    QSplitterHandle::mousePressEvent(e);
}

void SplitterHandle::mouseReleaseEvent(QMouseEvent *e)
{
    isPressed = false;
    QSplitterHandle::mouseReleaseEvent(e);
}

void SplitterHandle::enterEvent(QEnterEvent *e)
{
    QSplitterHandle::enterEvent(e);
    isHover = true;
    update();
}

void SplitterHandle::leaveEvent(QEvent *e)
{
    QSplitterHandle::leaveEvent(e);
    isHover = false;
    update();
}

void SplitterHandle::paintEvent(QPaintEvent *)
{
    const QBrush background = isPressed ? QBrush(themedColor(kPressedBackground))
                              : isHover ? QBrush(themedColor(kHoverBackground))
                                        : QBrush(Qt::NoBrush);
    const bool vertical = orientation() == Qt::Horizontal; // a vertical bar between columns
    const qreal w = vertical ? kGripThickness : kGripLength;
    const qreal h = vertical ? kGripLength : kGripThickness;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRect(rect());

    painter.setBrush(themedColor(kGrip));
    const qreal x = width() / 2.0 - w / 2;
    const qreal y = height() / 2.0 - h / 2;
    painter.drawRoundedRect(QRectF(x, y, w, h), 2, 2);
}

QSplitterHandle *Splitter::createHandle()
{
    return new SplitterHandle(orientation(), this);
}

} // namespace larkspur
