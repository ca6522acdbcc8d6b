// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/components/widgets/tarnwick.h>
#include <larkspur/hostkit/hostkit.h>

#include "support/decodes.h"
#include "support/widgetleakcheck.h"
#include "tarnwick_files.h"

#include <QAction>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace larkspur;
using namespace tarnwick_files;

namespace {

// The gallery's colour for image i: its pictures are told apart by their centre pixel.
QColor colourOf(int i)
{
    // Hue steps 40 degrees, so image 0 has hue 0, image 1 hue 40, and image 9 wraps back to hue 0;
    // the tests here use at most five images. Passing the colour through rgb() makes it an RGB
    // colour, because QColor equality also compares the colour spec and pixelColor() returns RGB.
    return QColor(QColor::fromHsv(i * 40 % 360, 220, 220).rgb());
}

// Builds n solid images, image i filled with colourOf(i). n of 0 gives an empty list, which the
// "empty" row of setImagesReplacesOnlyADifferentList relies on.
QList<ImageSource> colours(int n, QSize size = QSize(60, 40))
{
    QList<ImageSource> list;
    for (int i = 0; i < n; ++i)
        list.append(filled(size, colourOf(i)));
    return list;
}

// The colour that the viewer's picture has.
QColor shownColour(const ImageGallery &gallery)
{
    // The centre pixel is read so that any size works; a 60x40 picture is sampled at (30, 20).
    const QPixmap &p = gallery.imageViewer->pixmap;
    // A null pixmap yields an invalid QColor, which never equals a valid colour, so an empty
    // viewer fails any colour comparison.
    return p.isNull() ? QColor() : p.toImage().pixelColor(p.width() / 2, p.height() / 2);
}

void sendEnter(QWidget *w)
{
    // Local, scene and global positions are all (5, 5); the event is delivered synchronously, so
    // no real cursor movement is needed.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(w, &enter);
}

void sendLeave(QWidget *w)
{
    // Delivered synchronously like sendEnter, so the gallery's hover state changes before the next
    // line runs.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
}

// Opens and closes the command bar's overflow state as the bar does when its menu shows.
class MenuBar : public ImageGalleryCommandBar
{
public:
    using ImageGalleryCommandBar::ImageGalleryCommandBar;
    // Only assigns the protected flag; no menu is created, so the plate can be rendered in each
    // state without a popup.
    void setMenuOpen(bool open) { _isMenuVisible = open; }
};

} // namespace

// Each test builds its own gallery, mostly on the stack, so it is destroyed when the slot returns.
// m_dir is created once and shared by the file-based tests.
class TestImageGallery : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // Runs once before every test: the shared temporary directory must exist, and the theme is
    // fixed for the whole run.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        setTheme(Theme::LIGHT);
    }

    // Filling an empty gallery makes image 0 current with exactly one currentIndexChanged. A later
    // addImage leaves the current image alone, so the count stays at 1.
    void firstImagesShowImageZeroWithOneSignal()
    {
        ImageGallery gallery;
        QSignalSpy spy(&gallery, &ImageGallery::currentIndexChanged);
        gallery.addImages(colours(3));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toInt(), 0);
        QCOMPARE(gallery.currentIndex(), 0);
        QCOMPARE(gallery.thumbnailBar->currentIndex(), 0);
        QCOMPARE(shownColour(gallery), colourOf(0));
        gallery.addImage(colours(1).first());
        QCOMPARE(spy.count(), 1);
    }

    void setImagesReplacesOnlyADifferentList_data()
    {
        QTest::addColumn<int>("newCount");
        QTest::addColumn<bool>("same");
        QTest::addColumn<int>("signals");
        QTest::addColumn<int>("current");
        // Rows: the same list changes nothing and keeps index 2; four new images reset to 0 with
        // one signal; an empty list leaves -1 and emits nothing, even though the index moves from
        // 2.
        QTest::newRow("equal") << 3 << true << 0 << 2;
        QTest::newRow("different") << 4 << false << 1 << 0;
        QTest::newRow("empty") << 0 << false << 0 << -1;
    }

    void setImagesReplacesOnlyADifferentList()
    {
        QFETCH(int, newCount);
        QFETCH(bool, same);
        QFETCH(int, signals);
        QFETCH(int, current);
        ImageGallery gallery;
        const QList<ImageSource> first = colours(3);
        gallery.addImages(first, {"a", "b", "c"});
        gallery.setCurrentIndex(2);
        // Built at 30x30 so that it never equals the 60x40 first list, even with the same count.
        QList<ImageSource> next = colours(newCount, QSize(30, 30));
        // Created after setCurrentIndex(2), so only signals from the replacement are counted.
        QSignalSpy spy(&gallery, &ImageGallery::currentIndexChanged);
        gallery.setImages(same ? first : next);
        QCOMPARE(spy.count(), signals);
        QCOMPARE(gallery.count(), newCount);
        QCOMPARE(gallery.currentIndex(), current);
        QCOMPARE(gallery.thumbnailBar->count(), newCount);
        if (!same)
            QCOMPARE(gallery.imageNames(), QStringList(newCount, QString()));
    }

    void removalKeepsOrMovesTheCurrentImage_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("newCurrent");
        QTest::addColumn<int>("shownImage");
        // Traced over images 0 to 3: removing 1 while 3 is current shifts it to index 2, still
        // showing image 3; removing the current last image moves to index 2, showing image 2;
        // removing 0 while 0 is current keeps index 0, now showing old image 1.
        QTest::newRow("before the current one") << 3 << 1 << 2 << 3;
        QTest::newRow("the current one") << 3 << 3 << 2 << 2;
        QTest::newRow("after the current one") << 1 << 3 << 1 << 1;
        QTest::newRow("the first, current") << 0 << 0 << 0 << 1;
    }

    void removalKeepsOrMovesTheCurrentImage()
    {
        QFETCH(int, current);
        QFETCH(int, removed);
        QFETCH(int, newCurrent);
        QFETCH(int, shownImage);
        ImageGallery gallery;
        gallery.addImages(colours(4), {"n0", "n1", "n2", "n3"});
        // With names visible, the label must follow the shown image after the removal.
        gallery.setImageNameVisible(true);
        gallery.setCurrentIndex(current);
        gallery.removeImage(removed);
        QCOMPARE(gallery.count(), 3);
        QCOMPARE(gallery.currentIndex(), newCurrent);
        QCOMPARE(shownColour(gallery), colourOf(shownImage));
        QCOMPARE(gallery.imageNameLabel->text(), QStringLiteral("n%1").arg(shownImage));
        // Exactly one tile is selected after a removal, the one at the new current index.
        const auto tiles = gallery.thumbnailBar->thumbnails();
        for (int i = 0; i < tiles.size(); ++i)
            QCOMPARE(tiles.at(i)->isSelected, i == newCurrent);
    }

    void removingTheLastImageLeavesNothingCurrent()
    {
        ImageGallery gallery;
        gallery.addImage(colours(1).first());
        QSignalSpy spy(&gallery, &ImageGallery::currentIndexChanged);
        // The only image goes: the index becomes -1 and no signal is emitted.
        gallery.removeImage(0);
        QCOMPARE(gallery.count(), 0);
        QCOMPARE(gallery.currentIndex(), -1);
        QCOMPARE(spy.count(), 0);
    }

    void clearImagesEmptiesWithoutASignal()
    {
        ImageGallery gallery;
        gallery.addImages(colours(3));
        gallery.setCurrentIndex(1);
        QSignalSpy spy(&gallery, &ImageGallery::currentIndexChanged);
        gallery.clearImages();
        QCOMPARE(gallery.count(), 0);
        QCOMPARE(gallery.currentIndex(), -1);
        QCOMPARE(gallery.thumbnailBar->count(), 0);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(shownColour(gallery), colourOf(1)); // the viewer keeps its last picture
        // Adding to the cleared gallery follows the same first-images rule: one signal, index 0.
        gallery.addImages(colours(2));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(gallery.currentIndex(), 0);
    }

    void outOfRangeIndexesAreIgnored_data()
    {
        QTest::addColumn<int>("index");
        // Rows: one below the start, one past the end (3 of 3), and far beyond.
        QTest::newRow("-1") << -1;
        QTest::newRow("count") << 3;
        QTest::newRow("far") << 99999;
    }

    void outOfRangeIndexesAreIgnored()
    {
        QFETCH(int, index);
        ImageGallery gallery;
        gallery.addImages(colours(3));
        QSignalSpy spy(&gallery, &ImageGallery::currentIndexChanged);
        // setCurrentIndex, removeImage and setItemImage each ignore the bad index. No count
        // change, no signal, and the viewer keeps showing image 0.
        gallery.setCurrentIndex(index);
        gallery.removeImage(index);
        gallery.setItemImage(index, filled(QSize(8, 8), Qt::black));
        QCOMPARE(gallery.count(), 3);
        QCOMPARE(gallery.currentIndex(), 0);
        QCOMPARE(spy.count(), 0);
        // An out-of-range read gives an image-kind source holding a null image, not an error.
        QVERIFY(gallery.imageAt(index).isImage());
        QVERIFY(gallery.imageAt(index).image().isNull());
        QCOMPARE(shownColour(gallery), colourOf(0));
    }

    void pagingStopsAtBothEnds()
    {
        ImageGallery gallery;
        gallery.addImages(colours(2));
        QSignalSpy spy(&gallery, &ImageGallery::currentIndexChanged);
        // At index 0 going back does nothing; of the two goNext calls only the first moves, which
        // gives exactly one signal.
        gallery.goPrevious();
        QCOMPARE(gallery.currentIndex(), 0);
        gallery.goNext();
        gallery.goNext();
        QCOMPARE(gallery.currentIndex(), 1);
        QCOMPARE(spy.count(), 1);
        // On the last image the next arrow is transparent, even though the gallery was never
        // shown.
        QVERIFY(gallery.nextButton->isTransparent());
    }

    void setItemImageShowsAtOnceOnlyWhenCurrent_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("current") << 1;
        QTest::newRow("another") << 2;
    }

    void setItemImageShowsAtOnceOnlyWhenCurrent()
    {
        QFETCH(int, index);
        ImageGallery gallery;
        // Large 2400x1600 images and a 3x zoom put the viewer at a scale other than 1.0 before the
        // replacement.
        gallery.addImages(colours(3, QSize(2400, 1600)));
        gallery.setCurrentIndex(1);
        gallery.imageViewer->zoomIn(3);
        const QImage replacement = filled(QSize(50, 50), Qt::black);
        // The 50x50 black replacement shows at once only if it is the current image; otherwise the
        // viewer keeps image 1.
        gallery.setItemImage(index, QPixmap::fromImage(replacement));
        const bool current = index == gallery.currentIndex();
        QCOMPARE(shownColour(gallery), current ? QColor(Qt::black) : colourOf(1));
        QCOMPARE(gallery.imageViewer->currentScale() == 1.0, current); // a new image is refitted
        QVERIFY(gallery.imageAt(index).isImage()); // a pixmap is stored as an image
        // Index 1 moves away to 0; index 2 moves to itself, showing that the stored replacement is
        // what appears when it becomes current.
        gallery.setCurrentIndex(index == 1 ? 0 : index);
        QCOMPARE(shownColour(gallery), index == 1 ? colourOf(0) : QColor(Qt::black));
    }

    void namesShowByTheVisibilityRule()
    {
        ImageGallery gallery;
        gallery.addImages(colours(4), {"first", "", "third", "fourth"});
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        // The label starts hidden because the flag starts off.
        QVERIFY(gallery.imageNameLabel->isHidden()); // the flag is off
        gallery.setImageNameVisible(true);
        QVERIFY(gallery.imageNameLabel->isHidden()); // nothing changes until the image does
        gallery.setCurrentIndex(2);
        QVERIFY(!gallery.imageNameLabel->isHidden());
        QCOMPARE(gallery.imageNameLabel->text(), QStringLiteral("third"));
        gallery.setCurrentIndex(1);
        QVERIFY(gallery.imageNameLabel->isHidden()); // an empty name hides it
        gallery.setCurrentIndex(3);
        gallery.setImageNameVisible(false);
        // With the flag off, the label stays shown and its text still follows the image, here
        // "first".
        gallery.setCurrentIndex(0);
        QVERIFY(!gallery.imageNameLabel->isHidden()); // turning the flag off hides nothing
        QCOMPARE(gallery.imageNameLabel->text(), QStringLiteral("first"));
        // The new image has no name, so showing it hides the label even though the flag is off.
        gallery.addImage(colours(1).first());
        gallery.setCurrentIndex(4);
        QVERIFY(gallery.imageNameLabel->isHidden());
    }

    void arrowsFollowShowEnterAndLeave()
    {
        ImageGallery gallery;
        gallery.addImages(colours(5));
        gallery.setCurrentIndex(2);
        // Before show both arrows have opacity 0; showing on a middle image (2 of 5) brings both
        // to 1.
        QCOMPARE(gallery.preButton->opacity(), 0.0);
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        QCOMPARE(gallery.preButton->opacity(), 1.0);
        QCOMPARE(gallery.nextButton->opacity(), 1.0);
        sendLeave(&gallery);
        QVERIFY(!gallery.isHover);
        // QTRY is needed because the arrows fade over time rather than jump.
        QTRY_COMPARE(gallery.preButton->opacity(), 0.0);
        QTRY_COMPARE(gallery.nextButton->opacity(), 0.0);
        sendEnter(&gallery);
        QTRY_COMPARE(gallery.preButton->opacity(), 1.0);
        QTRY_COMPARE(gallery.nextButton->opacity(), 1.0);
        // On the last image the next arrow fades while the previous one stays.
        gallery.setCurrentIndex(4);
        QTRY_COMPARE(gallery.nextButton->opacity(), 0.0);
        QCOMPARE(gallery.preButton->opacity(), 1.0);
        // Back from the first image while hovered: the previous arrow fades in again.
        gallery.setCurrentIndex(0);
        // Reaching the first image makes the previous arrow transparent at once, before any fade.
        QVERIFY(gallery.preButton->isTransparent());
        gallery.setCurrentIndex(1);
        QTRY_COMPARE(gallery.preButton->opacity(), 1.0);
    }

    void arrowsFloatAtTheSidesAndPage()
    {
        ImageGallery gallery;
        gallery.addImages(colours(3));
        gallery.resize(600, 401);
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        // Height 401 centres at 401 / 2 = 200 by integer division; the 38-pixel arrows start 19
        // above that, at y = 181. They sit 10 pixels in from each side: x = 10 and x = 600 - 16 -
        // 10 = 574.
        QCOMPARE(gallery.preButton->geometry(), QRect(10, 200 - 19, 16, 38));
        QCOMPARE(gallery.nextButton->geometry(), QRect(600 - 26, 200 - 19, 16, 38));
        // Clicking the arrow, Right and Left all page the gallery by one.
        QTest::mouseClick(gallery.nextButton, Qt::LeftButton);
        QCOMPARE(gallery.currentIndex(), 1);
        QTest::keyClick(&gallery, Qt::Key_Right);
        QCOMPARE(gallery.currentIndex(), 2);
        QTest::keyClick(&gallery, Qt::Key_Left);
        QCOMPARE(gallery.currentIndex(), 1);
    }

    void commandsActOnTheViewer()
    {
        ImageGallery gallery;
        gallery.resize(800, 600);
        // A 3000x1000 image in an 800x600 window has to be fitted below scale 1.
        gallery.addImage(filled(QSize(3000, 1000), Qt::gray));
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        QHash<QString, QAction *> commands;
        // Keyed by text, so six distinct command names are required; a duplicate name would
        // collapse into one key.
        for (QAction *action : gallery.commandBar->bar->commandActions())
            commands.insert(action->text(), action);
        QCOMPARE(commands.keys().size(), 6);
        const double fitted = gallery.imageViewer->currentScale();
        QVERIFY(fitted < 1.0);
        commands.value("Rotate")->trigger();
        QCOMPARE(gallery.imageViewer->currentScale(), fitted); // the zoom stays
        // m11 is the scale times the cosine of the rotation angle, so near zero means a quarter
        // turn.
        QVERIFY(qAbs(gallery.imageViewer->transform().m11()) < 1e-5);
        commands.value("Fit Window")->trigger();
        // After the turn the picture is 1000 wide and 3000 tall, so fitting 3000 into 600 needs a
        // smaller scale.
        QVERIFY(gallery.imageViewer->currentScale() < fitted); // the upright width now fits
        commands.value("Zoom In")->trigger();
        QVERIFY(gallery.imageViewer->currentScale() > gallery.imageViewer->getScaleRatio());
        commands.value("Flip")->trigger();
        QVERIFY(gallery.imageViewer->isFlippedX());
        // Reset undoes both the flip and the zoom, returning to the scale fitted before the
        // rotation.
        commands.value("Reset")->trigger();
        QVERIFY(!gallery.imageViewer->isFlippedX());
        QCOMPARE(gallery.imageViewer->currentScale(), fitted);
    }

    void keepsDecodedFilesWithinTheBudget_data()
    {
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<bool>("readAgain");
        // 64 MiB holds both decoded files; a 1-byte budget holds none, so leaving an image drops
        // its decode.
        QTest::newRow("within the budget: read once") << qint64(64) * 1024 * 1024 << false;
        QTest::newRow("beyond the budget: read again") << qint64(1) << true;
    }

    void keepsDecodedFilesWithinTheBudget()
    {
        QFETCH(qint64, budget);
        QFETCH(bool, readAgain);
        const QDir dir(m_dir.path());
        const QString a = write(dir, QStringLiteral("a.png"), filled(QSize(300, 200), Qt::red));
        const QString b = write(dir, QStringLiteral("b.png"), filled(QSize(300, 200), Qt::green));
        ImageGallery gallery;
        gallery.setImageCacheBudget(budget);
        gallery.addImages({a, b});
        QVERIFY(larkspur::test::waitForDecodes());
        QCOMPARE(shownColour(gallery), QColor(Qt::red));
        gallery.setCurrentIndex(1);
        QVERIFY(larkspur::test::waitForDecodes());
        // The file changes on disk while it is not shown.
        write(dir, QStringLiteral("a.png"), filled(QSize(300, 200), Qt::blue));
        gallery.setCurrentIndex(0);
        QVERIFY(larkspur::test::waitForDecodes());
        QCOMPARE(shownColour(gallery), readAgain ? QColor(Qt::blue) : QColor(Qt::red));
        QVERIFY(gallery.imageAt(1).isImage());
        // 2 * 300 * 200 * 4 is two 300x200 images at 4 bytes per pixel, 480,000 bytes. That bound
        // applies when the budget is smaller.
        QVERIFY(gallery.decodedImageBytes() <= qMax<qint64>(budget, 2 * 300 * 200 * 4));
        // images() still returns the stored path, while imageAt() above returns the decoded image.
        QVERIFY(gallery.images().first().isPath()); // the entry stays a path
    }

    void badFilesShowAnEmptyViewer()
    {
        ImageGallery gallery;
        QList<ImageSource> paths;
        // badFiles yields pairs; only the path, the second member, is added.
        for (const auto &bad : badFiles(QDir(m_dir.path())))
            paths.append(bad.second);
        gallery.addImages(paths);
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        for (int i = 0; i < paths.size(); ++i) {
            gallery.setCurrentIndex(i);
            QVERIFY(larkspur::test::waitForDecodes());
            QVERIFY(gallery.imageViewer->pixmap.isNull());
            QVERIFY(gallery.imageAt(i).image().isNull());
        }
        // Failed decodes add nothing to the decoded-byte count.
        QCOMPARE(gallery.decodedImageBytes(), 0);
    }

    void clickingATileOfAnUnsupportedKindShowsAnEmptyViewer()
    {
        ImageGallery gallery;
        // A QVariant holding an int is a source kind the gallery cannot show; it still gets a
        // tile.
        gallery.addImages({filled(QSize(40, 30), Qt::red), ImageSource(QVariant(42))});
        QSignalSpy spy(&gallery, &ImageGallery::currentIndexChanged);
        QTest::mouseClick(gallery.thumbnailBar->thumbnails().at(1), Qt::LeftButton);
        QCOMPARE(gallery.currentIndex(), 1);
        QCOMPARE(spy.count(), 1);
        QVERIFY(gallery.imageViewer->pixmap.isNull());
        // The empty viewer does not stick: going back to the red image shows a picture again.
        gallery.goPrevious();
        QVERIFY(!gallery.imageViewer->pixmap.isNull());
    }

    void plateSquaresTheCornersTowardItsMenu_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("atBottom");
        QTest::addColumn<bool>("topSquare");
        QTest::addColumn<bool>("bottomSquare");
        // Rows: a closed menu leaves all corners round; an open menu squares the corners facing
        // it, the bottom ones when it drops down and the top ones when the bar sits low on the
        // screen.
        QTest::newRow("closed") << false << false << false << false;
        QTest::newRow("open below") << true << false << false << true;
        QTest::newRow("open above") << true << true << true << false;
    }

    void plateSquaresTheCornersTowardItsMenu()
    {
        QFETCH(bool, open);
        QFETCH(bool, atBottom);
        QFETCH(bool, topSquare);
        QFETCH(bool, bottomSquare);
        MenuBar bar;
        bar.addAction(new QAction(toQIcon(SorrelIcon::ZOOM_IN), "Zoom In", &bar));
        bar.resizeToSuitableWidth();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        bar.move(screen.left() + 10,
                 atBottom ? screen.bottom() - bar.sizeHint().height() - 2 : screen.top() + 10);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QCOMPARE(bar.bar->isMenuDropDown(), !atBottom);
        bar.setMenuOpen(open);
        QImage shot(bar.size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::transparent);
        // Only DrawChildren is passed, so no window background is painted; any opaque pixel comes
        // from the plate itself.
        bar.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        // Two pixels in from a corner lies outside an 8-pixel rounding but inside a square corner.
        const int right = bar.width() - 3;
        const int bottom = bar.height() - 3;
        QCOMPARE(qAlpha(shot.pixel(2, 2)) == 255, topSquare);
        QCOMPARE(qAlpha(shot.pixel(right, 2)) == 255, topSquare);
        QCOMPARE(qAlpha(shot.pixel(2, bottom)) == 255, bottomSquare);
        QCOMPARE(qAlpha(shot.pixel(right, bottom)) == 255, bottomSquare);
        // The top middle at y = 3 lies inside any rounding, so it reads the plate's fill colour.
        QCOMPARE(shot.pixelColor(bar.width() / 2, 3), QColor(248, 248, 248));
    }

    void commandsThatDoNotFitGoToTheOverflowMenu()
    {
        ImageGallery gallery;
        gallery.resize(600, 400);
        gallery.move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
        gallery.show();
        QVERIFY(QTest::qWaitForWindowExposed(&gallery));
        CommandBar *bar = gallery.commandBar->bar;
        // At 600 pixels every command fits, so nothing overflows and the more button is hidden.
        QVERIFY(bar->hiddenActions().isEmpty());
        QVERIFY(bar->moreButton()->isHidden());
        gallery.commandBar->setFixedWidth(150);
        // QTRY waits for the bar to relayout after the width change.
        QTRY_VERIFY(!bar->moreButton()->isHidden());
        const QList<QAction *> hidden = bar->hiddenActions();
        QVERIFY(!hidden.isEmpty());
        QCOMPARE(hidden.last()->text(), QStringLiteral("Reset"));
        QSignalSpy spy(bar, &CommandBar::menuVisibilityChanged);
        QTest::mouseClick(bar->moreButton(), Qt::LeftButton);
        QVERIFY(bar->isMenuVisible());
        QVERIFY(bar->isMenuDropDown());
        QVERIFY(bar->moreActionsMenu());
        // The overflow menu holds exactly the hidden actions, in the same order.
        QCOMPARE(bar->moreActionsMenu()->actions(), hidden);
        bar->moreActionsMenu()->close();
        QTRY_VERIFY(!bar->isMenuVisible());
        // Two emissions: one when the menu opened, one when it closed.
        QCOMPARE(spy.count(), 2);
    }

    void closingDeletesTheGallery()
    {
        auto *gallery = new ImageGallery;
        QPointer<ImageGallery> guard(gallery);
        gallery->show();
        // The gallery is not deleted inside close(); QTRY runs the event loop until the guard
        // reads null.
        gallery->close();
        QTRY_VERIFY(guard.isNull());
    }
};

QTEST_MAIN(TestImageGallery)
#include "tst_tarnwick_gallery.moc"
