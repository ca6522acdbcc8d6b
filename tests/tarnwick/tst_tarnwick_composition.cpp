// SPDX-License-Identifier: BSD-3-Clause

// The image widgets composed as applications compose them: filled after the window is shown,
// several in one window, light boxes opened by clicks, keys and clicks delivered through the
// window system. Each test checks what the user sees.

#include "support/widgetleakcheck.h"
#include "tarnwick_app.h"

#include <larkspur/hostkit/theme.h>
#include <larkspur/hostkit/tooltip.h>

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest/qtestspontaneevent.h>

using namespace larkspur;
using namespace tarnwick_app;

namespace {

// A gallery owned by its window (a gallery deletes itself on close by default).
ImageGallery *newGallery(QWidget *parent = nullptr)
{
    auto *gallery = new ImageGallery(parent);
    // Clearing the attribute ties the gallery's lifetime to its parent alone, so the raw pointers
    // the tests keep stay valid until the window leaves scope, even if something closes the
    // gallery first.
    gallery->setAttribute(Qt::WA_DeleteOnClose, false);
    return gallery;
}

// The host kit's tool tips that are on screen now.
QList<ToolTip *> shownTips()
{
    QList<ToolTip *> tips;
    // Tool tips are found among the top-level widgets, and only the visible ones count, so a tip
    // that was hidden but still exists does not add to the list.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *tip = qobject_cast<ToolTip *>(w);
        if (tip && tip->isVisible())
            tips.append(tip);
    }
    return tips;
}

} // namespace

// Each test builds its window on the stack and parents or lays out every widget it makes in it, so
// its widgets go with the window when the test returns; the overridden per-test hooks set and
// restore the theme around each test.
class TestTarnwickComposition : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

protected:
    // Every test starts from the light theme, whatever the test before it set.
    void initTestFunction() override { setTheme(Theme::LIGHT); }
    void cleanupTestFunction() override
    {
        // Any plain Qt tool tip is hidden, and the theme is reset because
        // commandsShowTheHostKitToolTip switches to dark and must not leave that for the next
        // test.
        QToolTip::hideText();
        setTheme(Theme::LIGHT);
    }

private Q_SLOTS:
    // ---- the strip follows what it holds ------------------------------------------------------

    void stripShowsEveryTileOfAGalleryFilledAfterShow()
    {
        QMainWindow window;
        ImageGallery *gallery = newGallery();
        // The gallery was made without a parent; setCentralWidget reparents it into the window,
        // which then owns it.
        window.setCentralWidget(gallery);
        window.resize(900, 600);
        QVERIFY(showActive(window));

        // Pictures arrive only after the window is on screen, so the strip has to lay out tiles it
        // did not have at its first layout; QTRY_VERIFY polls because that layout happens through
        // queued events.
        gallery->addImages(pictures(5));
        QTRY_VERIFY(allTilesInView(gallery->thumbnailBar));

        // setImages replaces the five with nine pictures of another shape, so both the number and
        // the size of the tiles change under the same strip.
        gallery->setImages(pictures(9, QSize(30, 50)));
        QTRY_VERIFY(allTilesInView(gallery->thumbnailBar));

        // A one-pixel change and then a real shrink: the strip must keep every tile in view after
        // small and large resizes alike.
        window.resize(901, 600);
        QTRY_VERIFY(allTilesInView(gallery->thumbnailBar));
        window.resize(700, 500);
        QTRY_VERIFY(allTilesInView(gallery->thumbnailBar));
    }

    void currentTileIsInViewOnceTheStripShows_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("light box opened by a click on a later picture") << "manager";
        QTest::newRow("index set while the strip is hidden") << "hidden strip";
        QTest::newRow("index set before the gallery is shown") << "before show";
        // The row is laid out only after the index is set.
        QTest::newRow("filled further and pointed while shown") << "while shown";
    }
    void currentTileIsInViewOnceTheStripShows()
    {
        QFETCH(QString, how);
        // Index 40 is the 41st picture; with ten photos per grid row, 40 / 10 = 4 and 40 % 10 = 0
        // put the clicked photo at the start of the fifth row.
        constexpr int kCount = 60;
        constexpr int kCurrent = 40;
        QWidget window;
        window.resize(900, 600);
        ThumbnailBar *strip = nullptr;
        // Every branch only has to leave strip pointing at the strip to check; the same final
        // check then applies to all four rows.
        if (how == "manager") {
            // A page of small photos, all in one group; the user clicks the 41st.
            auto *grid = new QGridLayout(&window);
            const QString group = freshGroup();
            QList<QLabel *> photos;
            for (int i = 0; i < kCount; ++i) {
                // All sixty photos share one fresh group, and the click on one of them is expected
                // to open a light box holding the whole group with that photo current.
                photos.append(registeredPhoto(&window, &window, group, colourOf(i)));
                grid->addWidget(photos.last(), i / 10, i % 10);
            }
            QVERIFY(showActive(window));
            // The click goes through the window system; exactly one light box must appear over the
            // window, showing the clicked photo's position as its index.
            clickThroughWindow(photos.at(kCurrent));
            QCOMPARE(lightBoxesOver(&window).size(), 1);
            ImageLightBox *box = lightBoxesOver(&window).first();
            QCOMPARE(box->currentIndex(), kCurrent);
            strip = box->thumbnailBar;
        } else {
            auto *layout = new QVBoxLayout(&window);
            ImageGallery *gallery = newGallery();
            layout->addWidget(gallery);
            if (how == "hidden strip") {
                QVERIFY(showActive(window));
                gallery->addImages(pictures(kCount));
                gallery->setThumbnailVisible(false);
                gallery->setCurrentIndex(kCurrent);
                // The short wait lets pending events run while the strip is still hidden, so the
                // index change is handled before the strip has any size.
                QTest::qWait(20);
                gallery->setThumbnailVisible(true);
            } else if (how == "while shown") {
                // A strip already as wide as the window, whose row grows after the index is set.
                QVERIFY(showActive(window));
                gallery->addImages(pictures(kCount / 2));
                // Waiting for a scroll range proves the first thirty tiles already overflow a
                // laid-out strip before the other thirty arrive and the index is set.
                QTRY_VERIFY(gallery->thumbnailBar->horizontalScrollBar()->maximum() > 0);
                gallery->addImages(pictures(kCount / 2));
                gallery->setCurrentIndex(kCurrent);
            } else {
                // Pictures and index are set before the window is shown, so the strip first lays
                // out already knowing its current tile.
                gallery->addImages(pictures(kCount));
                gallery->setCurrentIndex(kCurrent);
                QVERIFY(showActive(window));
            }
            strip = gallery->thumbnailBar;
        }
        QTRY_VERIFY(tileInView(strip, kCurrent));
    }

    void currentTileStaysInViewWhenTheWindowShrinks()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        ImageGallery *gallery = newGallery();
        layout->addWidget(gallery);
        window.resize(1100, 600);
        QVERIFY(showActive(window));
        // At 1100 pixels all twelve tiles fit, which the next check confirms; index 11 is the last
        // tile, so only the later shrinks can push it out of view.
        gallery->addImages(pictures(12));
        gallery->setCurrentIndex(11);
        QTRY_VERIFY(allTilesInView(gallery->thumbnailBar));

        window.resize(480, 600);
        QTRY_VERIFY(tileInView(gallery->thumbnailBar, 11));
        window.resize(320, 600);
        QTRY_VERIFY(tileInView(gallery->thumbnailBar, 11));
    }

    // The user walks along the strip with the arrow keys: every tile chosen is wholly in view,
    // also the one that was cut by the strip's edge.
    void tileChosenWithTheKeysIsWholeInView()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        ImageGallery *gallery = newGallery();
        layout->addWidget(gallery);
        // At 630 pixels twenty tiles overflow the strip, so walking right must scroll it.
        window.resize(630, 500);
        QVERIFY(showActive(window));
        gallery->addImages(pictures(20));
        ThumbnailBar *strip = gallery->thumbnailBar;
        // With the focus on the strip, each Right press goes to it.
        strip->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(strip->horizontalScrollBar()->maximum() > 0);
        bool cut = false;
        for (int i = 1; i < 20; ++i) {
            // The state is taken before the press that chooses tile i; the final QVERIFY(cut)
            // proves at least one chosen tile started outside the view, so the walk really made
            // the strip scroll.
            cut = cut || !tileInView(strip, i);
            pressKey(&window, Qt::Key_Right);
            // The index follows the key at once; only the scrolling may come later, hence the QTRY
            // on the view.
            QCOMPARE(strip->currentIndex(), i);
            QTRY_VERIFY2(tileInView(strip, i), qPrintable(QString::number(i)));
        }
        QVERIFY(cut);
    }

    // The user turns the wheel over the strip to look along it while pictures still arrive and
    // the window changes size: the strip stays where the user took it. Choosing a tile follows it
    // again.
    void stripStaysWhereTheUserScrolledIt()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        ImageGallery *gallery = newGallery();
        layout->addWidget(gallery);
        window.resize(600, 500);
        QVERIFY(showActive(window));
        gallery->addImages(pictures(30));
        ThumbnailBar *strip = gallery->thumbnailBar;
        // With a zero duration the bar values read below are taken as final, with nothing left to
        // run over time.
        strip->setScrollDuration(0);
        QScrollBar *bar = strip->horizontalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);

        // A wheel turn as the window system delivers it, to the strip under the pointer.
        const QPoint at = centreInWindow(strip);
        // childAt returns the deepest widget under the point, such as the strip's viewport, so the
        // check accepts the strip or any widget inside it.
        QWidget *under = window.childAt(at);
        QVERIFY(under && (under == strip || strip->isAncestorOf(under)));
        // An angle delta of -720 is six wheel notches of 120 towards the user, which moves the
        // view forward; the pixel delta is empty and the last argument says the direction is not
        // inverted.
        QWheelEvent wheel(under->mapFrom(&window, at), window.mapToGlobal(QPointF(at)), QPoint(),
                          QPoint(0, -6 * 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        // Marking the event spontaneous makes it arrive as if from the window system rather than
        // sent by the application itself.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(under, &wheel);
        // A positive value and a first tile out of view show the wheel really moved the strip.
        const int browsed = bar->value();
        QVERIFY(browsed > 0);
        QVERIFY(!tileInView(strip, 0));

        gallery->addImages(pictures(3));
        // processEvents rather than a polling check, because the test asserts that nothing
        // changes: the new pictures and the resize must leave the bar exactly where the user put
        // it.
        QCoreApplication::processEvents();
        window.resize(560, 500);
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), browsed);

        // 30 + 3 pictures make index 32 the last one; choosing it must override the user's scroll
        // position.
        gallery->setCurrentIndex(32);
        QTRY_VERIFY(tileInView(strip, 32));
        window.resize(400, 500);
        QTRY_VERIFY(tileInView(strip, 32));
    }

    // ---- keys reach the gallery the user works in ---------------------------------------------

    void pageKeysReachTheGalleryTheUserWorksIn_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        // Where the current indexes of the left and right galleries and of the light box end.
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        // A value of -1 stands for rows without a light box, where the box is never compared.
        QTest::addColumn<int>("lightBox");
        QTest::newRow("left gallery's viewer, Right")
            << "left viewer" << int(Qt::Key_Right) << 3 << 2 << -1;
        QTest::newRow("right gallery's viewer, Right")
            << "right viewer" << int(Qt::Key_Right) << 2 << 3 << -1;
        QTest::newRow("right gallery's viewer, Left")
            << "right viewer" << int(Qt::Key_Left) << 2 << 1 << -1;
        QTest::newRow("right gallery's strip, Right")
            << "right strip" << int(Qt::Key_Right) << 2 << 3 << -1;
        QTest::newRow("a command of the left gallery, Right")
            << "left command" << int(Qt::Key_Right) << 3 << 2 << -1;
        QTest::newRow("light box over the window, Right")
            << "light box" << int(Qt::Key_Right) << 2 << 2 << 2;
        QTest::newRow("light box over the window, Left")
            << "light box" << int(Qt::Key_Left) << 2 << 2 << 0;
        // A light box laid over one gallery (its parent), and one made but not yet faded in.
        QTest::newRow("light box over the right gallery, Right")
            << "light box over right" << int(Qt::Key_Right) << 2 << 2 << 3;
        QTest::newRow("left gallery's viewer under an unopened light box, Right")
            << "left viewer, unopened light box" << int(Qt::Key_Right) << 3 << 2 << 2;
        // With one gallery in the window, as well as with two.
        QTest::newRow("tree view elsewhere keeps Right")
            << "tree" << int(Qt::Key_Right) << 2 << 2 << -1;
        QTest::newRow("tree view beside one gallery keeps Right")
            << "tree, one gallery" << int(Qt::Key_Right) << 2 << 2 << -1;
        QTest::newRow("line edit beside one gallery keeps Left")
            << "line edit, one gallery" << int(Qt::Key_Left) << 2 << 2 << -1;
    }
    void pageKeysReachTheGalleryTheUserWorksIn()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(int, lightBox);

        // A window with a side panel (a tree, a search field, three photos) and two galleries.
        QWidget window;
        auto *row = new QHBoxLayout(&window);
        auto *panel = new QWidget;
        auto *column = new QVBoxLayout(panel);
        auto *search = new QLineEdit(QStringLiteral("sunset"));
        auto *tree = new QTreeView;
        QStandardItemModel model;
        auto *album = new QStandardItem(QStringLiteral("Album"));
        album->appendRow(new QStandardItem(QStringLiteral("Day one")));
        model.appendRow(album);
        tree->setModel(&model);
        column->addWidget(search);
        column->addWidget(tree);
        const QString group = freshGroup();
        QList<QLabel *> photos;
        for (int i = 0; i < 3; ++i) {
            photos.append(registeredPhoto(panel, &window, group, colourOf(i)));
            column->addWidget(photos.last());
        }
        row->addWidget(panel);
        ImageGallery *galleries[2] = {newGallery(), newGallery()};
        for (ImageGallery *gallery : galleries)
            row->addWidget(gallery, 1);
        window.resize(1200, 600);
        if (focus.endsWith(", one gallery")) {
            galleries[1]->hide();
            // ", one gallery" is thirteen characters, so "tree, one gallery" becomes "tree" and
            // the branches below match it as if both galleries were shown.
            focus.chop(int(qstrlen(", one gallery")));
        }
        QVERIFY(showActive(window));
        for (ImageGallery *gallery : galleries) {
            gallery->addImages(pictures(5));
            gallery->setCurrentIndex(2);
        }

        ImageLightBox *box = nullptr;
        if (focus == "left viewer" || focus == "right viewer") {
            // The click focuses the chosen viewer the way a user would.
            clickThroughWindow(galleries[focus == "left viewer" ? 0 : 1]->imageViewer);
        } else if (focus == "right strip") {
            galleries[1]->thumbnailBar->setFocus(Qt::TabFocusReason);
        } else if (focus == "left command") {
            command(galleries[0]->commandBar, QStringLiteral("Flip"))->setFocus(Qt::TabFocusReason);
        } else if (focus == "tree") {
            clickThroughWindow(tree->viewport());
            // The current row is "Album", which has a child, so Right expands it; that is checked
            // after the key.
            tree->setCurrentIndex(model.index(0, 0));
        } else if (focus == "line edit") {
            clickThroughWindow(search);
            // The cursor sits after "sun" in "sunset", so Left must bring it to 2.
            search->setCursorPosition(3);
        } else if (focus == "light box over right" || focus.endsWith("unopened light box")) {
            const bool open = focus == "light box over right";
            box = new ImageLightBox(open ? static_cast<QWidget *>(galleries[1]) : &window);
            box->addImages(pictures(5));
            box->setCurrentIndex(2);
            // Only the box over the right gallery is faded in; the other stays unopened and the
            // left viewer is clicked to hold the focus.
            if (open)
                box->fadeIn();
            else
                clickThroughWindow(galleries[0]->imageViewer);
        } else if (focus == "light box") {
            clickThroughWindow(photos.at(1));
            QCOMPARE(lightBoxesOver(&window).size(), 1);
            box = lightBoxesOver(&window).first();
            QCOMPARE(box->currentIndex(), 1);
        }
        // The focus widget is kept so that after the key it can be compared with where the focus
        // ends.
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);

        pressKey(&window, Qt::Key(key));
        QCOMPARE(galleries[0]->currentIndex(), left);
        QCOMPARE(galleries[1]->currentIndex(), right);
        if (box)
            QCOMPARE(box->currentIndex(), lightBox);
        if (focus == "tree")
            QVERIFY(tree->isExpanded(model.index(0, 0)));
        if (focus == "line edit")
            QCOMPARE(search->cursorPosition(), 2);
        // The keys never moved the focus away from where the user works.
        QCOMPARE(QApplication::focusWidget(), focused);
    }

    void tabFollowsTheGalleryFromTopToBottom()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *search = new QLineEdit;
        layout->addWidget(search);
        ImageGallery *gallery = newGallery();
        layout->addWidget(gallery);
        window.resize(900, 700);
        QVERIFY(showActive(window));
        gallery->addImages(pictures(4));
        search->setFocus(Qt::TabFocusReason);

        QList<QWidget *> reached;
        // Tab is pressed until the focus comes back to the search field, or at most 20 times if it
        // never does; each press records where the focus landed.
        for (int i = 0; i < 20 && reached.count(search) == 0; ++i) {
            pressKey(&window, Qt::Key_Tab);
            reached.append(QApplication::focusWidget());
        }
        // indexOf gives -1 for a part that was never reached, which the next check rejects.
        const qsizetype viewer = reached.indexOf(gallery->imageViewer);
        const qsizetype strip = reached.indexOf(gallery->thumbnailBar);
        const qsizetype zoomIn = reached.indexOf(command(gallery->commandBar, "Zoom In"));
        const qsizetype reset = reached.indexOf(command(gallery->commandBar, "Reset"));
        QVERIFY(viewer >= 0 && strip >= 0 && zoomIn >= 0 && reset >= 0);
        // The command bar above the viewer, the viewer, then the strip below it.
        QVERIFY2(zoomIn < reset && reset < viewer && viewer < strip,
                 qPrintable(QStringLiteral("zoom in %1, reset %2, viewer %3, strip %4")
                                .arg(zoomIn)
                                .arg(reset)
                                .arg(viewer)
                                .arg(strip)));
    }

    // ---- the viewer keeps what the user did ----------------------------------------------------

    void rotatedPictureKeepsItsZoomAcrossResizes()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        ImageGallery *gallery = newGallery();
        layout->addWidget(gallery);
        window.resize(900, 600);
        QVERIFY(showActive(window));
        // A 3000 x 1000 picture is wider than the viewer, so the wait ends once the viewer shows
        // it at its fitted scale.
        gallery->addImage(picture(QSize(3000, 1000), Qt::darkCyan));
        ImageViewer *viewer = gallery->imageViewer;
        QTRY_VERIFY(qAbs(viewer->currentScale() - viewer->getScaleRatio()) < 1e-9);

        // After rotating, the scale fitted to the 3000-pixel width is kept while the picture now
        // stands 3000 tall, so it overflows; m11 near zero is the cosine of a quarter turn.
        clickThroughWindow(command(gallery->commandBar, QStringLiteral("Rotate")));
        const double rotated = viewer->currentScale();
        QVERIFY(qAbs(viewer->transform().m11()) < 1e-5); // on its side
        QVERIFY(viewer->isOverflowing());

        // Each resize waits for the viewer's size to actually change before comparing, and even
        // one-pixel changes must keep the rotated scale exactly.
        for (const QSize size : {QSize(901, 600), QSize(901, 601), QSize(880, 590)}) {
            const QSize before = viewer->size();
            window.resize(size);
            QTRY_VERIFY(viewer->size() != before);
            QCOMPARE(viewer->currentScale(), rotated);
            QVERIFY(viewer->isOverflowing());
        }

        // "Fit Window" fits the rotated picture; from then on resizes keep it fitted.
        clickThroughWindow(command(gallery->commandBar, QStringLiteral("Fit Window")));
        QVERIFY(!viewer->isOverflowing());
        const QSize before = viewer->size();
        window.resize(700, 400);
        QTRY_VERIFY(viewer->size() != before);
        QVERIFY(qAbs(viewer->currentScale() - viewer->getScaleRatio()) < 1e-9);
        QVERIFY(!viewer->isOverflowing());
    }

    void doubleClickThatOpensALightBoxDoesNotZoomIt_data()
    {
        QTest::addColumn<QString>("open");
        QTest::newRow("opened by a double-click") << "double-click";
        // The light box opened otherwise: the first double-click inside is the user's own.
        QTest::newRow("opened by a click") << "click";
        QTest::newRow("opened with Enter") << "Enter";
    }
    void doubleClickThatOpensALightBoxDoesNotZoomIt()
    {
        QFETCH(QString, open);
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        const QString group = freshGroup();
        QLabel *photo = registeredPhoto(&window, &window, group, Qt::darkYellow);
        layout->addWidget(photo, 0, Qt::AlignCenter);
        window.resize(900, 600);
        QVERIFY(showActive(window));

        // The user double-clicks the photo: the first click opens the light box under the mouse.
        if (open == "double-click") {
            // The double-click is sent to the window at the photo's centre, so its second click
            // lands on whatever lies there after the first click has opened the light box.
            QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, centreInWindow(photo));
        } else if (open == "click") {
            clickThroughWindow(photo);
        } else {
            // Return goes to the photo once it holds the focus.
            photo->setFocus(Qt::TabFocusReason);
            pressKey(&window, Qt::Key_Return);
        }
        QCOMPARE(lightBoxesOver(&window).size(), 1);
        ImageLightBox *box = lightBoxesOver(&window).first();
        ImageViewer *viewer = box->imageViewer;
        // A ratio below 1 means the fitted picture is shown reduced, and a current scale equal to
        // it shows that opening the light box did not zoom it.
        QVERIFY(viewer->getScaleRatio() < 1.0);
        QCOMPARE(viewer->currentScale(), viewer->getScaleRatio());

        // A double-click made inside the open light box zooms as always.
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, centreInWindow(viewer));
        QCOMPARE(viewer->currentScale(), 1.0);
    }

    // ---- defaults and looks --------------------------------------------------------------------

    void partsAreVisibleByDefaultBeforeShow_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<bool>("visible");
        QTest::newRow("gallery") << "gallery" << true;
        QTest::newRow("gallery in a hidden page") << "hidden page" << true;
        // A light box counts as a gallery here (it is assigned to an ImageGallery pointer below);
        // only the simple light box has both parts hidden by default.
        QTest::newRow("light box before its fade in") << "light box" << true;
        QTest::newRow("simple light box") << "simple" << false;
    }
    void partsAreVisibleByDefaultBeforeShow()
    {
        QFETCH(QString, widget);
        QFETCH(bool, visible);
        QWidget window;
        auto *page = new QWidget(&window);
        ImageGallery *gallery = nullptr;
        if (widget == "gallery") {
            gallery = newGallery(&window);
        } else if (widget == "hidden page") {
            gallery = newGallery(page);
            page->hide();
        } else if (widget == "light box") {
            gallery = new ImageLightBox(&window);
        } else {
            gallery = new SimpleImageLightBox(&window);
        }
        gallery->addImages(pictures(3));
        // The getters report the setting, not whether the part is on screen: they already return
        // true before any window is shown.
        QCOMPARE(gallery->isThumbnailVisible(), visible);
        QCOMPARE(gallery->isCommandBarVisible(), visible);
        // The Qt properties must report the same values as the getters.
        QCOMPARE(gallery->property("thumbnailVisible").toBool(), visible);
        QCOMPARE(gallery->property("commandBarVisible").toBool(), visible);
        if (widget == "simple")
            return;

        // Parts hidden before the first show must stay hidden once shown, and must come back when
        // set visible again.
        gallery->setThumbnailVisible(false);
        gallery->setCommandBarVisible(false);
        QVERIFY(showActive(window));
        QVERIFY(!gallery->isThumbnailVisible());
        QVERIFY(!gallery->isCommandBarVisible());
        gallery->setThumbnailVisible(true);
        gallery->setCommandBarVisible(true);
        QVERIFY(gallery->isThumbnailVisible());
        QVERIFY(gallery->isCommandBarVisible());
    }

    void commandsShowTheHostKitToolTip_data()
    {
        QTest::addColumn<bool>("lightBox");
        QTest::addColumn<bool>("dark");
        QTest::newRow("gallery, light") << false << false;
        QTest::newRow("gallery, dark") << false << true;
        QTest::newRow("light box, dark") << true << true;
    }
    void commandsShowTheHostKitToolTip()
    {
        QFETCH(bool, lightBox);
        QFETCH(bool, dark);
        // The theme is set before anything is built, so the commands pick it up from the start.
        setTheme(dark ? Theme::DARK : Theme::LIGHT);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        // A light box is parented to the window directly and stays out of the layout; a plain
        // gallery goes into the layout.
        ImageGallery *gallery = lightBox ? new ImageLightBox(&window) : newGallery();
        if (!lightBox)
            layout->addWidget(gallery);
        window.resize(800, 600);
        QVERIFY(showActive(window));
        gallery->addImages(pictures(3));
        if (auto *box = qobject_cast<ImageLightBox *>(gallery))
            box->fadeIn();

        QStringList texts = {QStringLiteral("Rotate"), QStringLiteral("Zoom In")};
        // Only the light box has a Close command to check.
        if (lightBox)
            texts.append(QStringLiteral("Close"));
        for (const QString &text : std::as_const(texts)) {
            QAbstractButton *button = command(gallery->commandBar, text);
            QVERIFY2(button, qPrintable(text));
            QVERIFY(button->isVisible());
            // What Qt sends when the pointer rests on the button.
            const QPoint at = button->rect().center();
            // The help event carries the button-local centre and its global position, as Qt sends
            // when the pointer rests on the button.
            QHelpEvent help(QEvent::ToolTip, at, button->mapToGlobal(at));
            QApplication::sendEvent(button, &help);

            // Qt's own tool tip must stay hidden, and exactly one host kit tip must show the
            // command's text.
            QVERIFY2(!QToolTip::isVisible(), qPrintable(text));
            const QList<ToolTip *> tips = shownTips();
            QCOMPARE(tips.size(), 1);
            QCOMPARE(tips.first()->text(), text);
            // The pixel in the middle of the tip, two pixels from its top, stands for the tip's
            // fill; a lightness below 128 must go with the dark theme.
            const QColor fill =
                tips.first()->grab().toImage().pixelColor(tips.first()->width() / 2, 2);
            QCOMPARE(fill.lightness() < 128, dark);

            // Leaving the button must hide the tip before the next command is tried.
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(button, &leave);
            QVERIFY(shownTips().isEmpty());
        }
    }
};

QTEST_MAIN(TestTarnwickComposition)
#include "tst_tarnwick_composition.moc"
