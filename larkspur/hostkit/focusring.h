// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <QFocusFrame>

namespace larkspur {

/// The keyboard focus ring of an interactive widget: a 2-pixel rounded outline in the accent
/// colour, drawn over the widget while it holds focus that came from the keyboard (Tab, an arrow
/// key that moved focus, a shortcut). Focus taken with the mouse shows no ring.
///
/// The ring is a transparent child of its widget that covers it and stays on top of the widget's
/// other children; it takes no mouse events and no focus, and accessibility tools do not list it.
class LARKSPUR_HOSTKIT_EXPORT FocusRing : public QFocusFrame
{
    Q_OBJECT
public:
    /// The ring of `target`, made on the first call (later calls return the same ring and set its
    /// corner radius). `radius` is the corner radius of the outline, 5 pixels by default.
    static FocusRing *attach(QWidget *target, qreal radius = 5);

    /// The ring of `target`, or null when it has none.
    static FocusRing *of(const QWidget *target);

    /// Corner radius of the outline in pixels.
    qreal radius() const { return _radius; }
    /// Sets the corner radius of the outline in pixels and repaints the ring.
    void setRadius(qreal radius);

    /// True while the ring is shown.
    bool isShown() const { return !isHidden(); }

    /// Draws the ring's outline just inside `rect` with `painter`, in the accent colour of the
    /// current theme.
    static void paintRing(QPainter *painter, const QRectF &rect, qreal radius);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    FocusRing(QWidget *target, qreal radius);
    void _follow();

    QWidget *_target;
    qreal _radius;
};

} // namespace larkspur
