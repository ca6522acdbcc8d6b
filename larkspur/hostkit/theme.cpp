// SPDX-License-Identifier: BSD-3-Clause
#include "theme.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>

namespace larkspur {

namespace {

// Process-wide state behind all the functions below; lastDark holds the effective darkness last
// reported, so the palette filter signals only real flips.
struct ThemeState
{
    Theme theme = Theme::AUTO;
    QColor color = QColor::fromRgba(defaultThemeColor);
    bool lastDark = false;
};

ThemeState &state()
{
    static ThemeState s;
    return s;
}

// Without a GUI application the theme counts as light; a window colour with lightness below 128
// counts as dark.
bool systemIsDark()
{
    if (!qGuiApp)
        return false;
    // Qt 6.4 has no colour-scheme query yet: judge by the application palette's window colour,
    // which follows the platform's unless the application set its own.
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightness() < 128;
}

void repaintAll()
{
    // Only a widget application has widgets to repaint; otherwise nothing happens.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    const auto widgets = QApplication::allWidgets();
    for (QWidget *w : widgets)
        w->update();
}

} // namespace

// An explicit LIGHT or DARK choice wins; only AUTO consults the platform palette.
bool isDarkTheme()
{
    switch (state().theme) {
    case Theme::LIGHT:
        return false;
    case Theme::DARK:
        return true;
    case Theme::AUTO:
        break;
    }
    return systemIsDark();
}

Theme theme()
{
    return state().theme;
}

// Signals fire only when the effective darkness flips: switching AUTO to DARK on an already dark
// system emits nothing, though lastDark is still refreshed.
void setTheme(Theme theme)
{
    ThemeNotifier *notifier = ThemeNotifier::instance();
    const bool wasDark = isDarkTheme();
    state().theme = theme;
    const bool dark = isDarkTheme();
    state().lastDark = dark;
    if (dark == wasDark)
        return;
    Q_EMIT notifier->themeChanged(dark);
    Q_EMIT notifier->appearanceChanged();
    repaintAll();
}

QColor themeColor()
{
    return state().color;
}

void setThemeColor(const QColor &color)
{
    // Invalid or unchanged colours are ignored; a real change signals and repaints whatever the
    // theme.
    if (!color.isValid() || color == state().color)
        return;
    state().color = color;
    ThemeNotifier *notifier = ThemeNotifier::instance();
    Q_EMIT notifier->themeColorChanged(color);
    Q_EMIT notifier->appearanceChanged();
    repaintAll();
}

// Level 2 gives saturation x 0.9 and value x 1.1, level -3 gives value x 0.7, all clamped to [0,
// 1]. Hue is -1 for grey colours, so it is mapped to 0.
QColor themeColorShade(int level)
{
    float h, s, v, a;
    themeColor().getHsvF(&h, &s, &v, &a);
    if (level > 0) {
        // Lighter: less saturated, brighter.
        s = qBound(0.0f, s * (1.0f - 0.05f * level), 1.0f);
        v = qBound(0.0f, v * (1.0f + 0.05f * level), 1.0f);
    } else if (level < 0) {
        v = qBound(0.0f, v * (1.0f + 0.1f * level), 1.0f);
    }
    return QColor::fromHsvF(h < 0 ? 0 : h, s, v, a);
}

QFont getFont(int size, QFont::Weight weight)
{
    QFont font;
    font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Noto Sans"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Microsoft YaHei"),
                      QStringLiteral("PingFang SC")});
    // A size of zero or below becomes 1 pixel.
    font.setPixelSize(qMax(1, size));
    font.setWeight(weight);
    return font;
}

void setFont(QWidget *widget, int size, QFont::Weight weight)
{
    if (widget)
        widget->setFont(getFont(size, weight));
}

ThemeNotifier::ThemeNotifier(QObject *parent)
    : QObject(parent)
{
    state().lastDark = isDarkTheme();
    // In AUTO mode, a platform palette change may flip the effective theme.
    if (qGuiApp)
        qGuiApp->installEventFilter(this);
}

// The QPointer lets a notifier destroyed along with its application be made again on the next
// call; without an application it has no parent.
ThemeNotifier *ThemeNotifier::instance()
{
    // Parented to the application when one exists, so it goes away with it.
    static QPointer<ThemeNotifier> notifier;
    if (!notifier)
        notifier = new ThemeNotifier(QCoreApplication::instance());
    return notifier;
}

bool ThemeNotifier::eventFilter(QObject *watched, QEvent *event)
{
    // Only AUTO mode follows palette changes, and the event is always passed on, never consumed.
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange &&
        state().theme == Theme::AUTO) {
        const bool dark = isDarkTheme();
        if (dark != state().lastDark) {
            state().lastDark = dark;
            Q_EMIT themeChanged(dark);
            Q_EMIT appearanceChanged();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace larkspur
