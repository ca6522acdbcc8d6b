#include "stackedwidget.h"

#include <QResizeEvent>
#include <QVariantAnimation>

namespace larkspur {

SlideAniStackedWidget::SlideAniStackedWidget(QWidget *parent)
    : QStackedWidget(parent)
    , m_ani(new QVariantAnimation(this))
{
    m_ani->setStartValue(0.0);
    m_ani->setEndValue(1.0);
    m_ani->setEasingCurve(QEasingCurve::OutCubic);
    m_ani->setDuration(m_duration);
    connect(m_ani, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { step(v.toReal()); });
    connect(m_ani, &QVariantAnimation::finished, this, &SlideAniStackedWidget::finish);
    // QStackedWidget's own setCurrentIndex() and setCurrentWidget() are not virtual: a switch
    // made through them (a base-class pointer, the currentIndex property, a removed current
    // page) bypasses the slide. Report it all the same, so that listeners stay in step.
    connect(this, &QStackedWidget::currentChanged, this, [this](int index) {
        if (m_switching || index < 0)
            return;
        if (isAnimating())
            m_ani->stop();
        finish();
        if (QWidget *page = currentWidget())
            page->setGeometry(contentsRect());
        Q_EMIT currentAboutToChanged(index);
    });
}

SlideAniStackedWidget::~SlideAniStackedWidget()
{
    m_ani->stop();
}

void SlideAniStackedWidget::setTransitionDuration(int msecs)
{
    m_duration = qMax(0, msecs);
    m_ani->setDuration(m_duration);
}

bool SlideAniStackedWidget::isAnimating() const
{
    return m_ani->state() == QAbstractAnimation::Running;
}

void SlideAniStackedWidget::setCurrentWidget(QWidget *widget)
{
    const int index = widget ? indexOf(widget) : -1;
    if (index < 0)
        return;
    setCurrentIndex(index);
}

void SlideAniStackedWidget::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == currentIndex())
        return;
    // A slide still running ends where it was going before the next one starts.
    if (isAnimating()) {
        m_ani->stop();
        finish();
    }
    QWidget *from = currentWidget();
    m_direction = index > currentIndex() ? 1 : -1;
    m_switching = true;
    QStackedWidget::setCurrentIndex(index);
    m_switching = false;
    m_to = currentWidget();
    m_from = from;
    if (m_duration > 0 && m_from && m_to && isVisible()) {
        // The stack hid the old page; keep it on screen while it slides out.
        m_from->show();
        m_to->raise();
        step(0.0);
        m_ani->start();
    } else {
        finish();
    }
    Q_EMIT currentAboutToChanged(index);
}

void SlideAniStackedWidget::step(qreal progress)
{
    const QRect area = contentsRect();
    const int w = area.width();
    const int offset = int(w * progress);
    if (m_to)
        m_to->move(area.left() + m_direction * (w - offset), area.top());
    if (m_from)
        m_from->move(area.left() - m_direction * offset, area.top());
}

void SlideAniStackedWidget::finish()
{
    const QRect area = contentsRect();
    if (m_from && m_from != currentWidget()) {
        m_from->hide();
        m_from->setGeometry(area);
    }
    if (m_to)
        m_to->setGeometry(area);
    m_from = nullptr;
    m_to = nullptr;
}

void SlideAniStackedWidget::resizeEvent(QResizeEvent *event)
{
    QStackedWidget::resizeEvent(event);
    if (isAnimating())
        step(m_ani->currentValue().toReal());
}

} // namespace larkspur
