// SPDX-License-Identifier: BSD-3-Clause
#include "animation.h"

#include <QEasingCurve>
#include <QVariantAnimation>
#include <QWidget>

namespace larkspur {

ScaleSlideAnimation::ScaleSlideAnimation(QWidget *widget)
    : QObject(widget)
    , _ani(new QVariantAnimation(this))
{
    _ani->setStartValue(0.0);
    _ani->setEndValue(1.0);
    _ani->setDuration(300);
    connect(_ani, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { _step(v.toReal()); });
}

void ScaleSlideAnimation::startAnimation(const QRectF &rect)
{
    // Stopped first so a slide in progress sends no more steps toward its old target; the new
    // slide starts from wherever that one left geometry.
    _ani->stop();
    // An empty present rectangle leaves nothing to slide from, and an equal target needs no slide;
    // both cases still emit valueChanged.
    if (geometry.isEmpty() || geometry == rect) {
        setValue(rect);
        return;
    }
    _from = geometry;
    _to = rect;
    _ani->start();
}

void ScaleSlideAnimation::stop()
{
    _ani->stop();
}

void ScaleSlideAnimation::setValue(const QRectF &rect)
{
    geometry = rect;
    Q_EMIT valueChanged(geometry);
}

void ScaleSlideAnimation::setDuration(int msecs)
{
    _ani->setDuration(qMax(0, msecs));
}

int ScaleSlideAnimation::duration() const
{
    return _ani->duration();
}

bool ScaleSlideAnimation::isRunning() const
{
    return _ani->state() == QAbstractAnimation::Running;
}

void ScaleSlideAnimation::_step(qreal t)
{
    // The leading edge eases out quickly, the trailing edge follows with a gentler curve: the
    // rectangle stretches toward where it is going and contracts as it arrives.
    static const QEasingCurve kLead(QEasingCurve::OutCubic);
    static const QEasingCurve kTrail(QEasingCurve::InOutCubic);
    t = qBound<qreal>(0.0, t, 1.0);
    const bool forward = _to.center().x() >= _from.center().x();
    // Moving right or staying counts as forward: the right edge then leads on OutCubic and the
    // left trails on InOutCubic. At t = 0.5 these give 0.875 and 0.5, so a slide from x 0..100 to
    // 200..300 draws left 100 and right 275, which is 175 wide.
    const qreal tl = (forward ? kTrail : kLead).valueForProgress(t);
    const qreal tr = (forward ? kLead : kTrail).valueForProgress(t);
    const qreal left = _from.left() + (_to.left() - _from.left()) * tl;
    const qreal right = _from.right() + (_to.right() - _from.right()) * tr;
    const qreal top = _from.top() + (_to.top() - _from.top()) * tr;
    const qreal bottom = _from.bottom() + (_to.bottom() - _from.bottom()) * tr;
    // The final step sets the target exactly, not a value computed from the curves.
    setValue(t >= 1.0 ? _to : QRectF(QPointF(left, top), QPointF(right, bottom)));
}

} // namespace larkspur
