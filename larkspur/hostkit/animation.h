// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <QObject>
#include <QRectF>

class QVariantAnimation;
class QWidget;

namespace larkspur {

/// Animates a rectangle from where it is to a target, for indicators that slide from one item to
/// another. The edge that leads the movement runs ahead of the trailing edge, so the rectangle
/// stretches while it travels and settles to the target's size at the end; both edges ease out.
///
/// The present rectangle is `geometry`; every change is reported with `valueChanged`, on which the
/// owner repaints. The animation is parented to the widget it is created for.
class LARKSPUR_HOSTKIT_EXPORT ScaleSlideAnimation : public QObject
{
    Q_OBJECT
public:
    /// An idle animation holding an empty rectangle, owned by `widget`.
    explicit ScaleSlideAnimation(QWidget *widget);

    /// Starts moving `geometry` toward `rect` from where it is now; a running animation is
    /// replaced. An empty present rectangle (nothing shown yet) jumps straight to `rect`.
    void startAnimation(const QRectF &rect);
    /// Stops a running animation; `geometry` stays where it is.
    void stop();
    /// Jumps to `rect` without animation (a running animation is not stopped by this).
    void setValue(const QRectF &rect);

    ///@{
    /// Length of one slide in milliseconds; 300 by default.
    void setDuration(int msecs);
    int duration() const;
    ///@}
    /// True while a slide runs.
    bool isRunning() const;

    /// The present rectangle.
    QRectF geometry;

Q_SIGNALS:
    /// The rectangle changed to `rect`.
    void valueChanged(const QRectF &rect);

private:
    void _step(qreal progress);

    QVariantAnimation *_ani;
    QRectF _from;
    QRectF _to;
};

} // namespace larkspur
