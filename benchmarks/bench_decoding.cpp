// SPDX-License-Identifier: BSD-3-Clause
// Paging camera photos with the decoding on worker threads.
//
// - Paging: a 1600 x 1000 gallery pages through LARKSPUR_BENCH_PHOTOS (120) 24-megapixel JPEG
//   files, one page every 150 ms. The GUI thread's stall per page switch is the longest it stays
//   busy without returning to the event loop, from the switch to the next one (the switch itself
//   included); counters give its median and 95th percentile, the time until the final picture is
//   on screen (median), the resident memory after 20 pages and its peak while paging.
// - Decoding one such file for a 1600 x 1000 view against decoding it at full size.
//
// The JPEG files are generated once into the build tree (LARKSPUR_BENCH_DATA) and kept.

#include <larkspur/components/widgets/tarnwick.h>
#include <larkspur/hostkit/imagereader.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace {

constexpr QSize kCameraSize(6000, 4000); // 24 MP
constexpr QSize kWindow(1600, 1000);
constexpr int kPageMs = 150;

int photoCount()
{
    const int n = qEnvironmentVariableIntValue("LARKSPUR_BENCH_PHOTOS");
    return n > 1 ? n : 120;
}

QImage photoLike(const QSize &size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    const int w = size.width();
    const int h = size.height();
    quint32 noise = quint32(seed) * 2654435761u + 1u;
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = int(noise >> 28);
            line[x] = qRgb(((x + seed * 97) * 255 / w + grain) & 0xff,
                           ((y * 255) / h + grain) & 0xff, (((x ^ y) >> 3) + seed * 13) & 0xff);
        }
    }
    return image;
}

QStringList cameraFiles(int count)
{
    const QDir dir(QStringLiteral(LARKSPUR_BENCH_DATA));
    QDir().mkpath(dir.path());
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path =
            dir.filePath(QStringLiteral("camera-%1.jpg").arg(i, 3, 10, QChar('0')));
        if (!QFile::exists(path)) {
            const QString partial = path + QStringLiteral(".part");
            photoLike(kCameraSize, i).save(partial, "JPG", 85);
            QFile::rename(partial, path);
        }
        paths.append(path);
    }
    return paths;
}

double residentMB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const int i = std::clamp(int(std::ceil(p * values.size())) - 1, 0, int(values.size()) - 1);
    return values.at(i);
}

// Watches the GUI thread's event loop: the longest stretch between waking up and going back to
// sleep, and the peak resident memory seen at each wake-up.
struct LoopWatch
{
    QElapsedTimer clock;
    qint64 awakeAt = -1;
    double longestMs = 0;
    double peakMB = 0;

    LoopWatch()
    {
        clock.start();
        auto *dispatcher = QAbstractEventDispatcher::instance();
        QObject::connect(
            dispatcher, &QAbstractEventDispatcher::awake, dispatcher,
            [this] {
                if (awakeAt < 0)
                    awakeAt = clock.nsecsElapsed();
            },
            Qt::DirectConnection);
        QObject::connect(
            dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
            [this] {
                if (awakeAt >= 0)
                    longestMs = std::max(longestMs, (clock.nsecsElapsed() - awakeAt) / 1e6);
                awakeAt = -1;
                peakMB = std::max(peakMB, residentMB());
            },
            Qt::DirectConnection);
    }
};

void BM_PagingCameraPhotos(benchmark::State &state)
{
    const int count = photoCount();
    const QStringList files = cameraFiles(count);
    QList<larkspur::ImageSource> images(files.begin(), files.end());
    QList<double> stalls, finals;
    double after20 = 0;
    double peak = 0;
    for (auto _ : state) {
        const double before = residentMB();
        larkspur::ImageGallery gallery;
        gallery.setAttribute(Qt::WA_DeleteOnClose, false);
        gallery.resize(kWindow);
        gallery.show();
        gallery.addImages(images);
        QEventLoop settle;
        QTimer::singleShot(1000, &settle, &QEventLoop::quit);
        settle.exec();
        LoopWatch watch;
        for (int i = 1; i < count; ++i) {
            QElapsedTimer switchClock;
            switchClock.start();
            watch.longestMs = 0;
            const qint64 shownBefore = gallery.imageViewer->pixmap.cacheKey();
            gallery.setCurrentIndex(i);
            double stall = switchClock.nsecsElapsed() / 1e6;
            // The final picture: a copy with more pixels than a tile, other than the last one.
            double finalMs = -1;
            const auto isFinal = [&] {
                const QPixmap &p = gallery.imageViewer->pixmap;
                return p.cacheKey() != shownBefore && p.width() > 200;
            };
            if (isFinal())
                finalMs = stall;
            QEventLoop page;
            QTimer::singleShot(kPageMs, &page, &QEventLoop::quit);
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &page, [&] {
                if (finalMs < 0 && isFinal())
                    finalMs = switchClock.nsecsElapsed() / 1e6;
            });
            poll.start(1);
            page.exec();
            stall = std::max(stall, watch.longestMs);
            stalls.append(stall);
            if (finalMs >= 0)
                finals.append(finalMs);
            if (i == 20)
                after20 = residentMB() - before;
        }
        peak = watch.peakMB;
    }
    state.counters["stall_median_ms"] = percentile(stalls, 0.5);
    state.counters["stall_p95_ms"] = percentile(stalls, 0.95);
    state.counters["final_median_ms"] = percentile(finals, 0.5);
    state.counters["final_shown_pct"] =
        100.0 * finals.size() / std::max<qsizetype>(1, stalls.size());
    state.counters["rss_growth_after_20_MB"] = after20;
    state.counters["peak_rss_paging_MB"] = peak;
    state.SetLabel(QStringLiteral("%1 photos").arg(count).toStdString());
}
BENCHMARK(BM_PagingCameraPhotos)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// One 24-megapixel JPEG decoded for a 1600 x 1000 view, against the full decode; the counter is
// their ratio in this run.
void BM_DisplaySizeDecode(benchmark::State &state)
{
    const QString path = cameraFiles(1).first();
    double display = 0, full = 0;
    int rounds = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        benchmark::DoNotOptimize(larkspur::readImageFile(path, QSize(1500, 1000)).constBits());
        display += clock.nsecsElapsed() / 1e6;
        clock.restart();
        benchmark::DoNotOptimize(larkspur::readImageFile(path).constBits());
        full += clock.nsecsElapsed() / 1e6;
        ++rounds;
    }
    state.counters["display_ms"] = display / rounds;
    state.counters["full_ms"] = full / rounds;
    state.counters["display_vs_full"] = display / full;
}
BENCHMARK(BM_DisplaySizeDecode)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
