// The bad-input catalogue: every entry point that takes outside data (image sources, waveform
// samples and sizes, indexes and route keys), one data row per bad input. Each row states what the
// widget must make of it and paints the widget through a recording paint device that fails on any
// NaN or infinite coordinate; the raster path runs too (grab()), under the sanitizers.

#include <larkspur/components/navigation/bellmast.h>
#include <larkspur/components/widgets/corbel.h>
#include <larkspur/components/widgets/fennway.h>
#include <larkspur/components/widgets/tarnwick.h>
#include <larkspur/hostkit/router.h>
#include <larkspur/window/pellory.h>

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
using larkspur::test::PaintRecorder;

namespace {

// Float quiet NaN and infinity, used both as waveform sample values and as bar or gap widths; the
// zoom rows build their own double versions.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The four boundary values of an index into a list of `count` entries.
const QList<QPair<const char *, int>> &boundaries()
{
    // A function-local static, built once on first use and shared by every _data function; each
    // pair gives a row-name fragment and an index. The "count" entry holds -2 only as a marker
    // that boundary() swaps for the list length, because the real count differs from widget to
    // widget.
    static const QList<QPair<const char *, int>> list = {{"INT_MIN", INT_MIN},
                                                         {"-1", -1},
                                                         {"count", -2 /* replaced by the count */},
                                                         {"INT_MAX", INT_MAX}};
    // Callers unpack each pair with structured bindings as [name, value], so the order of the pair
    // must stay name first.
    return list;
}

// Resolves the "count" marker against a concrete list length: boundary(-2, 3) gives 3, one past
// the last of three items, while boundary(-1, 3) stays -1. A genuine -2 can therefore never reach
// a row, which is fine because -1 already covers the negative case.
int boundary(int value, int count)
{
    return value == -2 ? count : value;
}

// Paints `widget` through the recorder and through the raster engine; fails the test on a
// non-finite coordinate. Returns the recorder for counting primitives.
std::unique_ptr<PaintRecorder> paintChecked(QWidget *widget)
{
    // Widgets added to a shown parent show, and layouts settle, from the event loop.
    QCoreApplication::processEvents();
    // The recorder paints the widget once and notes every primitive it is asked to draw; faults()
    // lists each non-finite coordinate it saw.
    auto recorder = PaintRecorder::paintWidget(widget);
    const QStringList faults = recorder->faults();
    // The fault list is printed before the check fails, so the log shows which primitives and
    // coordinates were bad, not only that some were.
    if (!faults.isEmpty())
        qWarning().noquote() << faults.join(QLatin1Char('\n'));
    // QVERIFY2 expands to a bare `return;` on failure, which cannot compile in a function
    // returning a unique_ptr. Inside the lambda it only ends the lambda; the failure is still
    // recorded, and PAINT_CHECKED stops the test by checking currentTestFailed().
    [&] { QVERIFY2(faults.isEmpty(), "painted geometry is not finite"); }();
    // The grabbed pixmap is discarded: the call exists to drive the real raster paint path, so
    // sanitizers see the same painting on an actual engine.
    widget->grab();
    // The recorder is returned even when the check failed; PAINT_CHECKED's trailing return keeps
    // the caller from using it in that case.
    return recorder;
}

// Deliberately not wrapped in do/while: in `auto recorder = PAINT_CHECKED(&wave);` the first
// statement hands back the recorder, and the trailing if then returns from the calling slot after
// a failure. Use it only as a whole statement inside a void function, never as the body of an
// unbraced if.
#define PAINT_CHECKED(widget)                                                                      \
    paintChecked(widget);                                                                          \
    if (QTest::currentTestFailed())                                                                \
        return;

// ------------------------------------------------------------------------------------------
// Image files

QByteArray be32(quint32 v)
{
    // Big-endian encoding, most significant byte first, as PNG lengths and dimensions need: 8000 =
    // 0x1F40 becomes the bytes 00 00 1F 40.
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}

// The CRC-32 that PNG chunks carry: reflected polynomial 0xEDB88320, register started at all ones
// and complemented at the end. Without correct checksums a reader would reject the chunk before
// ever looking at the claimed size.
quint32 crc32(const QByteArray &data)
{
    // Every bit of a byte is processed in turn, low bit first.
    quint32 c = 0xFFFFFFFFu;
    for (char ch : data) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A PNG chunk is its body length, then type plus body, then the CRC of type plus body; the length
// counts the body alone.
QByteArray pngChunk(const char *type, const QByteArray &body)
{
    const QByteArray typed = QByteArray(type) + body;
    return be32(quint32(body.size())) + typed + be32(crc32(typed));
}

// A well-formed PNG header (with correct checksums) claiming `width` x `height` RGBA pixels,
// followed directly by the end chunk: no pixel data at all.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    // 4 bytes of width, 4 of height and 5 more make up the 13-byte IHDR body; the dimensions are
    // written unchecked, so any 32-bit value can be claimed.
    const QByteArray ihdr = be32(width) + be32(height) + QByteArray("\x08\x06\x00\x00\x00", 5);
    // With no IDAT chunk between IHDR and IEND, the header is valid but a decoder finds no pixel
    // data at all.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IEND", {});
}

// A real 16 x 16 JPEG whose frame header claims `width` x `height`.
QByteArray jpegClaiming(quint16 width, quint16 height)
{
    // Starts from a genuinely decodable 16 x 16 red JPEG, so the only defect is the frame size
    // that follows.
    QByteArray bytes = tarnwick_files::jpegBytes(tarnwick_files::filled(QSize(16, 16), Qt::red));
    // Finds the first baseline start-of-frame marker. If the encoder wrote none, sof is -1 and the
    // bytes come back untouched, claiming 16 x 16.
    const int sof = int(bytes.indexOf(QByteArray("\xFF\xC0", 2)));
    if (sof >= 0) {
        const char size[4] = {char(height >> 8), char(height), char(width >> 8), char(width)};
        // After the two marker bytes come a 2-byte segment length and a 1-byte sample precision,
        // so offset 5 is the 16-bit big-endian height, followed by the width, 4 bytes in all.
        bytes.replace(sof + 5, 4, QByteArray(size, 4));
    }
    return bytes;
}

// Random opaque pixels compress poorly, so the encoded files are large and halving or cutting to a
// third lands well inside the pixel data. The fixed seed writes identical files on every run.
QImage noise(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator rng(9);
    for (int y = 0; y < size.height(); ++y) {
        // Format_RGB32 stores one 32-bit value per pixel, so a scan line can be addressed as
        // quint32; the OR forces the alpha byte to opaque.
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = rng.generate() | 0xFF000000u;
    }
    return image;
}

// Encodes into memory through a QBuffer; the result of save() is ignored, so a failed encode just
// yields an empty array.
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
    // Kinds not listed here, such as "good", fall through to the 40 x 30 green image at the end;
    // several tests compare against exactly that 40 x 30 size.
    if (kind == QLatin1String("path"))
        return ImageSource(path);
    if (kind == QLatin1String("null image"))
        return ImageSource(QImage());
    if (kind == QLatin1String("null pixmap"))
        return ImageSource(QPixmap());
    // A default ImageSource carries no image of any kind.
    if (kind == QLatin1String("none"))
        return ImageSource();
    // A QVariant holding an int, none of the three accepted kinds.
    if (kind == QLatin1String("unsupported"))
        return ImageSource(QVariant(42));
    // The fallback used wherever a test needs a readable image beside the bad one.
    return ImageSource(QImage(tarnwick_files::filled(QSize(40, 30), Qt::green)));
}

// Compared character for character against what the viewer throws for the "unsupported" row.
const char kUnsupportedMessage[] = "Unsupported image type. Use str, QImage, or QPixmap.";

// ------------------------------------------------------------------------------------------
// Waveform

QList<float> samples(int count, float value)
{
    // count copies of value; count 0 gives an empty list.
    return QList<float>(count, value);
}

// Even indexes get a and odd ones b, so alternating(44100, kInf, -kInf) starts with +inf and ends
// with -inf.
QList<float> alternating(int count, float a, float b)
{
    QList<float> data(count);
    for (int i = 0; i < count; ++i)
        data[i] = (i % 2) ? b : a;
    return data;
}

} // namespace

// Each private slot runs once per row of its _data twin; initTestCase runs first and writes the
// shared files.
class TestBadInput : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private Q_SLOTS:
    // Writes every file that a row names, once for the whole run.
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

    void waveformSurvivesBadSamplesAndSizes_data();
    void waveformSurvivesBadSamplesAndSizes();

    void toolBoxIgnoresBadIndexes_data();
    void toolBoxIgnoresBadIndexes();
    void stripIgnoresBadIndexes_data();
    void stripIgnoresBadIndexes();
    void galleryIgnoresBadIndexes_data();
    void galleryIgnoresBadIndexes();
    void navigationBarAppendsAtBadIndexes_data();
    void navigationBarAppendsAtBadIndexes();
    void navigationBarHandlesBadKeysAndSizes_data();
    void navigationBarHandlesBadKeysAndSizes();
    void navigationDialogHandlesBadPagesAndIndexes_data();
    void navigationDialogHandlesBadPagesAndIndexes();

private:
    // Adds the columns and the rows shared by the three image tests; each _data caller appends its
    // own extra rows.
    void imageRows();

    // Holds every written file for the run; a default QTemporaryDir removes itself and its
    // contents when destroyed.
    QTemporaryDir m_dir;
    // Maps a row's file key to its path. The keys equal the row names in imageRows(), so the
    // "file" column is the lookup key, and an unknown key yields an empty path.
    QHash<QString, QString> m_files;
};

void TestBadInput::initTestCase()
{
    // If the directory cannot be made, initTestCase fails and QtTest runs no test function.
    QVERIFY(m_dir.isValid());
    const QDir dir(m_dir.path());
    // Stores under key the path that writeBytes returns for name inside the temporary directory.
    const auto write = [&](const char *key, const char *name, const QByteArray &bytes) {
        m_files.insert(QLatin1String(key),
                       tarnwick_files::writeBytes(dir, QLatin1String(name), bytes));
    };
    // 4096 random bytes from a fixed seed, so the garbage is the same on every run.
    QByteArray garbage(4096, Qt::Uninitialized);
    QRandomGenerator rng(7);
    for (char &c : garbage)
        c = char(rng.bounded(256));
    // Full encodings of the 300 x 200 noise; only cut-down copies are written, and the truncated
    // JPEG row expects this 300 x 200 size back.
    const QByteArray png = encoded(noise(QSize(300, 200)), "PNG");
    const QByteArray jpeg = encoded(noise(QSize(300, 200)), "JPG");

    write("zero bytes", "empty.png", QByteArray());
    write("garbage", "garbage.png", garbage);
    // A correct signature followed by garbage gets a reader past the format check and into chunk
    // parsing.
    write("garbage after PNG signature", "garbage-sig.png",
          QByteArray("\x89PNG\r\n\x1a\n", 8) + garbage);
    // Half of a PNG and a third of a JPEG.
    write("truncated PNG", "truncated.png", png.left(png.size() / 2));
    write("truncated JPEG", "truncated.jpg", jpeg.left(jpeg.size() / 3));
    write("PNG claiming 0x0", "zero.png", pngClaiming(0, 0));
    // 2^31 exceeds the largest width PNG allows, 2^31-1, which the next row claims; neither comes
    // with pixel data.
    write("PNG claiming 2^31x1", "wide.png", pngClaiming(0x80000000u, 1));
    write("PNG claiming (2^31-1)x1", "wide-max.png", pngClaiming(0x7FFFFFFFu, 1));
    // A size a reader may accept, but with no data behind it; the rows expect no picture, unlike
    // the JPEG of the same claimed size.
    write("PNG claiming 8000x8000", "big.png", pngClaiming(8000, 8000));
    write("JPEG claiming 0x0", "zero.jpg", jpegClaiming(0, 0));
    write("JPEG claiming 8000x8000", "big.jpg", jpegClaiming(8000, 8000));
    // A directory with an image extension, so only opening it reveals that it is not a file.
    QVERIFY(dir.mkdir(QStringLiteral("folder.png")));
    m_files.insert(QStringLiteral("directory"), dir.filePath(QStringLiteral("folder.png")));
    // A path that is listed but never written.
    m_files.insert(QStringLiteral("missing file"), dir.filePath(QStringLiteral("missing.png")));
    // An empty QString is the path for the "empty path" row.
    m_files.insert(QStringLiteral("empty path"), QString());

    // A real 5000 x 5000 photo-sized file (100 MB decoded).
    QImage big(5000, 5000, QImage::Format_RGB32);
    // A flat colour with one large rectangle gives the JPEG encoder real content rather than a
    // blank frame; 5000 x 5000 at 4 bytes per pixel is 100,000,000 bytes decoded.
    big.fill(QColor(40, 90, 160));
    {
        QPainter p(&big);
        p.fillRect(QRect(1000, 1000, 3000, 2000), QColor(220, 180, 40));
    }
    m_files.insert(QStringLiteral("real 5000x5000"),
                   tarnwick_files::write(dir, QStringLiteral("real5000.jpg"), big));
    // Confirms the photo written is recognised by Qt's reader, so its row tests the size limit,
    // not a broken file.
    QVERIFY(QImageReader(m_files.value(QStringLiteral("real 5000x5000"))).canRead());
}

// The image catalogue shared by the viewer, the strip and the gallery: how the source is handed
// over, which file, and the size of the picture that must come of it (an invalid size: none).
void TestBadInput::imageRows()
{
    // A row gives how the source is handed over, a key into m_files, and the size expected; an
    // invalid QSize means no picture.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("expected");

    // Every path row is named after its file key and uses the "path" kind.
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
    // These kinds ignore the path; their empty file key finds no entry and gives an empty string.
    for (const char *kind : {"null image", "null pixmap", "none"})
        QTest::newRow(kind) << QString::fromLatin1(kind) << QString() << QSize();
}

void TestBadInput::viewerSurvivesBadImages_data()
{
    // The viewer adds an "unsupported" row of its own, since it alone is expected to throw for it.
    imageRows();
    QTest::newRow("unsupported") << QStringLiteral("unsupported") << QString() << QSize();
}

void TestBadInput::viewerSurvivesBadImages()
{
    QFETCH(QString, kind);
    QFETCH(QString, file);
    QFETCH(QSize, expected);

    // The viewer first gets a 40 x 30 green picture and an odd rotation, so each row can tell
    // whether the bad source replaced the picture and whether the transform was reset.
    ImageViewer viewer;
    viewer.resize(400, 300);
    viewer.show();
    viewer.setImage(QImage(tarnwick_files::filled(QSize(40, 30), Qt::green)));
    viewer.rotateRight(33);

    // For the non-path kinds, file is empty and so is the looked-up path.
    const ImageSource source = sourceFor(kind, m_files.value(file));
    if (kind == QLatin1String("unsupported")) {
        // Rejected with the exact message; the transform has been reset, the old image stays.
        try {
            viewer.setImage(source);
            // Reached only when setImage did not throw.
            QFAIL("an unsupported source was accepted");
        } catch (const std::invalid_argument &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QString::fromLatin1(kUnsupportedMessage));
        }
        // The transform is reset even though setImage then threw, and the earlier 40 x 30 picture
        // is still shown.
        QVERIFY(viewer.transform().isIdentity());
        QCOMPARE(viewer.pixmap.size(), QSize(40, 30));
    } else {
        viewer.setImage(source);
        // A null QPixmap reports 0 x 0 rather than the invalid QSize the rows use, hence the
        // mapping.
        QCOMPARE(viewer.pixmap.size(), expected.isValid() ? expected : QSize(0, 0));
        QCOMPARE(viewer.pixmap.isNull(), !expected.isValid());
        // The scene follows the pixmap, so a failed load leaves an empty scene rect.
        QCOMPARE(viewer.sceneRect(), QRectF(viewer.pixmap.rect()));
    }

    // Every zoom input: nothing at all without an image, finite scales with one.
    const double before = viewer.currentScale();
    // Huge and negative zoom steps, a rotation, a refit, a double-click and a zero-size viewport,
    // all of which must leave the scale sound.
    viewer.zoomIn(1e9);
    viewer.zoomOut(1e9);
    viewer.zoomIn(-1e9);
    viewer.rotateRight(90);
    viewer.resetFit();
    QTest::mouseDClick(viewer.viewport(), Qt::LeftButton);
    viewer.resize(0, 0);
    viewer.resize(400, 300);
    // The "unsupported" row keeps its old picture and takes the second branch; only sources that
    // failed to load reach the first.
    if (viewer.pixmap.isNull()) {
        QCOMPARE(viewer.currentScale(), before);
        QCOMPARE(viewer.getScaleRatio(), 1.0);
    } else {
        // With a picture the fit ratio never exceeds 1 and the scale stays finite and positive.
        QVERIFY(std::isfinite(viewer.currentScale()) && viewer.currentScale() > 0);
        QVERIFY(viewer.getScaleRatio() > 0 && viewer.getScaleRatio() <= 1.0);
    }
    PAINT_CHECKED(&viewer);
}

void TestBadInput::viewerReadsLargePhotosUnderTheModuleLimit()
{
    // Qt's own reader limit (128 MB by default) must not blank a photo that the gallery and the
    // tiles read: the viewer reads paths under the module's limit too. Qt's limit is lowered here
    // so that a small file stands for a large photo.
    const QString path = tarnwick_files::write(QDir(m_dir.path()), QStringLiteral("photo.png"),
                                               tarnwick_files::filled(QSize(1000, 1000), Qt::red));
    // allocationLimit() is in megabytes; 1 MB is less than a 1000 x 1000 picture needs, so Qt's
    // reader alone would refuse it.
    const int qtLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1);
    ImageViewer viewer;
    viewer.setImage(path);
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the global limit lowered for every later test.
    QImageReader::setAllocationLimit(qtLimit);
    // setImage reads the path at once, with no worker to wait for.
    QCOMPARE(viewer.pixmap.size(), QSize(1000, 1000));
}

void TestBadInput::viewerSurvivesBadZoomSettings_data()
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

void TestBadInput::viewerSurvivesBadZoomSettings()
{
    QFETCH(double, zoomFactor);
    QFETCH(double, maxZoomScale);
    QFETCH(double, storedMax);

    ImageViewer viewer;
    viewer.resize(300, 200);
    viewer.show();
    // The 900 x 600 picture is larger than the 300 x 200 viewport, so the fit scale is below 1 and
    // zooming has room both ways.
    viewer.setImage(QImage(tarnwick_files::filled(QSize(900, 600), Qt::green)));
    viewer.setZoomFactor(zoomFactor);
    viewer.setMaxZoomScale(maxZoomScale);
    QCOMPARE(viewer.getMaxZoomScale(), storedMax);

    // A NaN, infinite or zero scale would make the transform singular, so invertibility is checked
    // alongside the value itself.
    const auto scaleIsSound = [&viewer] {
        const double s = viewer.currentScale();
        return std::isfinite(s) && s > 0 && viewer.transform().isInvertible();
    };
    // With factor 1.1, forty steps multiply the scale by about 45, taking a fit scale near 1/3 to
    // about 15, past the 10.0 cap, so the clamp is what stops it.
    for (int i = 0; i < 40; ++i)
        viewer.zoomIn();
    QVERIFY(scaleIsSound());
    // Holds for every row, including the stored DBL_MAX maximum.
    QVERIFY(viewer.currentScale() <= viewer.getMaxZoomScale());
    // Zooming in from the fit scale of a large image ends on the maximum itself.
    if (zoomFactor == 1.1 && viewer.getMaxZoomScale() == 10.0)
        QCOMPARE_EQ(viewer.currentScale(), 10.0);
    // From 10.0, forty zoom-outs at 1.1 would reach about 0.22, below the fit scale near 1/3, so
    // the floor is exercised.
    for (int i = 0; i < 40; ++i)
        viewer.zoomOut();
    QVERIFY(scaleIsSound());
    // A factor below 1 turns the directions round; zooming out then never ends under the fit
    // scale only for a factor above 1.
    if (zoomFactor > 1.0 && std::isfinite(zoomFactor))
        QVERIFY(viewer.currentScale() >= viewer.getScaleRatio());

    // A pinch of every size, a wheel turn both ways and double-clicks.
    for (double value : {-1.5, -0.5, 0.0, 0.5, 100.0, 1e300}) {
        // Two fingers, all points at the viewport centre; the values include zero, values below -1
        // and one near the top of the double range.
        QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(),
                                  2, QPointF(150, 100), QPointF(150, 100), QPointF(150, 100), value,
                                  QPointF());
        QCoreApplication::sendEvent(viewer.viewport(), &pinch);
        // The message carries the value, so a failure names the pinch that caused it.
        QVERIFY2(scaleIsSound(), qPrintable(QString::number(value)));
    }
    // 120 is one standard wheel notch each way; 0 is a turn of nothing.
    for (int delta : {120, -120, 0}) {
        QWheelEvent wheel(QPointF(150, 100), viewer.mapToGlobal(QPointF(150, 100)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewer.viewport(), &wheel);
        QVERIFY(scaleIsSound());
    }
    // Two double-clicks in a row, whatever each one does, must leave a sound scale.
    QTest::mouseDClick(viewer.viewport(), Qt::LeftButton);
    QTest::mouseDClick(viewer.viewport(), Qt::LeftButton);
    QVERIFY(scaleIsSound());
    PAINT_CHECKED(&viewer);
}

void TestBadInput::stripSurvivesBadImages_data()
{
    imageRows();
    QTest::newRow("unsupported") << QStringLiteral("unsupported") << QString() << QSize();
}

void TestBadInput::stripSurvivesBadImages()
{
    QFETCH(QString, kind);
    QFETCH(QString, file);
    QFETCH(QSize, expected);

    ThumbnailBar bar;
    bar.resize(400, 90);
    bar.show();
    // The spy is created before addImage, so the first tile becoming current counts as one change.
    QSignalSpy changed(&bar, &ThumbnailBar::currentIndexChanged);
    const ImageSource source = sourceFor(kind, m_files.value(file));

    // A tile is added whatever the source; the first one becomes current.
    ThumbnailImageLabel *tile = bar.addImage(source);
    QVERIFY(tile);
    QCOMPARE(bar.count(), 1);
    QCOMPARE(bar.currentIndex(), 0);
    QCOMPARE(changed.count(), 1);
    // Painting first also runs the event loop, which is what shows the new tile; isVisible is
    // checked only after it.
    PAINT_CHECKED(&bar);
    // The tile draws a picture exactly when the source can be read; otherwise plate and frame.
    QVERIFY(tile->isVisible());
    QCOMPARE(tile->isImageLoaded(), expected.isValid());
    // Recorded on the tile alone, so the pixmap count belongs to this tile and not to the strip.
    auto recorder = PaintRecorder::paintWidget(tile);
    QCOMPARE(recorder->primitives(QStringLiteral("pixmap")), expected.isValid() ? 1 : 0);

    // Replacing the list with the bad source among good ones.
    const ImageSource good = sourceFor(QStringLiteral("good"), QString());
    // setImages replaces all tiles; current returns to the first one.
    bar.setImages({good, source, good});
    QCOMPARE(bar.count(), 3);
    QCOMPARE(bar.currentIndex(), 0);
    PAINT_CHECKED(&bar);
}

void TestBadInput::gallerySurvivesBadImages_data()
{
    imageRows();
    // An unsupported source in a gallery shows as an empty image: the gallery is fed from
    // signals and shortcuts, so nothing may throw out of it.
    QTest::newRow("unsupported") << QStringLiteral("unsupported") << QString() << QSize();
}

void TestBadInput::gallerySurvivesBadImages()
{
    QFETCH(QString, kind);
    QFETCH(QString, file);
    QFETCH(QSize, expected);

    const ImageSource source = sourceFor(kind, m_files.value(file));
    const ImageSource good = sourceFor(QStringLiteral("good"), QString());

    // On the heap because closing it deletes it.
    auto *gallery = new ImageGallery;
    gallery->resize(800, 600);
    gallery->show();
    // Created before the first image, so the first current change is counted.
    QSignalSpy changed(gallery, &ImageGallery::currentIndexChanged);

    // The name is kept even when the image fails.
    gallery->addImage(source, QStringLiteral("bad"));
    QCOMPARE(gallery->count(), 1);
    QCOMPARE(gallery->currentIndex(), 0);
    QCOMPARE(changed.count(), 1);
    // Files decode on worker threads: the picture (or the empty state) follows.
    QVERIFY(larkspur::test::waitForDecodes());
    QCOMPARE(gallery->imageViewer->pixmap.isNull(), !expected.isValid());
    // imageSize() reports an invalid QSize when nothing loaded, whereas the pixmap reports 0 x 0.
    QCOMPARE(gallery->imageViewer->imageSize(), expected.isValid() ? expected : QSize());
    QCOMPARE(gallery->imageNames(), QStringList{QStringLiteral("bad")});
    PAINT_CHECKED(gallery);

    // Paging onto and off the bad image, and replacing one image by it.
    gallery->addImage(good);
    gallery->goNext();
    QCOMPARE(gallery->currentIndex(), 1);
    QCOMPARE(gallery->imageViewer->pixmap.size(), QSize(40, 30));
    // Replaces the current item's image with the bad source, so the viewer has to reload it.
    gallery->setItemImage(1, source);
    QVERIFY(larkspur::test::waitForDecodes());
    QCOMPARE(gallery->imageViewer->imageSize(), expected.isValid() ? expected : QSize());
    // Back onto index 0, which holds the bad image added first.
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
    // Removing every image leaves no current index, and the empty gallery must still paint.
    gallery->clearImages();
    QCOMPARE(gallery->currentIndex(), -1);
    PAINT_CHECKED(gallery);
    gallery->close(); // deletes itself
}

void TestBadInput::stripSurvivesBadTileSizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("0x0") << QSize(0, 0);
    QTest::newRow("-1x-1") << QSize(-1, -1);
    // Each size goes through setThumbnailImageSize and must come back from the getter unchanged,
    // negative and huge values included.
    QTest::newRow("INT_MINxINT_MIN") << QSize(INT_MIN, INT_MIN);
    QTest::newRow("INT_MAXxINT_MAX") << QSize(INT_MAX, INT_MAX);
    QTest::newRow("INT_MAXx1") << QSize(INT_MAX, 1);
    QTest::newRow("1xINT_MAX") << QSize(1, INT_MAX);
}

void TestBadInput::stripSurvivesBadTileSizes()
{
    QFETCH(QSize, size);
    auto *gallery = new ImageGallery;
    gallery->resize(800, 600);
    gallery->show();
    // One in-memory image and one file that does decode, so the tiles hold both kinds of source.
    gallery->addImages({sourceFor(QStringLiteral("good"), QString()),
                        ImageSource(m_files.value(QStringLiteral("truncated JPEG")))});
    gallery->setThumbnailImageSize(size);
    QCOMPARE(gallery->getThumbnailImageSize(), size);
    // The strip stays within what a widget can be; the tiles take what Qt allows of the size.
    QVERIFY(gallery->thumbnailBar->height() >= 0);
    QVERIFY(gallery->thumbnailBar->height() <= QWIDGETSIZE_MAX);
    QVERIFY(gallery->thumbnailBar->sizeHint().width() >= 0);
    PAINT_CHECKED(gallery);
    // Deletes the gallery, as in the tests above.
    gallery->close();
}

void TestBadInput::waveformSurvivesBadSamplesAndSizes_data()
{
    // Inputs are samples, duration, widget width, bar and gap widths and playback position.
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

    // 44100 samples is enough for 100 bars. ramp runs through sin, so its bars differ from one
    // another, and its rows check only the bar count.
    const QList<float> zeros = samples(44100, 0.0f);
    const QList<float> ramp = [] {
        QList<float> d(44100);
        for (int i = 0; i < d.size(); ++i)
            d[i] = std::sin(float(i) * 0.01f);
        return d;
    }();
    // Short for "not checked" in the barMin and barMax columns.
    const float n = kNaN;

    // Samples (300 px wide, default widths: step 3, 100 bars).
    QTest::newRow("empty samples")
        << QList<float>() << 1000 << 300 << 2.f << 1.f << 0 << 0 << n << n << 0;
    // Step 3 over 300 px gives 100 bars; position 500 of duration 1000 marks half of them, 50, as
    // played.
    QTest::newRow("all zeros") << zeros << 1000 << 300 << 2.f << 1.f << 500 << 100 << 0.f << 0.f
                               << 50;
    // NaN samples show as 0, never as NaN.
    QTest::newRow("all NaN") << samples(44100, kNaN) << 1000 << 300 << 2.f << 1.f << 500 << 100
                             << 0.f << 0.f << 50;
    QTest::newRow("all +inf") << samples(44100, kInf) << 1000 << 300 << 2.f << 1.f << 0 << 100
                              << kInf << kInf << 0;
    QTest::newRow("all -inf") << samples(44100, -kInf) << 1000 << 300 << 2.f << 1.f << 0 << 100
                              << -kInf << -kInf << 0;
    QTest::newRow("+inf and -inf") << alternating(44100, kInf, -kInf) << 1000 << 300 << 2.f << 1.f
                                   << 1000 << 100 << -kInf << kInf << 100;
    // NaN is skipped beside +inf, so every bar shows +inf for both ends.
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
    // Position 250 of 1000 marks a quarter of the 100 bars, 25, as played.
    QTest::newRow("ten million samples") << samples(10'000'000, 0.5f) << 1000 << 300 << 2.f << 1.f
                                         << 250 << 100 << 0.5f << 0.5f << 25;
    // 50 samples cannot fill 100 bars, so no bars are made.
    QTest::newRow("fewer samples than bars")
        << samples(50, 0.5f) << 1000 << 300 << 2.f << 1.f << 0 << 0 << n << n << 0;
    // Width 1 with bar 0.5 and gap 0.5 is a step of 1, so one bar from one sample.
    QTest::newRow("one sample") << samples(1, 0.5f) << 1000 << 1 << 0.5f << 0.5f << 0 << 1 << 0.5f
                                << 0.5f << 0;

    // Widths of the widget.
    QTest::newRow("width 0") << ramp << 1000 << 0 << 2.f << 1.f << 0 << 0 << n << n << 0;
    QTest::newRow("negative width") << ramp << 1000 << -300 << 2.f << 1.f << 0 << 0 << n << n << 0;
    // Width 1 is below the step of 3, so it leaves no bars.
    QTest::newRow("width 1") << ramp << 1000 << 1 << 2.f << 1.f << 0 << 0 << n << n << 0;

    // Bar and gap widths.
    QTest::newRow("bar and gap 0") << ramp << 1000 << 300 << 0.f << 0.f << 0 << 0 << n << n << 0;
    QTest::newRow("negative bar") << ramp << 1000 << 300 << -2.f << 1.f << 0 << 0 << n << n << 0;
    // 2 plus -5 is a step of -3; a step that is not positive makes no bars.
    QTest::newRow("negative step") << ramp << 1000 << 300 << 2.f << -5.f << 0 << 0 << n << n << 0;
    QTest::newRow("NaN bar") << ramp << 1000 << 300 << kNaN << 1.f << 0 << 0 << n << n << 0;
    QTest::newRow("inf gap") << ramp << 1000 << 300 << 2.f << kInf << 0 << 0 << n << n << 0;
    QTest::newRow("-inf bar, +inf gap")
        << ramp << 1000 << 300 << -kInf << kInf << 0 << 0 << n << n << 0;
    // 300 px divided by a step of 1e-30 would be about 3e32 bars, so no bars are made.
    QTest::newRow("tiny step") << ramp << 1000 << 300 << 1e-30f << 0.f << 0 << 0 << n << n << 0;
    // 3e38 plus 3e38 overflows float to infinity, so this step makes no bars.
    QTest::newRow("huge step") << ramp << 1000 << 300 << 3e38f << 3e38f << 0 << 0 << n << n << 0;

    // Durations and positions (100 bars).
    QTest::newRow("duration 0") << zeros << 0 << 300 << 2.f << 1.f << 10 << 100 << 0.f << 0.f << 0;
    QTest::newRow("negative duration")
        << zeros << -1000 << 300 << 2.f << 1.f << -500 << 100 << 0.f << 0.f << 0;
    QTest::newRow("duration INT_MIN")
        << zeros << INT_MIN << 300 << 2.f << 1.f << INT_MIN << 100 << 0.f << 0.f << 0;
    // Position equal to an INT_MAX duration plays every bar without overflow in the fraction.
    QTest::newRow("duration INT_MAX")
        << zeros << INT_MAX << 300 << 2.f << 1.f << INT_MAX << 100 << 0.f << 0.f << 100;
    // Positions past the end clamp to all 100 bars; INT_MIN clamps to none.
    QTest::newRow("position past the end")
        << zeros << 1000 << 300 << 2.f << 1.f << 5000 << 100 << 0.f << 0.f << 100;
    QTest::newRow("position INT_MAX")
        << zeros << 1 << 300 << 2.f << 1.f << INT_MAX << 100 << 0.f << 0.f << 100;
    QTest::newRow("position INT_MIN")
        << zeros << 1000 << 300 << 2.f << 1.f << INT_MIN << 100 << 0.f << 0.f << 0;
}

void TestBadInput::waveformSurvivesBadSamplesAndSizes()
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

    // Shown at 300 px first, then the widths are set and the row's width is applied, so the bar
    // count is taken at the row's width.
    AudioWaveformWidget wave;
    wave.resize(300, 60);
    wave.show();
    wave.setBarWidth(barWidth);
    wave.setGapWidth(gapWidth);
    wave.resize(width, 60); // Qt makes a negative width 0
    // Both ways of loading the samples must give the same row results; the widget is reused, so
    // the second pass also replaces existing data.
    for (bool vectorised : {false, true}) {
        wave.setAudioData(data, duration, vectorised);
        // Set after the data, so the played count is taken against the new duration.
        wave.setPosition(position);

        const QList<QPair<float, float>> peaks = wave.displayPeaks();
        QCOMPARE(peaks.size(), bars);
        for (const auto &pair : peaks) {
            // No peak may ever be NaN, even in rows whose values are not checked.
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
        // The marker needs both bars and a positive duration: the "duration 0" row draws 100 bars
        // and no marker, so it expects 100 paths.
        const int marker = (bars > 0 && duration > 0) ? 1 : 0;
        QCOMPARE(recorder->primitives(QStringLiteral("path")), visibleBars + marker);
        // The total equals the path count, so nothing but bar and marker paths is drawn.
        QCOMPARE(recorder->primitives(), visibleBars + marker);

        // A click reports a time, whatever the duration.
        QSignalSpy clicked(&wave, &AudioWaveformWidget::positionClicked);
        QTest::mouseClick(&wave, Qt::LeftButton, {}, QPoint(wave.width() / 2, 30));
        QCOMPARE(clicked.count(), 1);
        // The reported time and position() agree after the click.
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

void TestBadInput::toolBoxIgnoresBadIndexes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("index");
    // Twelve operations times four boundaries gives 48 rows; with three items the "count" boundary
    // is index 3.
    const char *operations[] = {"removeItem",     "setCurrentIndex", "isItemEnabled",
                                "setItemEnabled", "setItemIcon",     "itemIcon",
                                "setItemText",    "itemText",        "setItemToolTip",
                                "itemToolTip",    "widget",          "card"};
    for (const char *op : operations) {
        for (const auto &[name, value] : boundaries())
            QTest::addRow("%s(%s)", op, name) << QString::fromLatin1(op) << boundary(value, 3);
    }
}

void TestBadInput::toolBoxIgnoresBadIndexes()
{
    QFETCH(QString, operation);
    QFETCH(int, index);

    // Three items with texts and tooltips, the middle one current, so any change by a bad index
    // shows in the checks that follow.
    ToolBox box;
    box.resize(300, 400);
    QList<QLabel *> contents;
    for (int i = 0; i < 3; ++i) {
        contents.append(new QLabel(QStringLiteral("content %1").arg(i)));
        box.addItem(contents.last(), QStringLiteral("Item %1").arg(i));
        box.setItemToolTip(i, QStringLiteral("tip %1").arg(i));
    }
    box.setCurrentIndex(1);
    box.show();
    // Created after setup, so only the call under test can emit.
    QSignalSpy changed(&box, &ToolBox::currentChanged);

    // The guarded operations answer with their default and change nothing.
    if (operation == QLatin1String("removeItem"))
        box.removeItem(index);
    else if (operation == QLatin1String("setCurrentIndex"))
        box.setCurrentIndex(index);
    else if (operation == QLatin1String("isItemEnabled"))
        QCOMPARE(box.isItemEnabled(index), false);
    else if (operation == QLatin1String("setItemEnabled"))
        box.setItemEnabled(index, false);
    else if (operation == QLatin1String("setItemIcon"))
        box.setItemIcon(index, SorrelIcon::SETTING);
    else if (operation == QLatin1String("itemIcon"))
        QVERIFY(box.itemIcon(index).isNull());
    else if (operation == QLatin1String("setItemText"))
        box.setItemText(index, QStringLiteral("changed"));
    else if (operation == QLatin1String("itemText"))
        QVERIFY(box.itemText(index).isNull());
    else if (operation == QLatin1String("setItemToolTip"))
        box.setItemToolTip(index, QStringLiteral("changed"));
    else if (operation == QLatin1String("itemToolTip"))
        QVERIFY(box.itemToolTip(index).isNull());
    else if (operation == QLatin1String("widget"))
        QCOMPARE(box.widget(index), nullptr);
    else if (operation == QLatin1String("card"))
        QCOMPARE(box.card(index), nullptr);

    // The getters must return their defaults: false, a null icon, a null rather than empty string,
    // and nullptr.
    QCOMPARE(box.count(), 3);
    QCOMPARE(box.currentIndex(), 1);
    QCOMPARE(box.currentWidget(), contents.at(1));
    QCOMPARE(changed.count(), 0);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(box.widget(i), contents.at(i));
        QCOMPARE(box.itemText(i), QStringLiteral("Item %1").arg(i));
        QCOMPARE(box.itemToolTip(i), QStringLiteral("tip %1").arg(i));
        QVERIFY(box.isItemEnabled(i));
        // No icon was ever set, so a null icon everywhere shows that setItemIcon landed on no
        // item.
        QVERIFY(box.itemIcon(i).isNull());
    }
    PAINT_CHECKED(&box);
}

void TestBadInput::stripIgnoresBadIndexes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("index");
    // Three operations times four boundaries; with 30 tiles the "count" boundary is index 30.
    for (const char *op : {"removeImage", "setCurrentIndex", "scrollToIndex"}) {
        for (const auto &[name, value] : boundaries())
            QTest::addRow("%s(%s)", op, name) << QString::fromLatin1(op) << boundary(value, 30);
    }
}

void TestBadInput::stripIgnoresBadIndexes()
{
    QFETCH(QString, operation);
    QFETCH(int, index);

    ThumbnailBar bar;
    bar.resize(300, 90);
    // Thirty tiles in a 300 px strip, so the strip has room to scroll; the hue steps of 12 give
    // each tile a distinct colour.
    for (int i = 0; i < 30; ++i)
        bar.addImage(tarnwick_files::filled(QSize(20, 20), QColor::fromHsv(i * 12, 200, 200)));
    bar.show();
    bar.setCurrentIndex(1);
    // Read after selecting index 1, because selecting may itself scroll the strip.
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
    // The same tile pointers, so no tile was removed or rebuilt.
    QCOMPARE(bar.thumbnails(), tiles);
    QCOMPARE(bar.currentIndex(), 1);
    QVERIFY(tiles.at(1)->isSelected);
    QCOMPARE(changed.count(), 0);
    // A bad index must not scroll the strip.
    QCOMPARE(bar.horizontalScrollBar()->value(), scroll);
    PAINT_CHECKED(&bar);
}

void TestBadInput::galleryIgnoresBadIndexes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("index");
    // Four operations times four boundaries, against three images.
    for (const char *op : {"setCurrentIndex", "removeImage", "setItemImage", "imageAt"}) {
        for (const auto &[name, value] : boundaries())
            QTest::addRow("%s(%s)", op, name) << QString::fromLatin1(op) << boundary(value, 3);
    }
}

void TestBadInput::galleryIgnoresBadIndexes()
{
    QFETCH(QString, operation);
    QFETCH(int, index);

    auto *gallery = new ImageGallery;
    gallery->resize(800, 600);
    // Three widths, so each image differs, plus one name per image.
    gallery->addImages({tarnwick_files::filled(QSize(40, 30), Qt::red),
                        tarnwick_files::filled(QSize(50, 30), Qt::green),
                        tarnwick_files::filled(QSize(60, 30), Qt::blue)},
                       {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    gallery->show();
    gallery->setCurrentIndex(1);
    const QList<ImageSource> images = gallery->images();
    // The cache key changes whenever the pixmap is replaced, so re-setting even the same picture
    // would show up.
    const qint64 shown = gallery->imageViewer->pixmap.cacheKey();
    QSignalSpy changed(gallery, &ImageGallery::currentIndexChanged);

    if (operation == QLatin1String("setCurrentIndex")) {
        gallery->setCurrentIndex(index);
    } else if (operation == QLatin1String("removeImage")) {
        gallery->removeImage(index);
    } else if (operation == QLatin1String("setItemImage")) {
        gallery->setItemImage(index, tarnwick_files::filled(QSize(10, 10), Qt::black));
    } else {
        // A bad index yields a source that holds a null QImage rather than throwing.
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
    // The viewer still shows the pixmap it had before the call.
    QCOMPARE(gallery->imageViewer->pixmap.cacheKey(), shown);
    QCOMPARE(changed.count(), 0);
    PAINT_CHECKED(gallery);
    gallery->close();
}

void TestBadInput::navigationBarAppendsAtBadIndexes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("position");
    // With 3 items and a separator on the left and an item and a separator on the right, the
    // "count" boundary is 4 on the left and 2 on the right, the index one past the end.
    for (const char *op : {"insertItem", "insertWidget", "insertSeparator"}) {
        for (const auto &[name, value] : boundaries()) {
            QTest::addRow("%s(%s) left", op, name)
                << QString::fromLatin1(op) << boundary(value, 4) << 0;
            QTest::addRow("%s(%s) right", op, name)
                << QString::fromLatin1(op) << boundary(value, 2) << 1;
        }
        // Positions other than LEFT count as the right side.
        for (int position : {INT_MIN, -1, 2, INT_MAX})
            QTest::addRow("%s(0) at position %d", op, position)
                << QString::fromLatin1(op) << 0 << position;
    }
}

void TestBadInput::navigationBarAppendsAtBadIndexes()
{
    QFETCH(QString, operation);
    QFETCH(int, index);
    QFETCH(int, position);

    TopNavigationBar bar;
    bar.resize(600, 39);
    for (int i = 0; i < 3; ++i)
        bar.addItem(QStringLiteral("left%1").arg(i), QStringLiteral("Left %1").arg(i));
    bar.addSeparator();
    bar.addItem(QStringLiteral("right0"), QStringLiteral("Right"), {}, {}, true,
                TopNavigationPosition::RIGHT);
    bar.addSeparator(TopNavigationPosition::RIGHT);
    bar.setCurrentItem(QStringLiteral("left1"));
    bar.show();
    QSignalSpy changed(&bar, &TopNavigationBar::currentItemChanged);
    // The raw int goes straight into the enum; left holds only for LEFT, so every other value is
    // checked against the right-hand list.
    const auto side = TopNavigationPosition(position);
    const bool left = side == TopNavigationPosition::LEFT;
    // Taken before the call, so the new widget can be found by comparing lengths.
    const QList<QWidget *> before = left ? bar.leftItems() : bar.rightItems();

    QWidget *added = nullptr;
    if (operation == QLatin1String("insertItem")) {
        added =
            bar.insertItem(index, QStringLiteral("new"), QStringLiteral("New"), {}, {}, true, side);
    } else if (operation == QLatin1String("insertWidget")) {
        // Parented to the bar, so the bar deletes the button even if the insertion rejects it.
        auto *button = new TopNavigationPushButton(QStringLiteral("Made"), &bar);
        button->setCheckable(true);
        bar.insertWidget(index, QStringLiteral("new"), button, {}, side);
        added = button;
    } else {
        bar.insertSeparator(index, side);
    }

    // A negative index or one past the end appends; index 0 puts the widget first.
    const QList<QWidget *> after = left ? bar.leftItems() : bar.rightItems();
    QCOMPARE(after.size(), before.size() + 1);
    // Index 0 puts the widget first; INT_MIN, -1, the count and INT_MAX all append it last.
    QWidget *placed = (index == 0) ? after.first() : after.last();
    if (added)
        QCOMPARE(placed, added);
    else
        QVERIFY(qobject_cast<TopNavigationSeparator *>(placed));
    // The other side keeps its original 2 or 4 widgets.
    QCOMPARE((left ? bar.rightItems() : bar.leftItems()).size(), left ? 2 : 4);
    // The inserted item is checkable but must not become current.
    QCOMPARE(bar.currentRouteKey(), std::optional<QString>(QStringLiteral("left1")));
    QCOMPARE(changed.count(), 0);
    // The new widget is registered under its route key.
    if (added)
        QCOMPARE(bar.item(QStringLiteral("new")), added);
    PAINT_CHECKED(&bar);
}

void TestBadInput::navigationBarHandlesBadKeysAndSizes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");

    const QString unknown = QStringLiteral("unknown");
    const QString empty;
    QTest::newRow("setCurrentItem(unknown)") << "setCurrentItem" << unknown << 0;
    QTest::newRow("setCurrentItem(empty)") << "setCurrentItem" << empty << 0;
    QTest::newRow("removeWidget(unknown)") << "removeWidget" << unknown << 0;
    QTest::newRow("removeWidget(empty)") << "removeWidget" << empty << 0;
    QTest::newRow("item(unknown)") << "item" << unknown << 0;
    QTest::newRow("item(empty)") << "item" << empty << 0;
    // Backquotes, a newline and a non-ASCII letter, checking that the error message copies the key
    // verbatim inside its quotes.
    QTest::newRow("item(backquotes, newline, non-ASCII)")
        << "item" << QStringLiteral("`Schl\u00fcssel`\n") << 0;
    // A duplicate key must be refused without replacing the existing item.
    QTest::newRow("addItem(existing)") << "addItem" << QStringLiteral("left0") << 0;
    QTest::newRow("insertWidget(existing)") << "insertWidget" << QStringLiteral("left0") << 0;
    QTest::newRow("insertWidget(null)") << "insertWidget null" << unknown << 0;
    QTest::newRow("insertWidget(overflow button)") << "insertWidget elide" << unknown << 0;
    // An existing item offered again under a second key.
    QTest::newRow("insertWidget(item under another key)") << "insertWidget twice" << unknown << 0;
    // Three properties times three values gives nine rows; the key column is empty for them.
    for (const char *property : {"spacing", "flexSpacing", "indicatorWidth"}) {
        for (int value : {INT_MIN, -1, INT_MAX})
            QTest::addRow("%s %d", property, value) << property << QString() << value;
    }
    for (int width : {0, 1, QWIDGETSIZE_MAX})
        QTest::addRow("bar width %d", width) << "width" << QString() << width;
}

void TestBadInput::navigationBarHandlesBadKeysAndSizes()
{
    QFETCH(QString, operation);
    QFETCH(QString, key);
    QFETCH(int, value);

    TopNavigationBar bar;
    bar.resize(400, 39);
    // Six left items and one right, with no separators, so seven widgets in all.
    for (int i = 0; i < 6; ++i)
        bar.addItem(QStringLiteral("left%1").arg(i), QStringLiteral("Left item %1").arg(i));
    bar.addItem(QStringLiteral("right0"), QStringLiteral("Right"), {}, {}, true,
                TopNavigationPosition::RIGHT);
    bar.setCurrentItem(QStringLiteral("left1"));
    bar.show();
    // A snapshot of every route key and its button, compared after the call.
    const QMap<QString, QAbstractButton *> items = bar.items();
    QSignalSpy changed(&bar, &TopNavigationBar::currentItemChanged);
    // No branch changes it, so each operation must leave the item count as it was.
    int expectedItems = items.size();

    if (operation == QLatin1String("setCurrentItem")) {
        bar.setCurrentItem(key);
    } else if (operation == QLatin1String("removeWidget")) {
        bar.removeWidget(key);
    } else if (operation == QLatin1String("item")) {
        try {
            // An unknown key throws RouteKeyError, quoting the key between backquotes.
            bar.item(key);
            QFAIL("an unknown key was accepted");
        } catch (const RouteKeyError &e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("`") + key + QStringLiteral("` is illegal."));
        }
    } else if (operation == QLatin1String("addItem")) {
        // A duplicate key gives nullptr.
        QCOMPARE(bar.addItem(key, QStringLiteral("Again")), nullptr);
    } else if (operation == QLatin1String("insertWidget")) {
        // Parented to the bar but on the stack, so it is destroyed at the end of this branch; an
        // empty route key shows it was not registered.
        QPushButton other(QStringLiteral("Other"), &bar);
        bar.insertWidget(0, key, &other);
        QCOMPARE(bar.routeKey(&other), QString());
    } else if (operation == QLatin1String("insertWidget null")) {
        bar.insertWidget(0, key, nullptr);
    } else if (operation == QLatin1String("insertWidget elide")) {
        // The bar's own elide and return buttons must not become items under new keys.
        bar.insertWidget(0, key, bar.elideButton);
        bar.insertWidget(0, key + QLatin1Char('2'), bar.returnButton);
    } else if (operation == QLatin1String("insertWidget twice")) {
        // left3 must stay under its own key; the items map comparison below checks that.
        bar.insertWidget(0, key, items.value(QStringLiteral("left3")));
    } else if (operation == QLatin1String("spacing")) {
        bar.setSpacing(value);
    } else if (operation == QLatin1String("flexSpacing")) {
        bar.setFlexSpacing(value);
    } else if (operation == QLatin1String("indicatorWidth")) {
        bar.setIndicatorWidth(value);
    } else if (operation == QLatin1String("width")) {
        bar.resize(value, 39);
    }
    // Runs the event loop once, so any deleteLater from the call has taken effect before the
    // checks.
    QTest::qWait(0); // deferred deletions

    QCOMPARE(bar.items().size(), expectedItems);
    QCOMPARE(bar.items(), items);
    QCOMPARE(bar.currentRouteKey(), std::optional<QString>(QStringLiteral("left1")));
    QCOMPARE(changed.count(), 0);
    // The six left items and one right item, so no button was added to either side.
    QCOMPARE(bar.leftItems().size() + bar.rightItems().size(), 7);
    // Every placed widget sits at a coordinate Qt can hold; the indicator stays finite.
    const QRectF indicator = bar.currentIndicatorGeometry();
    QVERIFY(std::isfinite(indicator.x()) && std::isfinite(indicator.width()));
    if (operation != QLatin1String("width"))
        bar.resize(bar.width() + 1, 39); // a resize jumps the indicator
    PAINT_CHECKED(&bar);
}

void TestBadInput::navigationDialogHandlesBadPagesAndIndexes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("index");
    QTest::newRow("addSubInterface(null)") << "add null" << 0;
    QTest::newRow("addSubInterface(no object name)") << "add unnamed" << 0;
    QTest::newRow("addSubInterface(existing name)") << "add duplicate" << 0;
    QTest::newRow("switchTo(null)") << "switchTo null" << 0;
    QTest::newRow("switchTo(foreign widget)") << "switchTo foreign" << 0;
    QTest::newRow("bar setCurrentItem(unknown)") << "bar unknown" << 0;
    // Boundaries against three pages, so the "count" row is index 3.
    for (const auto &[name, value] : boundaries())
        QTest::addRow("stackedWidget setCurrentIndex(%s)", name)
            << "stack index" << boundary(value, 3);
}

void TestBadInput::navigationDialogHandlesBadPagesAndIndexes()
{
    QFETCH(QString, operation);
    QFETCH(int, index);

    // The router is shared by the whole process, so it is cleared before and after this test to
    // keep other history out of the comparison.
    qrouter().clear();
    auto *dialog = new TopNavigationDialog;
    // Set so that close() at the end deletes the dialog.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->resize(600, 400);
    QList<QWidget *> pages;
    for (int i = 0; i < 3; ++i) {
        // Each page's object name is its route key, so "page1" is the key that currentRouteKey
        // must report.
        auto *page = new QLabel(QStringLiteral("page %1").arg(i));
        page->setObjectName(QStringLiteral("page%1").arg(i));
        pages.append(page);
        dialog->addSubInterface(page, SorrelIcon::SETTING, QStringLiteral("Page %1").arg(i));
    }
    dialog->show();
    dialog->switchTo(pages.at(1));
    // Waits, because the stacked widget may switch after the call returns.
    QTRY_COMPARE(dialog->stackedWidget->currentWidget(), pages.at(1));
    // The history after the valid switch; a bad operation must add nothing to it.
    const QStringList history = qrouter().history();
    QSignalSpy changed(dialog->navigationInterface, &TopNavigationBar::currentItemChanged);
    int expectedPages = 3;

    if (operation == QLatin1String("add null")) {
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument,
            dialog->addSubInterface(nullptr, SorrelIcon::SETTING, QStringLiteral("x")));
    } else if (operation == QLatin1String("add unnamed")) {
        // On the stack, so the dialog must not take ownership of it; the unset property shows it
        // was rejected before the dialog touched it.
        QLabel unnamed;
        try {
            dialog->addSubInterface(&unnamed, SorrelIcon::SETTING, QStringLiteral("x"));
            QFAIL("a page without object name was accepted");
        } catch (const std::invalid_argument &e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("The object name of `interface` can't be empty string."));
        }
        QVERIFY(!unnamed.property("isStackedTransparent").isValid());
    } else if (operation == QLatin1String("add duplicate")) {
        // A second page named page0: no navigation item is made, yet the page is still added to
        // the stack.
        auto *twin = new QLabel(QStringLiteral("twin"));
        twin->setObjectName(QStringLiteral("page0"));
        QCOMPARE(dialog->addSubInterface(twin, SorrelIcon::SETTING, QStringLiteral("Twin")),
                 nullptr);
        expectedPages = 4; // the page is still added
    } else if (operation == QLatin1String("switchTo null")) {
        dialog->switchTo(nullptr);
    } else if (operation == QLatin1String("switchTo foreign")) {
        // Its name matches page2's key, but it is not in the stack, so no switch may follow.
        QLabel foreign;
        foreign.setObjectName(QStringLiteral("page2"));
        dialog->switchTo(&foreign);
    } else if (operation == QLatin1String("bar unknown")) {
        dialog->navigationInterface->setCurrentItem(QStringLiteral("page9"));
    } else {
        // Drives the stack directly, past the dialog.
        dialog->stackedWidget->setCurrentIndex(index);
    }
    // Lets any queued switch or deletion run before the checks.
    QTest::qWait(0);

    QCOMPARE(dialog->stackedWidget->count(), expectedPages);
    QCOMPARE(dialog->stackedWidget->currentWidget(), pages.at(1));
    QCOMPARE(dialog->navigationInterface->currentRouteKey(),
             std::optional<QString>(QStringLiteral("page1")));
    // Three items even in the duplicate row, where the stack holds four pages.
    QCOMPARE(dialog->navigationInterface->items().size(), 3);
    QCOMPARE(changed.count(), 0);
    // No navigation, valid or not, was recorded.
    QCOMPARE(qrouter().history(), history);
    PAINT_CHECKED(dialog);
    dialog->close();
    qrouter().clear();
}

// Creates the application object and runs every slot of TestBadInput, each data-driven one once
// per row.
QTEST_MAIN(TestBadInput)
#include "tst_bad_input.moc"
