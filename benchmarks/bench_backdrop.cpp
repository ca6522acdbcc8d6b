// SPDX-License-Identifier: BSD-3-Clause
// Preparing the acrylic backdrop of a 1920 x 1080 window: the brush renders the window's widgets
// straight into a reduced image, blurs that and tints it. The baseline renders the same widgets
// at full resolution and blurs them there with the same blur and radius. Compare the two rows.

#include <larkspur/hostkit/hostkit.h>

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

constexpr int kBlurRadius = 30;

QPixmap picture(int seed)
{
    QImage image(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x + seed * 40) & 0xff, (y * 255) / 200, ((x ^ y) + seed * 17) & 0xff);
    }
    return QPixmap::fromImage(image);
}

// A window full of photos, captions and buttons, with a covering widget over all of it.
struct Scene
{
    QWidget window;
    QWidget *cover;

    Scene()
    {
        window.resize(1920, 1080);
        auto *grid = new QGridLayout(&window);
        for (int i = 0; i < 24; ++i) {
            auto *photo = new QLabel(&window);
            photo->setPixmap(picture(i));
            photo->setScaledContents(true);
            grid->addWidget(photo, (i / 6) * 2, i % 6);
            grid->addWidget(new QPushButton(QStringLiteral("Photo %1").arg(i), &window),
                            (i / 6) * 2 + 1, i % 6);
        }
        cover = new QWidget(&window);
        cover->resize(window.size());
        window.show();
        QApplication::processEvents();
    }

    QRect coverRect() const { return QRect(cover->mapToGlobal(QPoint()), cover->size()); }
};

void BM_AcrylicBackdrop(benchmark::State &state)
{
    Scene scene;
    larkspur::AcrylicBrush brush(scene.cover, kBlurRadius);
    for (auto _ : state) {
        brush.grabImage(scene.coverRect());
        benchmark::DoNotOptimize(brush.backdrop().constBits());
    }
    state.SetLabel("reduced snapshot, blur and tint");
}

void BM_FullResolutionBlur(benchmark::State &state)
{
    Scene scene;
    scene.cover->hide();
    for (auto _ : state) {
        QImage image(scene.window.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(scene.window.palette().color(QPalette::Window));
        {
            QPainter painter(&image);
            scene.window.render(&painter);
        }
        larkspur::AcrylicBrush::blur(image, kBlurRadius);
        QPainter painter(&image);
        painter.fillRect(image.rect(), QColor(255, 255, 255, 160));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel("full-resolution snapshot, blur and tint");
}

BENCHMARK(BM_AcrylicBackdrop)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();
BENCHMARK(BM_FullResolutionBlur)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

} // namespace
