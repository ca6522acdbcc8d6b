// SPDX-License-Identifier: BSD-3-Clause
#include "button.h"

#include <larkspur/hostkit/pointer_p.h>
#include <larkspur/hostkit/stylesheet.h>
#include <larkspur/hostkit/theme.h>

#include <QEnterEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace larkspur {

namespace {

// Default looks, one sheet per theme. The style draws the frame and the text colour from these;
// the buttons place and draw the icon and text themselves.
const char *const kPushLight = R"(
QPushButton {
    color: rgba(0, 0, 0, 228);
    background-color: rgba(255, 255, 255, 178);
    border: 1px solid rgba(0, 0, 0, 19);
    border-bottom: 1px solid rgba(0, 0, 0, 46);
    border-radius: 5px;
    padding: 0px;
}
QPushButton:hover { background-color: rgba(249, 249, 249, 128); }
QPushButton:pressed {
    color: rgba(0, 0, 0, 158);
    background-color: rgba(249, 249, 249, 76);
    border-bottom: 1px solid rgba(0, 0, 0, 19);
}
QPushButton:disabled {
    color: rgba(0, 0, 0, 92);
    background-color: rgba(249, 249, 249, 76);
    border: 1px solid rgba(0, 0, 0, 19);
}
QPushButton:checked {
    color: #ffffff;
    background-color: --ThemeColorPrimary;
    border: 1px solid --ThemeColorLight1;
    border-bottom: 1px solid --ThemeColorDark1;
}
QPushButton:checked:hover { background-color: --ThemeColorLight1; }
QPushButton:checked:pressed { color: rgba(255, 255, 255, 200); background-color: --ThemeColorLight3; }
)";

// Dark counterpart of kPushLight; each look below is handed to larkspur::setStyleSheet as such a
// pair, the light sheet first.
const char *const kPushDark = R"(
QPushButton {
    color: #ffffff;
    background-color: rgba(255, 255, 255, 15);
    border: 1px solid rgba(255, 255, 255, 13);
    border-top: 1px solid rgba(255, 255, 255, 24);
    border-radius: 5px;
    padding: 0px;
}
QPushButton:hover { background-color: rgba(255, 255, 255, 23); }
QPushButton:pressed {
    color: rgba(255, 255, 255, 200);
    background-color: rgba(255, 255, 255, 8);
    border-top: 1px solid rgba(255, 255, 255, 13);
}
QPushButton:disabled {
    color: rgba(255, 255, 255, 92);
    background-color: rgba(255, 255, 255, 11);
    border: 1px solid rgba(255, 255, 255, 13);
}
QPushButton:checked {
    color: #000000;
    background-color: --ThemeColorPrimary;
    border: 1px solid --ThemeColorLight1;
}
QPushButton:checked:hover { background-color: --ThemeColorDark1; }
QPushButton:checked:pressed { color: rgba(0, 0, 0, 160); background-color: --ThemeColorDark2; }
)";

// The primary look fills with the theme colour in every state but disabled, and has no checked
// rules of its own.
const char *const kPrimaryLight = R"(
QPushButton {
    color: #ffffff;
    background-color: --ThemeColorPrimary;
    border: 1px solid --ThemeColorLight1;
    border-bottom: 1px solid --ThemeColorDark1;
    border-radius: 5px;
    padding: 0px;
}
QPushButton:hover { background-color: --ThemeColorLight1; }
QPushButton:pressed { color: rgba(255, 255, 255, 200); background-color: --ThemeColorLight3; }
QPushButton:disabled {
    color: rgba(255, 255, 255, 230);
    background-color: rgba(0, 0, 0, 56);
    border: 1px solid transparent;
}
)";

const char *const kPrimaryDark = R"(
QPushButton {
    color: #000000;
    background-color: --ThemeColorPrimary;
    border: 1px solid --ThemeColorLight1;
    border-radius: 5px;
    padding: 0px;
}
QPushButton:hover { background-color: --ThemeColorDark1; }
QPushButton:pressed { color: rgba(0, 0, 0, 160); background-color: --ThemeColorDark2; }
QPushButton:disabled {
    color: rgba(255, 255, 255, 110);
    background-color: rgba(255, 255, 255, 40);
    border: 1px solid transparent;
}
)";

// Tool button sheets set no text colour, since ToolButton paints only its icon.
const char *const kToolLight = R"(
QToolButton {
    background-color: rgba(255, 255, 255, 178);
    border: 1px solid rgba(0, 0, 0, 19);
    border-bottom: 1px solid rgba(0, 0, 0, 46);
    border-radius: 5px;
}
QToolButton:hover { background-color: rgba(249, 249, 249, 128); }
QToolButton:pressed { background-color: rgba(249, 249, 249, 76); border-bottom: 1px solid rgba(0, 0, 0, 19); }
QToolButton:disabled { background-color: rgba(249, 249, 249, 76); border: 1px solid rgba(0, 0, 0, 19); }
QToolButton:checked { background-color: --ThemeColorPrimary; border: 1px solid --ThemeColorLight1; }
QToolButton:checked:hover { background-color: --ThemeColorLight1; }
)";

const char *const kToolDark = R"(
QToolButton {
    background-color: rgba(255, 255, 255, 15);
    border: 1px solid rgba(255, 255, 255, 13);
    border-top: 1px solid rgba(255, 255, 255, 24);
    border-radius: 5px;
}
QToolButton:hover { background-color: rgba(255, 255, 255, 23); }
QToolButton:pressed { background-color: rgba(255, 255, 255, 8); border-top: 1px solid rgba(255, 255, 255, 13); }
QToolButton:disabled { background-color: rgba(255, 255, 255, 11); border: 1px solid rgba(255, 255, 255, 13); }
QToolButton:checked { background-color: --ThemeColorPrimary; border: 1px solid --ThemeColorLight1; }
QToolButton:checked:hover { background-color: --ThemeColorDark1; }
)";

// Frameless looks: only hover and press show a faint fill.
const char *const kTransparentLight = R"(
QToolButton { background-color: transparent; border: none; border-radius: 5px; }
QToolButton:hover { background-color: rgba(0, 0, 0, 10); }
QToolButton:pressed { background-color: rgba(0, 0, 0, 6); }
QToolButton:disabled { background-color: transparent; }
)";

const char *const kTransparentDark = R"(
QToolButton { background-color: transparent; border: none; border-radius: 5px; }
QToolButton:hover { background-color: rgba(255, 255, 255, 15); }
QToolButton:pressed { background-color: rgba(255, 255, 255, 10); }
QToolButton:disabled { background-color: transparent; }
)";

// Every push button is this tall, and sizeHint never returns a narrower width, so a bare button is
// at least square.
constexpr int kButtonHeight = 32;
constexpr int kIconTextGap = 8;
constexpr QSize kIconSize(16, 16);

// Replaces each occurrence of the exact text "border-radius: 5px", which every sheet here spells
// the same way; radius 16 turns it into "border-radius: 16px".
QString withRadius(const char *sheet, int radius)
{
    return QString::fromLatin1(sheet).replace(QLatin1String("border-radius: 5px"),
                                              QStringLiteral("border-radius: %1px").arg(radius));
}

// The looks of the variants, applied by their constructors over the base button's.
void applyPrimarySheet(QWidget *button)
{
    larkspur::setStyleSheet(button, QString::fromLatin1(kPrimaryLight),
                            QString::fromLatin1(kPrimaryDark));
}

void applyRoundSheet(QWidget *button)
{
    // Half the fixed height: the ends are semicircles.
    button->setFixedHeight(kButtonHeight);
    const int radius = kButtonHeight / 2;
    // The round look is the plain push sheets with only the radius changed.
    larkspur::setStyleSheet(button, withRadius(kPushLight, radius), withRadius(kPushDark, radius));
}

void applyTransparentSheet(QWidget *button)
{
    larkspur::setStyleSheet(button, QString::fromLatin1(kTransparentLight),
                            QString::fromLatin1(kTransparentDark));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// PushButton

PushButton::PushButton(QWidget *parent)
    : QPushButton(parent)
{
    _postInit();
}

PushButton::PushButton(const QString &text, QWidget *parent, const IconArg &icon)
    : QPushButton(parent)
{
    // The base setText is called, not the override, so no refit happens here; _postInit fits the
    // size once the font and sheet are set.
    QPushButton::setText(text);
    setIcon(icon);
    _postInit();
}

// Icon-first form forwarding to the text-first constructor; PrimaryPushButton's icon-first
// constructor goes through it.
PushButton::PushButton(const IconArg &icon, const QString &text, QWidget *parent)
    : PushButton(text, parent, icon)
{}

void PushButton::_postInit()
{
    setIconSize(kIconSize);
    setAttribute(Qt::WA_Hover);
    // The font comes before fitToContent because sizeHint measures the text with the widget's font
    // metrics.
    larkspur::setFont(this, 14);
    larkspur::setStyleSheet(this, QString::fromLatin1(kPushLight), QString::fromLatin1(kPushDark));
    fitToContent();
}

void PushButton::setIcon(const IconArg &icon)
{
    // _icon keeps the IconArg for painting; paintEvent draws from it, not from the base's QIcon.
    _icon = icon;
    // The base keeps a QIcon too, so that icon() answers callers that read it.
    QPushButton::setIcon(icon.toQIcon());
    // Adding or removing an icon changes the width, so the size is fitted again and the button
    // repainted.
    fitToContent();
    update();
}

void PushButton::setText(const QString &text)
{
    QPushButton::setText(text);
    fitToContent();
}

QSize PushButton::sizeHint() const
{
    // Example: text 40 pixels wide with a 16-pixel icon gives content 40 + 16 + 8 = 64 and padding
    // 12 a side, width 88; the same text alone gives 72, and an icon alone gives 40. The width
    // never drops below 32.
    const int textWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text());
    const bool hasIcon = !_icon.isNull();
    int content = textWidth;
    if (hasIcon)
        content += iconSize().width() + (textWidth > 0 ? kIconTextGap : 0);
    const int padding = hasIcon ? 12 : 16;
    return {qMax(content + 2 * padding, kButtonHeight), kButtonHeight};
}

void PushButton::fitToContent()
{
    QWidget *p = parentWidget();
    // A button in its parent's layout gets its geometry from that layout, so it is not resized
    // here.
    if (p && p->layout() && p->layout()->indexOf(this) >= 0)
        return;
    resize(sizeHint());
}

void PushButton::_drawIcon(const IconArg &icon, QPainter *painter, const QRectF &rect,
                           QIcon::State state)
{
    drawIcon(icon, painter, rect, state, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

void PushButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);

    QStyleOptionButton opt;
    initStyleOption(&opt);
    // Hover comes from the flag kept through trackPointer, and is never shown while disabled.
    opt.state.setFlag(QStyle::State_MouseOver, isHover && isEnabled());
    // The bevel paints only frame and background from the sheet; icon and text are placed below.
    painter.drawControl(QStyle::CE_PushButtonBevel, opt);

    // Centre icon and text together.
    const QSize is = iconSize();
    const bool hasIcon = !_icon.isNull();
    const int textWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text());
    int content = textWidth;
    if (hasIcon)
        content += is.width() + (textWidth > 0 ? kIconTextGap : 0);
    // Icon and text are centred as one block: width 88 with content 64 gives x = 12, the icon at
    // 12..28 and the text from 36.
    int x = (width() - content) / 2;
    if (hasIcon) {
        const QRectF iconRect(x, (height() - is.height()) / 2, is.width(), is.height());
        // save/restore keeps whatever the hook changes on the painter from reaching the label.
        painter.save();
        // A checked button draws its icon's On state.
        _drawIcon(_icon, &painter, iconRect, isChecked() ? QIcon::On : QIcon::Off);
        painter.restore();
        x += is.width() + kIconTextGap;
    }
    if (textWidth > 0) {
        QStyleOptionButton label = opt;
        // The icon is cleared so the style does not draw it again, and the rect is just the text's
        // width at x.
        label.icon = QIcon();
        label.rect = QRect(x, 0, textWidth, height());
        painter.drawControl(QStyle::CE_PushButtonLabel, label);
    }
}

void PushButton::mousePressEvent(QMouseEvent *event)
{
    // trackPointer is given the press ahead of the base handler, which may emit clicked and
    // repaint.
    trackPointer(this, PointerChange::Press, isPressed, isHover);
    QPushButton::mousePressEvent(event);
}

void PushButton::mouseReleaseEvent(QMouseEvent *event)
{
    trackPointer(this, PointerChange::Release, isPressed, isHover);
    QPushButton::mouseReleaseEvent(event);
}

void PushButton::enterEvent(QEnterEvent *event)
{
    trackPointer(this, PointerChange::Enter, isPressed, isHover);
    QPushButton::enterEvent(event);
}

void PushButton::leaveEvent(QEvent *event)
{
    trackPointer(this, PointerChange::Leave, isPressed, isHover);
    QPushButton::leaveEvent(event);
}

void PushButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    // A font change alters the text width, so the size is fitted again after the base has applied
    // the new font.
    if (event->type() == QEvent::FontChange)
        fitToContent();
}

// ---------------------------------------------------------------------------------------------
// PrimaryPushButton

PrimaryPushButton::PrimaryPushButton(QWidget *parent)
    : PushButton(parent)
{
    // Runs after PushButton's constructor has set the default sheet, so the variant's sheet is the
    // later call.
    applyPrimarySheet(this);
}

PrimaryPushButton::PrimaryPushButton(const QString &text, QWidget *parent, const IconArg &icon)
    : PushButton(text, parent, icon)
{
    applyPrimarySheet(this);
}

PrimaryPushButton::PrimaryPushButton(const IconArg &icon, const QString &text, QWidget *parent)
    : PushButton(icon, text, parent)
{
    applyPrimarySheet(this);
}

// ---------------------------------------------------------------------------------------------
// RoundPushButton

RoundPushButton::RoundPushButton(QWidget *parent)
    : PushButton(parent)
{
    // The fixed height of 32 holds even where a layout would stretch the button, keeping the ends
    // semicircular.
    applyRoundSheet(this);
}

RoundPushButton::RoundPushButton(const QString &text, QWidget *parent, const IconArg &icon)
    : PushButton(text, parent, icon)
{
    applyRoundSheet(this);
}

// ---------------------------------------------------------------------------------------------
// ToolButton

ToolButton::ToolButton(QWidget *parent)
    : QToolButton(parent)
{
    _postInit();
}

ToolButton::ToolButton(const IconArg &icon, QWidget *parent)
    : QToolButton(parent)
{
    setIcon(icon);
    _postInit();
}

void ToolButton::_postInit()
{
    setIconSize(kIconSize);
    setAttribute(Qt::WA_Hover);
    larkspur::setStyleSheet(this, QString::fromLatin1(kToolLight), QString::fromLatin1(kToolDark));
    // A tool button is sized once here; its sizeHint depends on the icon size alone, so an icon
    // change needs no refit.
    resize(sizeHint());
}

void ToolButton::setIcon(const IconArg &icon)
{
    _icon = icon;
    QToolButton::setIcon(icon.toQIcon());
    update();
}

QSize ToolButton::sizeHint() const
{
    // With the 16 by 16 icon size this is 36 by 32.
    return iconSize() + QSize(20, 16);
}

void ToolButton::_drawIcon(const IconArg &icon, QPainter *painter, const QRectF &rect,
                           QIcon::State state)
{
    // Both button kinds draw their icon through this hook, in Disabled mode while the button is
    // disabled.
    drawIcon(icon, painter, rect, state, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

void ToolButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);

    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    // As in PushButton, hover comes from the tracked flag and is suppressed while disabled.
    opt.state.setFlag(QStyle::State_MouseOver, isHover && isEnabled());
    // The style draws the frame only; the icon is drawn below through the hook.
    opt.icon = QIcon();
    opt.text.clear();
    // Clearing the features also drops any menu arrow the style would draw.
    opt.features = QStyleOptionToolButton::None;
    painter.drawComplexControl(QStyle::CC_ToolButton, opt);

    // Without an icon only the frame is painted.
    if (_icon.isNull())
        return;
    const QSize is = iconSize();
    // Centred: a 36-pixel-wide button puts a 16-pixel icon at x = 10.
    const QRectF iconRect((width() - is.width()) / 2, (height() - is.height()) / 2, is.width(),
                          is.height());
    painter.save();
    _drawIcon(_icon, &painter, iconRect, isChecked() ? QIcon::On : QIcon::Off);
    painter.restore();
}

void ToolButton::mousePressEvent(QMouseEvent *event)
{
    // As in PushButton, trackPointer sees the press before the base handler.
    trackPointer(this, PointerChange::Press, isPressed, isHover);
    QToolButton::mousePressEvent(event);
}

void ToolButton::mouseReleaseEvent(QMouseEvent *event)
{
    trackPointer(this, PointerChange::Release, isPressed, isHover);
    QToolButton::mouseReleaseEvent(event);
}

void ToolButton::enterEvent(QEnterEvent *event)
{
    trackPointer(this, PointerChange::Enter, isPressed, isHover);
    QToolButton::enterEvent(event);
}

void ToolButton::leaveEvent(QEvent *event)
{
    trackPointer(this, PointerChange::Leave, isPressed, isHover);
    QToolButton::leaveEvent(event);
}

// ---------------------------------------------------------------------------------------------
// TransparentToolButton

TransparentToolButton::TransparentToolButton(QWidget *parent)
    : ToolButton(parent)
{
    // Runs after ToolButton's constructor has set the framed sheet, so the transparent one is the
    // later call.
    applyTransparentSheet(this);
}

TransparentToolButton::TransparentToolButton(const IconArg &icon, QWidget *parent)
    : ToolButton(icon, parent)
{
    applyTransparentSheet(this);
}

} // namespace larkspur
