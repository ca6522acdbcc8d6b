// SPDX-License-Identifier: BSD-3-Clause
// The thumbnail strip and the gallery at photo-library scale.
//
// - Paging: a gallery pages through 120 camera-sized (24-megapixel) JPEG files. Keeping every
//   decoded image would need 120 x 96 MB = 11.5 GB; the gallery keeps decoded images within its
//   byte budget and tiles decode at tile size, so the peak resident memory stays flat. Counters:
//   the process's peak RSS, the growth per image once the budget has filled, and the naive figure.
// - Adding 10,000 tiles given as file paths reads no file: compared with adding 10,000 plain
//   widgets to the same kind of layout, the floor of any strip of widgets.
// - Hover repaint of a tile from a 24-megapixel source against one from a 64-pixel source (the tile
//   repaints from its kept scaled copy), and against rescaling the source at every paint.
//
// The JPEG files are generated once into the build tree (LARKSPUR_BENCH_DATA) and kept.

#include <larkspur/components/widgets/tarnwick.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "photos.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

using benchphotos::photoFiles;
using benchphotos::photoLike;
using benchphotos::residentMB;

constexpr int kPhotoCount = 120;
constexpr QSize kCameraSize(6000, 4000); // 24 MP

double peakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_GalleryPaging120CameraPhotos(benchmark::State &state)
{
    const QStringList files = photoFiles(QStringLiteral("camera"), kCameraSize, kPhotoCount);
    QList<larkspur::ImageSource> images(files.begin(), files.end());
    constexpr int kSettled = 9;
    double first = 0, last = 0;
    for (auto _ : state) {
        larkspur::ImageGallery gallery;
        gallery.setAttribute(Qt::WA_DeleteOnClose, false);
        gallery.resize(1400, 900);
        gallery.show();
        gallery.addImages(images);
        QApplication::processEvents();
        for (int i = 1; i < kPhotoCount; ++i) {
            gallery.setCurrentIndex(i);
            QApplication::processEvents(); // paints the viewer and the tiles now in view
            // Growth is counted once the budget has filled (four camera photos).
            if (i == kSettled)
                first = residentMB();
        }
        last = residentMB();
        benchmark::DoNotOptimize(gallery.currentIndex());
    }
    const double decodedMB = double(kCameraSize.width()) * kCameraSize.height() * 4 / (1024 * 1024);
    state.counters["peak_rss_MB"] = peakResidentMB();
    state.counters["growth_per_image_MB"] = (last - first) / (kPhotoCount - 1 - kSettled);
    state.counters["budget_MB"] =
        double(larkspur::ImageGallery().getImageCacheBudget()) / (1024 * 1024);
    state.counters["keep_all_MB"] = decodedMB * kPhotoCount;
    state.counters["peak_vs_keep_all"] = peakResidentMB() / (decodedMB * kPhotoCount);
    state.SetItemsProcessed(int64_t(state.iterations()) * kPhotoCount);
}
BENCHMARK(BM_GalleryPaging120CameraPhotos)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Adding 10,000 tiles: arg 0 = path tiles of the strip, arg 1 = plain widgets in a row layout.
void BM_Add10000Tiles(benchmark::State &state)
{
    const bool plain = state.range(0) == 1;
    const QString path = photoFiles(QStringLiteral("camera"), kCameraSize, kPhotoCount).first();
    constexpr int kTiles = 10000;
    for (auto _ : state) {
        if (plain) {
            QWidget strip;
            auto *layout = new QHBoxLayout(&strip);
            for (int i = 0; i < kTiles; ++i) {
                auto *w = new QWidget(&strip);
                w->setFixedSize(64, 64);
                layout->addWidget(w, 0, Qt::AlignLeft);
            }
            state.PauseTiming();
        } else {
            larkspur::ThumbnailBar bar;
            for (int i = 0; i < kTiles; ++i)
                bar.addImage(path);
            state.PauseTiming();
            // Nothing has been painted, so nothing has been read.
            if (bar.thumbnails().last()->isImageLoaded())
                state.SkipWithError("a path tile read its file before being painted");
        }
        state.ResumeTiming(); // the strip's destruction is timed too, as in an application
    }
    state.SetLabel(plain ? "plain widgets" : "path tiles");
    state.counters["us_per_tile"] =
        benchmark::Counter(double(kTiles) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_Add10000Tiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Hover repaint of a 64 x 64 tile: arg 0 = 24 MP source, 1 = 64 px source, 2 = 24 MP source
// rescaled at every paint (no kept copy).
void BM_TileHoverRepaint(benchmark::State &state)
{
    const int kind = int(state.range(0));
    static const QImage kCamera = photoLike(kCameraSize, 7);
    static const QImage kSmall =
        kCamera.scaled(64, 43, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    static const QPixmap kCameraPixmap = QPixmap::fromImage(kCamera);
    larkspur::ThumbnailImageLabel tile(kind == 1 ? kSmall : kCamera);
    tile.setFixedSize(64, 64);
    QImage target(tile.size(), QImage::Format_ARGB32_Premultiplied);
    tile.render(&target); // the first paint makes the scaled copy
    for (auto _ : state) {
        tile.isHover = !tile.isHover;
        QPainter painter(&target);
        if (kind == 2) {
            const QPixmap scaled =
                kCameraPixmap.scaled(tile.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            painter.drawPixmap(0, 0, scaled);
        }
        tile.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.SetLabel(kind == 0   ? "24 MP source"
                   : kind == 1 ? "64 px source"
                               : "24 MP, rescaled per paint");
}
BENCHMARK(BM_TileHoverRepaint)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
