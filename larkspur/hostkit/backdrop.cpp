// SPDX-License-Identifier: BSD-3-Clause
#include "backdrop.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace larkspur {

namespace {

constexpr int kMaxBlurRadius = 200;
// The blur radius that the reduced snapshot is blurred with, at most: the reduction is chosen so
// that the remaining blur stays about this small, which is what makes the blur cheap.
constexpr int kReducedRadius = 6;
// Cap on the reduction factor: a large radius shrinks the snapshot at most eightfold, and the rest
// of the blur runs on the reduced image.
constexpr int kMaxReduction = 8;
constexpr int kNoiseSize = 128;

// A tile of grey grain with varying alpha, the same on every run.
const QImage &noiseTile()
{
    // Built once on first use and kept for the life of the program; a fixed seed and a fixed
    // update give the same grain on every run.
    static const QImage kTile = [] {
        QImage image(kNoiseSize, kNoiseSize, QImage::Format_ARGB32_Premultiplied);
        quint32 state = 0x2545f491u;
        for (int y = 0; y < kNoiseSize; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < kNoiseSize; ++x) {
                state = state * 1664525u + 1013904223u;
                const int grey = int(state >> 24);
                const int alpha = int((state >> 16) & 0xff);
                line[x] = qPremultiply(qRgba(grey, grey, grey, alpha));
            }
        }
        return image;
    }();
    return kTile;
}

// One box pass of width 2 * r + 1 over `count` pixels spaced `stride` apart, edges clamped.
void boxLine(const QRgb *in, QRgb *out, int count, int stride, int r)
{
    const int width = 2 * r + 1;
    // Indexes past either end repeat the first or last pixel, so the edges are not darkened by
    // averaging in nothing.
    const auto at = [&](int i) { return in[std::clamp(i, 0, count - 1) * stride]; };
    int sa = 0, sr = 0, sg = 0, sb = 0;
    for (int i = -r; i <= r; ++i) {
        const QRgb p = at(i);
        sa += qAlpha(p);
        sr += qRed(p);
        sg += qGreen(p);
        sb += qBlue(p);
    }
    // A running sum: each output takes the window's mean, then the pixel entering on the right is
    // added and the one leaving on the left is removed, so the cost does not grow with r; division
    // truncates.
    for (int i = 0; i < count; ++i) {
        out[i * stride] = qRgba(sr / width, sg / width, sb / width, sa / width);
        const QRgb add = at(i + r + 1);
        const QRgb sub = at(i - r);
        sa += qAlpha(add) - qAlpha(sub);
        sr += qRed(add) - qRed(sub);
        sg += qGreen(add) - qGreen(sub);
        sb += qBlue(add) - qBlue(sub);
    }
}

// Renders `widget` and what it contains into `painter` (at the painter's present origin, which
// is the widget's top left), leaving out `excluded` and everything inside it.
void renderExcluding(QPainter *painter, QWidget *widget, QWidget *excluded, bool isTop)
{
    if (widget == excluded)
        return;
    // A subtree that does not hold the excluded widget is drawn in one call; only the path down to
    // the excluded widget is taken apart.
    if (!widget->isAncestorOf(excluded)) {
        widget->render(painter, QPoint(), QRegion(),
                       isTop ? QWidget::DrawWindowBackground | QWidget::DrawChildren
                             : QWidget::RenderFlags(QWidget::DrawChildren));
        return;
    }
    // The widget itself without its children, then the children bottom to top.
    widget->render(painter, QPoint(), QRegion(),
                   isTop ? QWidget::RenderFlags(QWidget::DrawWindowBackground)
                         : QWidget::RenderFlags());
    // Child order is kept so later siblings paint over earlier ones; separate windows and hidden
    // children are not part of what lies beneath.
    for (QObject *object : widget->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow() || child->isHidden())
            continue;
        painter->save();
        painter->translate(child->pos());
        renderExcluding(painter, child, excluded, false);
        painter->restore();
    }
}

} // namespace

AcrylicBrush::AcrylicBrush(QWidget *widget, int blurRadius, const QColor &tintColor,
                           const QColor &luminosityColor, double noiseOpacity)
    : _widget(widget)
    , _blurRadius(std::clamp(blurRadius, 0, kMaxBlurRadius))
    , _tintColor(tintColor)
    , _luminosityColor(luminosityColor)
    , _noiseOpacity(std::isfinite(noiseOpacity) ? std::clamp(noiseOpacity, 0.0, 1.0) : 0.0)
{}

int AcrylicBrush::reductionFor(int blurRadius)
{
    // Example: radius 30 gives 5, radius 3 gives 1 (no reduction), and radius 200 would give 33
    // but is capped at 8.
    return std::clamp(blurRadius / kReducedRadius, 1, kMaxReduction);
}

void AcrylicBrush::grabImage(const QRect &globalRect)
{
    clear();
    QWidget *widget = _widget;
    if (!widget || globalRect.isEmpty())
        return;
    QWidget *window = widget->window();
    if (window == widget)
        return; // nothing of the window lies beneath a window
    const QRect rect(window->mapFromGlobal(globalRect.topLeft()), globalRect.size());
    if (!rect.intersects(window->rect()))
        return;

    const int reduction = reductionFor(_blurRadius);
    // Rounded up so the reduced image covers the whole rectangle: a width of 101 at reduction 5
    // gives 21.
    const QSize size((rect.width() + reduction - 1) / reduction,
                     (rect.height() + reduction - 1) / reduction);
    QImage snapshot(size, QImage::Format_ARGB32_Premultiplied);
    // Parts of the rectangle outside the window keep the window's background colour.
    snapshot.fill(window->palette().color(window->backgroundRole()));
    {
        QPainter painter(&snapshot);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Scaled before translated, so a window point p lands at (p - rect.topLeft()) / reduction
        // in the snapshot.
        painter.scale(1.0 / reduction, 1.0 / reduction);
        painter.translate(-rect.topLeft());
        renderExcluding(&painter, window, widget, true);
    }
    _prepare(std::move(snapshot), reduction);
}

void AcrylicBrush::setImage(const QImage &image)
{
    clear();
    if (image.isNull())
        return;
    const int reduction = reductionFor(_blurRadius);
    // A given image is scaled down by the same factor a grab would use; std::max keeps each side
    // at least one pixel.
    QImage reduced = reduction > 1 ? image.scaled(std::max(1, image.width() / reduction),
                                                  std::max(1, image.height() / reduction),
                                                  Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                   : image;
    _prepare(reduced.convertToFormat(QImage::Format_ARGB32_Premultiplied), reduction);
}

void AcrylicBrush::clear()
{
    _blurred = QImage();
    _backdrop = QImage();
}

void AcrylicBrush::_prepare(QImage snapshot, int reduction)
{
    // The radius is divided by the reduction because the image is that much smaller: radius 30 at
    // reduction 5 blurs by 6 reduced pixels.
    blur(snapshot, int(std::lround(double(_blurRadius) / reduction)));
    _blurred = std::move(snapshot);
    _tint();
}

void AcrylicBrush::_tint()
{
    if (_blurred.isNull()) {
        _backdrop = QImage();
        return;
    }
    // The blurred image is kept apart from the tinted one, so a tint or luminosity change re-tints
    // without grabbing or blurring again.
    _backdrop = _blurred.copy();
    QPainter painter(&_backdrop);
    // Luminosity first, then the tint over it, each drawn over the snapshot with the painter's
    // default composition.
    painter.fillRect(_backdrop.rect(), _luminosityColor);
    painter.fillRect(_backdrop.rect(), _tintColor);
}

void AcrylicBrush::blur(QImage &image, int radius)
{
    // A radius below 1, as with blur radius 0, leaves the image unchanged.
    if (image.isNull() || radius < 1)
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Three box passes of this half-width have about the spread of a Gaussian whose radius (two
    // standard deviations) is `radius`.
    const int r = std::max(1, radius / 2);
    const int w = image.width();
    const int h = image.height();
    // bytesPerLine may exceed width * 4, so rows are stepped by the line length in pixels, not by
    // the width.
    const auto stride = int(image.bytesPerLine() / sizeof(QRgb));
    auto *bits = reinterpret_cast<QRgb *>(image.bits());
    std::vector<QRgb> line(size_t(std::max(w, h)));
    std::vector<QRgb> tmp(size_t(std::max(w, h)));
    for (int y = 0; y < h; ++y) {
        QRgb *row = bits + qsizetype(y) * stride;
        // Three passes ping-pong between buffers so no pass reads pixels it has already written;
        // the third writes back into the row.
        boxLine(row, tmp.data(), w, 1, r);
        boxLine(tmp.data(), line.data(), w, 1, r);
        boxLine(line.data(), row, w, 1, r);
    }
    for (int x = 0; x < w; ++x) {
        QRgb *column = bits + x;
        // A column is copied into a contiguous buffer, blurred there and written back, since its
        // pixels lie a whole line apart.
        for (int y = 0; y < h; ++y)
            line[size_t(y)] = column[qsizetype(y) * stride];
        boxLine(line.data(), tmp.data(), h, 1, r);
        boxLine(tmp.data(), line.data(), h, 1, r);
        boxLine(line.data(), tmp.data(), h, 1, r);
        for (int y = 0; y < h; ++y)
            column[qsizetype(y) * stride] = tmp[size_t(y)];
    }
}

void AcrylicBrush::paint()
{
    QWidget *widget = _widget;
    if (!widget)
        return;
    QPainter painter(widget);
    paint(&painter, widget->rect());
}

void AcrylicBrush::paint(QPainter *painter, const QRectF &rect)
{
    if (!painter || _backdrop.isNull() || rect.isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (!_clipPath.isEmpty())
        painter->setClipPath(_clipPath, Qt::IntersectClip);
    // The reduced backdrop is stretched over rect; smooth transformation interpolates it back up
    // to size.
    painter->drawImage(rect, _backdrop);
    if (_noiseOpacity > 0) {
        // The opacity touches only the grain: the backdrop is already drawn, and restore() resets
        // it.
        painter->setOpacity(_noiseOpacity);
        painter->fillRect(rect, QBrush(noiseTile()));
    }
    painter->restore();
}

void AcrylicBrush::setBlurRadius(int radius)
{
    // Only the stored radius changes; a snapshot already taken keeps its blur until the next
    // grabImage or setImage.
    _blurRadius = std::clamp(radius, 0, kMaxBlurRadius);
}

void AcrylicBrush::setTintColor(const QColor &color)
{
    if (color == _tintColor)
        return;
    _tintColor = color;
    _tint();
}

void AcrylicBrush::setLuminosityColor(const QColor &color)
{
    if (color == _luminosityColor)
        return;
    _luminosityColor = color;
    _tint();
}

void AcrylicBrush::setNoiseOpacity(double opacity)
{
    // Non-finite values are ignored and keep the present opacity, whereas the constructor turns
    // them into 0.
    if (std::isfinite(opacity))
        _noiseOpacity = std::clamp(opacity, 0.0, 1.0);
}

void AcrylicBrush::setClipPath(const QPainterPath &path)
{
    _clipPath = path;
}

} // namespace larkspur
