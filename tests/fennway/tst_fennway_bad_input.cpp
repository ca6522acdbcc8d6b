// SPDX-License-Identifier: BSD-3-Clause
// Part of the bad-input catalogue: every entry point that takes outside data, one data row per
// bad input. Each row states what the widget must make of it and paints the widget through a
// recording paint device that fails on any NaN or infinite coordinate; the raster path runs too
// (grab()), under the sanitizers.
//
// Here: the waveform's samples, sizes, widths, durations and positions.

#include <larkspur/components/widgets/fennway.h>

#include "support/badinput.h"
#include "support/widgetleakcheck.h"

#include <QSignalSpy>
#include <QtTest>

#include <climits>
#include <cmath>
#include <limits>

using namespace larkspur;
using larkspur::test::boundaries;
using larkspur::test::boundary;
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

QList<float> samples(int count, float value)
{
    return QList<float>(count, value);
}

QList<float> alternating(int count, float a, float b)
{
    QList<float> data(count);
    for (int i = 0; i < count; ++i)
        data[i] = (i % 2) ? b : a;
    return data;
}

} // namespace

class TestFennwayBadInput : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private Q_SLOTS:
    void waveformSurvivesBadSamplesAndSizes_data();
    void waveformSurvivesBadSamplesAndSizes();
};

void TestFennwayBadInput::waveformSurvivesBadSamplesAndSizes_data()
{
    QTest::addColumn<QList<float>>("data");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("width");
    QTest::addColumn<float>("barWidth");
    QTest::addColumn<float>("gapWidth");
    QTest::addColumn<int>("position");
    // What the bars must be: their count, the (min, max) every bar shows (NaN: not checked), and
    // the number of played bars. The hover marker shows when there are bars and a duration > 0.
    QTest::addColumn<int>("bars");
    QTest::addColumn<float>("barMin");
    QTest::addColumn<float>("barMax");
    QTest::addColumn<int>("played");

    const QList<float> zeros = samples(44100, 0.0f);
    const QList<float> ramp = [] {
        QList<float> d(44100);
        for (int i = 0; i < d.size(); ++i)
            d[i] = std::sin(float(i) * 0.01f);
        return d;
    }();
    const float n = kNaN;

    // Samples (300 px wide, default widths: step 3, 100 bars).
    QTest::newRow("empty samples")
        << QList<float>() << 1000 << 300 << 2.f << 1.f << 0 << 0 << n << n << 0;
    QTest::newRow("all zeros") << zeros << 1000 << 300 << 2.f << 1.f << 500 << 100 << 0.f << 0.f
                               << 50;
    QTest::newRow("all NaN") << samples(44100, kNaN) << 1000 << 300 << 2.f << 1.f << 500 << 100
                             << 0.f << 0.f << 50;
    QTest::newRow("all +inf") << samples(44100, kInf) << 1000 << 300 << 2.f << 1.f << 0 << 100
                              << kInf << kInf << 0;
    QTest::newRow("all -inf") << samples(44100, -kInf) << 1000 << 300 << 2.f << 1.f << 0 << 100
                              << -kInf << -kInf << 0;
    QTest::newRow("+inf and -inf") << alternating(44100, kInf, -kInf) << 1000 << 300 << 2.f << 1.f
                                   << 1000 << 100 << -kInf << kInf << 100;
    QTest::newRow("NaN and inf") << alternating(44100, kNaN, kInf) << 1000 << 300 << 2.f << 1.f << 0
                                 << 100 << kInf << kInf << 0;
    QTest::newRow("float extremes")
        << alternating(44100, std::numeric_limits<float>::max(),
                       std::numeric_limits<float>::lowest())
        << 1000 << 300 << 2.f << 1.f << 0 << 100 << std::numeric_limits<float>::lowest()
        << std::numeric_limits<float>::max() << 0;
    QTest::newRow("denormals") << samples(44100, std::numeric_limits<float>::denorm_min()) << 1000
                               << 300 << 2.f << 1.f << 0 << 100
                               << std::numeric_limits<float>::denorm_min()
                               << std::numeric_limits<float>::denorm_min() << 0;
    QTest::newRow("ten million samples") << samples(10'000'000, 0.5f) << 1000 << 300 << 2.f << 1.f
                                         << 250 << 100 << 0.5f << 0.5f << 25;
    QTest::newRow("fewer samples than bars")
        << samples(50, 0.5f) << 1000 << 300 << 2.f << 1.f << 0 << 0 << n << n << 0;
    QTest::newRow("one sample") << samples(1, 0.5f) << 1000 << 1 << 0.5f << 0.5f << 0 << 1 << 0.5f
                                << 0.5f << 0;

    // Widths of the widget.
    QTest::newRow("width 0") << ramp << 1000 << 0 << 2.f << 1.f << 0 << 0 << n << n << 0;
    QTest::newRow("negative width") << ramp << 1000 << -300 << 2.f << 1.f << 0 << 0 << n << n << 0;
    QTest::newRow("width 1") << ramp << 1000 << 1 << 2.f << 1.f << 0 << 0 << n << n << 0;

    // Bar and gap widths.
    QTest::newRow("bar and gap 0") << ramp << 1000 << 300 << 0.f << 0.f << 0 << 0 << n << n << 0;
    QTest::newRow("negative bar") << ramp << 1000 << 300 << -2.f << 1.f << 0 << 0 << n << n << 0;
    QTest::newRow("negative step") << ramp << 1000 << 300 << 2.f << -5.f << 0 << 0 << n << n << 0;
    QTest::newRow("NaN bar") << ramp << 1000 << 300 << kNaN << 1.f << 0 << 0 << n << n << 0;
    QTest::newRow("inf gap") << ramp << 1000 << 300 << 2.f << kInf << 0 << 0 << n << n << 0;
    QTest::newRow("-inf bar, +inf gap")
        << ramp << 1000 << 300 << -kInf << kInf << 0 << 0 << n << n << 0;
    QTest::newRow("tiny step") << ramp << 1000 << 300 << 1e-30f << 0.f << 0 << 0 << n << n << 0;
    QTest::newRow("huge step") << ramp << 1000 << 300 << 3e38f << 3e38f << 0 << 0 << n << n << 0;

    // Durations and positions (100 bars).
    QTest::newRow("duration 0") << zeros << 0 << 300 << 2.f << 1.f << 10 << 100 << 0.f << 0.f << 0;
    QTest::newRow("negative duration")
        << zeros << -1000 << 300 << 2.f << 1.f << -500 << 100 << 0.f << 0.f << 0;
    QTest::newRow("duration INT_MIN")
        << zeros << INT_MIN << 300 << 2.f << 1.f << INT_MIN << 100 << 0.f << 0.f << 0;
    QTest::newRow("duration INT_MAX")
        << zeros << INT_MAX << 300 << 2.f << 1.f << INT_MAX << 100 << 0.f << 0.f << 100;
    QTest::newRow("position past the end")
        << zeros << 1000 << 300 << 2.f << 1.f << 5000 << 100 << 0.f << 0.f << 100;
    QTest::newRow("position INT_MAX")
        << zeros << 1 << 300 << 2.f << 1.f << INT_MAX << 100 << 0.f << 0.f << 100;
    QTest::newRow("position INT_MIN")
        << zeros << 1000 << 300 << 2.f << 1.f << INT_MIN << 100 << 0.f << 0.f << 0;
}

void TestFennwayBadInput::waveformSurvivesBadSamplesAndSizes()
{
    QFETCH(QList<float>, data);
    QFETCH(int, duration);
    QFETCH(int, width);
    QFETCH(float, barWidth);
    QFETCH(float, gapWidth);
    QFETCH(int, position);
    QFETCH(int, bars);
    QFETCH(float, barMin);
    QFETCH(float, barMax);
    QFETCH(int, played);

    AudioWaveformWidget wave;
    wave.resize(300, 60);
    wave.show();
    wave.setBarWidth(barWidth);
    wave.setGapWidth(gapWidth);
    wave.resize(width, 60); // Qt makes a negative width 0
    for (bool vectorised : {false, true}) {
        wave.setAudioData(data, duration, vectorised);
        wave.setPosition(position);

        // A long clip is summarised in the background; its bars follow when that is done.
        QTRY_COMPARE_WITH_TIMEOUT(wave.displayPeaks().size(), bars, 60000);
        const QList<QPair<float, float>> peaks = wave.displayPeaks();
        for (const auto &pair : peaks) {
            QVERIFY(!std::isnan(pair.first) && !std::isnan(pair.second));
            if (!std::isnan(barMin)) {
                QCOMPARE(pair.first, barMin);
                QCOMPARE(pair.second, barMax);
            }
        }
        QCOMPARE(wave.playedBarCount(), played);

        // Hover in the middle, then paint: one rounded rectangle per bar within the widget, and
        // the marker on top only when there is a duration.
        const QPointF middle(wave.width() / 2.0, 30);
        QMouseEvent move(QEvent::MouseMove, middle, wave.mapToGlobal(middle), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&wave, &move);
        auto recorder = PAINT_CHECKED(&wave);
        const int visibleBars = bars; // every bar of these rows lies within the widget
        const int marker = (bars > 0 && duration > 0) ? 1 : 0;
        QCOMPARE(recorder->primitives(QStringLiteral("path")), visibleBars + marker);
        QCOMPARE(recorder->primitives(), visibleBars + marker);

        // A click reports a time, whatever the duration.
        QSignalSpy clicked(&wave, &AudioWaveformWidget::positionClicked);
        QTest::mouseClick(&wave, Qt::LeftButton, {}, QPoint(wave.width() / 2, 30));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(wave.position(), clicked.at(0).at(0).toInt());
        PAINT_CHECKED(&wave);
    }

    // Widths changed after the bars were counted: drawn at the new step, never at a non-finite
    // or unbounded place.
    for (float later : {0.f, -3.f, 1e30f, -1e30f, kNaN, kInf, -kInf}) {
        wave.setBarWidth(later);
        PAINT_CHECKED(&wave);
        wave.setGapWidth(later);
        PAINT_CHECKED(&wave);
    }
}

QTEST_MAIN(TestFennwayBadInput)
#include "tst_fennway_bad_input.moc"
