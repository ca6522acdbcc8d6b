// SPDX-License-Identifier: BSD-3-Clause
#include "navigationbuttons.h"

#include "navigation_p.h"

#include <larkspur/hostkit/stylesheet.h>
#include <larkspur/hostkit/theme.h>

#include <QApplication>
#include <QHoverEvent>
#include <QPainter>

namespace larkspur {

namespace {

// Icon opacity of an enabled navigation button while pressed and while hovered.
constexpr qreal kPressedIconOpacity = 0.5;
constexpr qreal kHoverIconOpacity = 0.7;

// The separator's line: black on light, white on dark, faint.
constexpr QRgb kSeparatorLineLight = qRgba(0, 0, 0, 15);
constexpr QRgb kSeparatorLineDark = qRgba(255, 255, 255, 15);

void dimIcon(bool enabled, bool pressed, bool hover, QPainter *painter)
{
    if (!enabled)
        return;
    if (pressed)
        painter->setOpacity(kPressedIconOpacity);
    else if (hover)
        painter->setOpacity(kHoverIconOpacity);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TopNavigationPushButton

TopNavigationPushButton::TopNavigationPushButton(QWidget *parent)
    : PushButton(parent)
{
    _initNavigationLook();
}

TopNavigationPushButton::TopNavigationPushButton(const QString &text, QWidget *parent,
                                                 const IconArg &icon)
    : PushButton(text, parent, icon)
{
    _initNavigationLook();
}

TopNavigationPushButton::TopNavigationPushButton(const IconArg &icon, const QString &text,
                                                 QWidget *parent)
    : PushButton(icon, text, parent)
{
    _initNavigationLook();
}

void TopNavigationPushButton::_postInit()
{
    PushButton::_postInit();
    _initNavigationLook();
}

// The base constructor has run the base hook already (its virtual call cannot reach this class),
// so the constructors run only this class's steps, in the hook's order.
void TopNavigationPushButton::_initNavigationLook()
{
    larkspur::setFont(this, 14);
    VesperStyleSheet::BELLMAST.apply(this);
}

void TopNavigationPushButton::_drawIcon(const IconArg &icon, QPainter *painter, const QRectF &rect,
                                        QIcon::State state)
{
    dimIcon(isEnabled(), isPressed, isHover, painter);
    PushButton::_drawIcon(icon, painter, rect, state);
}

// ---------------------------------------------------------------------------------------------
// TopNavigationToolButton

TopNavigationToolButton::TopNavigationToolButton(QWidget *parent)
    : ToolButton(parent)
{
    _initNavigationLook();
}

TopNavigationToolButton::TopNavigationToolButton(const IconArg &icon, QWidget *parent)
    : ToolButton(icon, parent)
{
    _initNavigationLook();
}

void TopNavigationToolButton::_postInit()
{
    ToolButton::_postInit();
    _initNavigationLook();
}

void TopNavigationToolButton::_initNavigationLook()
{
    VesperStyleSheet::BELLMAST.apply(this);
}

void TopNavigationToolButton::clearHoverState()
{
    setAttribute(Qt::WA_UnderMouse, false);
    isHover = false;
    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF());
    QApplication::sendEvent(this, &leave);
    update();
}

void TopNavigationToolButton::_drawIcon(const IconArg &icon, QPainter *painter, const QRectF &rect,
                                        QIcon::State state)
{
    dimIcon(isEnabled(), isPressed, isHover, painter);
    if (!isRightToLeft() || !property(kMirroredIconProperty).toBool()) {
        ToolButton::_drawIcon(icon, painter, rect, state);
        return;
    }
    // A direction (the bar's back arrow) points the other way right to left.
    painter->save();
    painter->translate(rect.center().x(), 0);
    painter->scale(-1, 1);
    painter->translate(-rect.center().x(), 0);
    ToolButton::_drawIcon(icon, painter, rect, state);
    painter->restore();
}

// ---------------------------------------------------------------------------------------------
// TopNavigationSeparator

TopNavigationSeparator::TopNavigationSeparator(QWidget *parent)
    : ToolButton(parent)
{
    setFixedSize(3, 24);
    // A divider, not a control: Tab passes it by and a click lands on the bar behind it.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TopNavigationSeparator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QPen pen(QColor::fromRgba(themed(kSeparatorLineLight, kSeparatorLineDark)));
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawLine(1, 0, 1, height());
}

} // namespace larkspur
