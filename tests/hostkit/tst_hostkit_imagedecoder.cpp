// SPDX-License-Identifier: BSD-3-Clause
// The decoding threads: what arrives, in what order, what never arrives, and what a queue
// destroyed with decodes in flight leaves behind.

#include "support/decodes.h"
#include "tarnwick/tarnwick_files.h"

#include <larkspur/hostkit/imagedecoder.h>

#include <QColorSpace>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using larkspur::ImageDecodeQueue;
using larkspur::ImageDecoder;
using namespace tarnwick_files;

class TestImageDecoder : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir _dir;
    QString _photo; // 640 x 480 JPEG

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        QImage image(640, 480, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        _photo = write(QDir(_dir.path()), QStringLiteral("photo.jpg"), image);
    }

    void cleanup() { QVERIFY(larkspur::test::waitForDecodes()); }

    void decodesWithinTheBoundingSize_data()
    {
        QTest::addColumn<QSize>("bounding");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("full") << QSize() << QSize(640, 480);
        QTest::newRow("a quarter") << QSize(160, 160) << QSize(160, 120);
        QTest::newRow("odd box") << QSize(320, 1000) << QSize(320, 240);
        QTest::newRow("never enlarged") << QSize(5000, 5000) << QSize(640, 480);
    }
    void decodesWithinTheBoundingSize()
    {
        QFETCH(QSize, bounding);
        QFETCH(QSize, expected);
        ImageDecodeQueue queue;
        QSignalSpy spy(&queue, &ImageDecodeQueue::decoded);
        const quint64 ticket = queue.request(_photo, bounding);
        QVERIFY(queue.isPending(ticket));
        QVERIFY(larkspur::test::waitForDecodes());
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].toULongLong(), ticket);
        QCOMPARE(spy[0][1].value<QImage>().size(), expected);
        QCOMPARE(spy[0][2].toSize(), QSize(640, 480)); // the full size, whatever was decoded
        QVERIFY(!queue.isPending(ticket));
    }

    // Every bad file arrives once, on the GUI thread, as a null image without a size.
    // A picture in memory reduced on a worker: every reduced pixel averages the pixels it covers
    // (one-pixel stripes become an even grey), the full size is the picture's, and the caller's
    // picture is left as it was.
    void reducesPicturesInMemory()
    {
        QImage stripes(800, 400, QImage::Format_RGB32);
        for (int y = 0; y < stripes.height(); ++y)
            for (int x = 0; x < stripes.width(); ++x)
                stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        const QImage original = stripes.copy();
        ImageDecodeQueue queue;
        QSignalSpy spy(&queue, &ImageDecodeQueue::decoded);
        const quint64 ticket = queue.requestReduced(stripes, QSize(200, 200));
        const quint64 dropped = queue.requestReduced(stripes, QSize(100, 100));
        queue.cancel(dropped);
        QVERIFY(larkspur::test::waitForDecodes());
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].toULongLong(), ticket);
        const QImage reduced = spy[0][1].value<QImage>();
        QCOMPARE(reduced.size(), QSize(200, 100));
        QCOMPARE(spy[0][2].toSize(), QSize(800, 400));
        for (int x = 0; x < reduced.width(); ++x)
            QVERIFY2(std::abs(qGray(reduced.pixel(x, 50)) - 128) <= 2,
                     qPrintable(QString::number(x)));
        QCOMPARE(stripes, original);
        // A picture that fits is handed back as it is.
        QCOMPARE(ImageDecoder::reduce(stripes, QSize(1000, 1000)).cacheKey(), stripes.cacheKey());
    }

    void badFilesArriveEmpty()
    {
        const auto files = badFiles(QDir(_dir.path()));
        ImageDecodeQueue queue;
        QSignalSpy spy(&queue, &ImageDecodeQueue::decoded);
        QHash<quint64, QString> names;
        for (const auto &file : files) {
            names.insert(queue.request(file.second, QSize(), 0), QString::fromUtf8(file.first));
            names.insert(queue.request(file.second, QSize(64, 64), 0),
                         QString::fromUtf8(file.first) + QStringLiteral(" (tile)"));
        }
        QVERIFY(larkspur::test::waitForDecodes());
        QCOMPARE(spy.size(), names.size());
        for (const QList<QVariant> &args : std::as_const(spy)) {
            const QString name = names.take(args[0].toULongLong());
            QVERIFY2(!name.isEmpty(), "a ticket arrived twice or was never asked for");
            QVERIFY2(args[1].value<QImage>().isNull(), qPrintable(name));
            QVERIFY2(!args[2].toSize().isValid(), qPrintable(name));
        }
    }

    void cancelledTicketsNeverArrive()
    {
        ImageDecodeQueue queue;
        QSignalSpy spy(&queue, &ImageDecodeQueue::decoded);
        QList<quint64> kept;
        for (int i = 0; i < 24; ++i) {
            const quint64 ticket = queue.request(_photo, QSize(100, 100));
            if (i % 2)
                queue.cancel(ticket);
            else
                kept.append(ticket);
        }
        // Cancelled after some have surely finished: their results wait in the event queue.
        QVERIFY(ImageDecoder::waitForDone(30000));
        queue.cancel(kept.takeLast());
        QVERIFY(larkspur::test::waitForDecodes());
        QList<quint64> arrived;
        for (const QList<QVariant> &args : std::as_const(spy))
            arrived.append(args[0].toULongLong());
        std::sort(arrived.begin(), arrived.end());
        QCOMPARE(arrived, kept);
        QCOMPARE(queue.pendingCount(), 0);
    }

    void higherPriorityGoesFirst()
    {
        const int threads = ImageDecoder::maxThreadCount();
        ImageDecoder::setMaxThreadCount(1);
        ImageDecodeQueue queue;
        QList<quint64> order;
        connect(&queue, &ImageDecodeQueue::decoded, this,
                [&order](quint64 ticket) { order.append(ticket); });
        QList<quint64> low;
        for (int i = 0; i < 6; ++i)
            low.append(queue.request(_photo, QSize(), 0));
        const quint64 urgent = queue.request(_photo, QSize(), 10);
        QVERIFY(larkspur::test::waitForDecodes());
        ImageDecoder::setMaxThreadCount(threads);
        QCOMPARE(order.size(), 7);
        // At most the first low one started before the urgent one was asked for.
        QVERIFY(order.indexOf(urgent) <= 1);
        QCOMPARE(ImageDecoder::maxThreadCount(), threads);
    }

    // Queues destroyed with decodes queued, running and delivered-but-not-taken: nothing
    // arrives anywhere, nothing leaks (LeakSanitizer), and the decoder ends idle.
    void destroyedQueueInFlight()
    {
        int arrived = 0;
        for (int round = 0; round < 3; ++round) {
            auto *queue = new ImageDecodeQueue;
            connect(queue, &ImageDecodeQueue::decoded, this, [&arrived] { ++arrived; });
            for (int i = 0; i < 8; ++i)
                queue->request(_photo, i % 2 ? QSize() : QSize(50, 50));
            if (round == 1)
                QVERIFY(ImageDecoder::waitForDone(30000)); // results wait in the event queue
            if (round == 2)
                QThread::msleep(5); // some running, without delivering
            delete queue;
        }
        QVERIFY(larkspur::test::waitForDecodes());
        QCOMPARE(arrived, 0);
        QVERIFY(ImageDecoder::isIdle());
    }

    // A receiver that destroys the queue from the signal stops the delivery of the rest.
    void queueDestroyedByItsReceiver()
    {
        auto *queue = new ImageDecodeQueue;
        int arrived = 0;
        connect(queue, &ImageDecodeQueue::decoded, this, [&arrived, queue] {
            ++arrived;
            delete queue;
        });
        for (int i = 0; i < 4; ++i)
            queue->request(_photo, QSize(20, 20));
        QVERIFY(ImageDecoder::waitForDone(30000));
        QVERIFY(larkspur::test::waitForDecodes());
        QCOMPARE(arrived, 1);
    }

    // A wide-gamut picture arrives in sRGB: a Display P3 colour reads as its sRGB equivalent.
    void wideGamutIsConvertedToSRgb()
    {
        QImage p3(32, 32, QImage::Format_RGB32);
        p3.fill(QColor(40, 160, 90));
        p3.setColorSpace(QColorSpace::DisplayP3);
        const QString path = write(QDir(_dir.path()), QStringLiteral("p3.png"), p3);
        QImage expected = p3;
        expected.convertToColorSpace(QColorSpace::SRgb);
        QVERIFY(expected.pixel(0, 0) != p3.pixel(0, 0));

        ImageDecodeQueue queue;
        QSignalSpy spy(&queue, &ImageDecodeQueue::decoded);
        queue.request(path, QSize(16, 16));
        queue.request(path);
        QVERIFY(larkspur::test::waitForDecodes());
        QCOMPARE(spy.size(), 2);
        for (const QList<QVariant> &args : std::as_const(spy)) {
            const QImage image = args[1].value<QImage>();
            QCOMPARE(image.colorSpace(), QColorSpace(QColorSpace::SRgb));
            const QColor got = image.pixelColor(image.width() / 2, image.height() / 2);
            const QColor want = expected.pixelColor(0, 0);
            QVERIFY2(qAbs(got.red() - want.red()) <= 2 && qAbs(got.green() - want.green()) <= 2 &&
                         qAbs(got.blue() - want.blue()) <= 2,
                     qPrintable(got.name() + QStringLiteral(" vs ") + want.name()));
        }
    }
};

QTEST_MAIN(TestImageDecoder)
#include "tst_hostkit_imagedecoder.moc"
