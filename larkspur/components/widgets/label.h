// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/label_export.h>

#include <larkspur/hostkit/infobadge.h>
#include <larkspur/hostkit/label.h>

#include <QColor>
#include <QHBoxLayout>
#include <QPair>
#include <QSize>
#include <QString>
#include <QWidget>

namespace larkspur {

/// The dot of a StatusLabel: a DotInfoBadge whose warning level uses the status label's amber
/// (#875101 in the light theme, RGB 252, 225, 0 in the dark theme). Custom colours set on the badge
/// win over every level.
class LARKSPUR_LABEL_EXPORT StatusDotBadge : public DotInfoBadge
{
    Q_OBJECT
public:
    /// A dot at the information level.
    explicit StatusDotBadge(QWidget *parent = nullptr);

protected:
    QColor _backgroundColor() const override;
};

/// A one-line status display: a small round dot followed by a text, both coloured by a level
/// (information, success, attention, warning, error), with one text colour per theme.
///
///     auto *status = new StatusLabel(tr("Connected"), this, InfoLevel::SUCCESS);
///     status->error(); // dot and text turn red
///
/// Accessibility tools see one status node named by the text and described by the level, and hear
/// of each change of either.
class LARKSPUR_LABEL_EXPORT StatusLabel : public QWidget
{
    Q_OBJECT
    /// The level that colours the dot and the text; INFOAMTION by default.
    Q_PROPERTY(larkspur::InfoLevel level READ getLevel WRITE setLevel)
    /// Pixels between dot and text; 6 by default.
    Q_PROPERTY(int spacing READ getSpacing WRITE setSpacing)
    /// The text; empty by default.
    Q_PROPERTY(QString text READ getText WRITE setText)
    /// The dot's fixed size; 8 x 8 by default.
    Q_PROPERTY(QSize dotSize READ getDotSize WRITE setDotSize)

public:
    /// An empty status of `level` (INFOAMTION by default), with an 8 x 8 dot 6 pixels left of the
    /// text, no margins, aligned left and vertically centred.
    explicit StatusLabel(QWidget *parent = nullptr, InfoLevel level = InfoLevel::INFOAMTION);
    /// The same, showing `text`.
    explicit StatusLabel(const QString &text, QWidget *parent = nullptr,
                         InfoLevel level = InfoLevel::INFOAMTION);

    ///@{
    /// The level; colours the dot and the text (the text colour is chosen here, once per call).
    InfoLevel getLevel() const { return _level; }
    void setLevel(InfoLevel level);
    ///@}

    ///@{
    /// Shortcuts for setLevel() with SUCCESS, ERROR, WARNING, INFOAMTION and ATTENTION.
    void success();
    void error();
    void warning();
    void info();
    void attention();
    ///@}

    /// The text colours (light theme, dark theme) of the current level; ATTENTION (and any other
    /// level) gives the accent colour of the moment for both.
    QPair<QColor, QColor> levelColor() const;

    /// Overrides the text colours until the next setLevel().
    void setTextColor(const QColor &light, const QColor &dark);

    ///@{
    /// The text; empty by default.
    QString getText() const;
    void setText(const QString &text);
    ///@}

    ///@{
    /// Pixels between dot and text; 6 by default.
    int getSpacing() const;
    void setSpacing(int spacing);
    ///@}

    ///@{
    /// The dot's fixed size; 8 x 8 by default.
    QSize getDotSize() const;
    void setDotSize(const QSize &size);
    ///@}

    /// Sets the font of the widget and of its text.
    void setFont(const QFont &font);

    /// The text, in the host kit's body font.
    BodyLabel *label;
    /// The level dot, left of the text.
    StatusDotBadge *badge;
    /// Holds the dot and then the text.
    QHBoxLayout *hBoxLayout;

private:
    void _init();

    InfoLevel _level;
};

} // namespace larkspur
