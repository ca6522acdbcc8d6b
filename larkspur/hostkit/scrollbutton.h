// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <larkspur/hostkit/icon.h>

#include <QAbstractButton>

class QVariantAnimation;

namespace larkspur {

/// A small arrow button that floats over content (the previous/next arrows of an image gallery).
///
/// It draws a rounded translucent plate with its icon and fades in and out with an animated
/// opacity. A new button is transparent (opacity 0): call `fadeIn()` or `setOpacity(1)` to show it.
class LARKSPUR_HOSTKIT_EXPORT ScrollButton : public QAbstractButton
{
    Q_OBJECT
    /// The opacity of the whole button, from 0 (invisible) to 1; 0 by default.
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)

public:
    /// An invisible (opacity 0) button showing `icon`.
    explicit ScrollButton(const IconArg &icon, QWidget *parent = nullptr);
    ~ScrollButton() override;

    ///@{
    /// The icon drawn in the middle of the plate.
    IconArg iconArg() const { return _icon; }
    void setIconArg(const IconArg &icon);
    ///@}

    ///@{
    /// The opacity of the whole button, from 0 (invisible) to 1; 0 by default. Stops a running
    /// fade.
    double opacity() const { return _opacity; }
    void setOpacity(double opacity);
    ///@}

    /// Animates the opacity to 1 (150 ms).
    void fadeIn();
    /// Animates the opacity to 0 (150 ms).
    void fadeOut();

    /// True while the button is invisible or fading out, that is while a `fadeIn()` would change
    /// what the user will see.
    bool isTransparent() const;

    /// The plate's size, 16 x 38 pixels.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    void _fadeTo(double opacity);
    void _applyOpacity(double opacity);

    IconArg _icon;
    double _opacity = 0.0;
    bool _hover = false;
    QVariantAnimation *_animation;
};

} // namespace larkspur
