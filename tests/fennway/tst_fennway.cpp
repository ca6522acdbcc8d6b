// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/components/widgets/fennway.h>
// The peak computation: a private header of the source tree, not installed.
#include <larkspur/components/widgets/fennway_p.h>
#include <larkspur/hostkit/theme.h>

#include "support/widgetleakcheck.h"
#include "support/widgets.h"

#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#endif

using namespace larkspur;
using Peaks = QList<QPair<float, float>>;

using larkspur::test::render;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Samples rising from -1 towards 1, so a slice's min and max name its first and last sample.
QList<float> ramp(int count)
{
    QList<float> data(count);
    for (int i = 0; i < count; ++i)
        data[i] = -1.0f + 2.0f * float(i) / float(count);
    return data;
}

quint32 bits(float f)
{
    quint32 u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Pairs compared bit for bit, so -0 and +0 differ and NaN never passes.
bool sameBits(const Peaks &a, const Peaks &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (bits(a[i].first) != bits(b[i].first) || bits(a[i].second) != bits(b[i].second))
            return false;
    }
    return true;
}

// The widget painted without any background, so pixels hold exactly what it drew.
bool isBlank(const QImage &image)
{
    QImage blank(image.size(), image.format());
    blank.fill(Qt::transparent);
    return image == blank;
}

// The bars of `w` as one pass of whole rounded rectangles draws them, at `offset` in a transparent
// canvas seen through `transform`: what the widget's own drawing must look like on any device.
QImage barsDrawnWhole(const AudioWaveformWidget &w, QSize canvas, qreal dpr, QPoint offset,
                      const QTransform &transform = {})
{
    QImage image(canvas * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setTransform(transform);
    p.translate(offset);
    if (transform.isIdentity()) // a bar sticking out past the right edge is cut there
        p.setClipRect(w.rect());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const Peaks peaks = w.displayPeaks();
    const double mid = w.height() / 2.0;
    const double bar = w.getBarWidth();
    const double step = double(w.getBarWidth()) + double(w.getGapWidth());
    for (int i = 0; i < peaks.size() && i * step < w.width(); ++i) {
        double top = mid - double(peaks[i].second) * mid;
        double bottom = mid - double(peaks[i].first) * mid;
        if (bottom - top < 1.5) {
            top = mid - 1;
            bottom = mid + 1;
        }
        p.setBrush(i < w.playedBarCount() ? w.getPlayedBarColor() : w.getUnplayedBarColor());
        p.drawRoundedRect(QRectF(i * step, top, bar, bottom - top), bar / 2, bar / 2);
    }
    return image;
}

void sendMove(QWidget &w, QPointF pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, w.mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
}

void sendPress(QWidget &w, QPointF pos, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, pos, w.mapToGlobal(pos), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}

} // namespace

class TestFennway : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

protected:
    void initTestFunction() override { setTheme(Theme::LIGHT); }

private Q_SLOTS:
    void slicesBarsAndDropsTheRaggedTail_data();
    void slicesBarsAndDropsTheRaggedTail();
    void countsPlayedBarsFromPosition_data();
    void countsPlayedBarsFromPosition();
    void drawsPlayedAndUnplayedColoursPerTheme();
    void drawsSilenceAsTwoPixelBarAndClampsInfinity();
    void drawsTallBarsWithoutWaitingForOtherThreads_data();
    void drawsTallBarsWithoutWaitingForOtherThreads();
    void paintsWhatWholeBarsDraw_data();
    void paintsWhatWholeBarsDraw();
    void showsMarkerOnlyWithBarsAndDuration();
    void leftClickSeeksRightClickDoesNot();
    void recomputesOnlyWhenSizeChanges();
    void reductionPathsGiveIdenticalPairs_data();
    void reductionPathsGiveIdenticalPairs();
    void summaryMatchesRescanOnLongClip();
};

void TestFennway::slicesBarsAndDropsTheRaggedTail_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<float>("barWidth");
    QTest::addColumn<float>("gapWidth");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("bars");
    QTest::addColumn<int>("frame");

    QTest::newRow("300px, 44100 samples") << 300 << 2.f << 1.f << 44100 << 100 << 441;
    QTest::newRow("last 99 samples unseen") << 300 << 2.f << 1.f << 44199 << 100 << 441;
    QTest::newRow("fractional step") << 300 << 0.5f << 0.5f << 1000 << 300 << 3;
    QTest::newRow("as many samples as bars") << 300 << 2.f << 1.f << 100 << 100 << 1;
    QTest::newRow("fewer samples than bars") << 300 << 2.f << 1.f << 50 << 0 << 0;
    QTest::newRow("step wider than widget") << 300 << 400.f << 1.f << 44100 << 0 << 0;
    QTest::newRow("zero step") << 300 << 0.f << 0.f << 44100 << 0 << 0;
    QTest::newRow("negative step") << 300 << 1.f << -3.f << 44100 << 0 << 0;
    QTest::newRow("NaN step") << 300 << kNaN << 1.f << 44100 << 0 << 0;
    QTest::newRow("tiny step, more bars than samples") << 300 << 1e-30f << 0.f << 44100 << 0 << 0;
    QTest::newRow("zero width") << 0 << 2.f << 1.f << 44100 << 0 << 0;
    QTest::newRow("no samples") << 300 << 2.f << 1.f << 0 << 0 << 0;
}

void TestFennway::slicesBarsAndDropsTheRaggedTail()
{
    QFETCH(int, width);
    QFETCH(float, barWidth);
    QFETCH(float, gapWidth);
    QFETCH(int, samples);
    QFETCH(int, bars);
    QFETCH(int, frame);

    AudioWaveformWidget w;
    w.resize(width, 100);
    w.setBarWidth(barWidth);
    w.setGapWidth(gapWidth);
    const QList<float> data = ramp(samples);
    w.setAudioData(data, 1000);

    const Peaks peaks = w.displayPeaks();
    QCOMPARE(peaks.size(), bars);
    for (int i = 0; i < bars; ++i) {
        QCOMPARE(peaks[i].first, data[i * frame]);
        QCOMPARE(peaks[i].second, data[(i + 1) * frame - 1]);
    }
    if (bars == 0 && width > 0)
        QVERIFY(isBlank(render(&w)));
}

void TestFennway::countsPlayedBarsFromPosition_data()
{
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("played");

    QTest::newRow("start") << 1000 << 0 << 0;
    QTest::newRow("end") << 1000 << 1000 << 100;
    QTest::newRow("255 of 1000") << 1000 << 255 << 25;
    QTest::newRow("just before a bar") << 1000 << 9 << 0;
    QTest::newRow("past the end") << 1000 << std::numeric_limits<int>::max() << 100;
    QTest::newRow("negative position") << 1000 << -500 << 0;
    QTest::newRow("zero duration") << 0 << 500 << 0;
    QTest::newRow("negative duration") << -1000 << -500 << 0;
}

void TestFennway::countsPlayedBarsFromPosition()
{
    QFETCH(int, duration);
    QFETCH(int, position);
    QFETCH(int, played);

    AudioWaveformWidget w;
    w.resize(300, 100);
    w.setAudioData(QList<float>(44100, 1.0f), duration);
    w.setPosition(position);
    QCOMPARE(w.playedBarCount(), played);
    render(&w); // paints without dividing by zero or overflowing
}

void TestFennway::drawsPlayedAndUnplayedColoursPerTheme()
{
    AudioWaveformWidget w;
    w.resize(300, 100);
    QList<float> data(44100);
    for (int i = 0; i < data.size(); ++i)
        data[i] = (i % 2) ? 1.0f : -1.0f; // full height in every slice
    w.setAudioData(data, 1000);
    w.setPosition(255);

    for (bool dark : {false, true}) {
        setTheme(dark ? Theme::DARK : Theme::LIGHT);
        const QImage image = render(&w);
        // Bar i covers x = 3i .. 3i + 2; bar 24 is the last played one.
        const QColor played = image.pixelColor(3 * 24, 50);
        const QColor unplayed = image.pixelColor(3 * 25, 50);
        QCOMPARE(played, dark ? QColor(255, 255, 255, 168) : QColor(0, 0, 0, 168));
        QCOMPARE(unplayed, dark ? QColor(255, 255, 255, 52) : QColor(0, 0, 0, 40));
        QCOMPARE(image.pixelColor(3 * 24 + 2, 50).alpha(), 0); // the gap
    }
}

void TestFennway::drawsSilenceAsTwoPixelBarAndClampsInfinity()
{
    AudioWaveformWidget w;
    w.resize(300, 100);
    QList<float> data(44100, 0.0f);
    data[441 * 3 + 7] = kInf;  // bar 3 reaches past the top
    data[441 * 4 + 7] = -kInf; // bar 4 past the bottom
    data[441 * 5 + 7] = kNaN;  // bar 5 stays silent
    w.setAudioData(data, 1000);
    QCOMPARE(w.displayPeaks().at(3), qMakePair(0.0f, kInf));

    const QImage image = render(&w);
    for (int bar : {0, 5}) {
        const int x = 3 * bar;
        QCOMPARE(image.pixelColor(x, 48).alpha(), 0);
        QVERIFY(image.pixelColor(x, 49).alpha() > 0);
        QVERIFY(image.pixelColor(x, 50).alpha() > 0);
        QCOMPARE(image.pixelColor(x, 51).alpha(), 0);
    }
    QVERIFY(image.pixelColor(9 + 1, 1).alpha() > 0); // bar 3 from the top edge
    QCOMPARE(image.pixelColor(9 + 1, 98).alpha(), 0);
    QVERIFY(image.pixelColor(12 + 1, 98).alpha() > 0); // bar 4 to the bottom edge
    QCOMPARE(image.pixelColor(12 + 1, 1).alpha(), 0);
}

void TestFennway::drawsTallBarsWithoutWaitingForOtherThreads_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<float>("barWidth");
    QTest::addColumn<float>("gapWidth");
    QTest::addColumn<int>("top"); // where the waveform sits in its window
    QTest::newRow("whole pixels, full HD width") << QSize(1920, 200) << 2.0f << 1.0f << 0;
    QTest::newRow("fractional pixels, tall") << QSize(1000, 420) << 2.5f << 1.0f << 0;
    QTest::newRow("wide bars, short") << QSize(1200, 97) << 6.0f << 3.0f << 0;
    QTest::newRow("below a title") << QSize(1000, 200) << 2.0f << 1.0f << 17;
}

// Qt's raster engine hands every fill of 96 rows or more to its painting thread pool and waits
// for it: drawn whole, each tall bar cost the GUI thread a round trip to another thread, hundreds
// per frame, each as long as the scheduler takes on a busy machine. Counted here as the GUI
// thread's voluntary context switches during one paint; and the bars, drawn in bands to avoid
// that, must show no seam where two bands meet.
void TestFennway::drawsTallBarsWithoutWaitingForOtherThreads()
{
    QFETCH(QSize, size);
    QFETCH(float, barWidth);
    QFETCH(float, gapWidth);
    QFETCH(int, top);
    AudioWaveformWidget w;
    w.resize(size);
    const auto render = [&w, top](QWidget *) {
        QImage window(w.width(), w.height() + top, QImage::Format_ARGB32);
        window.fill(Qt::transparent);
        w.render(&window, QPoint(0, top), QRegion(), QWidget::RenderFlags());
        return window.copy(0, top, w.width(), w.height());
    };
    w.setBarWidth(barWidth);
    w.setGapWidth(gapWidth);
    QList<float> data(size.width() * 20);
    for (int i = 0; i < data.size(); ++i)
        data[i] = (i % 2) ? 1.0f : -1.0f; // full height in every slice
    w.setAudioData(data, 1000);
    w.setPosition(500);
    const qsizetype bars = w.displayPeaks().size();
    QVERIFY(bars > 100);
    render(&w); // the first paint may set things up

#if defined(Q_OS_LINUX)
    rusage before{}, after{};
    getrusage(RUSAGE_THREAD, &before);
    const QImage image = render(&w);
    getrusage(RUSAGE_THREAD, &after);
    const long waits = after.ru_nvcsw - before.ru_nvcsw;
    QVERIFY2(waits < 8,
             qPrintable(QStringLiteral("%1 waits painting %2 bars").arg(waits).arg(bars)));
#else
    const QImage image = render(&w);
#endif

    // Every covered column of a bar has one colour from below its rounded top to above its
    // rounded bottom.
    const double step = double(barWidth) + double(gapWidth);
    for (qsizetype bar : {qsizetype(0), bars / 2 - 1, bars / 2, bars - 1}) {
        const int x = int(std::ceil(bar * step));
        const QRgb middle = image.pixel(x, size.height() / 2);
        QVERIFY(qAlpha(middle) > 0);
        for (int y = int(std::ceil(barWidth)); y < size.height() - int(std::ceil(barWidth)); ++y)
            QVERIFY2(image.pixel(x, y) == middle,
                     qPrintable(QStringLiteral("bar %1, row %2").arg(bar).arg(y)));
    }
}

void TestFennway::paintsWhatWholeBarsDraw_data()
{
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<float>("barWidth");
    QTest::addColumn<float>("gapWidth");
    QTest::newRow("1x") << 1.0 << false << 2.0f << 1.0f;
    QTest::newRow("1x, one-pixel bars, no gap") << 1.0 << false << 1.0f << 0.0f;
    QTest::newRow("1.25x") << 1.25 << false << 2.0f << 1.0f;
    QTest::newRow("1.5x, fractional bars") << 1.5 << false << 2.5f << 1.0f;
    QTest::newRow("2x, wide bars") << 2.0 << false << 7.0f << 2.0f;
    QTest::newRow("recorded, replayed turned") << 1.0 << true << 2.0f << 1.0f;
}

// The bars are drawn in bands (see drawsTallBarsWithoutWaitingForOtherThreads); wherever the
// waveform sits in a window, at any pixel ratio, and on a recording replayed under a rotation (a
// print preview, a vector export), the picture is the one that drawing each bar whole gives: no
// seam, no lost or doubled row.
void TestFennway::paintsWhatWholeBarsDraw()
{
    QFETCH(qreal, dpr);
    QFETCH(bool, recorded);
    QFETCH(float, barWidth);
    QFETCH(float, gapWidth);
    QWidget window;
    window.resize(420, 260);
    auto *title = new QLabel(QStringLiteral("Take 3"), &window);
    title->setGeometry(4, 0, 200, 17);
    auto *wave = new AudioWaveformWidget(&window);
    // An odd height and a top edge between device rows at 1.25x and 1.5x; the bars stay clear of
    // the top and bottom edges.
    wave->setGeometry(4, 17, 400, 235);
    wave->setBarWidth(barWidth);
    wave->setGapWidth(gapWidth);
    QList<float> data(400 * 64);
    for (int i = 0; i < data.size(); ++i) // tall bars ending at many heights
        data[i] = float(std::sin(i * 0.7) * (0.3 + 0.15 * ((i / 97) % 5)));
    wave->setAudioData(data, 1000);
    wave->setPosition(400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QImage image(window.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QTransform turned;
    if (recorded) {
        QPicture picture;
        QPainter recorder(&picture);
        wave->render(&recorder, QPoint(), QRegion(), QWidget::RenderFlags());
        recorder.end();
        turned.translate(60, 10).rotate(10).scale(1.3, 1.3);
        QPainter player(&image);
        player.setTransform(turned);
        picture.play(&player);
    } else {
        window.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // The label cleared, so that only the waveform is compared.
        QPainter eraser(&image);
        eraser.setCompositionMode(QPainter::CompositionMode_Clear);
        eraser.fillRect(title->geometry(), Qt::transparent);
    }
    const QImage expected =
        barsDrawnWhole(*wave, window.size(), dpr, recorded ? QPoint() : wave->pos(), turned);
    QCOMPARE(image, expected);
}

void TestFennway::showsMarkerOnlyWithBarsAndDuration()
{
    AudioWaveformWidget w;
    w.resize(300, 100);
    w.setAudioData(QList<float>(44100, 0.0f), 1000);
    // Silent bars only touch rows 49..50, so row 10 shows the marker alone.
    QCOMPARE(render(&w).pixelColor(150, 10).alpha(), 0);

    sendMove(w, QPointF(150, 40));
    QCOMPARE(render(&w).pixelColor(150, 10), QColor(255, 255, 255, 168));
    QCOMPARE(render(&w).pixelColor(150, 3).alpha(), 0); // 5 % margin above

    w.setDuration(0);
    QCOMPARE(render(&w).pixelColor(150, 10).alpha(), 0);
    w.setDuration(1000);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&w, &leave);
    QCOMPARE(render(&w).pixelColor(150, 10).alpha(), 0);

    // Too few samples for a bar: nothing at all, not even the marker.
    w.setAudioData(QList<float>(50, 0.5f), 1000);
    sendMove(w, QPointF(150, 40));
    QVERIFY(isBlank(render(&w)));
}

void TestFennway::leftClickSeeksRightClickDoesNot()
{
    AudioWaveformWidget w;
    w.resize(300, 100);
    w.setAudioData(ramp(44100), 1000);
    QSignalSpy spy(&w, &AudioWaveformWidget::positionClicked);

    sendPress(w, QPointF(150, 50), Qt::RightButton);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(w.position(), 0);

    sendPress(w, QPointF(150, 50), Qt::LeftButton);
    sendPress(w, QPointF(150, 50), Qt::LeftButton);
    QCOMPARE(spy.count(), 2); // the same place again still reports
    QCOMPARE(spy.at(1).at(0).toInt(), 500);
    QCOMPARE(w.position(), 500);

    // A point far outside with a huge duration stays within int.
    w.setDuration(std::numeric_limits<int>::max());
    sendPress(w, QPointF(900, 50), Qt::LeftButton);
    QCOMPARE(w.position(), std::numeric_limits<int>::max());

    // Durations past float precision (an hour counted in samples) come back exact.
    w.setDuration(158760001);
    QCOMPARE(w.duration(), 158760001.0);
    sendPress(w, QPointF(300, 50), Qt::LeftButton);
    QCOMPARE(spy.last().at(0).toInt(), 158760001);

    // setAudioData starts the clip over.
    w.setAudioData(ramp(44100), 1000);
    QCOMPARE(w.position(), 0);
}

void TestFennway::recomputesOnlyWhenSizeChanges()
{
    AudioWaveformWidget w;
    w.resize(300, 100);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.setAudioData(ramp(44100), 1000);
    QCOMPARE(w.displayPeaks().size(), 100);

    w.setBarWidth(4); // step 5 from now on, but the bars stay until a recompute
    QCOMPARE(w.displayPeaks().size(), 100);

    QResizeEvent same(w.size(), w.size());
    QApplication::sendEvent(&w, &same);
    QCOMPARE(w.displayPeaks().size(), 100);

    w.resize(301, 100);
    QCOMPARE(w.displayPeaks().size(), 60);
}

void TestFennway::reductionPathsGiveIdenticalPairs_data()
{
    QTest::addColumn<QList<float>>("data");
    QTest::addColumn<int>("bars");
    QTest::addColumn<Peaks>("expected");

    // 40 samples in 2 slices of 20: long enough for the vector loop, with a scalar tail.
    auto slices = [](float fill) { return QList<float>(40, fill); };
    QList<float> d;

    d = slices(0.25f), d[0] = kNaN, d[20] = kNaN;
    QTest::newRow("NaN first") << d << 2 << Peaks{{0.25f, 0.25f}, {0.25f, 0.25f}};
    d = slices(0.25f), d[1] = kNaN, d[3] = -0.5f;
    QTest::newRow("NaN second") << d << 2 << Peaks{{-0.5f, 0.25f}, {0.25f, 0.25f}};
    d = slices(0.25f), d[9] = kNaN, d[10] = 0.75f;
    QTest::newRow("NaN in the middle") << d << 2 << Peaks{{0.25f, 0.75f}, {0.25f, 0.25f}};
    d = slices(0.25f), d[19] = kNaN, d[39] = kNaN;
    QTest::newRow("NaN last") << d << 2 << Peaks{{0.25f, 0.25f}, {0.25f, 0.25f}};
    d = slices(kNaN), d[25] = -0.125f;
    QTest::newRow("all-NaN slice") << d << 2 << Peaks{{0.0f, 0.0f}, {-0.125f, -0.125f}};
    d = slices(-0.0f), d[5] = 0.0f, d[22] = 0.0f, d[30] = -0.0f;
    QTest::newRow("signed zeros") << d << 2 << Peaks{{0.0f, 0.0f}, {0.0f, 0.0f}};
    d = slices(0.0f), d[2] = -0.0f, d[17] = -0.0f;
    QTest::newRow("negative zero in one lane") << d << 2 << Peaks{{0.0f, 0.0f}, {0.0f, 0.0f}};
    d = slices(0.5f), d[4] = kInf, d[30] = -kInf;
    QTest::newRow("infinities") << d << 2 << Peaks{{0.5f, kInf}, {-kInf, 0.5f}};
    d = QList<float>{0.1f, kNaN, -0.3f, 0.2f, kNaN, kNaN, 0.9f};
    QTest::newRow("short slices, one dropped")
        << d << 3 << Peaks{{0.1f, 0.1f}, {-0.3f, 0.2f}, {0.0f, 0.0f}};
}

void TestFennway::reductionPathsGiveIdenticalPairs()
{
    QFETCH(QList<float>, data);
    QFETCH(int, bars);
    QFETCH(Peaks, expected);

    const waveform::Slicing s = waveform::slicing(bars * 3, 3.0, data.size());
    QCOMPARE(s.numBars, bars);
    for (bool vectorised : {false, true}) {
        AudioWaveformWidget w;
        w.resize(bars * 3, 50);
        w.setAudioData(data, 1000, vectorised);
        QVERIFY2(sameBits(w.displayPeaks(), expected), vectorised ? "vectorised" : "plain");
        QVERIFY(sameBits(waveform::reduceSlices(data.constData(), s, vectorised), expected));
        render(&w); // an all-NaN or infinite slice paints safely
        // The flag reads back under both of its names, and a write to either reaches the other.
        QCOMPARE(w.useNumpy, vectorised);
        QCOMPARE(w.useVectorised, vectorised);
        w.useVectorised = !vectorised;
        QCOMPARE(w.useNumpy, !vectorised);
    }
}

void TestFennway::summaryMatchesRescanOnLongClip()
{
    // Long enough for whole block groups inside a slice, with NaNs, infinities and signed zeros
    // scattered over ragged ends, blocks and groups alike.
    const int count = 3 * waveform::PeakSummary::kBlock * waveform::PeakSummary::kGroup * 7 + 123;
    QList<float> data(count);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    for (float &x : data) {
        const unsigned r = rng() % 1000;
        x = r == 0 ? kNaN : r == 1 ? -0.0f : r == 2 ? 0.0f : dist(rng);
    }
    data[17] = 5.0f;
    data[count - 200] = -kInf;

    for (int bars : {1, 3, 7, 640, 2560}) {
        const waveform::Slicing s = waveform::slicing(bars, 1.0, count);
        const Peaks reference = waveform::reduceSlices(data.constData(), s, false);
        QCOMPARE(reference.size(), bars);
        for (bool vectorised : {false, true}) {
            waveform::PeakSummary summary;
            summary.build(data.constData(), count, vectorised);
            QVERIFY(sameBits(waveform::reduceSlices(data.constData(), s, vectorised), reference));
            QVERIFY(sameBits(summary.reduceSlices(s, vectorised), reference));
        }
    }
}

QTEST_MAIN(TestFennway)
#include "tst_fennway.moc"
