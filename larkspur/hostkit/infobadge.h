// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>

namespace larkspur {

// The namespace's meta-object: enums registered here are known to Qt by name, so that properties
// of their type show and save their values as names (in Qt Designer, in style sheets, in QVariant).
Q_NAMESPACE_EXPORT(LARKSPUR_HOSTKIT_EXPORT)

/// The level of an info badge or status: decides its colour.
///
/// `INFOAMTION` is the neutral level under the misspelt name that applications already use, so it
/// keeps working; `INFORMATION` is the same value under the intended spelling, for new code. The
/// two compare equal, and a `switch` names only one of them. The upper-case names match the
/// other enumerations of the pack's public API.
enum class InfoLevel { INFOAMTION, INFORMATION = INFOAMTION, SUCCESS, ATTENTION, WARNING, ERROR };
Q_ENUM_NS(InfoLevel)

///@{
/// The levels under the namespace's own name. Qt Designer saves a level set in its property editor
/// as `larkspur::SUCCESS` (the enum's meta-object scope, which is the namespace), and uic writes
/// that into the code it generates; these constants let that code compile.
inline constexpr InfoLevel INFOAMTION = InfoLevel::INFOAMTION;
inline constexpr InfoLevel INFORMATION = InfoLevel::INFORMATION;
inline constexpr InfoLevel SUCCESS = InfoLevel::SUCCESS;
inline constexpr InfoLevel ATTENTION = InfoLevel::ATTENTION;
inline constexpr InfoLevel WARNING = InfoLevel::WARNING;
inline constexpr InfoLevel ERROR = InfoLevel::ERROR;
///@}

/// A small rounded badge showing a short text or a number, filled with its level's colour (one
/// colour per theme, the accent colour for ATTENTION) unless custom light/dark colours are set.
/// A badge usually sits over the corner of another widget; see InfoBadgeManager.
class LARKSPUR_HOSTKIT_EXPORT InfoBadge : public QWidget
{
    Q_OBJECT
    /// The text shown; empty by default.
    Q_PROPERTY(QString text READ text WRITE setText)
    /// The level that colours the badge; INFOAMTION by default.
    Q_PROPERTY(larkspur::InfoLevel level READ level WRITE setLevel)
    /// Custom fill colour in the light theme; invalid (the level's colour) by default.
    Q_PROPERTY(QColor lightBackgroundColor READ lightBackgroundColor WRITE setLightBackgroundColor)
    /// Custom fill colour in the dark theme; invalid (the level's colour) by default.
    Q_PROPERTY(QColor darkBackgroundColor READ darkBackgroundColor WRITE setDarkBackgroundColor)

public:
    /// An empty badge of the INFOAMTION level.
    explicit InfoBadge(QWidget *parent = nullptr, InfoLevel level = InfoLevel::INFOAMTION);
    /// A badge showing `text`.
    explicit InfoBadge(const QString &text, QWidget *parent = nullptr,
                       InfoLevel level = InfoLevel::INFOAMTION);
    /// A badge showing `value`; values above 99 show as "99+".
    explicit InfoBadge(int value, QWidget *parent = nullptr,
                       InfoLevel level = InfoLevel::INFOAMTION);

    ///@{
    /// The text shown; empty by default. Setting it resizes the badge to fit.
    QString text() const { return _text; }
    void setText(const QString &text);
    ///@}
    /// Shows a number; values above 99 show as "99+".
    void setValue(int value);

    ///@{
    /// The level; INFOAMTION by default. Repaints.
    InfoLevel level() const { return _level; }
    void setLevel(InfoLevel level);
    ///@}

    ///@{
    /// Custom fill colours for the light and the dark theme; invalid (unset) by default, in which
    /// case the level's colour is used.
    QColor lightBackgroundColor() const { return _lightBackground; }
    QColor darkBackgroundColor() const { return _darkBackground; }
    void setLightBackgroundColor(const QColor &color);
    void setDarkBackgroundColor(const QColor &color);
    ///@}
    /// Sets both custom fill colours at once.
    void setCustomBackgroundColor(const QColor &light, const QColor &dark);

    /// The fill colour of `level` in the current theme.
    static QColor levelColor(InfoLevel level);

    /// A circle for one character, a pill that fits a longer text.
    QSize sizeHint() const override;

protected:
    /// The colour the badge is filled with: the custom colour of the current theme when one is
    /// set, otherwise the level's colour. Derived badges override it.
    virtual QColor _backgroundColor() const;
    /// The text colour: white on the light theme's dark fills, black on the dark theme's light
    /// ones.
    virtual QColor _textColor() const;

    void paintEvent(QPaintEvent *event) override;

private:
    QString _text;
    InfoLevel _level;
    QColor _lightBackground;
    QColor _darkBackground;
};

/// The dot variant of InfoBadge: a small filled circle without text, 6 x 6 pixels by default.
class LARKSPUR_HOSTKIT_EXPORT DotInfoBadge : public InfoBadge
{
    Q_OBJECT
public:
    /// A dot of `level`.
    explicit DotInfoBadge(QWidget *parent = nullptr, InfoLevel level = InfoLevel::INFOAMTION);

protected:
    void paintEvent(QPaintEvent *event) override;
};

/// Places a badge relative to the widget that carries it and keeps it there when that widget moves
/// or resizes. The badge should be a sibling of `target` (a child of the same parent), since the
/// position is in `target`'s parent coordinates.
///
/// Placement styles are subclasses that override position(); they are filed under a name with
/// registerManager() and created by name with make().
class LARKSPUR_HOSTKIT_EXPORT InfoBadgeManager : public QObject
{
    Q_OBJECT
public:
    /// Makes a manager that places `badge` at `target`.
    using Factory = std::function<InfoBadgeManager *(QWidget *target, QWidget *badge)>;

    /// Watches `target` and moves `badge` to position() whenever `target` moves, resizes or is
    /// shown. The manager is a child of `badge` and dies with it.
    InfoBadgeManager(QWidget *target, QWidget *badge);

    /// The widget that carries the badge.
    QWidget *target;
    /// The badge widget.
    QWidget *badge;

    /// Where the badge's top-left corner goes, in `target`'s parent coordinates. By default the
    /// badge is centred on `target`'s top-right corner.
    virtual QPoint position() const;

    /// Moves the badge to position() now.
    void updatePosition();

    /// Files a placement style under `name` (replacing an earlier one of that name).
    static void registerManager(const QString &name, const Factory &factory);

    /// Files the subclass `T` (constructed from target and badge) under `name`.
    template <typename T>
    static void registerManager(const QString &name)
    {
        registerManager(name, [](QWidget *target, QWidget *badge) -> InfoBadgeManager * {
            return new T(target, badge);
        });
    }

    /// True when a style is filed under `name`. "TopRight" (the default placement) always is.
    static bool isRegistered(const QString &name);

    /// Creates the manager filed under `name` for `target` and `badge` and places the badge; an
    /// unknown name or a null widget gives nullptr.
    static InfoBadgeManager *make(const QString &name, QWidget *target, QWidget *badge);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace larkspur
