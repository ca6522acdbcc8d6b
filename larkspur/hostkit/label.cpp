#include "label.h"

#include "theme.h"

namespace larkspur {

namespace {

// Default text colours, one per theme.
constexpr QRgb kLightText = 0xff000000;
constexpr QRgb kDarkText = 0xffffffff;

} // namespace

FluentLabelBase::FluentLabelBase(QWidget *parent, int pixelSize, QFont::Weight weight)
    : QLabel(parent)
    , m_light(QColor::fromRgba(kLightText))
    , m_dark(QColor::fromRgba(kDarkText))
{
    larkspur::setFont(this, pixelSize, weight);
    applyColor();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this,
            &FluentLabelBase::applyColor);
}

void FluentLabelBase::setTextColor(const QColor &light, const QColor &dark)
{
    m_light = light;
    m_dark = dark;
    applyColor();
}

void FluentLabelBase::setLightColor(const QColor &color)
{
    setTextColor(color, m_dark);
}

void FluentLabelBase::setDarkColor(const QColor &color)
{
    setTextColor(m_light, color);
}

QColor FluentLabelBase::textColor() const
{
    return isDarkTheme() ? m_dark : m_light;
}

void FluentLabelBase::applyColor()
{
    // A colour set through the palette would be undone when an ancestor's style sheet is applied
    // again (on every theme switch); the label's own sheet wins over its ancestors' sheets.
    const QColor c = textColor();
    setStyleSheet(QStringLiteral("color: rgba(%1, %2, %3, %4);")
                      .arg(c.red())
                      .arg(c.green())
                      .arg(c.blue())
                      .arg(c.alpha()));
}

BodyLabel::BodyLabel(QWidget *parent)
    : FluentLabelBase(parent, 14, QFont::Normal)
{}

BodyLabel::BodyLabel(const QString &text, QWidget *parent)
    : BodyLabel(parent)
{
    setText(text);
}

SubtitleLabel::SubtitleLabel(QWidget *parent)
    : FluentLabelBase(parent, 20, QFont::DemiBold)
{}

SubtitleLabel::SubtitleLabel(const QString &text, QWidget *parent)
    : SubtitleLabel(parent)
{
    setText(text);
}

} // namespace larkspur
