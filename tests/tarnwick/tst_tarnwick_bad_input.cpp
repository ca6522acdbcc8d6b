// SPDX-License-Identifier: BSD-3-Clause
// Part of the bad-input catalogue: every entry point that takes outside data, one data row per
// bad input. Each row states what the widget must make of it and paints the widget through a
// recording paint device that fails on any NaN or infinite coordinate; the raster path runs too
// (grab()), under the sanitizers.
//
// Here: the image viewing widgets' image sources, zoom settings, tile sizes and indexes.

#include <larkspur/components/widgets/tarnwick.h>

#include "support/badinput.h"
#include "support/decodes.h"
#include "support/paintrecorder.h"
#include "support/widgetleakcheck.h"
#include "tarnwick_files.h"

#include <QGraphicsPixmapItem>
#include <QImageReader>
#include <QLabel>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>

using namespace larkspur;
using larkspur::test::boundaries;
using larkspur::test::boundary;
using larkspur::test::PaintRecorder;

namespace {

QByteArray be32(quint32 v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}

quint32 crc32(const QByteArray &data)
{
    quint32 c = 0xFFFFFFFFu;
    for (char ch : data) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

QByteArray pngChunk(const char *type, const QByteArray &body)
{
    const QByteArray typed = QByteArray(type) + body;
    return be32(quint32(body.size())) + typed + be32(crc32(typed));
}

// A well-formed PNG header (with correct checksums) claiming `width` x `height` RGBA pixels,
// followed directly by the end chunk: no pixel data at all.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    const QByteArray ihdr = be32(width) + be32(height) + QByteArray("\x08\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IEND", {});
}

// A real 16 x 16 JPEG whose frame header claims `width` x `height`.
QByteArray jpegClaiming(quint16 width, quint16 height)
{
    QByteArray bytes = tarnwick_files::jpegBytes(tarnwick_files::filled(QSize(16, 16), Qt::red));
    const int sof = int(bytes.indexOf(QByteArray("\xFF\xC0", 2)));
    if (sof >= 0) {
        const char size[4] = {char(height >> 8), char(height), char(width >> 8), char(width)};
        bytes.replace(sof + 5, 4, QByteArray(size, 4));
    }
    return bytes;
}

QImage noise(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator rng(9);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = rng.generate() | 0xFF000000u;
    }
    return image;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// How a row hands over its image: a path (by file key), a null QImage or QPixmap, or a QVariant
// that holds none of the three kinds.
ImageSource sourceFor(const QString &kind, const QString &path)
{
    if (kind == QLatin1String("path"))
        return ImageSource(path);
    if (kind == QLatin1String("null image"))
        return ImageSource(QImage());
    if (kind == QLatin1String("null pixmap"))
        return ImageSource(QPixmap());
    if (kind == QLatin1String("none"))
        return ImageSource();
    if (kind == QLatin1String("unsupported"))
        return ImageSource(QVariant(42));
    return ImageSource(QImage(tarnwick_files::filled(QSize(40, 30), Qt::green)));
}

const char kUnsupportedMessage[] = "Unsupported image type. Use str, QImage, or QPixmap.";

} // namespace

class TestTarnwickBadInput : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void viewerSurvivesBadImages_data();
    void viewerSurvivesBadImages();
    void viewerReadsLargePhotosUnderTheModuleLimit();
    void viewerSurvivesBadZoomSettings_data();
    void viewerSurvivesBadZoomSettings();
    void stripSurvivesBadImages_data();
    void stripSurvivesBadImages();
    void gallerySurvivesBadImages_data();
    void gallerySurvivesBadImages();
    void stripSurvivesBadTileSizes_data();
    void stripSurvivesBadTileSizes();
    void stripIgnoresBadIndexes_data();
    void stripIgnoresBadIndexes();
    void galleryIgnoresBadIndexes_data();
    void galleryIgnoresBadIndexes();

private:
    void imageRows();

    QTemporaryDir _dir;
    QHash<QString, QString> _files;
};

void TestTarnwickBadInput::initTestCase()
{
    QVERIFY(_dir.isValid());
    const QDir dir(_dir.path());
    const auto write = [&](const char *key, const char *name, const QByteArray &bytes) {
        _files.insert(QLatin1String(key),
                      tarnwick_files::writeBytes(dir, QLatin1String(name), bytes));
    };
    QByteArray garbage(4096, Qt::Uninitialized);
    QRandomGenerator rng(7);
    for (char &c : garbage)
        c = char(rng.bounded(256));
    const QByteArray png = encoded(noise(QSize(300, 200)), "PNG");
    const QByteArray jpeg = encoded(noise(QSize(300, 200)), "JPG");

    write("zero bytes", "empty.png", QByteArray());
    write("garbage", "garbage.png", garbage);
    write("garbage after PNG signature", "garbage-sig.png",
          QByteArray("\x89PNG\r\n\x1a\n", 8) + garbage);
    write("truncated PNG", "truncated.png", png.left(png.size() / 2));
    write("truncated JPEG", "truncated.jpg", jpeg.left(jpeg.size() / 3));
    write("PNG claiming 0x0", "zero.png", pngClaiming(0, 0));
    write("PNG claiming 2^31x1", "wide.png", pngClaiming(0x80000000u, 1));
    write("PNG claiming (2^31-1)x1", "wide-max.png", pngClaiming(0x7FFFFFFFu, 1));
    write("PNG claiming 8000x8000", "big.png", pngClaiming(8000, 8000));
    write("JPEG claiming 0x0", "zero.jpg", jpegClaiming(0, 0));
    write("JPEG claiming 8000x8000", "big.jpg", jpegClaiming(8000, 8000));
    QVERIFY(dir.mkdir(QStringLiteral("folder.png")));
    _files.insert(QStringLiteral("directory"), dir.filePath(QStringLiteral("folder.png")));
    _files.insert(QStringLiteral("missing file"), dir.filePath(QStringLiteral("missing.png")));
    _files.insert(QStringLiteral("empty path"), QString());

    // A real 5000 x 5000 photo-sized file (100 MB decoded).
    QImage big(5000, 5000, QImage::Format_RGB32);
    big.fill(QColor(40, 90, 160));
    {
        QPainter p(&big);
        p.fillRect(QRect(1000, 1000, 3000, 2000), QColor(220, 180, 40));
    }
    _files.insert(QStringLiteral("real 5000x5000"),
                  tarnwick_files::write(dir, QStringLiteral("real5000.jpg"), big));
    QVERIFY(QImageReader(_files.value(QStringLiteral("real 5000x5000"))).canRead());
}

// The image catalogue shared by the viewer, the strip and the gallery: how the source is handed
// over, which file, and the size of the picture that must come of it (an invalid size: none).
void TestTarnwickBadInput::imageRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("expected");

    const auto path = [](const char *file, const QSize &expected) {
        QTest::newRow(file) << QStringLiteral("path") << QString::fromLatin1(file) << expected;
    };
    path("empty path", QSize());
    path("missing file", QSize());
    path("directory", QSize());
    path("zero bytes", QSize());
    path("garbage", QSize());
    path("garbage after PNG signature", QSize());
    path("truncated PNG", QSize());
    // libjpeg pads a truncated scan with grey and reports a warning only: Qt reads the picture.
    path("truncated JPEG", QSize(300, 200));
    path("PNG claiming 0x0", QSize());
    path("PNG claiming 2^31x1", QSize());
    path("PNG claiming (2^31-1)x1", QSize());
    path("PNG claiming 8000x8000", QSize());
    path("JPEG claiming 0x0", QSize());
    // 16 x 16 pixels of data under a header of 8000 x 8000 (256 MB, within the module's limit):
    // libjpeg pads the missing rows, so the picture is read at the size its header gives.
    path("JPEG claiming 8000x8000", QSize(8000, 8000));
    path("real 5000x5000", QSize(5000, 5000));
    for (const char *kind : {"null image", "null pixmap", "none"})
        QTest::newRow(kind) << QString::fromLatin1(kind) << QString() << QSize();
}

void TestTarnwickBadInput::viewerSurvivesBadImages_data()
{
    imageRows();
    QTest::newRow("unsupported") << QStringLiteral("unsupported") << QString() << QSize();
}

void TestTarnwickBadInput::viewerSurvivesBadImages()
{
    QFETCH(QString, kind);
    QFETCH(QString, file);
    QFETCH(QSize, expected);

    ImageViewer viewer;
    viewer.resize(400, 300);
    viewer.show();
    viewer.setImage(QImage(tarnwick_files::filled(QSize(40, 30), Qt::green)));
    viewer.rotateRight(33);

    const ImageSource source = sourceFor(kind, _files.value(file));
    if (kind == QLatin1String("unsupported")) {
        // Rejected with the exact message; the transform has been reset, the old image stays.
        try {
            viewer.setImage(source);
            QFAIL("an unsupported source was accepted");
        } catch (const std::invalid_argument &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QString::fromLatin1(kUnsupportedMessage));
        }
        QVERIFY(viewer.transform().isIdentity());
        QCOMPARE(viewer.pixmap.size(), QSize(40, 30));
    } else {
        viewer.setImage(source);
        // A file arrives from a worker, decoded at the size the view needs; the scene keeps the
        // picture's full size.
        QVERIFY(larkspur::test::waitForDecodes());
        QCOMPARE(viewer.imageSize(), expected.isValid() ? expected : QSize());
        QCOMPARE(viewer.pixmap.isNull(), !expected.isValid());
        const QSize scene = expected.isValid() ? expected : QSize(0, 0);
        QCOMPARE(viewer.sceneRect(), QRectF(QPointF(), QSizeF(scene)));
    }

    // Every zoom input: nothing at all without an image, finite scales with one.
    const double before = viewer.currentScale();
    viewer.zoomIn(1e9);
    viewer.zoomOut(1e9);
    viewer.zoomIn(-1e9);
    viewer.rotateRight(90);
    viewer.resetFit();
    QTest::mouseDClick(viewer.viewport(), Qt::LeftButton);
    viewer.resize(0, 0);
    viewer.resize(400, 300);
    if (viewer.pixmap.isNull()) {
        QCOMPARE(viewer.currentScale(), before);
        QCOMPARE(viewer.getScaleRatio(), 1.0);
    } else {
        QVERIFY(std::isfinite(viewer.currentScale()) && viewer.currentScale() > 0);
        QVERIFY(viewer.getScaleRatio() > 0 && viewer.getScaleRatio() <= 1.0);
    }
    PAINT_CHECKED(&viewer);
}

void TestTarnwickBadInput::viewerReadsLargePhotosUnderTheModuleLimit()
{
    // Qt's own reader limit (128 MB by default) must not blank a photo that the gallery and the
    // tiles read: the viewer reads paths under the module's limit too. Qt's limit is lowered here
    // so that a small file stands for a large photo.
    const QString path = tarnwick_files::write(QDir(_dir.path()), QStringLiteral("photo.png"),
                                               tarnwick_files::filled(QSize(1000, 1000), Qt::red));
    const int qtLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    ImageViewer viewer;
    viewer.setImage(path);
    QVERIFY(larkspur::test::waitForDecodes()); // decoded on a worker, under the lowered limit
    QImageReader::setAllocationLimit(qtLimit);
    QVERIFY(!viewer.pixmap.isNull());
    QCOMPARE(viewer.imageSize(), QSize(1000, 1000));
}

void TestTarnwickBadInput::viewerSurvivesBadZoomSettings_data()
{
    // The zoom factor is stored unchecked; the maximum scale is kept at 1.0 or more (a
    // non-finite one is ignored). Whatever they hold, zooming stays finite and invertible.
    QTest::addColumn<double>("zoomFactor");
    QTest::addColumn<double>("maxZoomScale");
    QTest::addColumn<double>("storedMax");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double huge = std::numeric_limits<double>::max();
    QTest::newRow("factor NaN") << nan << 10.0 << 10.0;
    QTest::newRow("factor +inf") << inf << 10.0 << 10.0;
    QTest::newRow("factor -inf") << -inf << 10.0 << 10.0;
    QTest::newRow("factor 0") << 0.0 << 10.0 << 10.0;
    QTest::newRow("factor -1.1") << -1.1 << 10.0 << 10.0;
    QTest::newRow("factor 1") << 1.0 << 10.0 << 10.0;
    QTest::newRow("factor below 1") << 0.5 << 10.0 << 10.0;
    QTest::newRow("factor DBL_MAX") << huge << 10.0 << 10.0;
    QTest::newRow("factor denormal") << std::numeric_limits<double>::denorm_min() << 10.0 << 10.0;
    QTest::newRow("max NaN") << 1.1 << nan << 10.0;
    QTest::newRow("max +inf") << 1.1 << inf << 10.0;
    QTest::newRow("max -inf") << 1.1 << -inf << 10.0;
    QTest::newRow("max 0") << 1.1 << 0.0 << 1.0;
    QTest::newRow("max DBL_MAX") << 1.1 << huge << huge;
    QTest::newRow("both absurd") << huge << huge << huge;
}

void TestTarnwickBadInput::viewerSurvivesBadZoomSettings()
{
    QFETCH(double, zoomFactor);
    QFETCH(double, maxZoomScale);
    QFETCH(double, storedMax);

    ImageViewer viewer;
    viewer.resize(300, 200);
    viewer.show();
    viewer.setImage(QImage(tarnwick_files::filled(QSize(900, 600), Qt::green)));
    viewer.setZoomFactor(zoomFactor);
    viewer.setMaxZoomScale(maxZoomScale);
    QCOMPARE(viewer.getMaxZoomScale(), storedMax);

    const auto scaleIsSound = [&viewer] {
        const double s = viewer.currentScale();
        return std::isfinite(s) && s > 0 && viewer.transform().isInvertible();
    };
    for (int i = 0; i < 40; ++i)
        viewer.zoomIn();
    QVERIFY(scaleIsSound());
    QVERIFY(viewer.currentScale() <= viewer.getMaxZoomScale());
    // Zooming in from the fit scale of a large image ends on the maximum itself.
    if (zoomFactor == 1.1 && viewer.getMaxZoomScale() == 10.0)
        QCOMPARE_EQ(viewer.currentScale(), 10.0);
    for (int i = 0; i < 40; ++i)
        viewer.zoomOut();
    QVERIFY(scaleIsSound());
    // A factor below 1 turns the directions round; zooming out then never ends under the fit
    // scale only for a factor above 1.
    if (zoomFactor > 1.0 && std::isfinite(zoomFactor))
        QVERIFY(viewer.currentScale() >= viewer.getScaleRatio());

    // A pinch of every size, a wheel turn both ways and double-clicks.
    for (double value : {-1.5, -0.5, 0.0, 0.5, 100.0, 1e300}) {
        QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(),
                                  2, QPointF(150, 100), QPointF(150, 100), QPointF(150, 100), value,
                                  QPointF());
        QCoreApplication::sendEvent(viewer.viewport(), &pinch);
        QVERIFY2(scaleIsSound(), qPrintable(QString::number(value)));
    }
    for (int delta : {120, -120, 0}) {
        QWheelEvent wheel(QPointF(150, 100), viewer.mapToGlobal(QPointF(150, 100)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewer.viewport(), &wheel);
        QVERIFY(scaleIsSound());
    }
    QTest::mouseDClick(viewer.viewport(), Qt::LeftButton);
    QTest::mouseDClick(viewer.viewport(), Qt::LeftButton);
    QVERIFY(scaleIsSound());
    PAINT_CHECKED(&viewer);
}

void TestTarnwickBadInput::stripSurvivesBadImages_data()
{
    imageRows();
    QTest::newRow("unsupported") << QStringLiteral("unsupported") << QString() << QSize();
}

void TestTarnwickBadInput::stripSurvivesBadImages()
{
    QFETCH(QString, kind);
    QFETCH(QString, file);
    QFETCH(QSize, expected);

    ThumbnailBar bar;
    bar.resize(400, 90);
    bar.show();
    QSignalSpy changed(&bar, &ThumbnailBar::currentIndexChanged);
    const ImageSource source = sourceFor(kind, _files.value(file));

    // A tile is added whatever the source; the first one becomes current.
    ThumbnailImageLabel *tile = bar.addImage(source);
    QVERIFY(tile);
    QCOMPARE(bar.count(), 1);
    QCOMPARE(bar.currentIndex(), 0);
    QCOMPARE(changed.count(), 1);
    PAINT_CHECKED(&bar);
    // The tile draws a picture exactly when the source can be read (a file once it is decoded);
    // otherwise plate and frame.
    QVERIFY(larkspur::test::waitForDecodes());
    PAINT_CHECKED(&bar);
    QVERIFY(tile->isVisible());
    QCOMPARE(tile->isImageLoaded(), expected.isValid());
    auto recorder = PaintRecorder::paintWidget(tile);
    QCOMPARE(recorder->primitives(QStringLiteral("pixmap")), expected.isValid() ? 1 : 0);

    // Replacing the list with the bad source among good ones.
    const ImageSource good = sourceFor(QStringLiteral("good"), QString());
    bar.setImages({good, source, good});
    QCOMPARE(bar.count(), 3);
    QCOMPARE(bar.currentIndex(), 0);
    PAINT_CHECKED(&bar);
}

void TestTarnwickBadInput::gallerySurvivesBadImages_data()
{
    imageRows();
    // An unsupported source in a gallery shows as an empty image: the gallery is fed from
    // signals and shortcuts, so nothing may throw out of it.
    QTest::newRow("unsupported") << QStringLiteral("unsupported") << QString() << QSize();
}

void TestTarnwickBadInput::gallerySurvivesBadImages()
{
    QFETCH(QString, kind);
    QFETCH(QString, file);
    QFETCH(QSize, expected);

    const ImageSource source = sourceFor(kind, _files.value(file));
    const ImageSource good = sourceFor(QStringLiteral("good"), QString());

    auto *gallery = new ImageGallery;
    gallery->resize(800, 600);
    gallery->show();
    QSignalSpy changed(gallery, &ImageGallery::currentIndexChanged);

    gallery->addImage(source, QStringLiteral("bad"));
    QCOMPARE(gallery->count(), 1);
    QCOMPARE(gallery->currentIndex(), 0);
    QCOMPARE(changed.count(), 1);
    // Files decode on worker threads: the picture (or the empty state) follows.
    QVERIFY(larkspur::test::waitForDecodes());
    QCOMPARE(gallery->imageViewer->pixmap.isNull(), !expected.isValid());
    QCOMPARE(gallery->imageViewer->imageSize(), expected.isValid() ? expected : QSize());
    QCOMPARE(gallery->imageNames(), QStringList{QStringLiteral("bad")});
    PAINT_CHECKED(gallery);

    // Paging onto and off the bad image, and replacing one image by it.
    gallery->addImage(good);
    gallery->goNext();
    QCOMPARE(gallery->currentIndex(), 1);
    QCOMPARE(gallery->imageViewer->pixmap.size(), QSize(40, 30));
    gallery->setItemImage(1, source);
    QVERIFY(larkspur::test::waitForDecodes());
    QCOMPARE(gallery->imageViewer->imageSize(), expected.isValid() ? expected : QSize());
    gallery->goPrevious();
    QCOMPARE(gallery->currentIndex(), 0);
    PAINT_CHECKED(gallery);

    // The same source through setImages, then the whole gallery emptied and closed.
    gallery->setImages({good, source});
    QCOMPARE(gallery->count(), 2);
    gallery->setCurrentIndex(1);
    QVERIFY(larkspur::test::waitForDecodes());
    QCOMPARE(gallery->imageViewer->imageSize(), expected.isValid() ? expected : QSize());
    PAINT_CHECKED(gallery);
    gallery->clearImages();
    QCOMPARE(gallery->currentIndex(), -1);
    PAINT_CHECKED(gallery);
    gallery->close(); // deletes itself
}

void TestTarnwickBadInput::stripSurvivesBadTileSizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("0x0") << QSize(0, 0);
    QTest::newRow("-1x-1") << QSize(-1, -1);
    QTest::newRow("INT_MINxINT_MIN") << QSize(INT_MIN, INT_MIN);
    QTest::newRow("INT_MAXxINT_MAX") << QSize(INT_MAX, INT_MAX);
    QTest::newRow("INT_MAXx1") << QSize(INT_MAX, 1);
    QTest::newRow("1xINT_MAX") << QSize(1, INT_MAX);
}

void TestTarnwickBadInput::stripSurvivesBadTileSizes()
{
    QFETCH(QSize, size);
    auto *gallery = new ImageGallery;
    gallery->resize(800, 600);
    gallery->show();
    gallery->addImages({sourceFor(QStringLiteral("good"), QString()),
                        ImageSource(_files.value(QStringLiteral("truncated JPEG")))});
    gallery->setThumbnailImageSize(size);
    QCOMPARE(gallery->getThumbnailImageSize(), size);
    // The strip stays within what a widget can be; the tiles take what Qt allows of the size.
    QVERIFY(gallery->thumbnailBar->height() >= 0);
    QVERIFY(gallery->thumbnailBar->height() <= QWIDGETSIZE_MAX);
    QVERIFY(gallery->thumbnailBar->sizeHint().width() >= 0);
    PAINT_CHECKED(gallery);
    gallery->close();
}

void TestTarnwickBadInput::stripIgnoresBadIndexes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("index");
    for (const char *op : {"removeImage", "setCurrentIndex", "scrollToIndex"}) {
        for (const auto &[name, value] : boundaries())
            QTest::addRow("%s(%s)", op, name) << QString::fromLatin1(op) << boundary(value, 30);
    }
}

void TestTarnwickBadInput::stripIgnoresBadIndexes()
{
    QFETCH(QString, operation);
    QFETCH(int, index);

    ThumbnailBar bar;
    bar.resize(300, 90);
    for (int i = 0; i < 30; ++i)
        bar.addImage(tarnwick_files::filled(QSize(20, 20), QColor::fromHsv(i * 12, 200, 200)));
    bar.show();
    bar.setCurrentIndex(1);
    const int scroll = bar.horizontalScrollBar()->value();
    const QList<ThumbnailImageLabel *> tiles = bar.thumbnails();
    QSignalSpy changed(&bar, &ThumbnailBar::currentIndexChanged);

    if (operation == QLatin1String("removeImage"))
        bar.removeImage(index);
    else if (operation == QLatin1String("setCurrentIndex"))
        bar.setCurrentIndex(index);
    else
        bar.scrollToIndex(index);

    QCOMPARE(bar.count(), 30);
    QCOMPARE(bar.thumbnails(), tiles);
    QCOMPARE(bar.currentIndex(), 1);
    QVERIFY(tiles.at(1)->isSelected);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(bar.horizontalScrollBar()->value(), scroll);
    PAINT_CHECKED(&bar);
}

void TestTarnwickBadInput::galleryIgnoresBadIndexes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("index");
    for (const char *op : {"setCurrentIndex", "removeImage", "setItemImage", "imageAt"}) {
        for (const auto &[name, value] : boundaries())
            QTest::addRow("%s(%s)", op, name) << QString::fromLatin1(op) << boundary(value, 3);
    }
}

void TestTarnwickBadInput::galleryIgnoresBadIndexes()
{
    QFETCH(QString, operation);
    QFETCH(int, index);

    auto *gallery = new ImageGallery;
    gallery->resize(800, 600);
    gallery->addImages({tarnwick_files::filled(QSize(40, 30), Qt::red),
                        tarnwick_files::filled(QSize(50, 30), Qt::green),
                        tarnwick_files::filled(QSize(60, 30), Qt::blue)},
                       {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    gallery->show();
    gallery->setCurrentIndex(1);
    const QList<ImageSource> images = gallery->images();
    const qint64 shown = gallery->imageViewer->pixmap.cacheKey();
    QSignalSpy changed(gallery, &ImageGallery::currentIndexChanged);

    if (operation == QLatin1String("setCurrentIndex")) {
        gallery->setCurrentIndex(index);
    } else if (operation == QLatin1String("removeImage")) {
        gallery->removeImage(index);
    } else if (operation == QLatin1String("setItemImage")) {
        gallery->setItemImage(index, tarnwick_files::filled(QSize(10, 10), Qt::black));
    } else {
        const ImageSource image = gallery->imageAt(index);
        QVERIFY(image.isImage());
        QVERIFY(image.image().isNull());
    }

    QCOMPARE(gallery->count(), 3);
    QCOMPARE(gallery->images(), images);
    QCOMPARE(gallery->imageNames(),
             (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    QCOMPARE(gallery->currentIndex(), 1);
    QCOMPARE(gallery->thumbnailBar->currentIndex(), 1);
    QCOMPARE(gallery->imageViewer->pixmap.cacheKey(), shown);
    QCOMPARE(changed.count(), 0);
    PAINT_CHECKED(gallery);
    gallery->close();
}

QTEST_MAIN(TestTarnwickBadInput)
#include "tst_tarnwick_bad_input.moc"
