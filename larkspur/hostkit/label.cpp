// SPDX-License-Identifier: BSD-3-Clause
#include "label.h"

#include "theme.h"

#include <QEvent>
#include <QRegularExpression>

namespace larkspur {

namespace {

// Default text colours, one per theme.
constexpr QRgb kTextLight = 0xff000000;
constexpr QRgb kTextDark = 0xffffffff;

// Marks the rule that carries the themed colour in the label's sheet, so that it can be told
// apart from the application's rules.
constexpr char kColorRuleTag[] = "/* themed text colour */";

const QRegularExpression &colorRulePattern()
{
    static const QRegularExpression kPattern(
        QStringLiteral("/\\* themed text colour \\*/ \\* \\{ color: #[0-9a-fA-F]{8}; \\}\\n?"));
    return kPattern;
}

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
    // The application may have set a sheet of its own since: keep its rules (without any colour
    // rule of ours that it copied along from styleSheet()).
    const QString current = styleSheet();
    if (current != _ownSheet)
        _appSheet = QString(current).remove(colorRulePattern());
    QString rules = _appSheet.trimmed();
    // Bare declarations are the label's own rules; spelled out so that a rule can follow them.
    if (!rules.isEmpty() && !rules.contains(QLatin1Char('{')))
        rules = QStringLiteral("* { %1 }").arg(rules);
    // #AARRGGBB: a sheet's rgba() reads an alpha of 0 or 1 as a fraction, so 1 would be opaque.
    // The colour rule comes first: of rules as specific, the later wins, so an application that
    // names a colour itself keeps it.
    _ownSheet = QStringLiteral("%1 * { color: %2; }\n%3")
                    .arg(QLatin1String(kColorRuleTag), textColor().name(QColor::HexArgb), rules);
    setStyleSheet(_ownSheet);
}

bool ThemedLabelBase::event(QEvent *event)
{
    const bool result = QLabel::event(event);
    // The application replaced the sheet (a StyleChange), or set it before the label was first
    // polished (no StyleChange then): put the colour back in front of its rules.
    if ((event->type() == QEvent::StyleChange || event->type() == QEvent::Polish) &&
        styleSheet() != _ownSheet)
        _applyColor();
    return result;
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
