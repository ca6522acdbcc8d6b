// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <larkspur/hostkit/theme.h>

#include <QString>

class QWidget;

namespace larkspur {

/// A style sheet of the host kit's catalogue, one text per theme, compiled into the library.
///
/// `apply(widget)` gives the widget the sheet for the current theme and registers it: when the
/// theme or the accent colour changes, the host kit applies the sheet again. A destroyed widget is
/// dropped from the register. In a sheet's text, `--ThemeColorPrimary`, `--ThemeColorLight1`..`3`
/// and
/// `--ThemeColorDark1`..`3` stand for the accent colour and its shades.
class LARKSPUR_HOSTKIT_EXPORT StyleSheetBase
{
public:
    virtual ~StyleSheetBase() = default;

    /// The sheet's text for `theme` (AUTO: the current theme), with the accent placeholders filled.
    QString content(Theme theme = Theme::AUTO) const;

    /// Applies the sheet to `widget` and keeps it applied across theme changes.
    void apply(QWidget *widget) const;

    /// The resource path of the sheet's text for `theme` (AUTO: the current theme).
    virtual QString path(Theme theme = Theme::AUTO) const = 0;
};

/// The catalogue's sheets, addressed by name: `VesperStyleSheet::TARNWICK.apply(widget)`.
class LARKSPUR_HOSTKIT_EXPORT VesperStyleSheet : public StyleSheetBase
{
public:
    /// A sheet of the catalogue named `name` (the file name under the resources' qss folders).
    explicit VesperStyleSheet(const char *name)
        : _name(name)
    {}

    QString path(Theme theme = Theme::AUTO) const override;
    /// The sheet's file name, without theme folder or extension.
    QString name() const { return QString::fromLatin1(_name); }

    /// The image viewing widgets' sheet.
    static const VesperStyleSheet TARNWICK;
    /// The top navigation bar's sheet.
    static const VesperStyleSheet BELLMAST;
    /// The dialog window's sheet.
    static const VesperStyleSheet SORREL_WINDOW;

private:
    const char *_name;
};

/// Applies the text `sheet` (with accent placeholders) to `widget` now and after each theme change.
LARKSPUR_HOSTKIT_EXPORT void setStyleSheet(QWidget *widget, const QString &lightSheet,
                                           const QString &darkSheet);

/// Fills the accent placeholders of a sheet's text with the current accent colour and its shades.
LARKSPUR_HOSTKIT_EXPORT QString applyThemeColor(const QString &sheet);

/// The number of widgets whose sheets the host kit keeps applied (for tests and diagnostics).
LARKSPUR_HOSTKIT_EXPORT int styleSheetRegisterSize();

} // namespace larkspur
