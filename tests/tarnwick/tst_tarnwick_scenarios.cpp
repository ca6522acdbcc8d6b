// SPDX-License-Identifier: BSD-3-Clause

// Small applications built from the image widgets, used the way a person uses them: a main window
// whose photos open a light box, two galleries side by side, a gallery filled, refilled and
// emptied inside a scroll area and a splitter, and a theme switch in the middle of every
// animation. Each step checks what the user sees; the leak check sees that nothing stays behind.

#include "support/widgetleakcheck.h"
#include "tarnwick_app.h"

#include <larkspur/hostkit/theme.h>

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace larkspur;
using namespace tarnwick_app;

namespace {

ImageGallery *newGallery()
{
    auto *gallery = new ImageGallery;
    gallery->setAttribute(Qt::WA_DeleteOnClose, false);
    return gallery;
}

// True when `inner` lies wholly inside `outer`, both as the window shows them.
bool insideOf(const QWidget *inner, const QWidget *outer)
{
    const QRect a(inner->mapTo(inner->window(), QPoint()), inner->size());
    const QRect b(outer->mapTo(outer->window(), QPoint()), outer->size());
    return inner->isVisible() && b.contains(a);
}

// The colour the user sees on the strip's plate, above the tiles.
QColor stripPlate(ThumbnailBar *strip)
{
    return strip->grab().toImage().pixelColor(strip->width() / 2, 5);
}

QPropertyAnimation *stripScrollAnimation(ThumbnailBar *strip)
{
    const auto animations = strip->findChildren<QPropertyAnimation *>();
    for (QPropertyAnimation *animation : animations) {
        if (animation->targetObject() == strip->horizontalScrollBar())
            return animation;
    }
    return nullptr;
}

// A main window: a list of albums and a column of photos in a scroll area on the left, a gallery
// on the right, in a splitter.
struct PhotoApp
{
    QMainWindow window;
    QSplitter *splitter = new QSplitter;
    QListWidget *albums = new QListWidget;
    QScrollArea *photoArea = new QScrollArea;
    ImageGallery *gallery = newGallery();
    QList<QLabel *> photos;

    PhotoApp()
    {
        albums->addItems({QStringLiteral("Spring"), QStringLiteral("Summer")});
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        const QString group = freshGroup();
        for (int i = 0; i < 6; ++i) {
            photos.append(registeredPhoto(column, &window, group, colourOf(i)));
            layout->addWidget(photos.last());
        }
        photoArea->setWidget(column);
        photoArea->setWidgetResizable(true);
        auto *side = new QSplitter(Qt::Vertical);
        side->addWidget(albums);
        side->addWidget(photoArea);
        splitter->addWidget(side);
        splitter->addWidget(gallery);
        splitter->setStretchFactor(1, 1);
        window.setCentralWidget(splitter);
        window.resize(1000, 700);
    }

    ImageLightBox *openPhoto(int i)
    {
        photoArea->ensureWidgetVisible(photos.at(i));
        clickThroughWindow(photos.at(i));
        const QList<ImageLightBox *> boxes = lightBoxesOver(&window);
        return boxes.size() == 1 ? boxes.first() : nullptr;
    }
};

} // namespace

class TestTarnwickScenarios : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

protected:
    void initTestFunction() override { setTheme(Theme::LIGHT); }
    void cleanupTestFunction() override { setTheme(Theme::LIGHT); }

private Q_SLOTS:
    void mainWindowOpensALightBoxFromItsPhotos()
    {
        PhotoApp app;
        QVERIFY(showActive(app.window));
        app.gallery->addImages(pictures(8));
        QTRY_VERIFY(allTilesInView(app.gallery->thumbnailBar));

        ImageLightBox *box = app.openPhoto(4);
        QVERIFY(box);
        const QPointer<ImageLightBox> guard = box;
        // It covers what it was registered over, shows the clicked photo, its tile and commands.
        QCOMPARE(box->geometry(), app.window.rect());
        QCOMPARE(box->currentIndex(), 4);
        QTRY_VERIFY(tileInView(box->thumbnailBar, 4));
        QVERIFY(insideOf(box->commandBar, box));
        QVERIFY(insideOf(box->imageViewer, box));

        // The keys page the light box, not the gallery beneath it.
        pressKey(&app.window, Qt::Key_Right);
        QCOMPARE(box->currentIndex(), 5);
        QCOMPARE(app.gallery->currentIndex(), 0);
        QTRY_VERIFY(tileInView(box->thumbnailBar, 5));

        // A smaller window: the light box follows and its current tile stays in view.
        app.window.resize(640, 480);
        QTRY_COMPARE(box->size(), app.window.size());
        QTRY_VERIFY(tileInView(box->thumbnailBar, 5));

        // Escape closes it; the gallery is as it was and takes the keys again once clicked.
        pressKey(&app.window, Qt::Key_Escape);
        QTRY_VERIFY(guard.isNull());
        QVERIFY(lightBoxesOver(&app.window).isEmpty());
        QCOMPARE(app.gallery->currentIndex(), 0);
        clickThroughWindow(app.gallery->imageViewer);
        pressKey(&app.window, Qt::Key_Right);
        QCOMPARE(app.gallery->currentIndex(), 1);

        // A second photo opens a new light box at its own picture.
        box = app.openPhoto(2);
        QVERIFY(box);
        QCOMPARE(box->currentIndex(), 2);
        QTRY_VERIFY(tileInView(box->thumbnailBar, 2));
        box->fadeOut();
        QTRY_VERIFY(lightBoxesOver(&app.window).isEmpty());
    }

    void twoGalleriesSideBySide()
    {
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *splitter = new QSplitter;
        layout->addWidget(splitter);
        ImageGallery *galleries[2] = {newGallery(), newGallery()};
        for (ImageGallery *gallery : galleries)
            splitter->addWidget(gallery);
        window.resize(1300, 600);
        QVERIFY(showActive(window));
        galleries[0]->addImages(pictures(4));
        galleries[1]->addImages(pictures(6));
        QTRY_VERIFY(allTilesInView(galleries[0]->thumbnailBar));
        QTRY_VERIFY(allTilesInView(galleries[1]->thumbnailBar));

        // A click on a tile of the right gallery pages it alone; the keys then follow it.
        clickThroughWindow(galleries[1]->thumbnailBar->thumbnails().at(3));
        QCOMPARE(galleries[1]->currentIndex(), 3);
        QCOMPARE(galleries[0]->currentIndex(), 0);
        clickThroughWindow(galleries[1]->imageViewer);
        pressKey(&window, Qt::Key_Right);
        QCOMPARE(galleries[1]->currentIndex(), 4);
        QCOMPARE(galleries[0]->currentIndex(), 0);

        clickThroughWindow(galleries[0]->imageViewer);
        pressKey(&window, Qt::Key_Right);
        pressKey(&window, Qt::Key_Right);
        QCOMPARE(galleries[0]->currentIndex(), 2);
        QCOMPARE(galleries[1]->currentIndex(), 4);

        // The user drags the splitter far to the right: the narrow gallery keeps its tile in view.
        splitter->setSizes({1100, 180});
        QTRY_VERIFY(tileInView(galleries[1]->thumbnailBar, 4));
        QTRY_VERIFY(allTilesInView(galleries[0]->thumbnailBar));
    }

    void galleryFilledRefilledAndEmptiedInAScrollArea()
    {
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *splitter = new QSplitter;
        layout->addWidget(splitter);
        splitter->addWidget(new QListWidget);
        auto *area = new QScrollArea;
        area->setWidgetResizable(true);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        ImageGallery *gallery = newGallery();
        gallery->setMinimumHeight(420);
        column->addWidget(gallery);
        column->addWidget(new QLabel(QStringLiteral("Notes")));
        area->setWidget(content);
        splitter->addWidget(area);
        splitter->setStretchFactor(1, 1);
        window.resize(1000, 560);
        QVERIFY(showActive(window));
        ThumbnailBar *strip = gallery->thumbnailBar;

        gallery->addImages(pictures(5));
        QTRY_VERIFY(allTilesInView(strip));

        // More tiles than fit: the strip takes the width it has, and scrolls to the current one.
        gallery->setImages(pictures(30, QSize(40, 60)));
        QTRY_VERIFY(tileInView(strip, 0));
        QVERIFY(insideOf(strip, gallery));
        gallery->setCurrentIndex(29);
        QTRY_VERIFY(tileInView(strip, 29));

        gallery->setImages(pictures(3, QSize(80, 20)));
        QTRY_VERIFY(allTilesInView(strip));

        gallery->clearImages();
        QCOMPARE(gallery->count(), 0);
        QCOMPARE(strip->count(), 0);
        QCOMPARE(gallery->currentIndex(), -1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(strip->scrollWidget->findChildren<ThumbnailImageLabel *>().isEmpty());

        gallery->addImages(pictures(2));
        QCOMPARE(gallery->currentIndex(), 0);
        QTRY_VERIFY(allTilesInView(strip));
    }

    void themeSwitchInTheMiddleOfEveryAnimation_data()
    {
        QTest::addColumn<QString>("animation");
        QTest::newRow("light box fade in") << "fade in";
        QTest::newRow("light box fade out") << "fade out";
        QTest::newRow("strip scroll") << "strip scroll";
        QTest::newRow("arrows fading") << "arrows";
    }
    void themeSwitchInTheMiddleOfEveryAnimation()
    {
        QFETCH(QString, animation);
        PhotoApp app;
        QVERIFY(showActive(app.window));
        app.gallery->addImages(pictures(30));
        QTRY_VERIFY(tileInView(app.gallery->thumbnailBar, 0));

        if (animation == "fade in" || animation == "fade out") {
            ImageLightBox *box = app.openPhoto(1);
            QVERIFY(box);
            const QPointer<ImageLightBox> guard = box;
            if (animation == "fade out") {
                QTRY_COMPARE(box->opacityAni->state(), QAbstractAnimation::Stopped);
                pressKey(&app.window, Qt::Key_Escape);
            }
            QCOMPARE(box->opacityAni->state(), QAbstractAnimation::Running);
            QTest::qWait(40);
            setTheme(Theme::DARK);
            if (animation == "fade out") {
                QTRY_VERIFY(guard.isNull());
                QVERIFY(lightBoxesOver(&app.window).isEmpty());
                QVERIFY(stripPlate(app.gallery->thumbnailBar).lightness() < 100);
                return;
            }
            QTRY_COMPARE(box->opacityAni->state(), QAbstractAnimation::Stopped);
            QCOMPARE(box->opacityEffect->opacity(), 1.0);
            QVERIFY(box->isVisible());
            QVERIFY(stripPlate(box->thumbnailBar).lightness() < 100);
            QTRY_VERIFY(tileInView(box->thumbnailBar, 1));
            pressKey(&app.window, Qt::Key_Escape);
            QTRY_VERIFY(guard.isNull());
        } else if (animation == "strip scroll") {
            ThumbnailBar *strip = app.gallery->thumbnailBar;
            QTRY_VERIFY(strip->horizontalScrollBar()->maximum() > 120);
            const QPoint at = strip->viewport()->rect().center();
            QWheelEvent wheel(at, strip->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -240),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(strip->viewport(), &wheel);
            QPropertyAnimation *scroll = stripScrollAnimation(strip);
            QVERIFY(scroll);
            QCOMPARE(scroll->state(), QAbstractAnimation::Running);
            QTest::qWait(50);
            setTheme(Theme::DARK);
            QTRY_COMPARE(scroll->state(), QAbstractAnimation::Stopped);
            QCOMPARE(strip->horizontalScrollBar()->value(), 120);
            QVERIFY(stripPlate(strip).lightness() < 100);
            // The strip's keys move the current tile into view from where the wheel left it.
            strip->setFocus(Qt::TabFocusReason);
            pressKey(&app.window, Qt::Key_End);
            QCOMPARE(app.gallery->currentIndex(), 29);
            QTRY_VERIFY(tileInView(strip, 29));
        } else {
            ImageGallery *gallery = app.gallery;
            gallery->setCurrentIndex(10);
            QTest::mouseMove(app.window.windowHandle(), centreInWindow(gallery->imageViewer));
            QTRY_VERIFY(gallery->isHover);
            QTRY_COMPARE(gallery->nextButton->opacity(), 1.0);
            QTest::mouseMove(app.window.windowHandle(), centreInWindow(app.albums));
            QTRY_VERIFY(!gallery->isHover);
            QVERIFY(gallery->nextButton->opacity() > 0.0);
            setTheme(Theme::DARK);
            QTRY_COMPARE(gallery->nextButton->opacity(), 0.0);
            QTRY_COMPARE(gallery->preButton->opacity(), 0.0);
            QTest::mouseMove(app.window.windowHandle(), centreInWindow(gallery->imageViewer));
            QTRY_VERIFY(gallery->isHover);
            setTheme(Theme::LIGHT);
            QTRY_COMPARE(gallery->nextButton->opacity(), 1.0);
            QTRY_COMPARE(gallery->preButton->opacity(), 1.0);
            QVERIFY(stripPlate(gallery->thumbnailBar).lightness() > 200);
        }
    }
};

QTEST_MAIN(TestTarnwickScenarios)
#include "tst_tarnwick_scenarios.moc"
