// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/components/widgets/tarnwick.h>

#include "support/decodes.h"
#include "support/widgetleakcheck.h"

#include <QGraphicsPixmapItem>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

using namespace larkspur;

namespace {

// An opaque, single-colour image. In these tests only its size matters for the fit scale.
QImage filled(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    return image;
}

// A viewer of a fixed size, as a window would give it.
struct Viewer
{
    ImageViewer view;
    // The default 400 x 300 is the size the expected scales are worked from. For example, 1600 x
    // 1200 fits at 400 / 1600 = 300 / 1200 = 0.25.
    explicit Viewer(QSize size = QSize(400, 300))
    {
        // Shown, so that resizes reach resizeEvent at once.
        view.resize(size);
        view.show();
    }
};

// The point of the scene shown at the middle of the viewport.
QPointF shownCentre(const ImageViewer &v)
{
    // The scene rectangle equals the image rectangle, as sourcesOfEveryKind checks, so the result
    // is the image pixel at the middle of the viewport.
    return v.viewportTransform().inverted().map(QRectF(v.viewport()->rect()).center());
}

bool nearly(double a, double b)
{
    // An absolute tolerance that absorbs rounding from repeated multiplication of the scale.
    return std::abs(a - b) < 1e-9;
}

// A bitwise CRC: the register starts at all ones, each byte is XORed into the low bits and shifted
// out one bit at a time, and the result is inverted at the end. A PNG reader checks this value
// against each chunk.
quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (const char ch : data) {
        crc ^= quint8(ch);
        // (0u - (crc & 1u)) is all ones when the low bit is set and zero otherwise. That applies
        // the constant only on odd bits, without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header claims `w` x `h` pixels and that holds no pixel data.
QByteArray pngHeaderClaiming(quint32 w, quint32 h)
{
    QByteArray ihdr("IHDR");
    // Appends v as four big-endian bytes, the byte order PNG uses for lengths and sizes.
    const auto be32 = [](QByteArray &b, quint32 v) {
        for (int s = 24; s >= 0; s -= 8)
            b.append(char((v >> s) & 0xff));
    };
    be32(ihdr, w);
    be32(ihdr, h);
    ihdr.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    be32(png, 13);
    png.append(ihdr);
    // The CRC covers the chunk type and data, but not the length. The file ends here with no
    // further chunks, so decoding it must fail whatever size it claims.
    be32(png, crc32(ihdr));
    return png;
}

} // namespace

class TestImageViewer : public test::WidgetLeakCheck
{
    Q_OBJECT

private Q_SLOTS:
    // These checks also pin the zoom bounds. A maximum of 0.5 is raised to 1.0, and NaN or
    // infinity leave the stored 1.0 as it was.
    void newViewerHasItsDefaults()
    {
        ImageViewer v;
        // This is the size of a viewer that nothing has resized yet.
        QCOMPARE(v.size(), QSize(1200, 900));
        QCOMPARE(v.getZoomFactor(), 1.1);
        QCOMPARE(v.getMaxZoomScale(), 10.0);
        QCOMPARE(v.currentScale(), 1.0);
        QCOMPARE(v.getScaleRatio(), 1.0);
        QCOMPARE(v.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(v.transformationAnchor(), QGraphicsView::AnchorUnderMouse);
        QCOMPARE(v.pixmapItem->transformationMode(), Qt::SmoothTransformation);
        QCOMPARE(v.scene(), v.graphicsScene);
        v.setMaxZoomScale(0.5);
        QCOMPARE(v.getMaxZoomScale(), 1.0);
        v.setMaxZoomScale(qQNaN()); // a non-finite bound is ignored, not stored
        QCOMPARE(v.getMaxZoomScale(), 1.0);
        v.setMaxZoomScale(qInf());
        QCOMPARE(v.getMaxZoomScale(), 1.0);
    }

    void fitNeverEnlarges()
    {
        Viewer f;
        // Fitting 200 x 100 into 400 x 300 would scale by min(2, 3) = 2, but the fit stops at 1.0.
        f.view.setImage(filled(200, 100));
        QCOMPARE(f.view.currentScale(), 1.0);
        QCOMPARE(f.view.transform().m11(), 1.0);
        // A double-click on a fitted small image shows it at 100 %: still 1.0, centred.
        QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(f.view.currentScale(), 1.0);
        // The centre is within 1.5 scene pixels of (100, 50), the middle of the image.
        QVERIFY((shownCentre(f.view) - QPointF(100, 50)).manhattanLength() < 1.5);
    }

    void largeImageFitsWhole()
    {
        Viewer f;
        f.view.setImage(filled(1600, 600));
        QCOMPARE(f.view.currentScale(), 0.25); // width-bound: 400 / 1600
        QCOMPARE(f.view.transform().m11(), 0.25);
        // At 0.25 the image is 400 x 150, which fits the view, so nothing overflows and hand
        // dragging stays off.
        QVERIFY(!f.view.isDragEnabled());
        QCOMPARE(f.view.dragMode(), QGraphicsView::NoDrag);
    }

    void dragEnabledReadsOverflowNotDragMode()
    {
        // isDragEnabled() and its alias isOverflowing() say whether the image overflows the
        // view; turning hand dragging on by hand changes dragMode() only.
        Viewer f;
        f.view.setImage(filled(1600, 600));
        f.view.setDragEnabled(true);
        QCOMPARE(f.view.dragMode(), QGraphicsView::ScrollHandDrag);
        QVERIFY(!f.view.isDragEnabled());
        QVERIFY(!f.view.isOverflowing());

        // 0.25 x 1.1^4 = 0.366, and 1600 x 0.366 = 586 pixels, which is wider than the 400-pixel
        // view. The image now overflows whatever dragMode() was set to.
        f.view.zoomIn(4);
        QVERIFY(f.view.isOverflowing());
        f.view.setDragEnabled(false);
        QCOMPARE(f.view.dragMode(), QGraphicsView::NoDrag);
        QVERIFY(f.view.isDragEnabled());
        QVERIFY(f.view.isOverflowing());
    }

    void zoomInClampsExactlyAtTheMaximum()
    {
        Viewer f;
        f.view.setImage(filled(200, 100));
        // Forty steps of 1.1 would multiply by about 45. The scale stops at exactly 10 and does
        // not overshoot.
        for (int i = 0; i < 40; ++i)
            f.view.zoomIn();
        QCOMPARE(f.view.currentScale(), 10.0);
        QVERIFY(nearly(f.view.transform().m11(), 10.0));
        const QTransform before = f.view.transform();
        f.view.zoomIn();
        QCOMPARE(f.view.transform(), before);
        // At 10x the 200 x 100 image is 2000 x 1000, so it overflows and hand dragging comes on.
        QCOMPARE(f.view.dragMode(), QGraphicsView::ScrollHandDrag);
    }

    void zoomOutLandsOnTheFitScaleAndCentres()
    {
        Viewer f;
        f.view.setImage(filled(1600, 1200));
        const double fit = f.view.getScaleRatio();
        QCOMPARE(fit, 0.25);
        // 0.25 x 1.1^3 = 0.333, which leaves ten zoom-out steps more than enough to go below the
        // fit.
        f.view.zoomIn(3);
        f.view.horizontalScrollBar()->setValue(0); // look at a corner
        for (int i = 0; i < 10; ++i)
            f.view.zoomOut();
        // Zooming out stops exactly at the fit scale, not somewhere below it.
        QCOMPARE(f.view.currentScale(), fit);
        QVERIFY(nearly(f.view.transform().m11(), fit));
        // The picture is recentred on (800, 600) even though the view had been scrolled to a
        // corner.
        QVERIFY((shownCentre(f.view) - QPointF(800, 600)).manhattanLength() < 1.5);
        const QTransform before = f.view.transform();
        f.view.zoomOut();
        QCOMPARE(f.view.transform(), before);
    }

    void quarterTurnFitsTheSwappedSides()
    {
        // 400 x 100 in 200 x 300 fits at min(200 / 400, 300 / 100) = 0.5.
        Viewer f(QSize(200, 300));
        f.view.setImage(filled(400, 100));
        QCOMPARE(f.view.currentScale(), 0.5);
        f.view.rotateRight();
        // On its side the image is 100 x 400, so the fit is min(200 / 100, 300 / 400) = 0.75.
        QCOMPARE(f.view.getScaleRatio(), 0.75);
        QCOMPARE(f.view.currentScale(), 0.75);
        f.view.rotateLeft();
        QCOMPARE(f.view.currentScale(), 0.5);
    }

    void rotationAndMirroringSurviveZoom()
    {
        Viewer f;
        f.view.setImage(filled(1600, 1200));
        f.view.flipHorizontal();
        QVERIFY(f.view.isFlippedX());
        f.view.zoomIn(2);
        QVERIFY(f.view.transform().m11() < 0); // still mirrored
        // After a quarter turn, m11 holds the cosine of 90 degrees times the scale, so it is near
        // zero.
        f.view.rotateRight();
        f.view.zoomIn();
        QVERIFY(std::abs(f.view.transform().m11()) < 1e-5); // still on its side
        // resetAll clears the mirroring and the rotation and returns to the fit scale of 0.25.
        f.view.resetAll();
        QVERIFY(!f.view.isFlippedX());
        QCOMPARE(f.view.transform().m11(), 0.25);
        QCOMPARE(f.view.transform().m12(), 0.0);
    }

    void wheelZooms_data()
    {
        QTest::addColumn<QInputDevice::DeviceType>("deviceType");
        QTest::addColumn<int>("deltaY");
        QTest::addColumn<int>("expected"); // +1 zoomed in, -1 zoomed out, 0 unchanged scale

        QTest::newRow("mouse wheel up zooms in") << QInputDevice::DeviceType::Mouse << 120 << 1;
        QTest::newRow("mouse wheel down zooms out")
            << QInputDevice::DeviceType::Mouse << -120 << -1;
        // Here angleDelta is (120, 0) with no vertical part. The expected result is a zoom out.
        QTest::newRow("horizontal wheel zooms out") << QInputDevice::DeviceType::Mouse << 0 << -1;
        QTest::newRow("touch-pad scrolls instead")
            << QInputDevice::DeviceType::TouchPad << 120 << 0;
    }

    void wheelZooms()
    {
        QFETCH(QInputDevice::DeviceType, deviceType);
        QFETCH(int, deltaY);
        QFETCH(int, expected);
        Viewer f;
        f.view.setImage(filled(1600, 1200));
        // 0.25 x 1.1^4 = 0.366, and 1200 x 0.366 = 439 pixels, which is taller than the 300-pixel
        // view, so there is room to scroll vertically.
        f.view.zoomIn(4); // room to zoom out and to scroll
        const double before = f.view.currentScale();
        const int scrollBefore = f.view.verticalScrollBar()->value();

        // The event needs a device: only the device type separates the mouse rows from the
        // touch-pad row.
        QPointingDevice device(
            QStringLiteral("test device"), 4242, deviceType, QPointingDevice::PointerType::Generic,
            QInputDevice::Capability::Position | QInputDevice::Capability::Scroll, 1, 0);
        const QPointF pos(200, 150);
        // For the horizontal row, the pixel delta is zero and the angle delta is (120, 0). For the
        // other rows, both deltas carry deltaY.
        QWheelEvent event(pos, f.view.viewport()->mapToGlobal(pos), QPoint(0, deltaY),
                          QPoint(deltaY == 0 ? 120 : 0, deltaY), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false, Qt::MouseEventNotSynthesized, &device);
        QCoreApplication::sendEvent(f.view.viewport(), &event);

        if (expected > 0)
            QVERIFY(f.view.currentScale() > before);
        else if (expected < 0)
            QVERIFY(f.view.currentScale() < before);
        else {
            QCOMPARE(f.view.currentScale(), before);
            // The touch-pad wheel moves the vertical scroll bar instead of changing the scale.
            QVERIFY(f.view.verticalScrollBar()->value() != scrollBefore);
        }
    }

    void pinchZooms_data()
    {
        QTest::addColumn<double>("zoomFactor");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("result"); // "in", "fit", "same"

        QTest::newRow("spread zooms in") << 1.1 << 0.5 << "in";
        // A large pinch-out is stopped at the fit scale, in the same way as zoomOut.
        QTest::newRow("-1.5 is factor 0.01, stopped at the fit") << 1.1 << -1.5 << "fit";
        QTest::newRow("value 0 is consumed") << 1.1 << 0.0 << "same";
        // Any zoom factor of 1.0 or below makes a pinch change nothing. Even so, the event must
        // still be consumed.
        QTest::newRow("zoom factor 1.0 ignored") << 1.0 << 0.5 << "same";
        QTest::newRow("zoom factor below 1.0 ignored") << 0.5 << 0.5 << "same";
        QTest::newRow("zoom factor 0 ignored") << 0.0 << 0.5 << "same";
        QTest::newRow("negative zoom factor ignored") << -2.0 << 0.5 << "same";
    }

    void pinchZooms()
    {
        QFETCH(double, zoomFactor);
        QFETCH(double, value);
        QFETCH(QString, result);
        // The viewer sits in a parent that counts the gestures reaching it: none may.
        struct GestureCounter : QWidget
        {
            int gestures = 0;
            // Counts every native gesture event delivered to the parent widget.
            bool event(QEvent *e) override
            {
                if (e->type() == QEvent::NativeGesture)
                    ++gestures;
                return QWidget::event(e);
            }
        } parent;
        parent.resize(400, 300);
        // The viewer is a child of the counter, so a gesture the viewer left unhandled could reach
        // the parent.
        ImageViewer view(&parent);
        view.resize(400, 300);
        parent.show();
        view.setImage(filled(1600, 1200));
        view.zoomIn(3);
        // Set after zoomIn(3), so that zooming in started from 1.1 whatever factor the row then
        // sets.
        view.setZoomFactor(zoomFactor);
        const double before = view.currentScale();

        QPointingDevice device(QStringLiteral("test pad"), 4243, QInputDevice::DeviceType::TouchPad,
                               QPointingDevice::PointerType::Finger,
                               QInputDevice::Capability::Position, 2, 0);
        const QPointF pos(200, 150);
        QNativeGestureEvent event(Qt::ZoomNativeGesture, &device, 2, pos, pos,
                                  view.viewport()->mapToGlobal(pos), value, QPointF());
        QCoreApplication::sendEvent(view.viewport(), &event);
        QCOMPARE(parent.gestures, 0); // consumed by the viewer, whatever it did with it

        if (result == QLatin1String("in"))
            QVERIFY(view.currentScale() > before);
        else if (result == QLatin1String("fit"))
            QCOMPARE(view.currentScale(), view.getScaleRatio());
        else
            QCOMPARE(view.currentScale(), before);
    }

    void doubleClickTogglesFitAndOriginal()
    {
        Viewer f;
        f.view.setImage(filled(1600, 1200));
        f.view.zoomIn(std::log(8.0) / std::log(1.1)); // 0.25 * 8 = 2.0
        QVERIFY(std::abs(f.view.currentScale() - 2.0) < 1e-9);
        // From 2.0, a double-click returns to the fit scale of 0.25.
        QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, {}, QPoint(200, 150));
        QCOMPARE(f.view.currentScale(), 0.25);
        // From the fit, a second double-click shows the image at 1.0. At that size 1600 pixels
        // overflow the 400-pixel view, so dragging is enabled.
        QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, {}, QPoint(200, 150));
        QCOMPARE(f.view.currentScale(), 1.0);
        QVERIFY(f.view.isDragEnabled());
    }

    void resizeRefitsAFittedImageAndKeepsAZoomedOne()
    {
        Viewer f;
        f.view.setImage(filled(1600, 1200));
        // 800 x 600 refits to 800 / 1600 = 0.5.
        f.view.resize(800, 600);
        QCOMPARE(f.view.currentScale(), 0.5);
        // Shrinking below the image still refits a fitted image.
        f.view.resize(200, 150);
        QCOMPARE(f.view.currentScale(), 0.125);

        // 0.125 x 1.1^4 = 0.183, and 1600 x 0.183 = 293 pixels, which is wider than the 200-pixel
        // view, so the image overflows before the resize.
        f.view.zoomIn(4);
        const double zoomed = f.view.currentScale();
        QVERIFY(f.view.isDragEnabled());
        // A zoomed image keeps its scale through a resize. Only a fitted image is refitted.
        f.view.resize(300, 200);
        QCOMPARE(f.view.currentScale(), zoomed);
    }

    void viewWithoutAreaKeepsTheTransformUsable()
    {
        Viewer f;
        f.view.setImage(filled(1600, 1200));
        // A view with no area would give a fit scale of 0. The zoom calls below must not leave a
        // transform that cannot be inverted.
        f.view.resize(0, 0);
        f.view.zoomOut();
        f.view.zoomIn();
        f.view.resetFit();
        f.view.resize(400, 300);
        QCOMPARE(f.view.currentScale(), 0.25);
        QVERIFY(f.view.transform().isInvertible());
    }

    // An image set while the view has no area (a collapsed splitter pane) is fitted once the view
    // gets a size, not left at 100 % and cropped.
    void imageSetWithoutAreaIsFittedWhenTheViewGrows()
    {
        Viewer f(QSize(0, 0));
        // The image is set while the view is 0 x 0, and the resize on the next line must fit it at
        // 0.25.
        f.view.setImage(filled(1600, 1200));
        f.view.resize(400, 300);
        QCOMPARE(f.view.currentScale(), 0.25);
    }

    void absurdZoomFactorsNeverBreakTheTransform_data()
    {
        QTest::addColumn<double>("zoomFactor");
        QTest::newRow("tiny") << 1e-300;
        QTest::newRow("huge") << 1e300;
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative") << -1.1;
        QTest::newRow("nan") << qQNaN();
        QTest::newRow("infinite") << qInf();
    }

    void absurdZoomFactorsNeverBreakTheTransform()
    {
        QFETCH(double, zoomFactor);
        Viewer f;
        f.view.setImage(filled(1600, 1200));
        // Whatever the factor, a zoomIn followed by a zoomOut and then resetFit must end at a
        // finite scale of 0.25 with an invertible transform.
        f.view.setZoomFactor(zoomFactor);
        for (int i = 0; i < 3; ++i) {
            f.view.zoomIn();
            f.view.zoomOut();
        }
        f.view.zoomToOriginal(); // divides by the current scale
        f.view.resetFit();
        QVERIFY(std::isfinite(f.view.currentScale()) && f.view.currentScale() > 0);
        QVERIFY(f.view.transform().isInvertible());
        QCOMPARE(f.view.currentScale(), 0.25);
    }

    void flipsToggleAndKeepTheZoom()
    {
        Viewer f;
        f.view.setImage(filled(1600, 1200));
        f.view.zoomIn(2);
        const double zoomed = f.view.currentScale();
        // A vertical flip makes m22 negative and keeps the zoom scale.
        f.view.flipVertical();
        QVERIFY(f.view.isFlippedY());
        QVERIFY(f.view.transform().m22() < 0);
        QCOMPARE(f.view.currentScale(), zoomed);
        // A second flip undoes the first.
        f.view.flipVertical();
        QVERIFY(!f.view.isFlippedY());
        QVERIFY(f.view.transform().m22() > 0);
    }

    // A picture shown far below its size looks like the picture smooth-scaled as a whole (no
    // aliasing of fine detail), and drawing it never changes the item's pixmap.
    void smallFitLooksLikeASmoothDownscale()
    {
        QImage picture(4000, 3000, QImage::Format_RGB32);
        // Red runs along x and green along y, while blue forms a checkerboard of 40-pixel squares.
        // That fine pattern shows aliasing if the image is sampled without smoothing.
        for (int y = 0; y < picture.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                line[x] = qRgb((x * 255) / 4000, (y * 255) / 3000, ((x / 40 + y / 40) % 2) * 255);
        }
        Viewer f;
        f.view.setImage(picture);
        // 400 / 4000 = 300 / 3000 = 0.1, so each 40-pixel square becomes 4 pixels on screen.
        QCOMPARE(f.view.currentScale(), 0.1);
        // The cache key identifies the pixmap. If it is unchanged after the grab, drawing did not
        // replace the item's pixmap.
        const qint64 key = f.view.pixmapItem->pixmap().cacheKey();
        const QImage shown =
            f.view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(f.view.pixmapItem->pixmap().cacheKey(), key);

        const QImage expected =
            picture.scaled(400, 300, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QCOMPARE(shown.size(), expected.size());
        qint64 difference = 0;
        // A 2-pixel border is skipped on every side, because the two ways of scaling can treat the
        // edges differently.
        for (int y = 2; y < 298; ++y) {
            for (int x = 2; x < 398; ++x) {
                const QRgb a = shown.pixel(x, y), b = expected.pixel(x, y);
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b));
            }
        }
        // This is the mean over 296 x 396 pixels and 3 channels. It must stay below 8 out of 255.
        const double mean = double(difference) / (296.0 * 396.0 * 3.0);
        QVERIFY2(mean < 8.0, qPrintable(QStringLiteral("mean difference %1").arg(mean)));
    }

    void unsupportedSourceThrowsAfterResettingTheTransform()
    {
        Viewer f;
        f.view.setImage(filled(1600, 1200));
        f.view.rotateRight();
        f.view.flipHorizontal();
        try {
            // An int inside a QVariant is not a supported source. The view resets its transform
            // first and then throws.
            f.view.setImage(QVariant(42));
            QFAIL("no exception");
        } catch (const std::invalid_argument &e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("Unsupported image type. Use str, QImage, or QPixmap."));
        }
        QVERIFY(f.view.transform().isIdentity());
        QCOMPARE(f.view.currentScale(), 1.0);
        QVERIFY(!f.view.isFlippedX());
        // The pixmap from the first setImage is still there after the throw.
        QCOMPARE(f.view.pixmap.size(), QSize(1600, 1200)); // the old image is still shown
    }

    void sourcesOfEveryKind()
    {
        Viewer f;
        const QImage image = filled(300, 200);
        // The viewer accepts a QImage wrapped in a QVariant, a QPixmap, and a path string.
        f.view.setImage(QVariant(image));
        QCOMPARE(f.view.pixmap.size(), QSize(300, 200));
        f.view.setImage(QPixmap::fromImage(filled(100, 50)));
        QCOMPARE(f.view.pixmap.size(), QSize(100, 50));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.png"));
        QVERIFY(filled(64, 32).save(path));
        // Setting a path clears the 100 x 50 image at once; the decoded file replaces it later.
        f.view.setImage(path);
        // A file is decoded on a worker; the view is empty until it arrives.
        QVERIFY(f.view.pixmap.isNull());
        QVERIFY(larkspur::test::waitForDecodes());
        QCOMPARE(f.view.pixmap.size(), QSize(64, 32));
        // The scene rectangle follows the size of the new image.
        QCOMPARE(f.view.sceneRect(), QRectF(0, 0, 64, 32));
    }

    void unreadableFilesShowNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // Valid PNG and JPEG bytes are built in memory and then cut short for the truncated rows.
        // Each buffer sits in its own block, so it is closed before its bytes are used.
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            filled(64, 64).save(&buffer, "PNG");
        }
        QByteArray jpeg;
        {
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            filled(64, 64).save(&buffer, "JPEG");
        }
        QTest::newRow("missing file") << "missing.png" << QByteArray();
        QTest::newRow("directory") << "dir" << QByteArray();
        QTest::newRow("empty file") << "empty.png" << QByteArray("");
        QTest::newRow("garbage") << "garbage.jpg" << QByteArray(300, 'x');
        QTest::newRow("truncated png") << "cut.png" << png.left(png.size() / 3);
        // Forty bytes keep the start of the JPEG and drop the picture data.
        QTest::newRow("header-only jpeg") << "cut.jpg" << jpeg.left(40);
        QTest::newRow("png claiming 0 x 0") << "zero.png" << pngHeaderClaiming(0, 0);
        // 2^31 is one more than the largest int.
        QTest::newRow("png claiming 2^31 x 1") << "wide.png" << pngHeaderClaiming(1u << 31, 1);
        // 60000 x 60000 is 3.6 billion pixels.
        QTest::newRow("png claiming 60000 x 60000")
            << "huge.png" << pngHeaderClaiming(60000, 60000);
    }

    void unreadableFilesShowNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // The "dir" row puts a directory where the file would be, and "missing.png" writes
        // nothing. Every other row writes its bytes.
        if (name == QLatin1String("dir"))
            QVERIFY(QDir(dir.path()).mkdir(name));
        else if (name != QLatin1String("missing.png")) {
            // The QFile closes when this block ends, so the bytes are on disk before the viewer
            // reads them.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        Viewer f;
        f.view.setImage(path);
        QVERIFY(larkspur::test::waitForDecodes());
        QVERIFY(f.view.pixmap.isNull());
        // With no image, the fit ratio stays at 1.0.
        QCOMPARE(f.view.getScaleRatio(), 1.0);
        // Every zoom input does nothing without an image.
        f.view.zoomIn();
        f.view.zoomOut();
        f.view.zoomToOriginal();
        f.view.resetFit();
        QTest::mouseDClick(f.view.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        f.view.resize(500, 400);
        // None of the inputs above changed the transform: it is still the identity.
        QVERIFY(f.view.transform().isIdentity());
        QCOMPARE(f.view.currentScale(), 1.0);
    }
};

// QTEST_MAIN creates the application and runs every private slot in order. The .moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestImageViewer)
#include "tst_tarnwick_viewer.moc"
