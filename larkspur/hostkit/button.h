// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <larkspur/hostkit/icon.h>

#include <QPushButton>
#include <QToolButton>

namespace larkspur {

/// A push button with an optional icon before its text, in the host kit's look: rounded, a thin
/// translucent border, and distinct hover, pressed, checked and disabled looks in both themes.
///
/// The look comes from a style sheet (a default one per theme, which a derived class may replace);
/// the button lays out and draws its icon and text itself. Derived classes customise it through two
/// hooks: `_postInit()`, run once at the end of every constructor, and `_drawIcon()`, called from
/// the paint routine. The button sizes itself to its content when it is not in a layout.
class LARKSPUR_HOSTKIT_EXPORT PushButton : public QPushButton
{
    Q_OBJECT
public:
    /// A button without text or icon.
    explicit PushButton(QWidget *parent = nullptr);
    /// A button showing `text`, with `icon` before it (none by default).
    explicit PushButton(const QString &text, QWidget *parent = nullptr, const IconArg &icon = {});
    /// A button showing `icon` before `text`.
    PushButton(const IconArg &icon, const QString &text, QWidget *parent = nullptr);

    /// Sets the icon; themed artwork keeps following the theme. A null icon removes it.
    void setIcon(const IconArg &icon);
    /// The icon as it was given.
    IconArg iconArg() const { return _icon; }
    /// Sets the text and, outside a layout, resizes the button to fit it.
    void setText(const QString &text);

    /// Fits the icon and the text with their padding.
    QSize sizeHint() const override;

    /// True while a mouse button is held down on the button. Public data members rather than
    /// accessors, because callers (derived buttons, bars that know the mouse has gone) read and
    /// write them by these names; the paint code reads them.
    bool isPressed = false;
    /// True while the mouse is over the button (see isPressed for why it is a public member).
    bool isHover = false;

protected:
    /// Post-construction hook, run once at the end of each constructor of this class. A virtual
    /// call in a constructor does not reach a derived class: derived constructors run their own
    /// steps after the base constructor returns.
    virtual void _postInit();
    /// Paints `icon` into `rect`; called from paintEvent with the painter it paints with (its state
    /// is restored afterwards). `state` is On while the button is checked.
    virtual void _drawIcon(const IconArg &icon, QPainter *painter, const QRectF &rect,
                           QIcon::State state = QIcon::Off);

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

    /// Resizes the button to its size hint unless a layout manages it.
    void fitToContent();

private:
    IconArg _icon;
};

/// A push button filled with the accent colour, for the main action of a dialog or page.
class LARKSPUR_HOSTKIT_EXPORT PrimaryPushButton : public PushButton
{
    Q_OBJECT
public:
    /// A primary button without text.
    explicit PrimaryPushButton(QWidget *parent = nullptr);
    /// A primary button showing `text` (and `icon`, when given).
    explicit PrimaryPushButton(const QString &text, QWidget *parent = nullptr,
                               const IconArg &icon = {});
    /// A primary button showing `icon` and `text`.
    PrimaryPushButton(const IconArg &icon, const QString &text, QWidget *parent = nullptr);
};

/// A pill-shaped push button (corners as round as its height allows) that shows a text.
class LARKSPUR_HOSTKIT_EXPORT RoundPushButton : public PushButton
{
    Q_OBJECT
public:
    /// A round button without text.
    explicit RoundPushButton(QWidget *parent = nullptr);
    /// A round button showing `text` (and `icon`, when given).
    explicit RoundPushButton(const QString &text, QWidget *parent = nullptr,
                             const IconArg &icon = {});
};

/// An icon-only button in the host kit's look, with the same hooks and flags as PushButton.
/// `isHover` may be written from outside (a caller that knows the mouse has gone).
class LARKSPUR_HOSTKIT_EXPORT ToolButton : public QToolButton
{
    Q_OBJECT
public:
    /// A button without an icon.
    explicit ToolButton(QWidget *parent = nullptr);
    /// A button showing `icon`.
    explicit ToolButton(const IconArg &icon, QWidget *parent = nullptr);

    ///@{
    /// Sets the icon; themed artwork keeps following the theme.
    void setIcon(const IconArg &icon);
    IconArg iconArg() const { return _icon; }
    ///@}

    /// A square that fits the icon with its padding.
    QSize sizeHint() const override;

    /// True while a mouse button is held down on the button.
    bool isPressed = false;
    /// True while the mouse is over the button.
    bool isHover = false;

protected:
    /// Post-construction hook, run once at the end of each constructor of this class.
    virtual void _postInit();
    /// Paints `icon` into `rect`, called from paintEvent (painter state restored afterwards).
    virtual void _drawIcon(const IconArg &icon, QPainter *painter, const QRectF &rect,
                           QIcon::State state = QIcon::Off);

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    IconArg _icon;
};

/// A flat icon button: no border and no fill until the mouse is over it.
class LARKSPUR_HOSTKIT_EXPORT TransparentToolButton : public ToolButton
{
    Q_OBJECT
public:
    /// A transparent tool button without icon.
    explicit TransparentToolButton(QWidget *parent = nullptr);
    /// A transparent tool button showing `icon`.
    explicit TransparentToolButton(const IconArg &icon, QWidget *parent = nullptr);
};

} // namespace larkspur
