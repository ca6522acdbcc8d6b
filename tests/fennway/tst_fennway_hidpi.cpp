// SPDX-License-Identifier: BSD-3-Clause
// Runs on an offscreen screen at device pixel ratio 2 (QT_SCALE_FACTOR=2 in the test's
// environment): the waveform's bars must be drawn at device resolution, not drawn
// at logical resolution and magnified.

#include <larkspur/components/widgets/fennway.h>
#include <larkspur/hostkit/theme.h>

#include "support/widgetleakcheck.h"

#include <QtTest>

using namespace larkspur;

class TestFennwayHiDpi : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private:
    void initTestFunction() override { setTheme(Theme::LIGHT); }

private Q_SLOTS:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    void waveformBarsHaveDevicePixelEdges()
    {
        // Bars 1.5 pixels wide every 2 pixels: at ratio 2 each bar is 3 whole
        // device pixels and its gap one, with no blended column between them.
        AudioWaveformWidget waveform;
        waveform.resize(40, 40);
        waveform.setBarWidth(1.5f);
        waveform.setGapWidth(0.5f);
        waveform.setAudioData(QList<float>(400, 0.9f), 100);
        waveform.setPosition(100);
        QImage image(waveform.size() * 2, QImage::Format_ARGB32);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        waveform.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        const int y = image.height() / 2;
        for (int x = 8; x < 16; ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            // Whole coverage or none: the played colour's alpha (168, give or take
            // rounding) or 0.
            if (x % 4 == 3)
                QCOMPARE(alpha, 0);
            else
                QVERIFY2(qAbs(alpha - 168) <= 1, qPrintable(QString::number(alpha)));
        }
    }
};

QTEST_MAIN(TestFennwayHiDpi)
#include "tst_fennway_hidpi.moc"
