#pragma once

#include <larkspur/export/hostkit_export.h>

#include <QColor>
#include <QLabel>

namespace larkspur {

/// A text label in the host kit's font whose colour follows the theme: a light-theme and a
/// dark-theme colour, switched when the theme changes. The base of BodyLabel and SubtitleLabel.
/// The colour is kept in the label's own style sheet, so it survives ancestors' style sheets.
class LARKSPUR_HOSTKIT_EXPORT FluentLabelBase : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QColor lightColor READ lightColor WRITE setLightColor)
    Q_PROPERTY(QColor darkColor READ darkColor WRITE setDarkColor)

public:
    /// Shows `light` in the light theme and `dark` in the dark theme, now and after theme
    /// switches. By default black (light theme) and white (dark theme).
    void setTextColor(const QColor &light, const QColor &dark);

    QColor lightColor() const { return m_light; }
    QColor darkColor() const { return m_dark; }
    void setLightColor(const QColor &color);
    void setDarkColor(const QColor &color);

    /// The colour shown in the current theme.
    QColor textColor() const;

protected:
    FluentLabelBase(QWidget *parent, int pixelSize, QFont::Weight weight);

private:
    void applyColor();

    QColor m_light;
    QColor m_dark;
};

/// Body text: 14-pixel regular text.
class LARKSPUR_HOSTKIT_EXPORT BodyLabel : public FluentLabelBase
{
    Q_OBJECT
public:
    explicit BodyLabel(QWidget *parent = nullptr);
    explicit BodyLabel(const QString &text, QWidget *parent = nullptr);
};

/// A section subtitle: 20-pixel semibold text.
class LARKSPUR_HOSTKIT_EXPORT SubtitleLabel : public FluentLabelBase
{
    Q_OBJECT
public:
    explicit SubtitleLabel(QWidget *parent = nullptr);
    explicit SubtitleLabel(const QString &text, QWidget *parent = nullptr);
};

} // namespace larkspur
