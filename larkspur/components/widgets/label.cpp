// SPDX-License-Identifier: BSD-3-Clause
#include "label.h"

#include <larkspur/hostkit/accessible_p.h>
#include <larkspur/hostkit/theme.h>

#include <QAccessible>
#include <QAccessibleWidget>

namespace larkspur {

namespace {

// Text colours per level, one per theme. ATTENTION uses the accent colour instead; the warning
// dot matches the warning text.
struct LevelText
{
    QRgb light;
    QRgb dark;
};
constexpr LevelText kInformationText{qRgb(138, 138, 138), qRgb(157, 157, 157)};
constexpr LevelText kErrorText{qRgb(0xcf, 0x10, 0x10), qRgb(255, 153, 164)};
constexpr LevelText kWarningText{qRgb(0x87, 0x51, 0x01), qRgb(252, 225, 0)};
constexpr LevelText kSuccessText{qRgb(0x02, 0x6f, 0x02), qRgb(108, 203, 95)};

} // namespace

StatusDotBadge::StatusDotBadge(QWidget *parent)
    : DotInfoBadge(parent)
{}

// Returns the custom colour only when a light colour is set and the themed pick of the pair is
// valid; otherwise WARNING takes the warning text colour, so dot and text match, and every other
// level falls back to DotInfoBadge's colour.
QColor StatusDotBadge::_backgroundColor() const
{
    if (lightBackgroundColor().isValid()) {
        // A custom colour set for one theme only would paint the other theme's dot with an
        // invalid (black) colour; that theme keeps its level colour instead.
        const QColor custom = themed(lightBackgroundColor(), darkBackgroundColor());
        if (custom.isValid())
            return custom;
    }
    if (level() == InfoLevel::WARNING)
        return QColor(themed(kWarningText.light, kWarningText.dark));
    return DotInfoBadge::_backgroundColor();
}

// The three children must exist before _init(), because _init() calls setLevel(), which reaches
// both badge and label.
StatusLabel::StatusLabel(QWidget *parent, InfoLevel level)
    : QWidget(parent)
    , _level(level)
{
    label = new BodyLabel(this);
    badge = new StatusDotBadge(this);
    hBoxLayout = new QHBoxLayout(this);
    _init();
}

// setText() runs once the delegated constructor has built the label; a non-empty text also sends a
// NameChanged event.
StatusLabel::StatusLabel(const QString &text, QWidget *parent, InfoLevel level)
    : StatusLabel(parent, level)
{
    setText(text);
}

void StatusLabel::_init()
{
    // _level already holds the constructor's level, so setLevel() sees no change and announces
    // nothing; it still colours the badge and the text.
    setLevel(_level);
    badge->setFixedSize(8, 8);
    hBoxLayout->setContentsMargins(0, 0, 0, 0);
    hBoxLayout->setSpacing(6);
    hBoxLayout->addWidget(badge);
    hBoxLayout->addWidget(label);
    hBoxLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void StatusLabel::setLevel(InfoLevel level)
{
    // A value outside the enum (a form loader's answer to a name it does not know) is ignored.
    if (level < InfoLevel::INFOAMTION || level > InfoLevel::ERROR)
        return;
    // Colours are applied again even when the level is unchanged, so any setLevel() call undoes a
    // setTextColor() override; only a real change is announced.
    const bool changed = level != _level;
    _level = level;
    badge->setLevel(level);
    const auto [light, dark] = levelColor();
    setTextColor(light, dark);
    if (changed) {
        QAccessibleEvent announce(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&announce);
    }
}

void StatusLabel::success()
{
    setLevel(InfoLevel::SUCCESS);
}

void StatusLabel::error()
{
    setLevel(InfoLevel::ERROR);
}

void StatusLabel::warning()
{
    setLevel(InfoLevel::WARNING);
}

void StatusLabel::info()
{
    setLevel(InfoLevel::INFOAMTION);
}

void StatusLabel::attention()
{
    setLevel(InfoLevel::ATTENTION);
}

// ATTENTION, and any value without its own case, reads the accent once per call. The text keeps
// that accent until setLevel() runs again, even if the accent changes later.
QPair<QColor, QColor> StatusLabel::levelColor() const
{
    LevelText c{};
    switch (getLevel()) {
    case InfoLevel::INFOAMTION:
        c = kInformationText;
        break;
    case InfoLevel::ERROR:
        c = kErrorText;
        break;
    case InfoLevel::WARNING:
        c = kWarningText;
        break;
    case InfoLevel::SUCCESS:
        c = kSuccessText;
        break;
    default: {
        const QColor accent = themeColor();
        return {accent, accent};
    }
    }
    return {QColor(c.light), QColor(c.dark)};
}

// Only the label's colours change; the level and the dot stay as they were.
void StatusLabel::setTextColor(const QColor &light, const QColor &dark)
{
    label->setTextColor(light, dark);
}

QString StatusLabel::getText() const
{
    return label->text();
}

void StatusLabel::setText(const QString &text)
{
    // Compared before setting, so that an equal text sends no NameChanged event; the label is
    // still given the text.
    const bool changed = text != label->text();
    label->setText(text);
    if (changed) {
        QAccessibleEvent announce(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&announce);
    }
}

int StatusLabel::getSpacing() const
{
    return hBoxLayout->spacing();
}

void StatusLabel::setSpacing(int spacing)
{
    hBoxLayout->setSpacing(spacing);
}

QSize StatusLabel::getDotSize() const
{
    return badge->size();
}

void StatusLabel::setDotSize(const QSize &size)
{
    badge->setFixedSize(size);
}

// QWidget::setFont() is not virtual, so this only hides it. A call made through a QWidget pointer
// sets the widget's font but not the label's.
void StatusLabel::setFont(const QFont &font)
{
    QWidget::setFont(font);
    label->setFont(font);
}

// ---------------------------------------------------------------------------------------------
// Accessibility

namespace {

// The status as one node: its text is the name and its level the description, so that a screen
// reader hears both, and hears them again when either changes. The dot and the label inside are
// not listed apart.
class StatusLabelAccessible : public QAccessibleWidget
{
public:
    explicit StatusLabelAccessible(StatusLabel *status)
        : QAccessibleWidget(status, QAccessible::StatusBar)
    {}

    StatusLabel *status() const { return static_cast<StatusLabel *>(widget()); }

    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    // A name or description that the base already reports for the widget wins. Only when that is
    // empty does the name fall back to the label's text and the description to the level's name.
    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (!text.isEmpty())
            return text;
        if (t == QAccessible::Name)
            return status()->getText();
        if (t == QAccessible::Description)
            return levelName(status()->getLevel());
        return text;
    }

    // INFOAMTION breaks out to the final return, which also catches any value outside the enum, so
    // every input gets a translated name.
    static QString levelName(InfoLevel level)
    {
        switch (level) {
        case InfoLevel::SUCCESS:
            return StatusLabel::tr("Success");
        case InfoLevel::ATTENTION:
            return StatusLabel::tr("Attention");
        case InfoLevel::WARNING:
            return StatusLabel::tr("Warning");
        case InfoLevel::ERROR:
            return StatusLabel::tr("Error");
        case InfoLevel::INFOAMTION:
            break;
        }
        return StatusLabel::tr("Information");
    }
};

QAccessibleInterface *statusAccessible(const QString &key, QObject *object)
{
    // Only this exact class-name key gets the status interface; any other key gets nullptr.
    if (key == QLatin1String("larkspur::StatusLabel"))
        return new StatusLabelAccessible(static_cast<StatusLabel *>(object));
    return nullptr;
}

// The factory is installed as a side effect of initialising this namespace-scope constant during
// static initialisation; nothing here reads the value.
const bool kStatusAccessibleInstalled = installAccessibleFactory(&statusAccessible);

} // namespace

} // namespace larkspur
