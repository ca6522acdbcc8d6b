// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The items of a TopNavigationBar: text and icon buttons, and the separator between them.

#include <larkspur/export/bellmast_export.h>

#include <larkspur/hostkit/button.h>
#include <larkspur/hostkit/icon.h>

namespace larkspur {

/// A navigation item with a text and an optional icon, in the 14-pixel library font and the
/// navigation style sheet. Its icon dims to 70 % opacity on hover and to 50 % while pressed.
class LARKSPUR_BELLMAST_EXPORT TopNavigationPushButton : public PushButton
{
    Q_OBJECT
public:
    /// An item without text or icon.
    explicit TopNavigationPushButton(QWidget *parent = nullptr);
    /// An item showing `text`, with `icon` before it (none by default).
    explicit TopNavigationPushButton(const QString &text, QWidget *parent = nullptr,
                                     const IconArg &icon = {});
    /// An item showing `icon` before `text`.
    TopNavigationPushButton(const IconArg &icon, const QString &text, QWidget *parent = nullptr);

protected:
    /// The base steps, then the 14-pixel font and the navigation style sheet.
    void _postInit() override;
    /// Dims the icon by the hover and press state (enabled buttons only), then paints it.
    void _drawIcon(const IconArg &icon, QPainter *painter, const QRectF &rect,
                   QIcon::State state = QIcon::Off) override;

private:
    void _initNavigationLook();
};

/// An icon-only navigation item in the navigation style sheet; the bar's return and overflow
/// buttons are of this kind. Its icon dims on hover and press like TopNavigationPushButton's.
class LARKSPUR_BELLMAST_EXPORT TopNavigationToolButton : public ToolButton
{
    Q_OBJECT
public:
    /// An item without icon.
    explicit TopNavigationToolButton(QWidget *parent = nullptr);
    /// An item showing `icon`.
    explicit TopNavigationToolButton(const IconArg &icon, QWidget *parent = nullptr);

    /// Puts the button back into its not-hovered look at once, even while the mouse is still over
    /// it: clears the under-mouse state and `isHover`, and sends the button a hover-leave event.
    void clearHoverState();

protected:
    /// The base steps, then the navigation style sheet (the base font stays).
    void _postInit() override;
    void _drawIcon(const IconArg &icon, QPainter *painter, const QRectF &rect,
                   QIcon::State state = QIcon::Off) override;

private:
    void _initNavigationLook();
};

/// A thin vertical divider between navigation items: 3 x 24 pixels, a one-pixel line in column 1,
/// black (light theme) or white (dark theme) at alpha 15. It takes no focus and no mouse input.
class LARKSPUR_BELLMAST_EXPORT TopNavigationSeparator : public ToolButton
{
    Q_OBJECT
public:
    /// A separator; it cannot be checked.
    explicit TopNavigationSeparator(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace larkspur
