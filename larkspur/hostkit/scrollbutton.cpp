// SPDX-License-Identifier: BSD-3-Clause
#include "scrollbutton.h"

#include <larkspur/hostkit/pointer_p.h>
#include <larkspur/hostkit/theme.h>

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace larkspur {

namespace {

// Scroll button colours, one row per theme: the plate (at rest, under the mouse, held down) and
// its border.
struct ScrollButtonColors
{
    QColor plate;
    QColor plateHover;
    QColor plateDown;
    QColor border;
};

// Each theme's row keeps the plate at rest a little more translucent (alpha 230) than under the
// mouse or held down (240), with a faint border over either background.
const ScrollButtonColors kScrollButtonLight{QColor(249, 249, 249, 230), QColor(243, 243, 243, 240),
                                            QColor(236, 236, 236, 240), QColor(0, 0, 0, 24)};
const ScrollButtonColors kScrollButtonDark{QColor(45, 45, 45, 230), QColor(52, 52, 52, 240),
                                           QColor(40, 40, 40, 240), QColor(255, 255, 255, 22)};

// Shared by fadeIn() and fadeOut(): each full fade lasts 150 ms, also when it reverses one that is
// half done.
constexpr int kFadeDuration = 150;

} // namespace

// The animation carries only the opacity; its start and end values are set anew by each fade, and
// _opacity starts at 0, so the button draws nothing until it is faded in.
ScrollButton::ScrollButton(const IconArg &icon, QWidget *parent)
    : QAbstractButton(parent)
    , _icon(icon)
    , _animation(new QVariantAnimation(this))
{
    setCursor(Qt::PointingHandCursor);
    _animation->setDuration(kFadeDuration);
    _animation->setEasingCurve(QEasingCurve::OutCubic);
    // The fade writes the opacity directly: the public setter cancels a running fade.
    connect(_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { _applyOpacity(value.toDouble()); });
}

ScrollButton::~ScrollButton() = default;

void ScrollButton::setIconArg(const IconArg &icon)
{
    _icon = icon;
    update();
}

// Stopping first matters: a running fade would otherwise overwrite this value on its next
// valueChanged.
void ScrollButton::setOpacity(double opacity)
{
    _animation->stop();
    _applyOpacity(opacity);
}

// Non-finite values are dropped; others are clamped (1.4 becomes 1.0), and an unchanged value
// causes no repaint.
void ScrollButton::_applyOpacity(double opacity)
{
    if (!std::isfinite(opacity))
        return;
    opacity = qBound(0.0, opacity, 1.0);
    if (opacity == _opacity)
        return;
    _opacity = opacity;
    update();
}

void ScrollButton::fadeIn()
{
    _fadeTo(1.0);
}

void ScrollButton::fadeOut()
{
    _fadeTo(0.0);
}

// A repeated fadeIn() during a fade-in keeps the running animation instead of restarting its
// clock. A reversal starts from the current opacity: fading out at 0.4 runs 0.4 to 0 over the full
// duration.
void ScrollButton::_fadeTo(double opacity)
{
    if (_animation->state() == QAbstractAnimation::Running &&
        _animation->endValue().toDouble() == opacity)
        return;
    _animation->stop();
    if (_opacity == opacity)
        return;
    _animation->setStartValue(_opacity);
    _animation->setEndValue(opacity);
    _animation->start();
}

// A running fade counts by its target: fading in from 0 already reads false, fading out from 1
// already reads true.
bool ScrollButton::isTransparent() const
{
    if (_animation->state() == QAbstractAnimation::Running)
        return _animation->endValue().toDouble() <= 0.0;
    return _opacity <= 0.0;
}

QSize ScrollButton::sizeHint() const
{
    return QSize(16, 38);
}

void ScrollButton::enterEvent(QEnterEvent *e)
{
    // The _hover flag, which paintEvent reads to pick the hover plate, is handed to trackHover
    // here and in leaveEvent.
    trackHover(this, true, _hover);
    QAbstractButton::enterEvent(e);
}

void ScrollButton::leaveEvent(QEvent *e)
{
    trackHover(this, false, _hover);
    QAbstractButton::leaveEvent(e);
}

void ScrollButton::paintEvent(QPaintEvent *)
{
    // Nothing is painted at opacity 0; a pressed state wins over hover when the plate colour is
    // chosen.
    if (_opacity <= 0.0)
        return;
    const ScrollButtonColors c = themed(kScrollButtonLight, kScrollButtonDark);
    const QColor plate = isDown() ? c.plateDown : _hover ? c.plateHover : c.plate;

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setOpacity(_opacity);
    // The half-pixel inset puts the one-pixel border on pixel centres. For 16 x 38 the rect is 15
    // x 37, so the radius is min(6, 7.5) = 6.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = qMin(6.0, qMin(r.width(), r.height()) / 2);
    painter.setPen(c.border);
    painter.setBrush(plate);
    painter.drawRoundedRect(r, radius, radius);

    // The arrow is drawn a little smaller while pressed, like a key going down.
    const double side = qMin(width(), height()) * (isDown() ? 0.55 : 0.625);
    // For 16 x 38 the icon square is 16 x 0.625 = 10 pixels at rest and 8.8 pressed, centred on
    // the widget.
    const QRectF iconRect(QPointF(0, 0), QSizeF(side, side));
    drawIcon(_icon, &painter,
             QRectF(iconRect).translated(rect().center() - iconRect.center() + QPointF(0.5, 0.5)));
}

} // namespace larkspur
