// SPDX-License-Identifier: BSD-3-Clause
#include "stackedwidget.h"

#include <QResizeEvent>
#include <QVariantAnimation>

namespace larkspur {

SlideAniStackedWidget::SlideAniStackedWidget(QWidget *parent)
    : QStackedWidget(parent)
    , _ani(new QVariantAnimation(this))
{
    _ani->setStartValue(0.0);
    _ani->setEndValue(1.0);
    _ani->setEasingCurve(QEasingCurve::OutCubic);
    _ani->setDuration(_duration);
    connect(_ani, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { _step(v.toReal()); });
    connect(_ani, &QVariantAnimation::finished, this, &SlideAniStackedWidget::_finish);
    // QStackedWidget's own setCurrentIndex() and setCurrentWidget() are not virtual: a switch
    // made through them (a base-class pointer, the currentIndex property, a removed current
    // page) bypasses the slide. Report it all the same, so that listeners stay in step.
    connect(this, &QStackedWidget::currentChanged, this, [this](int index) {
        if (_switching || index < 0)
            return;
        if (isAnimating())
            _ani->stop();
        _finish();
        if (QWidget *page = currentWidget())
            page->setGeometry(contentsRect());
        Q_EMIT currentAboutToChanged(index);
    });
}

SlideAniStackedWidget::~SlideAniStackedWidget()
{
    _ani->stop();
}

void SlideAniStackedWidget::setTransitionDuration(int msecs)
{
    _duration = qMax(0, msecs);
    _ani->setDuration(_duration);
}

bool SlideAniStackedWidget::isAnimating() const
{
    return _ani->state() == QAbstractAnimation::Running;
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
        _ani->stop();
        _finish();
    }
    QWidget *from = currentWidget();
    _direction = index > currentIndex() ? 1 : -1;
    _switching = true;
    QStackedWidget::setCurrentIndex(index);
    _switching = false;
    _to = currentWidget();
    _from = from;
    if (_duration > 0 && _from && _to && isVisible()) {
        // The stack hid the old page; keep it on screen while it slides out.
        _from->show();
        _to->raise();
        _step(0.0);
        _ani->start();
    } else {
        _finish();
    }
    Q_EMIT currentAboutToChanged(index);
}

void SlideAniStackedWidget::_step(qreal progress)
{
    const QRect area = contentsRect();
    const int w = area.width();
    const int offset = int(w * progress);
    if (_to)
        _to->move(area.left() + _direction * (w - offset), area.top());
    if (_from)
        _from->move(area.left() - _direction * offset, area.top());
}

void SlideAniStackedWidget::_finish()
{
    const QRect area = contentsRect();
    if (_from && _from != currentWidget()) {
        _from->hide();
        _from->setGeometry(area);
    }
    if (_to)
        _to->setGeometry(area);
    _from = nullptr;
    _to = nullptr;
}

void SlideAniStackedWidget::resizeEvent(QResizeEvent *event)
{
    QStackedWidget::resizeEvent(event);
    if (isAnimating())
        _step(_ani->currentValue().toReal());
}

} // namespace larkspur
