// The image viewer's paint cost. Zooming only changes the view's transform and never rescales the
// pixmap, so one paint of the viewport costs about the same for a 40-megapixel image as for a
// 1-megapixel one, at the fit scale, at 100 % and at 10x: the cost follows the viewport, not the
// image. Compare the 40 MP rows with the 1 MP rows of the same zoom.

#include <larkspur/components/widgets/tarnwick.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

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

void BM_ViewerPaint(benchmark::State &state)
{
    const int megapixels = int(state.range(0));
    const auto zoom = Zoom(state.range(1));
    larkspur::ImageViewer viewer;
    viewer.resize(1200, 900);
    viewer.setImage(source(megapixels));
    if (zoom == Original)
        viewer.zoomToOriginal();
    else if (zoom == Ten)
        viewer.zoomIn(100, QGraphicsView::AnchorViewCenter); // clamps at the maximum, 10x

    QImage target(viewer.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        viewer.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.SetLabel(std::to_string(megapixels) + " MP at " +
                   (zoom == Fit        ? "fit"
                    : zoom == Original ? "1x"
                                       : "10x"));
}

BENCHMARK(BM_ViewerPaint)
    ->ArgsProduct({{1, 40}, {Fit, Original, Ten}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->UseRealTime();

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
