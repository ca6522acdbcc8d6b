// SPDX-License-Identifier: BSD-3-Clause
// How quickly the photo widgets answer the user, with the decoding on worker threads. Input goes
// through the platform's window-system interface as a user's would (spontaneous events, shortcuts
// resolved), and "shown" means the end of the paint that drew the picture: the application
// reports the end of every event it delivers, paint events included.
//
// - Far jump: a 1600 x 1000 gallery of 24-megapixel JPEGs jumps to images nobody decoded ahead.
//   Counters: the longest event-loop iteration from the jump until the display-quality picture
//   is painted (the stall), that time itself, one display-size decode of the same files on an
//   idle machine, and their ratio (median over the jumps).
// - Human pace: the same gallery paged with the Right key, a page every 400 ms. From the key
//   press to the end of the viewer's paint that shows the next photo's final picture (preloaded
//   neighbours), then with preloading off (budget 0) to its first picture, the tile enlarged
//   (cold photos), and to its final one.
// - Flip view: 12 photos of 12 megapixels paged through in a registered flip view, then a click
//   opens the light box through the light-box manager. Counters: resident memory growth after
//   paging and with the light box open, the longest event-loop iteration from the click until
//   the light box shows its picture, the times to the fade's first frame and to the picture, and
//   the time the click's own handling takes (the light box made, filled and its fade started).
// - Registered photo: a click on a label registered with the manager (its image a 24-megapixel
//   file) to the end of the light box's first paint, the first frame of its fade, and the time
//   the click's own handling takes.
//
// The JPEG files are generated once into the build tree (LARKSPUR_BENCH_DATA) and kept.

#include <larkspur/components/widgets/tarnwick.h>
#include <larkspur/hostkit/flipview.h>
#include <larkspur/hostkit/imagedecoder.h>
#include <larkspur/hostkit/imagereader.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <qpa/qwindowsysteminterface.h>

#include <benchmark/benchmark.h>

#include "photos.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using benchphotos::LoopWatch;
using benchphotos::photoFiles;
using benchphotos::residentMB;

constexpr QSize kCameraSize(6000, 4000); // 24 MP, as bench_decoding makes them
constexpr QSize kFlipSize(4000, 3000);   // 12 MP
constexpr QSize kWindow(1600, 1000);

// Reports the end of every event delivered, after its receiver handled it.
class WatchedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    std::function<void(QObject *, QEvent::Type)> delivered;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool result = QApplication::notify(receiver, event);
        if (delivered)
            delivered(receiver, type);
        return result;
    }
};

WatchedApplication *watchedApp()
{
    return static_cast<WatchedApplication *>(QCoreApplication::instance());
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double maximum(const QList<double> &values)
{
    return values.isEmpty() ? -1 : *std::max_element(values.begin(), values.end());
}

// Runs the event loop until `done` or `timeoutMs` passed; true when `done`.
bool runUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool settle()
{
    return runUntil([] { return larkspur::ImageDecoder::isIdle(); }, 60000);
}

bool isAncestorOrSelf(const QObject *ancestor, const QObject *object)
{
    for (; object; object = object->parent()) {
        if (object == ancestor)
            return true;
    }
    return false;
}

// The viewer's picture has the pixels of the fitted view (not a tile stand-in).
bool isDisplayQuality(larkspur::ImageViewer *viewer)
{
    const QPixmap &p = viewer->pixmap;
    const QSize full = viewer->imageSize();
    if (p.isNull() || full.isEmpty())
        return false;
    const double fitted = full.width() * viewer->getScaleRatio() * viewer->devicePixelRatioF();
    return p.width() >= fitted - 1;
}

void press(QWidget *window, Qt::Key key)
{
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        window->windowHandle(), QEvent::KeyPress, key, Qt::NoModifier);
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        window->windowHandle(), QEvent::KeyRelease, key, Qt::NoModifier);
}

void click(QWidget *widget)
{
    QWidget *window = widget->window();
    const QPointF local = widget->mapTo(window, widget->rect().center());
    const QPointF global = widget->mapToGlobal(widget->rect().center());
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        window->windowHandle(), local, global, Qt::LeftButton, Qt::LeftButton,
        QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        window->windowHandle(), local, global, Qt::NoButton, Qt::LeftButton,
        QEvent::MouseButtonRelease);
}

void activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    runUntil([window] { return window->isActiveWindow(); }, 5000);
}

// The end of the viewer's paints, with whether the picture painted was `isWanted`.
struct PaintWatch
{
    QElapsedTimer clock;
    double doneMs = -1;

    PaintWatch(larkspur::ImageViewer *viewer, std::function<bool()> isWanted)
    {
        clock.start();
        watchedApp()->delivered = [this, viewer, isWanted](QObject *receiver, QEvent::Type type) {
            if (doneMs < 0 && type == QEvent::Paint && receiver == viewer->viewport() && isWanted())
                doneMs = clock.nsecsElapsed() / 1e6;
        };
    }
    ~PaintWatch() { watchedApp()->delivered = nullptr; }
};

void BM_FarJump(benchmark::State &state)
{
    const QStringList files = photoFiles(QStringLiteral("camera"), kCameraSize, 40);
    QList<larkspur::ImageSource> images(files.begin(), files.end());
    const int targets[] = {30, 5, 36, 14, 22};
    QList<double> stalls, shown, decodes;
    for (auto _ : state) {
        larkspur::ImageGallery gallery;
        gallery.resize(kWindow);
        activate(&gallery);
        gallery.addImages(images);
        runFor(500);
        settle();
        LoopWatch watch;
        for (int target : targets) {
            const qint64 before = gallery.imageViewer->pixmap.cacheKey();
            PaintWatch paints(gallery.imageViewer, [&] {
                return gallery.imageViewer->pixmap.cacheKey() != before &&
                       isDisplayQuality(gallery.imageViewer);
            });
            watch.restart();
            gallery.setCurrentIndex(target);
            runUntil([&] { return paints.doneMs >= 0; }, 10000);
            stalls.append(watch.longestMs);
            shown.append(paints.doneMs);
            settle();
            runFor(100);
        }
        // One display-size decode of each file, on this thread with the pool idle.
        const QSize bounding =
            gallery.imageViewer->size() * gallery.imageViewer->devicePixelRatioF();
        for (int target : targets) {
            QElapsedTimer clock;
            clock.start();
            benchmark::DoNotOptimize(
                larkspur::readImageFile(files.at(target), bounding).constBits());
            decodes.append(clock.nsecsElapsed() / 1e6);
        }
    }
    state.counters["stall_max_ms"] = maximum(stalls);
    state.counters["stall_median_ms"] = median(stalls);
    state.counters["shown_median_ms"] = median(shown);
    state.counters["display_decode_median_ms"] = median(decodes);
    state.counters["shown_vs_decode"] = median(shown) / median(decodes);
}
BENCHMARK(BM_FarJump)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_HumanPace(benchmark::State &state)
{
    const QStringList files = photoFiles(QStringLiteral("camera"), kCameraSize, 40);
    QList<larkspur::ImageSource> images(files.begin(), files.end());
    constexpr int kPages = 10;
    constexpr int kPaceMs = 400;
    QList<double> preloadedFinal, coldFirst, coldFinal;
    int preloadedMissed = 0;
    for (auto _ : state) {
        larkspur::ImageGallery gallery;
        gallery.resize(kWindow);
        activate(&gallery);
        gallery.addImages(images);
        runFor(500);
        settle();
        larkspur::ImageViewer *viewer = gallery.imageViewer;
        for (int phase = 0; phase < 2; ++phase) {
            const bool cold = phase == 1;
            if (cold)
                gallery.setImageCacheBudget(0); // nothing decoded ahead
            for (int page = 0; page < kPages; ++page) {
                const int before = gallery.currentIndex();
                const qint64 shownBefore = viewer->pixmap.cacheKey();
                double firstMs = -1;
                PaintWatch paints(viewer, [&] {
                    const bool changed = gallery.currentIndex() != before &&
                                         viewer->pixmap.cacheKey() != shownBefore;
                    if (changed && firstMs < 0)
                        firstMs = -2; // marked below with the time
                    return changed && isDisplayQuality(viewer);
                });
                // The first paint of the new photo, whatever its picture.
                auto finalWatch = watchedApp()->delivered;
                watchedApp()->delivered = [&](QObject *receiver, QEvent::Type type) {
                    finalWatch(receiver, type);
                    if (firstMs == -2)
                        firstMs = paints.clock.nsecsElapsed() / 1e6;
                };
                paints.clock.restart();
                press(&gallery, Qt::Key_Right);
                runUntil([&] { return paints.doneMs >= 0; }, 10000);
                if (cold) {
                    coldFirst.append(firstMs);
                    coldFinal.append(paints.doneMs);
                } else if (firstMs >= 0 && firstMs < paints.doneMs) {
                    ++preloadedMissed; // a stand-in came first: the neighbour was not ready
                    preloadedFinal.append(paints.doneMs);
                } else {
                    preloadedFinal.append(paints.doneMs);
                }
                watchedApp()->delivered = nullptr;
                runFor(std::max(0, kPaceMs - int(paints.clock.elapsed())));
            }
            settle();
        }
    }
    state.counters["preloaded_final_median_ms"] = median(preloadedFinal);
    state.counters["preloaded_final_max_ms"] = maximum(preloadedFinal);
    state.counters["preloaded_not_ready"] = preloadedMissed;
    state.counters["cold_first_median_ms"] = median(coldFirst);
    state.counters["cold_first_max_ms"] = maximum(coldFirst);
    state.counters["cold_final_median_ms"] = median(coldFinal);
}
BENCHMARK(BM_HumanPace)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The light box that a click creates, and the end of its first paint.
struct LightBoxWatch
{
    QPointer<larkspur::ImageLightBox> lightBox;
    QElapsedTimer clock;
    double firstFrameMs = -1;
    QMetaObject::Connection connection;

    LightBoxWatch()
    {
        connection = QObject::connect(larkspur::ImageLightBoxManager::instance(),
                                      &larkspur::ImageLightBoxManager::lightBoxCreated,
                                      [this](larkspur::ImageLightBox *box) { lightBox = box; });
        watchedApp()->delivered = [this](QObject *receiver, QEvent::Type type) {
            if (firstFrameMs < 0 && type == QEvent::Paint && lightBox &&
                isAncestorOrSelf(lightBox, receiver))
                firstFrameMs = clock.nsecsElapsed() / 1e6;
        };
    }
    ~LightBoxWatch()
    {
        watchedApp()->delivered = nullptr;
        QObject::disconnect(connection);
    }
    void start() { clock.start(); }
    bool isPictureShown() const
    {
        return lightBox && lightBox->isVisible() && isDisplayQuality(lightBox->imageViewer);
    }
    void close()
    {
        if (lightBox)
            lightBox->fadeOut();
        runUntil([this] { return lightBox.isNull(); }, 5000);
    }
};

void BM_FlipViewToLightBox(benchmark::State &state)
{
    const QStringList files = photoFiles(QStringLiteral("flip"), kFlipSize, 12);
    double afterPaging = 0, withLightBox = 0, stall = 0, firstFrame = 0, picture = 0, handler = 0;
    for (auto _ : state) {
        QWidget window;
        window.resize(kWindow);
        auto *layout = new QVBoxLayout(&window);
        auto *flipView = new larkspur::FlipView;
        layout->addWidget(flipView);
        activate(&window);
        larkspur::ImageLightBoxManager::instance()->registerFlipView(flipView, &window);
        runFor(200);
        const double before = residentMB();
        flipView->addImages(files);
        for (int i = 0; i < files.size(); ++i) {
            flipView->setCurrentIndex(i);
            runFor(150);
            settle();
        }
        runFor(300);
        afterPaging = residentMB() - before;

        LightBoxWatch watch;
        LoopWatch loop;
        watch.start();
        loop.restart();
        click(flipView->viewport());
        handler = watch.clock.nsecsElapsed() / 1e6;
        runUntil([&] { return watch.isPictureShown(); }, 20000);
        picture = watch.clock.nsecsElapsed() / 1e6;
        stall = loop.longestMs;
        firstFrame = watch.firstFrameMs;
        runFor(300); // the fade ends
        settle();
        withLightBox = residentMB() - before;
        watch.close();
    }
    state.counters["rss_growth_paged_MB"] = afterPaging;
    state.counters["rss_growth_light_box_MB"] = withLightBox;
    state.counters["click_stall_ms"] = stall;
    state.counters["click_to_first_frame_ms"] = firstFrame;
    state.counters["click_to_picture_ms"] = picture;
    state.counters["click_handling_ms"] = handler;
}
BENCHMARK(BM_FlipViewToLightBox)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_ClickToFade(benchmark::State &state)
{
    const QStringList files = photoFiles(QStringLiteral("camera"), kCameraSize, 5);
    QList<double> firstFrames, stalls, handlers;
    for (auto _ : state) {
        QWidget window;
        window.resize(kWindow);
        auto *layout = new QHBoxLayout(&window);
        QList<QLabel *> labels;
        const QString group = QStringLiteral("bench-click-%1").arg(quintptr(&window));
        for (const QString &file : files) {
            auto *label = new QLabel;
            label->setFixedSize(240, 160);
            label->setPixmap(QPixmap::fromImage(larkspur::readImageFile(file, QSize(240, 160))));
            larkspur::ImageLightBoxManager::instance()->registerImage(label, &window, file,
                                                                      QString(), group);
            layout->addWidget(label);
            labels.append(label);
        }
        activate(&window);
        runFor(300);
        for (QLabel *label : labels) {
            LightBoxWatch watch;
            LoopWatch loop;
            watch.start();
            loop.restart();
            click(label);
            handlers.append(watch.clock.nsecsElapsed() / 1e6);
            runUntil([&] { return watch.firstFrameMs >= 0; }, 10000);
            firstFrames.append(watch.firstFrameMs);
            runUntil([&] { return watch.isPictureShown(); }, 20000);
            stalls.append(loop.longestMs);
            runFor(300);
            settle();
            watch.close();
        }
    }
    state.counters["click_to_first_frame_median_ms"] = median(firstFrames);
    state.counters["click_to_first_frame_max_ms"] = maximum(firstFrames);
    state.counters["stall_to_picture_max_ms"] = maximum(stalls);
    state.counters["click_handling_median_ms"] = median(handlers);
}
BENCHMARK(BM_ClickToFade)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    WatchedApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
