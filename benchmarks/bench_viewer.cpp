// The image viewer's paint cost. Zooming only changes the view's transform and never rescales the
// pixmap, so one paint of the viewport costs about the same for a 40-megapixel image as for a
// 1-megapixel one, at the fit scale, at 100 % and at 10x: the cost follows the viewport, not the
// image. Compare the 40 MP rows with the 1 MP rows of the same zoom.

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
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        large.paint();
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += s;
        state.SetIterationTime(s);
    }
    state.counters["vs_1MP"] = (total / double(state.iterations())) / baseline;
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

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
