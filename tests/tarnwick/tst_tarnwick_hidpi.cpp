// SPDX-License-Identifier: BSD-3-Clause
// Runs on an offscreen screen at device pixel ratio 2 (QT_SCALE_FACTOR=2 in the test's
// environment): thumbnails must be drawn at device resolution, not drawn at logical
// resolution and magnified.

#include <larkspur/components/widgets/tarnwick.h>
#include <larkspur/hostkit/theme.h>

#include "support/widgetleakcheck.h"

#include <QtTest>

using namespace larkspur;

class TestTarnwickHiDpi : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private:
    void initTestFunction() override { setTheme(Theme::LIGHT); }

private Q_SLOTS:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    void thumbnailsAreScaledForTheDevice()
    {
        // A picture of one-pixel stripes survives only when it is drawn pixel for
        // pixel.
        QImage stripes(128, 128, QImage::Format_RGB32);
        for (int x = 0; x < 128; ++x) {
            for (int y = 0; y < 128; ++y)
                stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
        ThumbnailImageLabel tile(stripes);
        tile.setFixedSize(64, 64);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        const QImage shot = tile.grab().toImage();
        QCOMPARE(shot.size(), QSize(128, 128));
        const int y = 64;
        for (int x = 40; x < 48; ++x)
            QCOMPARE(qRed(shot.pixel(x, y)), x % 2 ? 255 : 0);
    }
};

QTEST_MAIN(TestTarnwickHiDpi)
#include "tst_tarnwick_hidpi.moc"
