// SPDX-License-Identifier: BSD-3-Clause
// The gallery with its files decoded on worker threads: pictures land on the right image whatever
// the list did meanwhile, bad files end empty, the viewer gets a copy at the size it shows, a
// larger one when the zoom needs it, and a gallery destroyed with decodes in flight leaves nothing.

#include "support/decodes.h"
#include "support/widgetleakcheck.h"
#include "tarnwick_files.h"

#include <larkspur/components/widgets/tarnwick.h>

#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

using namespace larkspur;
using namespace tarnwick_files;
using larkspur::test::waitForDecodes;

namespace {

const QColor kColours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};

QColor shownColour(const ImageGallery &gallery)
{
    const QPixmap &p = gallery.imageViewer->pixmap;
    return p.isNull() ? QColor() : p.toImage().pixelColor(p.width() / 2, p.height() / 2);
}

// The colour in the middle of a tile as it paints now (painting may ask for its picture).
QColor tileCentre(ThumbnailImageLabel *tile)
{
    const QImage shot = tile->grab().toImage();
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}

// The tiles whose place in the row lies (partly) in the strip's view.
QList<ThumbnailImageLabel *> tilesInView(const ThumbnailBar &bar)
{
    const QRect inView(bar.scrollWidget->mapFrom(bar.viewport(), QPoint(0, 0)),
                       bar.viewport()->size());
    QList<ThumbnailImageLabel *> tiles;
    for (ThumbnailImageLabel *tile : bar.thumbnails()) {
        if (tile->geometry().intersects(inView))
            tiles.append(tile);
    }
    return tiles;
}

} // namespace

class TestGalleryDecoding : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private:
    QTemporaryDir _dir;
    QList<ImageSource> _paths; // one colour each, 300 x 200

protected:
    void cleanupTestFunction() override { QVERIFY(waitForDecodes()); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        for (int i = 0; i < 6; ++i)
            _paths.append(write(QDir(_dir.path()), QStringLiteral("c%1.png").arg(i),
                                filled(QSize(300, 200), kColours[i])));
    }

    // The list changes while the current picture is being decoded; what arrives is shown only on
    // the image it belongs to.
    void resultsLandOnTheirImage_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("expectedColour"); // index into kColours, -1 for none
        QTest::newRow("remove before") << "remove 0" << 3;
        QTest::newRow("remove current") << "remove 3" << 2;
        QTest::newRow("replace current") << "item 3 5" << 5;
        QTest::newRow("setImages") << "setImages" << 4;
        QTest::newRow("clear and add") << "clear" << 1;
        QTest::newRow("page on") << "next" << 4;
    }
    void resultsLandOnTheirImage()
    {
        QFETCH(QString, change);
        QFETCH(int, expectedColour);
        auto *gallery = new ImageGallery;
        gallery->resize(640, 480);
        gallery->show();
        gallery->addImages(_paths);
        gallery->setCurrentIndex(3);
        // No waiting: the decodes of images 0 and 3 (and the preloads) are in flight.
        if (change == QLatin1String("remove 0"))
            gallery->removeImage(0);
        else if (change == QLatin1String("remove 3"))
            gallery->removeImage(3);
        else if (change == QLatin1String("item 3 5"))
            gallery->setItemImage(3, _paths.at(5));
        else if (change == QLatin1String("setImages"))
            gallery->setImages({_paths.at(4), _paths.at(0)});
        else if (change == QLatin1String("clear")) {
            gallery->clearImages();
            gallery->addImages({_paths.at(1)});
        } else
            gallery->goNext();
        QVERIFY(waitForDecodes());
        QCOMPARE(shownColour(*gallery), kColours[expectedColour]);
        // The current entry shows its own file.
        const ImageSource current = gallery->images().at(gallery->currentIndex());
        QCOMPARE(current, _paths.at(expectedColour));
        gallery->close();
    }

    // Files that go bad between being listed and being decoded end in the empty state, like the
    // bad files themselves; a file replaced by another picture shows the new picture.
    void filesChangedAfterListing_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("deleted") << "deleted";
        QTest::newRow("replaced by garbage") << "garbage";
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("replaced by another picture") << "other";
    }
    void filesChangedAfterListing()
    {
        QFETCH(QString, change);
        const QDir dir(_dir.path());
        const QString path =
            write(dir, QStringLiteral("changing.jpg"), filled(QSize(200, 100), Qt::red));
        ImageGallery gallery;
        gallery.resize(640, 480);
        gallery.setImageCacheBudget(0); // no preloading: the file is read once shown
        gallery.addImages({_paths.at(0), path});
        if (change == QLatin1String("deleted"))
            QVERIFY(QFile::remove(path));
        else if (change == QLatin1String("garbage"))
            writeBytes(dir, QStringLiteral("changing.jpg"), QByteArray(4000, 'x'));
        else if (change == QLatin1String("truncated"))
            writeBytes(dir, QStringLiteral("changing.jpg"),
                       jpegBytes(filled(QSize(200, 100), Qt::red)).left(300));
        else
            write(dir, QStringLiteral("changing.jpg"), filled(QSize(50, 80), Qt::blue));
        gallery.show();
        gallery.setCurrentIndex(1);
        QVERIFY(waitForDecodes());
        if (change == QLatin1String("other")) {
            QCOMPARE(gallery.imageViewer->imageSize(), QSize(50, 80));
            QVERIFY(shownColour(gallery).blue() > 200 && shownColour(gallery).red() < 50);
        } else {
            QVERIFY(gallery.imageViewer->pixmap.isNull());
            QCOMPARE(gallery.imageViewer->imageSize(), QSize());
        }
        QCOMPARE(gallery.currentIndex(), 1);
        // Paging away and back does not bring a stale picture back.
        gallery.goPrevious();
        gallery.goNext();
        QVERIFY(waitForDecodes());
        QCOMPARE(gallery.imageViewer->pixmap.isNull(), change != QLatin1String("other"));
    }

    // The viewer draws a copy decoded at the size it shows; zooming to 100 % brings the full
    // picture, swapped in at the same place of the scene.
    void decodesAtTheViewSizeThenFullWhenZoomed()
    {
        const QString big =
            write(QDir(_dir.path()), QStringLiteral("big.jpg"), filled(QSize(2400, 1600), Qt::red));
        ImageGallery gallery;
        gallery.resize(800, 600);
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        gallery.addImages({big});
        QVERIFY(waitForDecodes());
        ImageViewer *viewer = gallery.imageViewer;
        QCOMPARE(viewer->imageSize(), QSize(2400, 1600));
        QCOMPARE(viewer->sceneRect(), QRectF(0, 0, 2400, 1600));
        const double ratio = viewer->devicePixelRatioF();
        // Fitted: the copy has the pixels the view shows, not more.
        QVERIFY2(qAbs(viewer->pixmap.width() - 2400 * viewer->currentScale() * ratio) <= 1,
                 qPrintable(QString::number(viewer->pixmap.width())));
        viewer->zoomToOriginal();
        const QPointF centre = viewer->mapToScene(viewer->viewport()->rect().center());
        const QTransform transform = viewer->transform();
        viewer->viewport()->repaint(); // the paint asks for the pixels the zoom needs
        QVERIFY(waitForDecodes());
        viewer->viewport()->repaint();
        QCOMPARE(viewer->pixmap.size(), QSize(2400, 1600));
        QCOMPARE(viewer->transform(), transform);
        QCOMPARE(viewer->mapToScene(viewer->viewport()->rect().center()), centre);
        // Zoomed out to less than half the full size: no copy more than twice as large as the
        // view needs is drawn (it would alias); a half-size copy follows.
        while (viewer->currentScale() > 0.49)
            viewer->zoomOut();
        QVERIFY(viewer->currentScale() > 1.0 / 3);
        viewer->viewport()->repaint();
        QVERIFY(waitForDecodes());
        viewer->viewport()->repaint();
        QCOMPARE(viewer->pixmap.size(), QSize(1200, 800));
        // Back at the fit scale the small copy is drawn again (no thinning out of the full one).
        viewer->resetFit();
        viewer->viewport()->repaint();
        QVERIFY(viewer->pixmap.width() < 1200);
    }

    // Paging backwards preloads backwards: two pages back in a row show final pictures at once.
    void preloadFollowsThePagingDirection()
    {
        ImageGallery gallery;
        gallery.resize(800, 600);
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        gallery.addImages(_paths);
        gallery.setCurrentIndex(5);
        QVERIFY(waitForDecodes());
        gallery.goPrevious();
        QVERIFY(waitForDecodes());
        gallery.goPrevious();
        gallery.goPrevious();
        QCOMPARE(gallery.currentIndex(), 2);
        QCOMPARE(gallery.imageViewer->pixmap.size(), QSize(300, 200));
        QCOMPARE(shownColour(gallery), kColours[2]);
    }

    // Until the picture arrives the viewer shows the tile's picture, enlarged to the picture's
    // place; the neighbours ahead are decoded before they are asked for.
    void standInThenPreloadedNeighbours()
    {
        ImageGallery gallery;
        gallery.resize(800, 600);
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        gallery.addImages(_paths);
        QCoreApplication::processEvents(); // the tiles paint
        QVERIFY(waitForDecodes());
        // Images 1 and 2 were decoded ahead: paging shows them at once, final.
        for (int i = 1; i <= 2; ++i) {
            gallery.goNext();
            QCOMPARE(gallery.imageViewer->imageSize(), QSize(300, 200));
            QCOMPARE(gallery.imageViewer->pixmap.size(), QSize(300, 200));
            QCOMPARE(shownColour(gallery), kColours[i]);
            QVERIFY(waitForDecodes());
        }
        // A far image that nobody decoded yet: the tile's picture, never an empty view.
        gallery.setImageCacheBudget(0);
        ThumbnailImageLabel *tile = gallery.thumbnailBar->thumbnails().at(5);
        tile->grab(); // the tile paints its picture
        QVERIFY(waitForDecodes());
        QVERIFY(tile->isImageLoaded());
        QCOMPARE(tile->imageSize(), QSize(300, 200));
        gallery.setCurrentIndex(5);
        QVERIFY(!gallery.imageViewer->pixmap.isNull());
        QVERIFY(gallery.imageViewer->pixmap.width() < 300);
        QCOMPARE(shownColour(gallery), kColours[5]);
        // The stand-in takes the picture's place, so the decoded copy swaps in without moving
        // the view.
        QCOMPARE(gallery.imageViewer->imageSize(), QSize(300, 200));
        const QTransform transform = gallery.imageViewer->transform();
        QVERIFY(waitForDecodes());
        QCOMPARE(gallery.imageViewer->pixmap.size(), QSize(300, 200));
        QCOMPARE(gallery.imageViewer->transform(), transform);
    }

    // The viewer never shows another image's picture: a replaced image does not borrow the
    // tile of the image it replaced, and another entry of the same file starts with a fresh view
    // (not the rotation given to the first).
    void aNewShowingNeverInheritsAnotherImage()
    {
        ImageGallery gallery;
        gallery.resize(800, 600);
        gallery.setImageCacheBudget(0);
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        gallery.addImages({_paths.at(0), _paths.at(1), _paths.at(1)});
        QCoreApplication::processEvents();
        gallery.thumbnailBar->viewport()->repaint(); // the tiles get their pictures
        QVERIFY(waitForDecodes());
        gallery.setItemImage(0, _paths.at(2));
        QVERIFY(shownColour(gallery) != kColours[0]);
        QVERIFY(waitForDecodes());
        QCOMPARE(shownColour(gallery), kColours[2]);

        gallery.setCurrentIndex(1);
        QVERIFY(waitForDecodes());
        ImageViewer *viewer = gallery.imageViewer;
        viewer->rotate(90);
        viewer->zoomIn();
        gallery.goNext();
        QCOMPARE(viewer->transform().m12(), 0.0);
        QVERIFY(viewer->currentScale() <= 1.0);
        QVERIFY(waitForDecodes());
        QCOMPARE(viewer->transform().m12(), 0.0);
        QCOMPARE(viewer->currentScale(), viewer->getScaleRatio());
    }

    // A slot on currentIndexChanged deletes the gallery while its files decode, whatever paged it
    // (a key, a click on a tile, a call).
    void galleryDeletedByItsIndexSignal_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("key") << "key";
        QTest::newRow("tile click") << "click";
        QTest::newRow("call") << "call";
    }
    void galleryDeletedByItsIndexSignal()
    {
        QFETCH(QString, how);
        QWidget window;
        window.resize(800, 600);
        QPointer<ImageGallery> gallery = new ImageGallery(&window);
        gallery->setGeometry(window.rect());
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        gallery->addImages(_paths);
        QCoreApplication::processEvents();
        connect(gallery, &ImageGallery::currentIndexChanged, this,
                [&gallery] { delete gallery.data(); });
        gallery->setFocus();
        if (how == QLatin1String("key"))
            QTest::keyClick(window.windowHandle(), Qt::Key_Right);
        else if (how == QLatin1String("click"))
            QTest::mouseClick(gallery->thumbnailBar->thumbnails().at(2), Qt::LeftButton);
        else
            gallery->goNext();
        QVERIFY(gallery.isNull());
    }

    // A far jump to an image whose tile had not arrived yet: the viewer is empty at first, and
    // shows the tile enlarged as soon as the tile's picture comes, before the picture itself.
    void aTileThatArrivesFirstStandsIn()
    {
        const QString big = write(QDir(_dir.path()), QStringLiteral("big4.png"),
                                  filled(QSize(4000, 3000), kColours[3]));
        QList<ImageSource> images;
        for (int i = 0; i < 39; ++i)
            images.append(_paths.at(i % 6));
        images.append(big);
        ImageGallery gallery;
        gallery.resize(800, 600);
        gallery.setImageCacheBudget(0);
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        gallery.addImages(images);
        QVERIFY(waitForDecodes());
        ThumbnailImageLabel *tile = gallery.thumbnailBar->thumbnails().at(39);
        QVERIFY(!tile->isImageLoaded()); // out of view
        // The tile's picture is decoded, but not delivered yet, when the gallery jumps to it.
        tile->grab();
        QVERIFY(ImageDecoder::waitForDone(30000));
        gallery.setCurrentIndex(39);
        QVERIFY(gallery.imageViewer->pixmap.isNull());
        QCoreApplication::sendPostedEvents(); // the tile arrives; the big picture is still decoding
        QVERIFY(tile->isImageLoaded());
        QCOMPARE(gallery.imageViewer->pixmap.cacheKey(), tile->thumbnailPixmap().cacheKey());
        QCOMPARE(gallery.imageViewer->imageSize(), QSize(4000, 3000));
        QCOMPARE(shownColour(gallery), kColours[3]);
        const QTransform transform = gallery.imageViewer->transform();
        QVERIFY(waitForDecodes());
        QVERIFY(gallery.imageViewer->pixmap.width() > tile->width());
        QCOMPARE(gallery.imageViewer->transform(), transform);
        QCOMPARE(shownColour(gallery), kColours[3]);
    }

    // Galleries and light boxes destroyed with decodes queued, running or delivered.
    void destroyedWithDecodesInFlight()
    {
        for (int round = 0; round < 3; ++round) {
            auto *parent = new QWidget;
            parent->resize(800, 600);
            parent->show();
            auto *lightBox = new ImageLightBox(parent);
            lightBox->addImages(_paths);
            lightBox->fadeIn();
            lightBox->setCurrentIndex(4);
            if (round == 1)
                QVERIFY(ImageDecoder::waitForDone(30000));
            if (round == 2)
                QThread::msleep(2); // some running, without delivering
            delete parent;
        }
        QVERIFY(waitForDecodes());
        QVERIFY(ImageDecoder::isIdle());
    }

    // A flip view of files opens a light box of the same files, read by the light box on worker
    // threads at the size it shows them: the click decodes nothing, and the flip view keeps no
    // full pictures of the pages it showed.
    void flipViewOpensItsFilesAsFiles()
    {
        QWidget window;
        window.resize(800, 600);
        auto *flip = new FlipView(&window);
        flip->setGeometry(10, 10, 300, 200);
        QStringList files;
        for (int i = 0; i < 3; ++i)
            files.append(_paths.at(i).path());
        flip->addImages(files);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        flip->setCurrentIndex(1);
        QVERIFY(waitForDecodes());
        for (int i = 0; i < 3; ++i)
            QVERIFY(flip->itemImage(i, false).isNull());

        auto *manager = ImageLightBoxManager::instance();
        manager->registerFlipView(flip, &window);
        QSignalSpy created(manager, &ImageLightBoxManager::lightBoxCreated);
        QTest::mouseClick(flip->viewport(), Qt::LeftButton);
        QCOMPARE(created.size(), 1);
        auto *box = created[0][0].value<ImageLightBox *>();
        QCOMPARE(box->images(), QList<ImageSource>(_paths.begin(), _paths.begin() + 3));
        QCOMPARE(box->currentIndex(), 1);
        QVERIFY(waitForDecodes());
        QCOMPARE(shownColour(*box), kColours[1]);
        box->close();
    }

    // A flip view slides past a large file to a small one: both decode at once and the small one
    // arrives first; each page ends with its own picture.
    void flipViewPagesGetTheirOwnPictures()
    {
        const QString big = write(QDir(_dir.path()), QStringLiteral("flipbig.png"),
                                  filled(QSize(4000, 3000), kColours[4]));
        QWidget window;
        window.resize(800, 600);
        auto *flip = new FlipView(&window);
        flip->setGeometry(10, 10, 300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        flip->addImages({big, _paths.at(1).path()});
        flip->setCurrentIndex(1);
        QTest::qWait(600); // the slide paints both pages
        QVERIFY(waitForDecodes());
        const QImage shot = flip->grab().toImage();
        QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), kColours[1]);
    }

    // A tile's file is decoded on a worker: the paint that asks for it draws a placeholder, the
    // picture follows; a file that cannot be read leaves the plate empty.
    void tilesShowAPlaceholderUntilTheirPictureArrives_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::newRow("picture") << true;
        QTest::newRow("unreadable") << false;
    }
    void tilesShowAPlaceholderUntilTheirPictureArrives()
    {
        QFETCH(bool, readable);
        const QString path = readable ? _paths.at(2).path()
                                      : writeBytes(QDir(_dir.path()), QStringLiteral("bad.png"),
                                                   QByteArray(500, 'x'));
        ThumbnailImageLabel tile(path);
        tile.setFixedSize(64, 64);
        const QColor plate(240, 240, 240);
        const QColor placeholder = tileCentre(&tile);
        QVERIFY(!tile.isImageLoaded());
        QVERIFY2(placeholder != plate && placeholder.red() == placeholder.green() &&
                     placeholder.green() == placeholder.blue(),
                 qPrintable(placeholder.name()));
        QVERIFY(!ImageDecoder::isIdle());
        QVERIFY(waitForDecodes());
        QCOMPARE(tile.isImageLoaded(), readable);
        QCOMPARE(tileCentre(&tile), readable ? kColours[2] : plate);
        QCOMPARE(tile.imageSize(), readable ? QSize(300, 200) : QSize());
        // Tried once: an unreadable file is not asked for again at every paint.
        tile.grab();
        QVERIFY(ImageDecoder::isIdle());
        // Another size asks again; the copy at hand is drawn until the new one arrives.
        tile.setFixedSize(90, 90);
        QCOMPARE(tileCentre(&tile), readable ? kColours[2] : placeholder);
        QVERIFY(waitForDecodes());
        QCOMPARE(tile.thumbnailPixmap().width(), readable ? 90 : 0);
    }

    // A strip of thousands of files scrolled from end to end: no tile decodes its file while it
    // paints (a picture reaches a tile only through the event loop, which does not run between
    // the steps), and the tiles scrolled past drop their decodes, so only the tiles in view at the
    // start and at the end get pictures.
    void aLongStripScrollsWithoutDecodingOnTheGuiThread()
    {
        ThumbnailBar bar;
        bar.resize(600, bar.height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // Filled on screen: the new tiles paint before and after the layout places them.
        QList<ImageSource> images;
        for (int i = 0; i < 2000; ++i)
            images.append(_paths.at(i % 6));
        bar.addImages(images);
        bar.repaint();
        QVERIFY(waitForDecodes());
        bar.viewport()->repaint();
        QVERIFY(waitForDecodes());
        const QList<ThumbnailImageLabel *> first = tilesInView(bar);
        QVERIFY(first.size() >= 6);
        for (ThumbnailImageLabel *tile : first)
            QVERIFY(tile->isImageLoaded());

        QScrollBar *scroll = bar.horizontalScrollBar();
        QVERIFY(scroll->maximum() > 100000);
        for (int value = scroll->pageStep(); value < scroll->maximum();
             value += scroll->pageStep() / 2) {
            scroll->setValue(value);
            bar.viewport()->repaint();
            for (ThumbnailImageLabel *tile : tilesInView(bar))
                QVERIFY(first.contains(tile) || !tile->isImageLoaded());
        }
        scroll->setValue(scroll->maximum());
        bar.viewport()->repaint();
        const QList<ThumbnailImageLabel *> last = tilesInView(bar);
        QVERIFY(waitForDecodes());
        for (int i = 0; i < bar.count(); ++i) {
            ThumbnailImageLabel *tile = bar.thumbnails().at(i);
            QCOMPARE(tile->isImageLoaded(), first.contains(tile) || last.contains(tile));
        }
        for (ThumbnailImageLabel *tile : last)
            QCOMPARE(tileCentre(tile), kColours[bar.thumbnails().indexOf(tile) % 6]);
    }

    // The strip's list changes while its tiles' files are being decoded; every tile ends with
    // the picture of its own image.
    void tilePicturesLandOnTheirTiles_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("setImage") << "setImage";
        QTest::newRow("remove") << "remove";
        QTest::newRow("setImages") << "setImages";
        QTest::newRow("clear and add") << "clear";
    }
    void tilePicturesLandOnTheirTiles()
    {
        QFETCH(QString, change);
        ThumbnailBar bar;
        bar.addImages(_paths);
        bar.resize(600, bar.height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        bar.viewport()->repaint(); // every tile asks for its file
        QVERIFY(!ImageDecoder::isIdle());
        QList<ImageSource> expected = _paths;
        if (change == QLatin1String("setImage")) {
            bar.thumbnails().at(1)->setImage(_paths.at(4));
            expected[1] = _paths.at(4);
        } else if (change == QLatin1String("remove")) {
            bar.removeImage(0);
            expected.removeFirst();
        } else if (change == QLatin1String("setImages")) {
            expected = {_paths.at(5), _paths.at(3), _paths.at(1), _paths.at(0)};
            bar.setImages(expected);
        } else {
            bar.clearImages();
            expected = {_paths.at(2), _paths.at(2), _paths.at(5)};
            bar.addImages(expected);
        }
        // New tiles are shown and laid out through the event loop, then paint.
        QCoreApplication::processEvents();
        bar.viewport()->repaint();
        QVERIFY(waitForDecodes());
        QCOMPARE(bar.count(), expected.size());
        for (int i = 0; i < bar.count(); ++i) {
            ThumbnailImageLabel *tile = bar.thumbnails().at(i);
            QVERIFY(tile->isImageLoaded());
            QCOMPARE(tileCentre(tile), kColours[_paths.indexOf(expected.at(i))]);
        }
    }

    // A replaced image shows its new picture in its tile as in the viewer, whether the tile's
    // picture of the old one had arrived or was still being decoded; while the new file is being
    // decoded the viewer never stands in with the old picture.
    void replacedImageShowsInItsTile_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("tilesLoaded");
        QTest::newRow("current, path, tile loaded") << 2 << "path" << true;
        QTest::newRow("current, path, tile decoding") << 2 << "path" << false;
        QTest::newRow("other, path, tile decoding") << 1 << "path" << false;
        QTest::newRow("other, image, tile loaded") << 1 << "image" << true;
        QTest::newRow("current, pixmap, tile decoding") << 2 << "pixmap" << false;
    }
    void replacedImageShowsInItsTile()
    {
        QFETCH(int, index);
        QFETCH(QString, source);
        QFETCH(bool, tilesLoaded);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *gallery = new ImageGallery;
        layout->addWidget(gallery);
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        gallery->addImages(_paths.mid(0, 4));
        gallery->setCurrentIndex(2);
        QCoreApplication::processEvents();
        gallery->thumbnailBar->viewport()->repaint(); // the tiles ask for their files
        if (tilesLoaded) {
            QVERIFY(waitForDecodes());
            QCOMPARE(tileCentre(gallery->thumbnailBar->thumbnails().at(index)), kColours[index]);
        }
        const QColor newColour = kColours[5];
        ImageSource replacement = _paths.at(5);
        if (source == QLatin1String("image"))
            replacement = QImage(filled(QSize(300, 200), newColour));
        else if (source == QLatin1String("pixmap"))
            replacement = QPixmap::fromImage(filled(QSize(300, 200), newColour));
        gallery->setItemImage(index, replacement);
        if (index == gallery->currentIndex())
            QVERIFY(shownColour(*gallery) != kColours[index]);
        QVERIFY(waitForDecodes());
        ThumbnailImageLabel *tile = gallery->thumbnailBar->thumbnails().at(index);
        QCOMPARE(tile->image(), replacement);
        QCOMPARE(gallery->thumbnailBar->images().at(index), replacement);
        QCOMPARE(tileCentre(tile), newColour);
        QCOMPARE(tile->isSelected, index == gallery->currentIndex());
        QCOMPARE(gallery->currentIndex(), 2);
        QCOMPARE(shownColour(*gallery), index == 2 ? newColour : kColours[2]);
        // The other tiles keep their own pictures.
        for (int i = 0; i < 4; ++i) {
            if (i != index)
                QCOMPARE(tileCentre(gallery->thumbnailBar->thumbnails().at(i)), kColours[i]);
        }
    }

    // A picture handed over in memory is drawn, fitted, from an area-filtered copy as a file is:
    // one-pixel stripes reduced about four times come out an even grey, where the painter's
    // bilinear filter applied to the picture itself shows bands (aliasing). At 100 % the picture
    // itself is drawn; fitted again, the filtered copy.
    void inMemoryPicturesAreDrawnFiltered_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("size");
        QTest::newRow("small image") << "image" << QSize(860, 430); // reduced on the GUI thread
        QTest::newRow("small pixmap") << "pixmap" << QSize(860, 430);
        QTest::newRow("large image") << "image" << QSize(2580, 1290); // reduced on a worker
        QTest::newRow("large pixmap") << "pixmap" << QSize(2580, 1290);
    }
    void inMemoryPicturesAreDrawnFiltered()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, size);
        QImage stripes(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(stripes.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] = x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        }
        // The spread of grey levels across the middle of a row of what the view shows.
        const auto spread = [](const QImage &shot) {
            int low = 255;
            int high = 0;
            const int y = shot.height() / 2;
            for (int x = shot.width() * 3 / 10; x < shot.width() * 7 / 10; ++x) {
                const int grey = qGray(shot.pixel(x, y));
                low = std::min(low, grey);
                high = std::max(high, grey);
            }
            return high - low;
        };
        ImageViewer viewer;
        viewer.resize(size / 4.3);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        if (kind == QLatin1String("image"))
            viewer.setImage(stripes);
        else
            viewer.setImage(QPixmap::fromImage(stripes));
        QVERIFY(waitForDecodes());
        const QSize viewSize = viewer.viewport()->size();
        const double fit = viewer.getScaleRatio();
        QVERIFY(fit < 0.25 && fit > 0.2);
        QCOMPARE(viewer.imageSize(), size);
        // Never thinned out bilinearly from more than twice the pixels drawn.
        QVERIFY2(viewer.pixmap.width() <= 2 * fit * size.width() + 1,
                 qPrintable(QString::number(viewer.pixmap.width())));

        // What the painter's filter makes of the picture itself, fitted the same way.
        QImage bilinear(viewSize, QImage::Format_RGB32);
        bilinear.fill(Qt::white);
        {
            QPainter painter(&bilinear);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            const QSizeF drawn = QSizeF(size) * fit;
            painter.drawImage(QRectF(QPointF((viewSize.width() - drawn.width()) / 2,
                                             (viewSize.height() - drawn.height()) / 2),
                                     drawn),
                              stripes);
        }
        const int aliased = spread(bilinear);
        QVERIFY2(aliased > 60, qPrintable(QString::number(aliased)));

        const QImage shot = viewer.viewport()->grab().toImage();
        const int filtered = spread(shot);
        QVERIFY2(filtered <= 12,
                 qPrintable(QStringLiteral("%1 against %2 bilinear").arg(filtered).arg(aliased)));
        QVERIFY(std::abs(qGray(shot.pixel(shot.width() / 2, shot.height() / 2)) - 128) < 20);

        viewer.zoomToOriginal();
        viewer.viewport()->repaint();
        QCOMPARE(viewer.pixmap.size(), size);
        viewer.resetFit();
        viewer.viewport()->repaint();
        QVERIFY(waitForDecodes());
        viewer.viewport()->repaint();
        QVERIFY(viewer.pixmap.width() <= 2 * fit * size.width() + 1);
        QVERIFY(spread(viewer.viewport()->grab().toImage()) <= 12);
    }

    // A file handed straight to a viewer is decoded on a worker at the size the view shows it:
    // the view is empty until it arrives, keeps a rotation applied meanwhile, shows only the last
    // of several images handed over in a row, and stays empty for a file that cannot be read.
    void viewerDecodesItsFileOnAWorker()
    {
        const QString big = write(QDir(_dir.path()), QStringLiteral("big3.png"),
                                  filled(QSize(2400, 1600), Qt::blue));
        ImageViewer viewer;
        viewer.resize(600, 400);
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        viewer.setImage(QImage(filled(QSize(50, 50), Qt::red)));
        viewer.setImage(big);
        QVERIFY(viewer.pixmap.isNull()); // not the previous picture
        viewer.rotateRight(90);
        QVERIFY(waitForDecodes());
        QCOMPARE(viewer.imageSize(), QSize(2400, 1600));
        QVERIFY2(viewer.pixmap.width() >= 400 && viewer.pixmap.width() <= 600,
                 qPrintable(QString::number(viewer.pixmap.width())));
        QCOMPARE(viewer.sceneRect(), QRectF(0, 0, 2400, 1600));
        // Still on its side, fitted: 2400 pixels tall in a view 400 high.
        QVERIFY(std::abs(viewer.transform().m11()) < 1e-9);
        QVERIFY(std::abs(viewer.currentScale() - 400.0 / 2400) < 1e-9);
        QCOMPARE(viewer.currentScale(), viewer.getScaleRatio());

        const QString bad =
            writeBytes(QDir(_dir.path()), QStringLiteral("bad2.png"), QByteArray(500, 'x'));
        const struct
        {
            QList<ImageSource> sources;
            QColor colour; // invalid: nothing shown
        } rows[] = {
            {{_paths.at(0), _paths.at(1)}, kColours[1]},
            {{_paths.at(2), QImage(filled(QSize(10, 10), Qt::white))}, Qt::white},
            {{_paths.at(3), bad}, QColor()},
            {{bad, _paths.at(4)}, kColours[4]},
        };
        for (const auto &row : rows) {
            for (const ImageSource &source : row.sources)
                viewer.setImage(source);
            QVERIFY(waitForDecodes());
            const QImage shown = viewer.pixmap.toImage();
            QCOMPARE(shown.isNull(), !row.colour.isValid());
            if (!shown.isNull())
                QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), row.colour);
        }
    }

    // imageAt still answers with the full picture, synchronously.
    void imageAtIsFullAndSynchronous()
    {
        const QString big = write(QDir(_dir.path()), QStringLiteral("big2.png"),
                                  filled(QSize(1600, 1200), Qt::blue));
        ImageGallery gallery;
        gallery.resize(400, 300);
        gallery.addImages({big});
        const ImageSource image = gallery.imageAt(0);
        QVERIFY(image.isImage());
        QCOMPARE(image.image().size(), QSize(1600, 1200));
    }
};

QTEST_MAIN(TestGalleryDecoding)
#include "tst_tarnwick_decoding.moc"
