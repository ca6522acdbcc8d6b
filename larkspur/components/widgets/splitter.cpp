// SPDX-License-Identifier: BSD-3-Clause
#include "splitter.h"

#include <larkspur/hostkit/focusring.h>
#include <larkspur/hostkit/keys_p.h>
#include <larkspur/hostkit/theme.h>

#include <QAccessible>
#include <QChildEvent>
#include <QKeyEvent>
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
// How far one arrow key moves a handle.
constexpr int kKeyStep = 10;
constexpr qreal kFocusRingRadius = 4;

} // namespace

SplitterHandle::SplitterHandle(Qt::Orientation orient, QSplitter *parent)
    : QSplitterHandle(orient, parent)
    , _thicknessFor(orient)
{
    if (orient == Qt::Horizontal)
        setFixedWidth(kThickness);
    else
        setFixedHeight(kThickness);
    // A stop in the Tab chain, so that the panes can be resized without a mouse; a click to drag
    // does not take the focus from the widget being worked in.
    setFocusPolicy(Qt::TabFocus);
    FocusRing::attach(this, kFocusRingRadius);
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
    const bool handled = QSplitterHandle::event(e);
    if (e->type() == QEvent::Move) {
        QAccessibleValueChangeEvent moved(this, _position());
        QAccessible::updateAccessibility(&moved);
    } else if (e->type() == QEvent::LanguageChange) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    return handled;
}

bool SplitterHandle::_mirrored() const
{
    const QSplitter *s = splitter();
    return s && orientation() == Qt::Horizontal && s->isRightToLeft();
}

int SplitterHandle::_toSplitterCoordinate(int position) const
{
    // QSplitterHandle::moveSplitter() and closestLegalPosition() take, right to left, the
    // handle's right edge counted from the splitter's left; the position counts from the right
    // edge to the handle's leading (right) edge. The mapping is its own inverse.
    return _mirrored() ? splitter()->width() - position : position;
}

int SplitterHandle::_position() const
{
    if (_mirrored())
        return splitter()->width() - x() - width();
    return orientation() == Qt::Horizontal ? x() : y();
}

int SplitterHandle::_minimumPosition()
{
    if (!splitter())
        return _position();
    return _toSplitterCoordinate(closestLegalPosition(_toSplitterCoordinate(0)));
}

int SplitterHandle::_maximumPosition()
{
    const QSplitter *s = splitter();
    if (!s)
        return _position();
    const int length = orientation() == Qt::Horizontal ? s->width() : s->height();
    return _toSplitterCoordinate(closestLegalPosition(_toSplitterCoordinate(length)));
}

void SplitterHandle::_moveTo(int position)
{
    if (!splitter() || splitter()->indexOf(this) < 1)
        return;
    moveSplitter(_toSplitterCoordinate(position));
}

void SplitterHandle::keyPressEvent(QKeyEvent *e)
{
    const bool horizontal = orientation() == Qt::Horizontal;
    // Arrows move the handle the way they point; right to left, Left moves it towards the end.
    const int forward = horizontal && isRightToLeft() ? -1 : 1;
    int to = 0;
    if (!splitter() || !isPlainKey(e, {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                       Qt::Key_Home, Qt::Key_End})) {
        QSplitterHandle::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!horizontal) {
            QSplitterHandle::keyPressEvent(e);
            return;
        }
        to = _position() + (e->key() == Qt::Key_Right ? forward : -forward) * kKeyStep;
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (horizontal) {
            QSplitterHandle::keyPressEvent(e);
            return;
        }
        to = _position() + (e->key() == Qt::Key_Down ? kKeyStep : -kKeyStep);
        break;
    case Qt::Key_Home:
        to = _minimumPosition();
        break;
    default:
        to = _maximumPosition();
        break;
    }
    e->accept();
    const int from = _position();
    _moveTo(to);
    // Beside a collapsed pane one step snaps back to the collapsed position, so the arrows alone
    // could never open the pane again: the step goes on to where the pane opens, at its smallest.
    const bool arrow = e->key() != Qt::Key_Home && e->key() != Qt::Key_End;
    if (!arrow || to == from || _position() != from)
        return;
    const int step = to > from ? 1 : -1;
    // Moving forward widens the pane before the handle; backward, the one after it.
    const int pane = splitter()->indexOf(this) - (step > 0 ? 1 : 0);
    const QList<int> sizes = splitter()->sizes();
    if (pane < 0 || pane >= sizes.size() || sizes.at(pane) != 0)
        return;
    const int length = horizontal ? splitter()->width() : splitter()->height();
    for (int p = to + step; p >= 0 && p <= length; p += step) {
        const int legal = _toSplitterCoordinate(closestLegalPosition(_toSplitterCoordinate(p)));
        if (legal != from) {
            _moveTo(legal);
            return;
        }
    }
}

QSize SplitterHandle::sizeHint() const
{
    // The splitter reserves a handle's size hint between its widgets; the base hint is the
    // style's (narrower) handle width, which would let the neighbours cover the grip.
    // The base asks the splitter for its handle width; a handle without one has no splitter to
    // ask and is as long as it is thick.
    QSize hint = splitter() ? QSplitterHandle::sizeHint() : QSize(kThickness, kThickness);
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

void SplitterHandle::mouseMoveEvent(QMouseEvent *e)
{
    // The base moves the splitter's widgets; without a splitter there is nothing to move.
    if (splitter())
        QSplitterHandle::mouseMoveEvent(e);
}

void SplitterHandle::mouseReleaseEvent(QMouseEvent *e)
{
    isPressed = false;
    if (splitter())
        QSplitterHandle::mouseReleaseEvent(e);
    else
        update();
}

void SplitterHandle::resizeEvent(QResizeEvent *e)
{
    // The base widens the handle's grab area by the splitter's handle width.
    if (splitter())
        QSplitterHandle::resizeEvent(e);
    else
        QWidget::resizeEvent(e);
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

void Splitter::childEvent(QChildEvent *e)
{
    QSplitter::childEvent(e);
    // A handle is made before the widget it precedes joins the splitter, so it would come first
    // (or last) in the Tab chain; it belongs between its neighbours.
    if (e->added() || e->polished())
        _orderTabStops();
}

void Splitter::_orderTabStops()
{
    for (int i = 1; i < count(); ++i) {
        QSplitterHandle *h = handle(i);
        QWidget *before = widget(i - 1);
        QWidget *after = widget(i);
        if (!h || !before || !after)
            continue;
        QWidget::setTabOrder(before, h);
        QWidget::setTabOrder(h, after);
    }
}

} // namespace larkspur
