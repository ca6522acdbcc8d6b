// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QPainter;

namespace larkspur {

/// A frosted-glass backdrop for a widget that covers part of its window (a light box, a flyout):
/// a blurred, tinted snapshot of what lies beneath the widget.
///
/// `grabImage()` renders the window's own widgets under the given rectangle (never the covering
/// widget itself, and never the screen), so it works on every platform, the offscreen one
/// included. The snapshot is rendered at a reduced size, blurred there with a separable box blur
/// and tinted; `paint()` stretches it over the widget and adds a faint grain. Until a snapshot has
/// been taken `isAvailable()` is false and the widget paints a plain background of its own.
class LARKSPUR_HOSTKIT_EXPORT AcrylicBrush
{
public:
    /// A brush for `widget`, blurring by `blurRadius` pixels (clamped to 0..200), with a light
    /// tint by default.
    AcrylicBrush(QWidget *widget, int blurRadius,
                 const QColor &tintColor = QColor(242, 242, 242, 150),
                 const QColor &luminosityColor = QColor(255, 255, 255, 10),
                 double noiseOpacity = 0.03);

    /// Snapshots what lies beneath `globalRect` (in global coordinates) in the widget's window,
    /// then blurs and tints it. An empty rectangle, one outside the window, or a brush whose widget
    /// is gone leaves no snapshot (`isAvailable()` false).
    void grabImage(const QRect &globalRect);
    /// Uses `image` as the snapshot in place of a grab (blurred and tinted like one).
    void setImage(const QImage &image);
    /// Drops the snapshot.
    void clear();

    /// True while a snapshot is ready to paint.
    bool isAvailable() const { return !_backdrop.isNull(); }
    /// The prepared backdrop: the snapshot reduced, blurred and tinted (null without a snapshot).
    QImage backdrop() const { return _backdrop; }

    /// Paints the backdrop over the whole widget (inside the clip path, when one is set).
    void paint();
    /// Paints the backdrop into `rect` with `painter`.
    void paint(QPainter *painter, const QRectF &rect);

    ///@{
    /// The blur radius in pixels of the widget; 0 keeps the snapshot sharp.
    int blurRadius() const { return _blurRadius; }
    void setBlurRadius(int radius);
    ///@}
    ///@{
    /// The colour laid over the blurred snapshot.
    QColor tintColor() const { return _tintColor; }
    void setTintColor(const QColor &color);
    ///@}
    ///@{
    /// The colour laid under the tint, lightening or darkening the snapshot.
    QColor luminosityColor() const { return _luminosityColor; }
    void setLuminosityColor(const QColor &color);
    ///@}
    ///@{
    /// The opacity of the grain drawn over the backdrop, 0 to 1; 0.03 by default.
    double noiseOpacity() const { return _noiseOpacity; }
    void setNoiseOpacity(double opacity);
    ///@}
    ///@{
    /// The shape that `paint()` fills; empty (the whole widget) by default.
    QPainterPath clipPath() const { return _clipPath; }
    void setClipPath(const QPainterPath &path);
    ///@}

    /// The factor by which a snapshot is reduced before it is blurred, for `blurRadius`.
    static int reductionFor(int blurRadius);
    /// Blurs `image` in place with three passes of a separable box blur approximating a Gaussian
    /// of `radius` pixels. The image is converted to premultiplied ARGB32 first.
    static void blur(QImage &image, int radius);

private:
    void _prepare(QImage snapshot, int reduction);
    void _tint();

    QPointer<QWidget> _widget;
    int _blurRadius;
    QColor _tintColor;
    QColor _luminosityColor;
    double _noiseOpacity;
    QPainterPath _clipPath;
    // The reduced, blurred snapshot, and the same tinted (what is painted).
    QImage _blurred;
    QImage _backdrop;
};

} // namespace larkspur
