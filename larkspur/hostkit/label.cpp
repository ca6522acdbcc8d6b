// SPDX-License-Identifier: BSD-3-Clause
#include "label.h"

#include "theme.h"

namespace larkspur {

namespace {

// Default text colours, one per theme.
constexpr QRgb kTextLight = 0xff000000;
constexpr QRgb kTextDark = 0xffffffff;

} // namespace

ThemedLabelBase::ThemedLabelBase(QWidget *parent, int pixelSize, QFont::Weight weight)
    : QLabel(parent)
    , _light(QColor::fromRgba(kTextLight))
    , _dark(QColor::fromRgba(kTextDark))
{
    larkspur::setFont(this, pixelSize, weight);
    _applyColor();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this,
            &ThemedLabelBase::_applyColor);
}

void ThemedLabelBase::setTextColor(const QColor &light, const QColor &dark)
{
    _light = light;
    _dark = dark;
    _applyColor();
}

void ThemedLabelBase::setLightColor(const QColor &color)
{
    setTextColor(color, _dark);
}

void ThemedLabelBase::setDarkColor(const QColor &color)
{
    setTextColor(_light, color);
}

QColor ThemedLabelBase::textColor() const
{
    return themed(_light, _dark);
}

void ThemedLabelBase::_applyColor()
{
    // A colour set through the palette would be undone when an ancestor's style sheet is applied
    // again (on every theme switch); the label's own sheet wins over its ancestors' sheets.
    // #AARRGGBB: a sheet's rgba() reads an alpha of 0 or 1 as a fraction, so 1 would be opaque.
    const QColor c = textColor();
    setStyleSheet(QStringLiteral("color: %1;").arg(c.name(QColor::HexArgb)));
}

BodyLabel::BodyLabel(QWidget *parent)
    : ThemedLabelBase(parent, 14, QFont::Normal)
{}

BodyLabel::BodyLabel(const QString &text, QWidget *parent)
    : BodyLabel(parent)
{
    setText(text);
}

SubtitleLabel::SubtitleLabel(QWidget *parent)
    : ThemedLabelBase(parent, 20, QFont::DemiBold)
{}

SubtitleLabel::SubtitleLabel(const QString &text, QWidget *parent)
    : SubtitleLabel(parent)
{
    setText(text);
}

} // namespace larkspur
