// SPDX-License-Identifier: BSD-3-Clause
// Runs on an offscreen screen at device pixel ratio 2 (QT_SCALE_FACTOR=2 in the test's
// environment): thumbnails must be drawn at device resolution, not drawn at logical
// resolution and magnified.

#include <larkspur/components/widgets/tarnwick.h>
#include <larkspur/hostkit/theme.h>

#include "support/decodes.h"
#include "support/widgetleakcheck.h"

#include <QTemporaryDir>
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

    // A file is decoded for the device pixels the view shows: at the fit scale the copy has the
    // fitted size times two, and zooming asks for the pixels the device needs.
    void galleryFilesAreDecodedForTheDevice()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QImage picture(2400, 1600, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString path = dir.filePath(QStringLiteral("photo.jpg"));
        QVERIFY(picture.save(path));
        ImageGallery gallery;
        gallery.resize(800, 600);
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        gallery.addImages({path});
        QVERIFY(larkspur::test::waitForDecodes());
        ImageViewer *viewer = gallery.imageViewer;
        QCOMPARE(viewer->imageSize(), QSize(2400, 1600));
        const double fitted = 2400 * viewer->currentScale() * 2;
        QVERIFY2(qAbs(viewer->pixmap.width() - fitted) <= 1,
                 qPrintable(QString::number(viewer->pixmap.width())));
        // At 45 % the device needs 90 % of the picture's pixels: the full picture.
        while (viewer->currentScale() < 0.45)
            viewer->zoomIn();
        QVERIFY(viewer->currentScale() < 0.5);
        viewer->viewport()->repaint();
        QVERIFY(larkspur::test::waitForDecodes());
        viewer->viewport()->repaint();
        QCOMPARE(viewer->pixmap.size(), QSize(2400, 1600));
    }
};

QTEST_MAIN(TestTarnwickHiDpi)
#include "tst_tarnwick_hidpi.moc"
