// SPDX-License-Identifier: BSD-3-Clause
#include "scrollarea.h"

#include <QPropertyAnimation>
#include <QScrollBar>
#include <QWheelEvent>

namespace larkspur {

namespace {

// The scroll bar along which `area` scrolls.
QScrollBar *scrollBarOf(const SingleDirectionScrollArea *area)
{
    return area->orientation() == Qt::Horizontal ? area->horizontalScrollBar()
                                                 : area->verticalScrollBar();
}

} // namespace

SingleDirectionScrollArea::SingleDirectionScrollArea(QWidget *parent, Qt::Orientation orient)
    : QScrollArea(parent)
    , _orient(orient)
    , _animation(new QPropertyAnimation(this))
{
    // The strip is moved by the wheel (or by its owner); a scroll bar would only take room.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _animation->setTargetObject(scrollBarOf(this));
    _animation->setPropertyName("value");
    _animation->setEasingCurve(QEasingCurve::OutQuad);
}

SingleDirectionScrollArea::~SingleDirectionScrollArea() = default;

void SingleDirectionScrollArea::enableTransparentBackground()
{
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("QScrollArea { border: none; background: transparent; }"));
    viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget turns the scrolled widget's background on.
    if (widget())
        widget()->setAutoFillBackground(false);
}

void SingleDirectionScrollArea::setScrollDuration(int milliseconds)
{
    _duration = qMax(0, milliseconds);
}

void SingleDirectionScrollArea::wheelEvent(QWheelEvent *e)
{
    // A pixel delta (touch pad) moves by exactly that much; a wheel notch (120) by 60 pixels.
    const QPoint pixels = e->pixelDelta();
    const QPoint angle = e->angleDelta();
    int delta = 0;
    if (!pixels.isNull())
        delta = qAbs(pixels.y()) >= qAbs(pixels.x()) ? pixels.y() : pixels.x();
    else
        delta = (qAbs(angle.y()) >= qAbs(angle.x()) ? angle.y() : angle.x()) / 2;
    QScrollBar *bar = scrollBarOf(this);
    if (delta == 0 || bar->maximum() <= bar->minimum()) {
        e->ignore();
        return;
    }
    // Successive notches add up: scroll from where the running animation is heading.
    const int from = _animation->state() == QAbstractAnimation::Running
                         ? _animation->endValue().toInt()
                         : bar->value();
    const int target = qBound(bar->minimum(), from - delta, bar->maximum());
    _animation->stop();
    if (_duration == 0 || !pixels.isNull()) {
        bar->setValue(target);
    } else {
        _animation->setDuration(_duration);
        _animation->setStartValue(bar->value());
        _animation->setEndValue(target);
        _animation->start();
    }
    e->accept();
}

} // namespace larkspur
