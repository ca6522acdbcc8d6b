#include "scrollbutton.h"

#include <larkspur/hostkit/theme.h>

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace larkspur {

namespace {

struct ScrollButtonColors
{
    QColor plate;
    QColor plateHover;
    QColor plateDown;
    QColor border;
};

// One row per theme: light, dark.
const ScrollButtonColors scrollButtonColors[2] = {
    {QColor(249, 249, 249, 230), QColor(243, 243, 243, 240), QColor(236, 236, 236, 240),
     QColor(0, 0, 0, 24)},
    {QColor(45, 45, 45, 230), QColor(52, 52, 52, 240), QColor(40, 40, 40, 240),
     QColor(255, 255, 255, 22)},
};

constexpr int fadeDuration = 150;

} // namespace

ScrollButton::ScrollButton(const IconArg &icon, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_animation(new QVariantAnimation(this))
{
    setCursor(Qt::PointingHandCursor);
    m_animation->setDuration(fadeDuration);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    // The fade writes the opacity directly: the public setter cancels a running fade.
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { applyOpacity(value.toDouble()); });
}

ScrollButton::~ScrollButton() = default;

void ScrollButton::setIconArg(const IconArg &icon)
{
    m_icon = icon;
    update();
}

void ScrollButton::setOpacity(double opacity)
{
    m_animation->stop();
    applyOpacity(opacity);
}

void ScrollButton::applyOpacity(double opacity)
{
    if (!std::isfinite(opacity))
        return;
    opacity = qBound(0.0, opacity, 1.0);
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    update();
}

void ScrollButton::fadeIn()
{
    fadeTo(1.0);
}

void ScrollButton::fadeOut()
{
    fadeTo(0.0);
}

void ScrollButton::fadeTo(double opacity)
{
    if (m_animation->state() == QAbstractAnimation::Running &&
        m_animation->endValue().toDouble() == opacity)
        return;
    m_animation->stop();
    if (m_opacity == opacity)
        return;
    m_animation->setStartValue(m_opacity);
    m_animation->setEndValue(opacity);
    m_animation->start();
}

bool ScrollButton::isTransparent() const
{
    if (m_animation->state() == QAbstractAnimation::Running)
        return m_animation->endValue().toDouble() <= 0.0;
    return m_opacity <= 0.0;
}

QSize ScrollButton::sizeHint() const
{
    return QSize(16, 38);
}

void ScrollButton::enterEvent(QEnterEvent *e)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(e);
}

void ScrollButton::leaveEvent(QEvent *e)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void ScrollButton::paintEvent(QPaintEvent *)
{
    if (m_opacity <= 0.0)
        return;
    const ScrollButtonColors &c = scrollButtonColors[isDarkTheme() ? 1 : 0];
    const QColor plate = isDown() ? c.plateDown : m_hover ? c.plateHover : c.plate;

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setOpacity(m_opacity);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = qMin(6.0, qMin(r.width(), r.height()) / 2);
    painter.setPen(c.border);
    painter.setBrush(plate);
    painter.drawRoundedRect(r, radius, radius);

    // The arrow is drawn a little smaller while pressed, like a key going down.
    const double side = qMin(width(), height()) * (isDown() ? 0.55 : 0.625);
    const QRectF iconRect(QPointF(0, 0), QSizeF(side, side));
    drawIcon(m_icon, &painter,
             QRectF(iconRect).translated(rect().center() - iconRect.center() + QPointF(0.5, 0.5)));
}

} // namespace larkspur
