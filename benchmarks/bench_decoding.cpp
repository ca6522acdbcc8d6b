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

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "photos.h"

#include <algorithm>
#include <cmath>

namespace {

using benchphotos::LoopWatch;
using benchphotos::photoFiles;
using benchphotos::residentMB;

constexpr QSize kCameraSize(6000, 4000); // 24 MP
constexpr QSize kWindow(1600, 1000);
constexpr int kPageMs = 150;

int photoCount()
{
    const int n = qEnvironmentVariableIntValue("LARKSPUR_BENCH_PHOTOS");
    return n > 1 ? n : 120;
}

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const int i = std::clamp(int(std::ceil(p * values.size())) - 1, 0, int(values.size()) - 1);
    return values.at(i);
}

void BM_PagingCameraPhotos(benchmark::State &state)
{
    const int count = photoCount();
    const QStringList files = photoFiles(QStringLiteral("camera"), kCameraSize, count);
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
        LoopWatch watch(true);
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
    const QString path = photoFiles(QStringLiteral("camera"), kCameraSize, 1).first();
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
