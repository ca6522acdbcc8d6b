// SPDX-License-Identifier: BSD-3-Clause
#include "focusring.h"

#include <larkspur/hostkit/theme.h>

#include <QFocusEvent>
#include <QPainter>

namespace larkspur {

namespace {

// Ring colour, per theme: the shade of the accent colour (themeColorShade), lightened on dark
// backgrounds so that it keeps its contrast.
constexpr int kRingShadeLight = 0;
constexpr int kRingShadeDark = 2;

constexpr qreal kRingWidth = 2;

} // namespace

FocusRing::FocusRing(QWidget *target, qreal radius)
    : QFocusFrame(target)
    , _target(target)
    , _radius(radius)
{
    setObjectName(QStringLiteral("larkspur_focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    target->installEventFilter(this);
    hide();
    _follow();
}

FocusRing *FocusRing::attach(QWidget *target, qreal radius)
{
    if (!target)
        return nullptr;
    if (FocusRing *ring = of(target)) {
        ring->setRadius(radius);
        return ring;
    }
    return new FocusRing(target, radius);
}

FocusRing *FocusRing::of(const QWidget *target)
{
    if (!target)
        return nullptr;
    return target->findChild<FocusRing *>(QString(), Qt::FindDirectChildrenOnly);
}

void FocusRing::setRadius(qreal radius)
{
    _radius = radius;
    update();
}

void FocusRing::_follow()
{
    setGeometry(_target->rect());
    raise();
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != _target)
        return QFocusFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
        _follow();
        break;
    case QEvent::ChildAdded:
        // A child added later would cover the ring.
        if (isShown())
            raise();
        break;
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // A window coming back or a popup closing gives focus back as it was: keep the ring's
        // state. A click shows no ring; every other reason is the keyboard or the application.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        setVisible(reason != Qt::MouseFocusReason);
        if (isShown())
            _follow();
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            hide();
        break;
    }
    default:
        break;
    }
    return QFocusFrame::eventFilter(watched, event);
}

void FocusRing::paintRing(QPainter *painter, const QRectF &rect, qreal radius)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(themeColorShade(themed(kRingShadeLight, kRingShadeDark)), kRingWidth));
    painter->setBrush(Qt::NoBrush);
    const qreal half = kRingWidth / 2;
    painter->drawRoundedRect(rect.adjusted(half, half, -half, -half), radius, radius);
    painter->restore();
}

void FocusRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintRing(&painter, QRectF(rect()), _radius);
}

} // namespace larkspur
