// SPDX-License-Identifier: BSD-3-Clause
// The block summary of the peak computation: each block and each group of blocks must count, so
// an extreme planted in any one of them shows in the bar whose slice covers it.

// The peak computation: a private header of the source tree, not installed.
#include <larkspur/components/widgets/fennway_p.h>

#include <QtTest>

using namespace larkspur;
using waveform::PeakSummary;

namespace {

constexpr qsizetype kBlock = PeakSummary::kBlock;
constexpr qsizetype kGroupSamples = PeakSummary::kBlock * PeakSummary::kGroup;

} // namespace

class TestFennwaySummary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void extremeInAnyBlockReachesItsBar_data();
    void extremeInAnyBlockReachesItsBar();
};

void TestFennwaySummary::extremeInAnyBlockReachesItsBar_data()
{
    QTest::addColumn<qsizetype>("at");
    QTest::addColumn<int>("bars");

    // A clip of three groups and a ragged tail. One bar covers groups whole; three bars put a
    // slice over two groups' edge; many bars make slices of a few blocks.
    for (int bars : {1, 2, 5, 37}) {
        for (qsizetype block = 0; block < PeakSummary::kGroup; ++block) {
            for (qsizetype group : {0, 1}) {
                const qsizetype at = group * kGroupSamples + block * kBlock + (block * 37) % kBlock;
                QTest::addRow("%d bars, group %lld block %lld", bars, qlonglong(group),
                              qlonglong(block))
                    << at << bars;
            }
        }
        // Across a group boundary: the last sample of one group, the first of the next.
        QTest::addRow("%d bars, last of group 0", bars) << kGroupSamples - 1 << bars;
        QTest::addRow("%d bars, first of group 1", bars) << kGroupSamples << bars;
        QTest::addRow("%d bars, last of group 1", bars) << 2 * kGroupSamples - 1 << bars;
        QTest::addRow("%d bars, last whole block", bars) << 3 * kGroupSamples - 1 << bars;
    }
}

void TestFennwaySummary::extremeInAnyBlockReachesItsBar()
{
    QFETCH(qsizetype, at);
    QFETCH(int, bars);
    const qsizetype count = 3 * kGroupSamples + 100;
    QList<float> data(count, 0.25f);
    for (qsizetype i = 0; i < count; i += 2)
        data[i] = -0.25f;
    data[at] = 0.875f;
    data[(at + count / 2) % count] = -0.875f;

    const waveform::Slicing s = waveform::slicing(bars, 1.0, count);
    QCOMPARE(s.numBars, qsizetype(bars));
    const QList<QPair<float, float>> reference = waveform::reduceSlices(data.constData(), s, false);
    for (bool vectorised : {false, true}) {
        PeakSummary summary;
        summary.build(data.constData(), count, vectorised);
        const QList<QPair<float, float>> peaks = summary.reduceSlices(s, vectorised);
        QCOMPARE(peaks, reference);
        // The planted maximum shows in its bar (unless it fell into the unseen tail).
        const qsizetype bar = at / s.frameLength;
        if (bar < bars)
            QCOMPARE(peaks.at(bar).second, 0.875f);
        // And any range that holds it, reduced straight from the summary.
        const waveform::MinMax whole = summary.reduce(0, count, vectorised);
        QCOMPARE(whole.max, 0.875f);
        QCOMPARE(whole.min, -0.875f);
        const waveform::MinMax around =
            summary.reduce(qMax<qsizetype>(0, at - 3 * kBlock), at + 1, vectorised);
        QCOMPARE(around.max, 0.875f);
    }
}

QTEST_MAIN(TestFennwaySummary)
#include "tst_fennway_summary.moc"
