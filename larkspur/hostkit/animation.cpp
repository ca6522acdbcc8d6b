#include "animation.h"

#include <QEasingCurve>
#include <QVariantAnimation>
#include <QWidget>

namespace larkspur {

ScaleSlideAnimation::ScaleSlideAnimation(QWidget *widget)
    : QObject(widget)
    , m_ani(new QVariantAnimation(this))
{
    m_ani->setStartValue(0.0);
    m_ani->setEndValue(1.0);
    m_ani->setDuration(300);
    connect(m_ani, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { step(v.toReal()); });
}

void ScaleSlideAnimation::startAnimation(const QRectF &rect)
{
    m_ani->stop();
    if (geometry.isEmpty() || geometry == rect) {
        setValue(rect);
        return;
    }
    m_from = geometry;
    m_to = rect;
    m_ani->start();
}

void ScaleSlideAnimation::stop()
{
    m_ani->stop();
}

void ScaleSlideAnimation::setValue(const QRectF &rect)
{
    geometry = rect;
    Q_EMIT valueChanged(geometry);
}

void ScaleSlideAnimation::setDuration(int msecs)
{
    m_ani->setDuration(qMax(0, msecs));
}

int ScaleSlideAnimation::duration() const
{
    return m_ani->duration();
}

bool ScaleSlideAnimation::isRunning() const
{
    return m_ani->state() == QAbstractAnimation::Running;
}

void ScaleSlideAnimation::step(qreal t)
{
    // The leading edge eases out quickly, the trailing edge follows with a gentler curve: the
    // rectangle stretches toward where it is going and contracts as it arrives.
    static const QEasingCurve lead(QEasingCurve::OutCubic);
    static const QEasingCurve trail(QEasingCurve::InOutCubic);
    t = qBound<qreal>(0.0, t, 1.0);
    const bool forward = m_to.center().x() >= m_from.center().x();
    const qreal tl = (forward ? trail : lead).valueForProgress(t);
    const qreal tr = (forward ? lead : trail).valueForProgress(t);
    const qreal left = m_from.left() + (m_to.left() - m_from.left()) * tl;
    const qreal right = m_from.right() + (m_to.right() - m_from.right()) * tr;
    const qreal top = m_from.top() + (m_to.top() - m_from.top()) * tr;
    const qreal bottom = m_from.bottom() + (m_to.bottom() - m_from.bottom()) * tr;
    setValue(t >= 1.0 ? m_to : QRectF(QPointF(left, top), QPointF(right, bottom)));
}

} // namespace larkspur
