// SPDX-License-Identifier: BSD-3-Clause
#include "infobadge.h"

#include "theme.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace larkspur {

namespace {

// Level fills, one row per theme: INFORMATION, SUCCESS, (ATTENTION = accent), WARNING, ERROR.
struct LevelColors
{
    QRgb information;
    QRgb success;
    QRgb warning;
    QRgb error;
};
// Fills of the light theme; kLevelDark keeps the same field order. ATTENTION has no entry because
// levelColor() takes the theme's accent colour for it.
constexpr LevelColors kLevelLight{0xff5f5f5f, 0xff0f7b0f, 0xff9d5d00, 0xffc42b1c};
constexpr LevelColors kLevelDark{0xffa0a0a0, 0xff6ccb5f, 0xfffce100, 0xffff99a4};

// Text on the fill: white on the light theme's dark fills, black on the dark theme's light ones.
constexpr QRgb kTextLight = 0xffffffff;
constexpr QRgb kTextDark = 0xff000000;

// Every badge is 16 px tall whatever its text: sizeHint() only widens it, and paintEvent() uses
// half the height as the corner radius, so a badge as wide as it is tall is a circle.
constexpr int kBadgeHeight = 16;
// Side of a DotInfoBadge, fixed in its constructor.
constexpr int kDotSize = 6;

QString valueText(int value)
{
    // Counts above 99 are capped to keep the pill short: 5 gives "5", 150 gives "99+". Negative
    // values are shown as they are.
    return value > 99 ? QStringLiteral("99+") : QString::number(value);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// InfoBadge

InfoBadge::InfoBadge(QWidget *parent, InfoLevel level)
    : QWidget(parent)
    , _level(level)
{
    // The corners outside the rounded fill stay see-through, since paintEvent() fills only the
    // rounded rectangle.
    setAttribute(Qt::WA_TranslucentBackground);
    // The font is set before resize() because sizeHint() measures the text with font(); with the
    // text still empty here, the hint is the 16 x 16 circle.
    QFont f = getFont(11, QFont::DemiBold);
    QWidget::setFont(f);
    resize(sizeHint());
}

// Delegates first, so the font and the initial size are in place before setText() measures the
// text.
InfoBadge::InfoBadge(const QString &text, QWidget *parent, InfoLevel level)
    : InfoBadge(parent, level)
{
    setText(text);
}

InfoBadge::InfoBadge(int value, QWidget *parent, InfoLevel level)
    : InfoBadge(parent, level)
{
    setValue(value);
}

void InfoBadge::setText(const QString &text)
{
    _text = text;
    // updateGeometry() tells a layout that the hint changed; resize() covers a badge with no
    // layout, such as one that InfoBadgeManager moves by hand.
    updateGeometry();
    resize(sizeHint());
    update();
}

void InfoBadge::setValue(int value)
{
    setText(valueText(value));
}

void InfoBadge::setLevel(InfoLevel level)
{
    // A value outside the enum (a form loader's answer to a name it does not know) is ignored.
    if (level < InfoLevel::INFOAMTION || level > InfoLevel::ERROR || level == _level)
        return;
    _level = level;
    update();
}

void InfoBadge::setLightBackgroundColor(const QColor &color)
{
    _lightBackground = color;
    update();
}

void InfoBadge::setDarkBackgroundColor(const QColor &color)
{
    _darkBackground = color;
    update();
}

void InfoBadge::setCustomBackgroundColor(const QColor &light, const QColor &dark)
{
    _lightBackground = light;
    _darkBackground = dark;
    update();
}

// Reads the current theme each time it is called, so the returned colour follows the theme at the
// next paint.
QColor InfoBadge::levelColor(InfoLevel level)
{
    const LevelColors c = themed(kLevelLight, kLevelDark);
    switch (level) {
    case InfoLevel::INFOAMTION:
        return QColor::fromRgba(c.information);
    case InfoLevel::SUCCESS:
        return QColor::fromRgba(c.success);
    case InfoLevel::ATTENTION:
        return themeColor();
    case InfoLevel::WARNING:
        return QColor::fromRgba(c.warning);
    case InfoLevel::ERROR:
        return QColor::fromRgba(c.error);
    }
    // Reached only by a value outside the enum, such as one cast from an integer; it falls back to
    // the accent colour.
    return themeColor();
}

QSize InfoBadge::sizeHint() const
{
    // _text.size() counts UTF-16 code units: an empty text or a single unit gives the 16 x 16
    // circle without any measuring.
    if (_text.size() <= 1)
        return QSize(kBadgeHeight, kBadgeHeight);
    // Example: if "12" measures 14 px, the hint is max(16, 14 + 10) = 24 wide and 16 tall.
    const int textWidth = QFontMetrics(font()).horizontalAdvance(_text);
    // A single character stays a circle; longer texts make a pill with 5 px of padding a side.
    return QSize(qMax(kBadgeHeight, textWidth + 10), kBadgeHeight);
}

QColor InfoBadge::_backgroundColor() const
{
    // themed() picks the custom colour of the current theme. An unset one falls through to the
    // level colour, so setting only a light colour leaves the dark theme on the level colour.
    const QColor custom = themed(_lightBackground, _darkBackground);
    if (custom.isValid())
        return custom;
    return levelColor(_level);
}

QColor InfoBadge::_textColor() const
{
    // Depends only on the theme, not on a custom fill colour.
    return QColor::fromRgba(themed(kTextLight, kTextDark));
}

void InfoBadge::paintEvent(QPaintEvent *)
{
    const QColor fill = _backgroundColor();
    const QColor textColor = _textColor();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // The half-pixel inset keeps the antialiased edge inside the widget. A radius of half the
    // height gives round ends, and a full circle when the width equals the height.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = r.height() / 2;
    painter.drawRoundedRect(r, radius, radius);

    // A badge with no text is painted as the bare fill.
    if (!_text.isEmpty()) {
        painter.setPen(textColor);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, _text);
    }
}

// ---------------------------------------------------------------------------------------------
// DotInfoBadge

DotInfoBadge::DotInfoBadge(QWidget *parent, InfoLevel level)
    : InfoBadge(parent, level)
{
    // Overrides the resize(sizeHint()) done by the base constructor. A later setText() still calls
    // resize(), but the fixed minimum and maximum keep the dot at 6 x 6.
    setFixedSize(kDotSize, kDotSize);
}

void DotInfoBadge::paintEvent(QPaintEvent *)
{
    // Only the ellipse is drawn: any text set on a dot is not painted, and _textColor() is not
    // used.
    const QColor fill = _backgroundColor();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(rect()));
}

// ---------------------------------------------------------------------------------------------
// InfoBadgeManager

namespace {

QHash<QString, InfoBadgeManager::Factory> &registry()
{
    // Built on first use as a function-local static, so registrations made from other static
    // initialisers find it ready. "TopRight" maps to the base class, whose position() centres the
    // badge on the corner.
    static QHash<QString, InfoBadgeManager::Factory> factories{
        {QStringLiteral("TopRight"),
         [](QWidget *target, QWidget *badge) { return new InfoBadgeManager(target, badge); }},
    };
    return factories;
}

} // namespace

// Parented to the badge, not the target, so deleting the badge ends the watching; Qt drops the
// target's event filter when the filter object is destroyed.
InfoBadgeManager::InfoBadgeManager(QWidget *targetWidget, QWidget *badgeWidget)
    : QObject(badgeWidget)
    , target(targetWidget)
    , badge(badgeWidget)
{
    if (target) {
        target->installEventFilter(this);
        // Forget a target that dies before its badge, so a later updatePosition() is harmless.
        connect(target, &QObject::destroyed, this, [this] { target = nullptr; });
    }
    // raise() lifts the badge above its siblings, the target among them, so it draws over the
    // target's corner.
    if (badge)
        badge->raise();
}

QPoint InfoBadgeManager::position() const
{
    // Example: a target at (100, 50), 40 x 30, with a 16 x 16 badge gives x = 100 + 40 - 8 = 132
    // and y = 50 - 8 = 42. The badge's centre lands on (140, 50). updatePosition() checks both
    // widgets before calling this.
    const QRect r = target->geometry();
    return QPoint(r.x() + r.width() - badge->width() / 2, r.y() - badge->height() / 2);
}

void InfoBadgeManager::updatePosition()
{
    if (target && badge)
        badge->move(position());
}

void InfoBadgeManager::registerManager(const QString &name, const Factory &factory)
{
    // An empty factory is ignored, so make() never calls an empty std::function. A name that is
    // already filed, "TopRight" included, is replaced.
    if (factory)
        registry().insert(name, factory);
}

bool InfoBadgeManager::isRegistered(const QString &name)
{
    return registry().contains(name);
}

InfoBadgeManager *InfoBadgeManager::make(const QString &name, QWidget *target, QWidget *badge)
{
    // Null widgets are refused before the factory runs, so a factory can rely on both being set.
    if (!target || !badge)
        return nullptr;
    const auto it = registry().constFind(name);
    if (it == registry().constEnd())
        return nullptr;
    // A factory may return nullptr, which is passed back as is; otherwise the badge is placed at
    // once rather than at the target's next move.
    InfoBadgeManager *manager = (*it)(target, badge);
    if (manager)
        manager->updatePosition();
    return manager;
}

bool InfoBadgeManager::eventFilter(QObject *watched, QEvent *event)
{
    // Only the target's Move, Resize and Show events move the badge. The event is never consumed,
    // so the target still handles it normally.
    if (watched == target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            updatePosition();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace larkspur
