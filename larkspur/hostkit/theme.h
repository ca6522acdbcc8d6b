// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <QColor>
#include <QFont>
#include <QObject>

class QWidget;

namespace larkspur {

/// The application's theme. AUTO follows the system's colour scheme (the platform's palette).
enum class Theme { LIGHT, DARK, AUTO };

/// The accent colour that a new application starts with. Applications name it so (it predates the
/// `kName` rule for constants), hence the spelling.
inline constexpr QRgb defaultThemeColor = 0xff009faa; // NOLINT(readability-identifier-naming)

/// True while the application shows the dark theme. Widgets ask each time they paint.
LARKSPUR_HOSTKIT_EXPORT bool isDarkTheme();

/// Picks the value for the theme on show: `light` in the light theme, `dark` in the dark one.
/// Paint code gathers its colours with it, e.g. `themed(QColor(0, 0, 0, 15), QColor(255, 255, 255,
/// 15))`.
template <typename T>
inline T themed(const T &light, const T &dark)
{
    return isDarkTheme() ? dark : light;
}

/// The theme as set by the application; AUTO by default.
LARKSPUR_HOSTKIT_EXPORT Theme theme();

/// Switches the theme. Style sheets registered with the host kit are re-applied and every
/// top-level widget repaints; `ThemeNotifier::themeChanged` fires when the effective theme changes.
LARKSPUR_HOSTKIT_EXPORT void setTheme(Theme theme);

/// The accent colour, used for checked and selected states.
LARKSPUR_HOSTKIT_EXPORT QColor themeColor();

/// Sets the accent colour; an invalid colour is ignored.
LARKSPUR_HOSTKIT_EXPORT void setThemeColor(const QColor &color);

/// The accent colour lightened (positive level) or darkened (negative level) in steps, for hover
/// and pressed shades of accent-coloured widgets.
LARKSPUR_HOSTKIT_EXPORT QColor themeColorShade(int level);

/// The host kit's standard font at `size` pixels. Named `getFont` (not `font`, which would read as
/// a QWidget member) as applications call it.
LARKSPUR_HOSTKIT_EXPORT QFont getFont(int size = 14, QFont::Weight weight = QFont::Normal);

/// Gives `widget` the standard font at `size` pixels.
LARKSPUR_HOSTKIT_EXPORT void setFont(QWidget *widget, int size = 14,
                                     QFont::Weight weight = QFont::Normal);

/// Tells when the theme or the accent colour changes.
class LARKSPUR_HOSTKIT_EXPORT ThemeNotifier : public QObject
{
    Q_OBJECT
public:
    /// The notifier; made on first use and never destroyed.
    static ThemeNotifier *instance();

Q_SIGNALS:
    /// The effective theme changed (light to dark or back).
    void themeChanged(bool dark);
    /// The accent colour changed.
    void themeColorChanged(const QColor &color);
    /// Either of the two changed; style sheets and widgets that cache colours listen to this one.
    void appearanceChanged();

private:
    explicit ThemeNotifier(QObject *parent = nullptr);
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace larkspur
