// SPDX-License-Identifier: BSD-3-Clause
// The image viewer's paint cost for a 40-megapixel picture. Zooming only changes the view's
// transform and never rescales the pixmap, so at 100 % and at 10x one paint costs about what the
// same paint of a 1-megapixel picture costs (counter vs_1MP): the cost follows the viewport. At the
// fit scale Qt's smooth downscale samples the large picture, so the paint costs more than a 1:1
// blit of a small one; vs_direct_draw compares it with drawing the picture straight into the same
// rectangle, which is the floor. Wall time is measured: Qt spreads a smooth downscale over threads.

#include <larkspur/components/widgets/tarnwick.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

enum Zoom { Fit = 0, Original = 1, Ten = 2 };

QImage photoLike(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb((x * 255) / w, (y * 255) / h, ((x ^ y) & 0xff));
    }
    return image;
}

const QImage &source(int megapixels)
{
    static QImage small = photoLike(1155, 866);  // 1 MP
    static QImage large = photoLike(7300, 5475); // 40 MP
    return megapixels >= 40 ? large : small;
}

struct PaintedViewer
{
    larkspur::ImageViewer viewer;
    QImage target;

    PaintedViewer(int megapixels, Zoom zoom)
    {
        viewer.resize(1200, 900);
        viewer.setImage(source(megapixels));
        if (zoom == Original)
            viewer.zoomToOriginal();
        else if (zoom == Ten)
            viewer.zoomIn(100, QGraphicsView::AnchorViewCenter); // clamps at the maximum, 10x
        target = QImage(viewer.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }

    void paint()
    {
        QPainter painter(&target);
        viewer.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
};

double secondsPerPaint(PaintedViewer &v, int paints)
{
    v.paint(); // warm
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < paints; ++i)
        v.paint();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / paints;
}

// One paint of the viewport showing a 40-megapixel image; the counter vs_1MP is its cost over the
// same paint of a 1-megapixel image at the same zoom, measured in the same run.
void BM_ViewerPaint40MP(benchmark::State &state)
{
    const auto zoom = Zoom(state.range(0));
    PaintedViewer large(40, zoom);
    PaintedViewer small(1, zoom);
    const double baseline = secondsPerPaint(small, 30);
    large.paint(); // warm
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        large.paint();
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += s;
        state.SetIterationTime(s);
    }
    const double perPaint = total / double(state.iterations());
    state.counters["vs_1MP"] = perPaint / baseline;
    if (zoom == Fit) {
        // The floor: the whole picture smooth-scaled straight into the same rectangle.
        const QPixmap &full = large.viewer.pixmap;
        const QRectF shown = large.viewer.mapFromScene(QRectF(full.rect())).boundingRect();
        QImage target(large.target.size(), QImage::Format_ARGB32_Premultiplied);
        const auto plainStart = std::chrono::steady_clock::now();
        const int plainPaints = 5;
        for (int i = 0; i < plainPaints; ++i) {
            QPainter painter(&target);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(shown, full, QRectF(full.rect()));
        }
        const double plain =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - plainStart).count() /
            plainPaints;
        state.counters["vs_direct_draw"] = perPaint / plain;
    }
    state.SetLabel(zoom == Fit ? "at fit" : zoom == Original ? "at 1x" : "at 10x");
}

BENCHMARK(BM_ViewerPaint40MP)
    ->Arg(Fit)
    ->Arg(Original)
    ->Arg(Ten)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(0.5);

} // namespace
