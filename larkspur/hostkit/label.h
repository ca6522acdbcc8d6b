// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <QColor>
#include <QLabel>

namespace larkspur {

/// A text label in the host kit's font whose colour follows the theme: a light-theme and a
/// dark-theme colour, switched when the theme changes. The base of BodyLabel and SubtitleLabel.
/// The colour is kept in the label's own style sheet, so it survives ancestors' style sheets.
class LARKSPUR_HOSTKIT_EXPORT ThemedLabelBase : public QLabel
{
    Q_OBJECT
    /// The text colour of the light theme; black by default.
    Q_PROPERTY(QColor lightColor READ lightColor WRITE setLightColor)
    /// The text colour of the dark theme; white by default.
    Q_PROPERTY(QColor darkColor READ darkColor WRITE setDarkColor)

public:
    /// Shows `light` in the light theme and `dark` in the dark theme, now and after theme
    /// switches. By default black (light theme) and white (dark theme).
    void setTextColor(const QColor &light, const QColor &dark);

    /// The text colour of the light theme; black by default.
    QColor lightColor() const { return _light; }
    /// The text colour of the dark theme; white by default.
    QColor darkColor() const { return _dark; }
    /// Sets the text colour of the light theme.
    void setLightColor(const QColor &color);
    /// Sets the text colour of the dark theme.
    void setDarkColor(const QColor &color);

    /// The colour shown in the current theme.
    QColor textColor() const;

protected:
    /// A label in a font of `pixelSize` pixels and `weight`.
    ThemedLabelBase(QWidget *parent, int pixelSize, QFont::Weight weight);

private:
    void _applyColor();

    QColor _light;
    QColor _dark;
};

/// Body text: 14-pixel regular text.
class LARKSPUR_HOSTKIT_EXPORT BodyLabel : public ThemedLabelBase
{
    Q_OBJECT
public:
    /// An empty body-text label (14 px).
    explicit BodyLabel(QWidget *parent = nullptr);
    /// A body-text label (14 px) showing `text`.
    explicit BodyLabel(const QString &text, QWidget *parent = nullptr);
};

/// A section subtitle: 20-pixel semibold text.
class LARKSPUR_HOSTKIT_EXPORT SubtitleLabel : public ThemedLabelBase
{
    Q_OBJECT
public:
    /// An empty subtitle label (20 px, semi-bold).
    explicit SubtitleLabel(QWidget *parent = nullptr);
    /// A subtitle label (20 px, semi-bold) showing `text`.
    explicit SubtitleLabel(const QString &text, QWidget *parent = nullptr);
};

} // namespace larkspur
