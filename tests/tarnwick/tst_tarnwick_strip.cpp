// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/components/widgets/tarnwick.h>
#include <larkspur/hostkit/hostkit.h>

#include "support/decodes.h"
#include "support/widgetleakcheck.h"
#include "tarnwick_files.h"

#include <QImageReader>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace larkspur;
using namespace tarnwick_files;

class TestThumbnailStrip : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private:
    // Builds n solid 40 x 30 images whose hue steps by 30 degrees and wraps after twelve (i = 12
    // gives hue 0 again). The tests count these images and never read their colours, so repeated
    // hues make no difference.
    static QList<ImageSource> colours(int n)
    {
        QList<ImageSource> list;
        for (int i = 0; i < n; ++i)
            list.append(filled(QSize(40, 30), QColor::fromHsv(i * 30 % 360, 200, 200)));
        return list;
    }

    // The tile rendered on a transparent image, so plate, picture and frame can be read apart.
    static QImage render(QWidget *w)
    {
        QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Only DrawChildren is passed, so the window background is left out. Any pixel that the
        // tile itself does not paint keeps the transparent fill.
        w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    // Holds the files the tests write. Each test uses its own file name ("wide.png", "lazy.png",
    // "big.jpg", "fourmb.png", ...), so the tests can share the directory without clashing.
    QTemporaryDir m_dir;

private Q_SLOTS:
    // Runs once, before every other slot.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The pixel checks below compare against the plate grey 240, 240, 240, so they depend on
        // this theme.
        setTheme(Theme::LIGHT);
    }

    // Only the very first image makes a tile current. The three added later leave index 0 in place
    // and raise no second signal.
    void firstImageBecomesCurrentWithOneSignal()
    {
        ThumbnailBar bar;
        QSignalSpy spy(&bar, &ThumbnailBar::currentIndexChanged);
        bar.addImage(colours(1).first());
        bar.addImages(colours(3));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toInt(), 0);
        QCOMPARE(bar.count(), 4);
        QCOMPARE(bar.currentIndex(), 0);
        QVERIFY(bar.thumbnails().first()->isSelected);
        QVERIFY(!bar.thumbnails().at(1)->isSelected);
    }

    // The rows work out as follows. "equal list" passes the same three sources again: nothing is
    // rebuilt, the tile pointers stay the same, no signal fires and the current index stays at 2.
    // "different list" passes five sources: the tiles are rebuilt, the current index falls back to
    // 0 and one signal fires. "empty list" leaves no tiles and a current index of -1, and reaches
    // -1 without any signal.
    void setImagesRebuildsOnlyOnAChange_data()
    {
        QTest::addColumn<int>("newCount");
        QTest::addColumn<bool>("same");
        QTest::addColumn<int>("signals");
        QTest::addColumn<int>("current");
        QTest::newRow("equal list") << 3 << true << 0 << 2;
        QTest::newRow("different list") << 5 << false << 1 << 0;
        QTest::newRow("empty list") << 0 << false << 0 << -1;
    }

    void setImagesRebuildsOnlyOnAChange()
    {
        QFETCH(int, newCount);
        QFETCH(bool, same);
        QFETCH(int, signals);
        QFETCH(int, current);
        ThumbnailBar bar;
        const QList<ImageSource> first = colours(3);
        bar.setImages(first);
        bar.setCurrentIndex(2);
        const auto tiles = bar.thumbnails();
        QSignalSpy spy(&bar, &ThumbnailBar::currentIndexChanged);
        // The equal case must pass the very same list. A fresh colours(3) would be a separately
        // built list.
        bar.setImages(same ? first : colours(newCount));
        QCOMPARE(spy.count(), signals);
        QCOMPARE(bar.count(), newCount);
        QCOMPARE(bar.currentIndex(), current);
        QCOMPARE(bar.thumbnails() == tiles, same);
    }

    void clearImagesEmptiesTheStrip()
    {
        ThumbnailBar bar;
        bar.addImages(colours(3));
        bar.setCurrentIndex(1);
        // Clearing also resets the current index to -1.
        bar.clearImages();
        QCOMPARE(bar.count(), 0);
        QCOMPARE(bar.currentIndex(), -1);
        QSignalSpy spy(&bar, &ThumbnailBar::currentIndexChanged);
        // After a clear, the first image added is treated like the first image of a new strip: it
        // becomes current and signals once.
        bar.addImage(colours(1).first());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(bar.currentIndex(), 0);
    }

    void outOfRangeIndexesAreIgnored_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("-1") << -1;
        // 3 equals count(), which is the first index past the end.
        QTest::newRow("count") << 3;
        QTest::newRow("far") << 1000;
    }

    void outOfRangeIndexesAreIgnored()
    {
        QFETCH(int, index);
        ThumbnailBar bar;
        bar.addImages(colours(3));
        QSignalSpy spy(&bar, &ThumbnailBar::currentIndexChanged);
        // All three calls take the same bad index. None of them may remove a tile, move the
        // current index or emit a signal.
        bar.removeImage(index);
        bar.setCurrentIndex(index);
        bar.scrollToIndex(index);
        QCOMPARE(bar.count(), 3);
        QCOMPARE(bar.currentIndex(), 0);
        QCOMPARE(spy.count(), 0);
    }

    void removeKeepsTheCurrentIndex()
    {
        ThumbnailBar bar;
        bar.addImages(colours(4));
        // Index 3 is the last of four tiles, so it lies after the tile that gets removed.
        bar.setCurrentIndex(3);
        ThumbnailImageLabel *removed = bar.thumbnails().at(1);
        // The QPointer becomes null once the tile object is destroyed. That lets the test see the
        // deletion without touching the raw pointer.
        QPointer<ThumbnailImageLabel> guard(removed);
        bar.removeImage(1);
        QCOMPARE(bar.count(), 3);
        QCOMPARE(bar.currentIndex(), 3);
        QVERIFY(!bar.thumbnails().contains(removed));
        // QTRY_VERIFY keeps the event loop running while it polls, so a deletion that happens
        // later through the event loop also passes.
        QTRY_VERIFY(guard.isNull());
    }

    void scrollsATileOutOfViewToItsPosition_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("tile 10") << 10;
        QTest::newRow("tile 40, far along a long strip") << 40;
    }

    void scrollsATileOutOfViewToItsPosition()
    {
        QFETCH(int, index);
        ThumbnailBar bar;
        bar.addImages(colours(60));
        // A 300-pixel-wide strip shows only about four tiles, so tiles 10 and 40 both start out of
        // view.
        bar.resize(300, bar.height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // Confirms the strip starts unscrolled, so the scroll value measured afterwards comes only
        // from setCurrentIndex.
        QCOMPARE(bar.horizontalScrollBar()->value(), 0);
        bar.setCurrentIndex(index);
        // The tile lands where the first one sits unscrolled: one margin in from the left edge.
        QCOMPARE(bar.horizontalScrollBar()->value(), (64 + 8) * index);
        ThumbnailImageLabel *tile = bar.thumbnails().at(index);
        // The visible width equals the full width, which shows the whole tile is inside the
        // viewport and not clipped at either edge.
        QCOMPARE(tile->visibleRegion().boundingRect().width(), tile->width());
        // A tile already in view does not scroll the strip.
        bar.horizontalScrollBar()->setValue(0);
        bar.setCurrentIndex(1);
        QCOMPARE(bar.horizontalScrollBar()->value(), 0);
    }

    void drawsThePictureLetterBoxed_data()
    {
        QTest::addColumn<bool>("fromFile");
        QTest::newRow("image") << false;
        QTest::newRow("path") << true;
    }

    void drawsThePictureLetterBoxed()
    {
        QFETCH(bool, fromFile);
        const QImage picture = filled(QSize(200, 100), QColor(200, 0, 0));
        const ImageSource source =
            fromFile ? ImageSource(write(QDir(m_dir.path()), QStringLiteral("wide.png"), picture))
                     : ImageSource(picture);
        ThumbnailImageLabel tile(source);
        tile.setFixedSize(64, 64);
        // Even an in-memory source counts as not loaded until the tile has been painted.
        QVERIFY(!tile.isImageLoaded());
        QImage shot = render(&tile);
        if (fromFile) {
            // The file is decoded on a worker; the first paint asked for it.
            QVERIFY(!tile.isImageLoaded());
            QVERIFY(larkspur::test::waitForDecodes());
            shot = render(&tile);
        }
        QVERIFY(tile.isImageLoaded());
        // 64 x 32, centred: rows 16 to 47 are picture, the rows around them the plate.
        const QRgb plate = qRgb(240, 240, 240);
        // The scale is 64 / 200 = 0.32, so the picture is drawn 64 x 32. Centred in 64 rows, that
        // leaves 16 rows of plate above and below, which is why row 15 is plate and row 48 is
        // plate.
        QCOMPARE(shot.pixel(32, 15), plate);
        QCOMPARE(shot.pixel(32, 16), qRgb(200, 0, 0));
        QCOMPARE(shot.pixel(32, 47), qRgb(200, 0, 0));
        QCOMPARE(shot.pixel(32, 48), plate);
        // Column 4 on the middle row is already red. The picture spans the full width, so there is
        // no plate at the sides.
        QCOMPARE(shot.pixel(4, 32), qRgb(200, 0, 0));
        // isPath() reports which kind of source the tile was built from: a file path or an image
        // in memory.
        QCOMPARE(tile.image().isPath(), fromFile);
    }

    void framesTheTileByItsState_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("hover");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QColor>("edge");
        const QColor plate(240, 240, 240);
        // For the hovered row, a black line at alpha 60 over this grey leaves 231 x 195 / 255 =
        // 176.6 per channel, which rounds to 177.
        const QColor hoverPlate(231, 231, 231);
        // An untouched tile shows plain plate at column 0, meaning no frame line is drawn there.
        QTest::newRow("untouched") << false << false << false << plate;
        QTest::newRow("selected") << true << false << false << QColor(defaultThemeColor);
        // Selection wins over hover and pressed: the edge is still the accent colour.
        QTest::newRow("selected, hovered and pressed")
            << true << true << true << QColor(defaultThemeColor);
        // A 60-alpha black line over the hover plate.
        QTest::newRow("hovered") << false << true << false
                                 << QColor(qRound(231 * 195 / 255.0), qRound(231 * 195 / 255.0),
                                           qRound(231 * 195 / 255.0));
    }

    void framesTheTileByItsState()
    {
        QFETCH(bool, selected);
        QFETCH(bool, hover);
        QFETCH(bool, pressed);
        QFETCH(QColor, edge);
        // The braces avoid the declaration being read as a function. With an empty source there is
        // no picture, so only the plate and the frame are drawn.
        ThumbnailImageLabel tile{ImageSource()};
        tile.setFixedSize(64, 64);
        tile.setSelected(selected);
        // The hover and pressed flags are written directly, which avoids sending real mouse
        // events.
        tile.isHover = hover;
        tile.isPressed = pressed;
        const QImage shot = render(&tile);
        const int x = selected ? 1 : 0; // the accent pen is 3 wide, centred 1.5 in
        const QColor seen = shot.pixelColor(x, 32);
        // A tolerance of 2 per channel absorbs rounding when the semi-transparent line is blended.
        QVERIFY2(qAbs(seen.red() - edge.red()) <= 2 && qAbs(seen.green() - edge.green()) <= 2 &&
                     qAbs(seen.blue() - edge.blue()) <= 2,
                 qPrintable(seen.name()));
        // The accent frame reaches 3 pixels in and no further.
        if (selected) {
            QCOMPARE(shot.pixelColor(2, 32), QColor(defaultThemeColor));
            // Column 4 is beyond the 3-pixel accent band, so it must show something other than the
            // accent.
            QVERIFY(shot.pixelColor(4, 32) != QColor(defaultThemeColor));
        }
    }

    void clickingSelectsAndReportsOtherTilesOnly()
    {
        ThumbnailBar bar;
        bar.addImages(colours(3));
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QList<bool> selectedWhenReported;
        // The slot records whether the newly reported tile is already selected at the moment the
        // signal arrives. It also checks the order: selection first, then the signal.
        connect(&bar, &ThumbnailBar::currentIndexChanged, this, [&](int index) {
            selectedWhenReported.append(bar.thumbnails().at(index)->isSelected);
        });
        QSignalSpy spy(&bar, &ThumbnailBar::currentIndexChanged);
        // Tile 0 is already current, so clicking it must not emit.
        QTest::mouseClick(bar.thumbnails().at(0), Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
        QTest::mouseClick(bar.thumbnails().at(2), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toInt(), 2);
        QCOMPARE(selectedWhenReported, QList<bool>{true});
        QVERIFY(!bar.thumbnails().at(0)->isSelected);
        // After the click's release, the tile no longer counts as pressed.
        QVERIFY(!bar.thumbnails().at(2)->isPressed);
    }

    void tileSizeAppliesToPresentAndLaterTiles()
    {
        ThumbnailBar bar;
        bar.addImages(colours(2));
        bar.setThumbnailImageSize(QSize(64, 64));
        QCOMPARE(bar.thumbnails().first()->size(), QSize(64, 64));
        // The new size is applied to both existing tiles and to the tile added afterwards.
        bar.setThumbnailImageSize(QSize(90, 50));
        bar.addImage(colours(1).first());
        for (ThumbnailImageLabel *tile : bar.thumbnails())
            QCOMPARE(tile->size(), QSize(90, 50));
        // The bar is 22 pixels taller than a tile: 50 + 22 = 72.
        QCOMPARE(bar.height(), 50 + 22);
    }

    void pathTilesReadNothingUntilPainted()
    {
        const QString path =
            write(QDir(m_dir.path()), QStringLiteral("lazy.png"), filled(QSize(30, 30), Qt::green));
        ThumbnailBar bar;
        // Fifty tiles share one path. None of them may read the file at creation time.
        for (int i = 0; i < 50; ++i)
            bar.addImage(path);
        for (ThumbnailImageLabel *tile : bar.thumbnails())
            QVERIFY(!tile->isImageLoaded());
        bar.resize(300, bar.height());
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // QTRY waits because the decode runs on a worker. Only tiles that get painted ask for
        // their file.
        QTRY_VERIFY(bar.thumbnails().first()->isImageLoaded());
        // The fiftieth tile lies far beyond 300 pixels, so it is never painted and never loaded.
        QVERIFY(!bar.thumbnails().last()->isImageLoaded());
    }

    void decodesAFileAtTheRequestedSize()
    {
        const QString path = write(QDir(m_dir.path()), QStringLiteral("big.jpg"),
                                   filled(QSize(2000, 1000), Qt::blue));
        QCOMPARE(readImageFile(path).size(), QSize(2000, 1000));
        // The file is fitted into the requested box with its aspect ratio kept. 64 / 2000 = 0.032,
        // and 1000 x 0.032 = 32, giving 64 x 32.
        QCOMPARE(readImageFile(path, QSize(64, 64)).size(), QSize(64, 32));
    }

    void liftsQtsLimitButRefusesWhatExceedsOurs_data()
    {
        QTest::addColumn<int>("ourLimit");
        QTest::addColumn<bool>("read");
        QTest::newRow("within ours") << 1024 << true;
        // A 1024 x 1024 picture at 4 bytes a pixel is 4 MB. A limit of 3 is below that, while 1024
        // is well above it.
        QTest::newRow("beyond ours") << 3 << false;
    }

    void liftsQtsLimitButRefusesWhatExceedsOurs()
    {
        QFETCH(int, ourLimit);
        QFETCH(bool, read);
        // A 4 MB picture against a 1 MB limit in Qt stands for a 192 MB photo against 128 MB.
        const QString path = write(QDir(m_dir.path()), QStringLiteral("fourmb.png"),
                                   filled(QSize(1024, 1024), Qt::blue));
        // Both current limits are saved, so they can be restored before any check that might end
        // the test early.
        const int qtLimit = QImageReader::allocationLimit();
        const int packLimit = imageAllocationLimit();
        // Qt's own limit is pushed below the picture's size. The row that reads the picture
        // therefore proves that readImageFile gets past Qt's limit.
        QImageReader::setAllocationLimit(1);
        setImageAllocationLimit(ourLimit);
        const QImage image = readImageFile(path);
        // The limits are restored before the QCOMPAREs, because a failing QCOMPARE returns
        // straight away and would otherwise leave them changed for later tests.
        QImageReader::setAllocationLimit(qtLimit);
        setImageAllocationLimit(packLimit);
        QCOMPARE(!image.isNull(), read);
        QCOMPARE(QImageReader::allocationLimit(), qtLimit);
    }

    void viewerReadsPathsUnderTheSameLimit_data()
    {
        QTest::addColumn<int>("ourLimit");
        QTest::addColumn<bool>("shown");
        QTest::newRow("within ours") << 1024 << true;
        QTest::newRow("beyond ours") << 3 << false;
    }

    void viewerReadsPathsUnderTheSameLimit()
    {
        QFETCH(int, ourLimit);
        QFETCH(bool, shown);
        // A path handed straight to the viewer is read like the gallery's and the tiles' files.
        const QString path = write(QDir(m_dir.path()), QStringLiteral("fourmb-viewer.png"),
                                   filled(QSize(1024, 1024), Qt::blue));
        const int qtLimit = QImageReader::allocationLimit();
        const int packLimit = imageAllocationLimit();
        QImageReader::setAllocationLimit(1);
        setImageAllocationLimit(ourLimit);
        ImageViewer viewer;
        viewer.setImage(path);
        // The file is decoded on a worker, under the limits as they stand then.
        QVERIFY(larkspur::test::waitForDecodes());
        // The restore waits until the decode has finished, because the worker applies whatever
        // limits are in force when it runs.
        QImageReader::setAllocationLimit(qtLimit);
        setImageAllocationLimit(packLimit);
        // pixmap stays null when the decode was refused.
        QCOMPARE(!viewer.pixmap.isNull(), shown);
        if (shown)
            QCOMPARE(viewer.imageSize(), QSize(1024, 1024));
    }

    void hugeTileSizesKeepTheStripArithmeticFinite()
    {
        ThumbnailBar bar;
        // 200 tiles of INT_MAX width add up to far beyond the int range. The strip must still
        // report a positive width and height.
        bar.setThumbnailImageSize(QSize(INT_MAX, INT_MAX));
        bar.addImages(colours(200));
        bar.setCurrentIndex(199);
        QCOMPARE(bar.currentIndex(), 199);
        QVERIFY(bar.sizeHint().width() > 0);
        QVERIFY(bar.height() > 0);
        // With a negative tile size, the height still keeps at least the 22-pixel addition.
        bar.setThumbnailImageSize(QSize(-5, -5));
        QVERIFY(bar.height() >= 22);
    }

    void badFilesShowAnEmptyTile()
    {
        // badFiles returns pairs of a name and a path. The name labels any failure message.
        for (const auto &[name, path] : badFiles(QDir(m_dir.path()))) {
            QVERIFY2(readImageFile(path).isNull(), name.constData());
            ThumbnailImageLabel tile(path);
            tile.setFixedSize(64, 64);
            // The first render only starts the decode. The second render, after waiting, shows the
            // result.
            render(&tile); // asks for the file
            QVERIFY(larkspur::test::waitForDecodes());
            const QImage shot = render(&tile);
            QVERIFY2(!tile.isImageLoaded(), name.constData());
            // A file that fails to decode leaves plain plate at the tile's centre.
            QCOMPARE(shot.pixel(32, 32), qRgb(240, 240, 240));
        }
    }
};

// QTEST_MAIN creates the application and runs every private slot in order. The .moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestThumbnailStrip)
#include "tst_tarnwick_strip.moc"
