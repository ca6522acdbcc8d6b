// SPDX-License-Identifier: BSD-3-Clause
// The image widgets as a screen-reader user meets them, in a shown, active window driven by real
// key presses: registered pictures reached with Tab and opened with the keyboard, the light box as
// a modal dialog that keeps the focus and gives it back, the viewer as one picture, the strip's
// tiles as focusable items, and the names and events that assistive tools receive, also after a
// language switch.
#include <larkspur/components/widgets/tarnwick.h>
#include <larkspur/hostkit/flipview.h>
#include <larkspur/hostkit/focusring.h>
#include <larkspur/hostkit/theme.h>
#include <larkspur/hostkit/translation.h>

#include "support/accessibleevents.h"
#include "support/widgetleakcheck.h"
#include "tarnwick_app.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using namespace larkspur;
using namespace tarnwick_app;
using larkspur::test::AccessibleEvents;

namespace {

// Returns the interface Qt provides for the object; nameOf below uses it without a null check, so
// it expects an object that has one.
QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString nameOf(QObject *object)
{
    return accessible(object)->text(QAccessible::Name);
}

// A window as an application builds it: a search field, a row of registered photos, a flip view
// registered as well, and a button after them.
struct PhotoWindow
{
    // The top-level window; the widgets below are created without a parent and become its children
    // when the constructor adds them to its layout, so the window deletes them.
    QWidget window;
    // Keyboard tests put the focus here first and count Tab presses from this field.
    QLineEdit *search = new QLineEdit;
    // The three labels in layout order: label i shows colourOf(i) and is registered with names[i].
    QList<QLabel *> photos;
    FlipView *flipView = new FlipView;
    QPushButton *after = new QPushButton(QStringLiteral("After"));

    // Builds the layout first, resizes, then registers: the three photos share one fresh group, so
    // the light box pages among exactly these three, while the flip view is registered on its own
    // with the same kind. The keyboard test expects Tab from the search field to reach the photos
    // and then the flip view in this order.
    explicit PhotoWindow(ImageLightBoxType kind = ImageLightBoxType::STANDARD)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(search);
        // A fresh name keeps this window's photos apart from registrations other tests made in the
        // shared manager.
        const QString group = freshGroup();
        const QStringList names{QStringLiteral("harbour.jpg"), QStringLiteral("lake.jpg"),
                                QStringLiteral("hill.jpg")};
        for (int i = 0; i < 3; ++i) {
            auto *label = new QLabel;
            label->setPixmap(QPixmap::fromImage(picture(QSize(48, 36), colourOf(i))));
            layout->addWidget(label);
            photos.append(label);
        }
        // Colours 5 and 6 keep the flip view's pictures apart from the photos' colours 0 to 2; no
        // names are given, so the light box names them by position.
        flipView->addImages(QList<QImage>{picture(QSize(300, 200), colourOf(5)),
                                          picture(QSize(300, 200), colourOf(6))});
        layout->addWidget(flipView);
        layout->addWidget(after);
        // Sized before registration and before any test shows it, so every photo and the flip view
        // are laid out inside the window.
        window.resize(900, 800);
        // The registered picture is a larger copy in the same colour; the label itself only shows
        // the small one.
        for (int i = 0; i < 3; ++i)
            ImageLightBoxManager::instance()->registerImage(
                photos[i], &window, picture(QSize(1200, 800), colourOf(i)), names[i], group, kind);
        ImageLightBoxManager::instance()->registerFlipView(flipView, &window, kind);
    }

    // Gives the box only when exactly one light box is a direct child of the window; none or
    // several both give null, so a test that checks for a box also checks there is just one.
    ImageLightBox *lightBox() const
    {
        const QList<ImageLightBox *> boxes = lightBoxesOver(&window);
        return boxes.size() == 1 ? boxes.first() : nullptr;
    }
};

// Null-safe; a widget counts as inside itself as well as inside its ancestors.
bool isInside(const QWidget *widget, const QWidget *container)
{
    return widget && (widget == container || container->isAncestorOf(widget));
}

} // namespace

class TestTarnwickAccessibility : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private:
    // Each test function starts with the light theme and a new recorder; cleanupTestFunction drops
    // the recorder, so counts and last events come only from the current test, and tests call
    // clear() before the step they check.
    void initTestFunction() override
    {
        setTheme(Theme::LIGHT);
        recorder = std::make_unique<AccessibleEvents>();
    }
    void cleanupTestFunction() override { recorder.reset(); }

    std::unique_ptr<AccessibleEvents> recorder;

private Q_SLOTS:
    // A throwaway recorder checks, before any test runs, that accessibility events can be recorded
    // at all.
    void initTestCase() { QVERIFY(AccessibleEvents().isActive()); }

    // ---- registered pictures ----------------------------------------------------------------

    void registeredPictureIsANamedPictureWithAPressAction_data()
    {
        QTest::addColumn<QString>("registeredName");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("expected");
        // Rows give the name a screen reader hears: the registration's name, else the file's name
        // from the path, an application's accessible name over the registration's name, the tool
        // tip, and last the picture's place in its group.
        QTest::newRow("the registration's name") << "lake.jpg"
                                                 << ""
                                                 << ""
                                                 << ""
                                                 << "lake.jpg";
        QTest::newRow("the file's name") << ""
                                         << "/photos/2024/sunset.jpg"
                                         << ""
                                         << ""
                                         << "sunset.jpg";
        QTest::newRow("the application's name wins") << "lake.jpg"
                                                     << ""
                                                     << "Team photo"
                                                     << ""
                                                     << "Team photo";
        QTest::newRow("the tool tip") << ""
                                      << ""
                                      << ""
                                      << "Harbour at dusk"
                                      << "Harbour at dusk";
        // The label is the second of two registrations in its group (first is registered before
        // it), hence 2 of 2.
        QTest::newRow("its place in the group") << ""
                                                << ""
                                                << ""
                                                << ""
                                                << "Image 2 of 2";
    }
    void registeredPictureIsANamedPictureWithAPressAction()
    {
        QFETCH(QString, registeredName);
        QFETCH(QString, path);
        QFETCH(QString, accessibleName);
        QFETCH(QString, toolTip);
        QFETCH(QString, expected);
        // A plain window with an unregistered label first; first is registered before label so
        // label takes index 1 in the group.
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *first = new QLabel;
        auto *label = new QLabel;
        label->setPixmap(QPixmap::fromImage(picture(QSize(48, 36), Qt::red)));
        label->setAccessibleName(accessibleName);
        label->setToolTip(toolTip);
        layout->addWidget(first);
        layout->addWidget(label);
        window.resize(400, 300);
        QVERIFY(showActive(window));
        // An assistive tool looked at the label before the application registered it.
        QCOMPARE(accessible(label)->role(), QAccessible::Graphic);
        QVERIFY(!accessible(label)->state().focusable);

        const QString group = freshGroup();
        // An empty path column stands for no source at all rather than an empty path.
        const ImageSource source = path.isEmpty() ? ImageSource() : ImageSource(path);
        ImageLightBoxManager::instance()->registerImage(
            first, &window, picture(QSize(9, 9), Qt::blue), QString(), group);
        ImageLightBoxManager::instance()->registerImage(label, &window, source, registeredName,
                                                        group);

        QAccessibleInterface *iface = accessible(label);
        QCOMPARE(iface->role(), QAccessible::Graphic);
        QCOMPARE(iface->text(QAccessible::Name), expected);
        QVERIFY(iface->state().focusable);
        QVERIFY(iface->actionInterface());
        QVERIFY(iface->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        // The node is a child of the window's node like any other.
        QAccessibleInterface *parent = iface->parent();
        QVERIFY(parent);
        // Looking the node up among its parent's children must give back the same interface.
        QCOMPARE(parent->child(parent->indexOfChild(iface)), iface);

        // Pressing through the accessibility action opens the box on the label's own place, index
        // 1 of the group.
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(lightBoxesOver(&window).size(), 1);
        ImageLightBox *box = lightBoxesOver(&window).first();
        QCOMPARE(box->currentIndex(), 1);
        box->close();
    }

    void keyboardOpensTheLightBoxAndEscapeReturnsToThePicture_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("key");
        // Tab count 1 to 3 reaches photos[tabs - 1]; 4 reaches the flip view.
        QTest::addColumn<int>("tabs"); // from the search field to the opener
        QTest::addColumn<QString>("dialogName");
        const int standard = int(ImageLightBoxType::STANDARD);
        const int simple = int(ImageLightBoxType::SIMPLE);
        QTest::newRow("Return on the first photo")
            << standard << int(Qt::Key_Return) << 1 << "Photo: harbour.jpg";
        QTest::newRow("Space on the second photo")
            << standard << int(Qt::Key_Space) << 2 << "Photo: lake.jpg";
        QTest::newRow("Enter, simple kind")
            << simple << int(Qt::Key_Enter) << 3 << "Photo: hill.jpg";
        // The flip view's pictures have no names, so the dialog takes the first picture's place,
        // Image 1 of 2.
        QTest::newRow("Return on the flip view")
            << standard << int(Qt::Key_Return) << 4 << "Photo: Image 1 of 2";
        QTest::newRow("Space on the flip view, simple kind")
            << simple << int(Qt::Key_Space) << 4 << "Photo: Image 1 of 2";
    }
    void keyboardOpensTheLightBoxAndEscapeReturnsToThePicture()
    {
        QFETCH(int, kind);
        QFETCH(int, key);
        QFETCH(int, tabs);
        QFETCH(QString, dialogName);
        PhotoWindow app{ImageLightBoxType(kind)};
        QVERIFY(showActive(app.window));
        // Focus starts on the search field so the Tab presses below count from it.
        app.search->setFocus(Qt::MouseFocusReason);
        for (int i = 0; i < tabs; ++i)
            pressKey(&app.window, Qt::Key_Tab);
        QWidget *opener = QApplication::focusWidget();
        QVERIFY(opener == app.flipView || app.photos.contains(static_cast<QLabel *>(opener)));
        // Works out the expected opener from the row: 2 tabs gives photos[1], 4 gives the flip
        // view.
        QCOMPARE(opener, tabs <= 3 ? static_cast<QWidget *>(app.photos[tabs - 1]) : app.flipView);
        // The user sees where the focus is, and the screen reader hears of it.
        QVERIFY(FocusRing::of(opener) && FocusRing::of(opener)->isShown());
        // Polled, since the focus event may reach the recorder after the key press returns.
        QTRY_VERIFY(recorder->count(accessible(opener), QAccessible::Focus) > 0);
        QVERIFY(!recorder->lastFocusName().isEmpty());

        // Cleared so the focus checks below see only what happened after the opening key.
        recorder->clear();
        // Sent through the window like a real key, so the window's shortcut map and focus widget
        // handle it.
        pressKey(&app.window, Qt::Key(key));
        ImageLightBox *box = app.lightBox();
        QVERIFY(box);
        QAccessibleInterface *dialog = accessible(box);
        QCOMPARE(dialog->role(), QAccessible::Dialog);
        QVERIFY(dialog->state().modal);
        QCOMPARE(dialog->text(QAccessible::Name), dialogName);
        // The focus moved into the light box, onto its picture, and was announced there.
        QVERIFY(isInside(QApplication::focusWidget(), box));
        // Not just inside the box: the picture itself takes the focus.
        QCOMPARE(QApplication::focusWidget(), box->imageViewer);
        QTRY_COMPARE(recorder->lastOf(QAccessible::Focus),
                     QAccessible::uniqueId(accessible(box->imageViewer)));

        recorder->clear();
        pressKey(&app.window, Qt::Key_Escape);
        // Polled: closing the box may finish only after further turns of the event loop.
        QTRY_VERIFY(!app.lightBox());
        QCOMPARE(QApplication::focusWidget(), opener);
        // Announced last: the opener, or the picture in it that has the focus (a flip view's).
        QAccessibleInterface *back = accessible(opener);
        // A flip view hands the announcement to its focused inner picture, so that node is the one
        // expected last.
        if (QAccessibleInterface *inner = back->focusChild())
            back = inner;
        QTRY_COMPARE(recorder->lastOf(QAccessible::Focus), QAccessible::uniqueId(back));
        QVERIFY(!recorder->lastFocusName().isEmpty());
    }

    // The picture that opened the light box is deleted or hidden while the box is open (the
    // application removed the photo): closing gives the focus to the control that followed the
    // picture, not to the window's first control.
    void closingWithoutItsOpenerFocusesWhatFollowedIt_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("opener deleted") << true;
        QTest::newRow("opener hidden") << false;
    }
    // Opens the box from the middle photo, then removes or hides that photo before Escape.
    void closingWithoutItsOpenerFocusesWhatFollowedIt()
    {
        QFETCH(bool, deleted);
        PhotoWindow app;
        QVERIFY(showActive(app.window));
        app.photos[1]->setFocus(Qt::TabFocusReason);
        pressKey(&app.window, Qt::Key_Return);
        QVERIFY(app.lightBox());
        if (deleted)
            delete app.photos.takeAt(1);
        else
            app.photos[1]->hide();
        pressKey(&app.window, Qt::Key_Escape);
        QTRY_VERIFY(!app.lightBox());
        QCOMPARE(QApplication::focusWidget(), app.photos[deleted ? 1 : 2]);
        QTRY_COMPARE(recorder->lastOf(QAccessible::Focus),
                     QAccessible::uniqueId(accessible(app.photos[deleted ? 1 : 2])));
    }

    void tabCyclesInsideTheOpenLightBox_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("backwards");
        QTest::newRow("standard, Tab") << int(ImageLightBoxType::STANDARD) << false;
        QTest::newRow("standard, Shift+Tab") << int(ImageLightBoxType::STANDARD) << true;
        QTest::newRow("simple, Tab") << int(ImageLightBoxType::SIMPLE) << false;
        QTest::newRow("simple, Shift+Tab") << int(ImageLightBoxType::SIMPLE) << true;
    }
    // Thirty Tab or Shift+Tab presses must each leave the focus inside the box, and the picture
    // and its close control must come round at least twice.
    void tabCyclesInsideTheOpenLightBox()
    {
        QFETCH(int, kind);
        QFETCH(bool, backwards);
        PhotoWindow app{ImageLightBoxType(kind)};
        QVERIFY(showActive(app.window));
        app.photos[1]->setFocus(Qt::TabFocusReason);
        pressKey(&app.window, Qt::Key_Return);
        ImageLightBox *box = app.lightBox();
        QVERIFY(box);
        box->goNext();

        QList<QWidget *> reached;
        for (int i = 0; i < 30; ++i) {
            if (backwards)
                QTest::keyClick(app.window.windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);
            else
                pressKey(&app.window, Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(isInside(focus, box),
                     qPrintable(QStringLiteral("Tab %1 left the light box for %2")
                                    .arg(i + 1)
                                    .arg(focus ? focus->metaObject()->className() : "nothing")));
            reached.append(focus);
        }
        // Round and round: the picture and the close control are reached more than once.
        QVERIFY(reached.count(box->imageViewer) >= 2);
        // The simple kind has its own close button; the standard kind's close control is the
        // command bar button whose action text is Close.
        QWidget *close =
            kind == int(ImageLightBoxType::SIMPLE)
                ? static_cast<QWidget *>(static_cast<SimpleImageLightBox *>(box)->closeButton)
                : command(box->commandBar, QStringLiteral("Close"));
        QVERIFY(reached.count(close) >= 2);
        if (auto *simple = qobject_cast<SimpleImageLightBox *>(box))
            QVERIFY(!reached.contains(simple->pageNumberButton));
        box->close();
    }

    void simpleLightBoxPageNumberIsTextThatFollowsThePage()
    {
        PhotoWindow app{ImageLightBoxType::SIMPLE};
        QVERIFY(showActive(app.window));
        // Opened through the manager directly, on the second photo, so the page is 2 of 3.
        ImageLightBoxManager::instance()->open(app.photos[1]);
        auto *box = qobject_cast<SimpleImageLightBox *>(app.lightBox());
        QVERIFY(box);
        QAccessibleInterface *page = accessible(box->pageNumberButton);
        QCOMPARE(page->role(), QAccessible::StaticText);
        QCOMPARE(page->text(QAccessible::Name), QStringLiteral("2 of 3"));
        QVERIFY(!page->state().focusable);
        QVERIFY(!page->actionInterface() || page->actionInterface()->actionNames().isEmpty());
        // The visible text is the short 2/3, while the accessible name reads 2 of 3.
        QCOMPARE(box->pageNumberButton->text(), QStringLiteral("2/3")); // what the eye reads

        recorder->clear();
        // Right moves to the third photo; the page text, the dialog and its picture are all
        // renamed and each must send NameChanged.
        pressKey(&app.window, Qt::Key_Right);
        QCOMPARE(box->currentIndex(), 2);
        QCOMPARE(page->text(QAccessible::Name), QStringLiteral("3 of 3"));
        QVERIFY(recorder->count(page, QAccessible::NameChanged) > 0);
        // The dialog and its picture are renamed with the page.
        QCOMPARE(nameOf(box), QStringLiteral("Photo: hill.jpg"));
        QCOMPARE(nameOf(box->imageViewer), QStringLiteral("hill.jpg"));
        QVERIFY(recorder->count(accessible(box), QAccessible::NameChanged) > 0);
        QVERIFY(recorder->count(accessible(box->imageViewer), QAccessible::NameChanged) > 0);
        box->close();
    }

    // ---- the viewer -------------------------------------------------------------------------

    void viewerIsOnePictureNode()
    {
        // A lone viewer and a gallery in one shown window: the viewer alone is named Image, the
        // gallery's viewer after its current picture.
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *viewer = new ImageViewer;
        auto *gallery = new ImageGallery;
        layout->addWidget(viewer);
        layout->addWidget(gallery);
        window.resize(700, 900);
        QVERIFY(showActive(window));
        viewer->setImage(picture(QSize(300, 200), Qt::red));
        // Only the first picture has a name; the second therefore reads Image 2 of 3 once the
        // gallery moves to it.
        gallery->addImages(pictures(3), {QStringLiteral("a.jpg"), QString(), QString()});

        QAccessibleInterface *alone = accessible(viewer);
        QCOMPARE(alone->role(), QAccessible::Graphic);
        QCOMPARE(alone->childCount(), 0);
        QCOMPARE(alone->text(QAccessible::Name), QStringLiteral("Image"));
        viewer->setFocus(Qt::TabFocusReason);
        QVERIFY(alone->state().focused);
        // Its viewport is not a second focused node: nothing below the viewer is listed.
        QVERIFY(!alone->childAt(alone->rect().center().x(), alone->rect().center().y()));
        // The viewer is still listed among its parent's children.
        QCOMPARE(alone->parent()->indexOfChild(alone) >= 0, true);

        QAccessibleInterface *inGallery = accessible(gallery->imageViewer);
        QCOMPARE(inGallery->text(QAccessible::Name), QStringLiteral("a.jpg"));
        recorder->clear();
        gallery->goNext();
        QCOMPARE(inGallery->text(QAccessible::Name), QStringLiteral("Image 2 of 3"));
        // Paging renames the gallery's viewer with exactly one NameChanged event.
        QCOMPARE(recorder->count(inGallery, QAccessible::NameChanged), 1);
    }

    // ---- the strip --------------------------------------------------------------------------

    void tabIntoTheStripFocusesItsCurrentTileAndArrowsMoveIt()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *search = new QLineEdit;
        auto *strip = new ThumbnailBar;
        layout->addWidget(search);
        layout->addWidget(strip);
        window.resize(600, 200);
        QVERIFY(showActive(window));
        strip->addImages(pictures(4));
        // Current tile is index 1 before the strip is reached, so Tab must land on that tile
        // rather than the first.
        strip->setCurrentIndex(1);
        search->setFocus(Qt::MouseFocusReason);
        QAccessibleInterface *list = accessible(strip);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Thumbnails"));
        // The list's children follow the tile indexes: child(1) is tile 1, child(2) tile 2.
        QAccessibleInterface *second = list->child(1);
        QAccessibleInterface *third = list->child(2);
        QVERIFY(second->state().focusable);
        QVERIFY(!second->state().focused);

        recorder->clear();
        pressKey(&window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), strip);
        // The strip is announced, and then the tile in it that has the focus.
        QTRY_COMPARE(recorder->lastOf(QAccessible::Focus), QAccessible::uniqueId(second));
        // Tile index 1 of four tiles reads Image 2 of 4.
        QCOMPARE(recorder->lastFocusName(), QStringLiteral("Image 2 of 4"));
        QVERIFY(second->state().focused);
        QVERIFY(second->state().selected);
        QCOMPARE(list->focusChild(), second);
        // The tile is the one focused node: the list around it does not read as focused too.
        QVERIFY(!list->state().focused);
        QVERIFY(list->state().focusable);

        recorder->clear();
        // Right moves the current tile to 2; focus and selection both move, and both tiles send a
        // selection change.
        pressKey(&window, Qt::Key_Right);
        QCOMPARE(strip->currentIndex(), 2);
        QCOMPARE(recorder->lastOf(QAccessible::Focus), QAccessible::uniqueId(third));
        QVERIFY(recorder->selectionChangeOf(second));
        QVERIFY(recorder->selectionChangeOf(third));
        QVERIFY(third->state().selected && third->state().focused);
        QVERIFY(!second->state().selected && !second->state().focused);
    }

    // ---- language switch --------------------------------------------------------------------

    void languageSwitchRenamesAndAnnounces()
    {
        // Adds a strip, a viewer and an unnamed picture in a group of its own to the photo window,
        // then opens the simple box on the flip view and pages to its second picture.
        PhotoWindow app{ImageLightBoxType::SIMPLE};
        auto *strip = new ThumbnailBar;
        auto *viewer = new ImageViewer;
        app.window.layout()->addWidget(strip);
        app.window.layout()->addWidget(viewer);
        auto *unnamed = new QLabel;
        app.window.layout()->addWidget(unnamed);
        // Alone in a fresh group, this unnamed picture reads Image 1 of 1.
        ImageLightBoxManager::instance()->registerImage(
            unnamed, &app.window, picture(QSize(9, 9), Qt::red), QString(), freshGroup());
        QVERIFY(showActive(app.window));
        strip->addImages(pictures(3));
        viewer->setImage(picture(QSize(100, 80), Qt::green));
        ImageLightBoxManager::instance()->open(app.flipView);
        auto *box = qobject_cast<SimpleImageLightBox *>(app.lightBox());
        QVERIFY(box);
        box->goNext();

        // Reads every name afresh on each call, so QTRY_COMPARE can poll until the translation has
        // reached all nodes.
        const auto names = [&] {
            return QStringList{nameOf(strip),
                               nameOf(strip->thumbnails().at(1)),
                               nameOf(viewer),
                               nameOf(unnamed),
                               nameOf(box),
                               nameOf(box->imageViewer),
                               nameOf(box->pageNumberButton),
                               nameOf(app.flipView),
                               nameOf(app.flipView->preButton),
                               nameOf(app.flipView->nextButton)};
        };
        // Same order as the lambda: strip, tile 1, viewer, unnamed picture, box, its picture, page
        // number, flip view and its two buttons.
        const QStringList english{
            "Thumbnails",   "Image 2 of 3", "Image",    "Image 1 of 1", "Photo: Image 2 of 2",
            "Image 2 of 2", "2 of 2",       "Pictures", "Previous",     "Next"};
        QCOMPARE(names(), english);

        // Cleared so the NameChanged counts below come only from the switch to German.
        recorder->clear();
        QVERIFY(installTranslator(QLocale(QLocale::German)));
        QTRY_COMPARE(names(), (QStringList{"Miniaturansichten", "Bild 2 von 3", "Bild",
                                           "Bild 1 von 1", "Foto: Bild 2 von 2", "Bild 2 von 2",
                                           "2 von 2", "Bilder", "Zurück", "Weiter"}));
        // Every node whose name changed told the assistive tools so.
        for (QObject *renamed : std::initializer_list<QObject *>{
                 strip, strip->thumbnails().at(1), viewer, unnamed, box, box->imageViewer,
                 box->pageNumberButton, app.flipView, app.flipView->preButton,
                 app.flipView->nextButton}) {
            QVERIFY2(recorder->count(accessible(renamed), QAccessible::NameChanged) > 0,
                     qPrintable(nameOf(renamed)));
        }
        // Switching back is expected to return false, yet every name must still return to the
        // English list; no events are checked for it.
        QVERIFY(!installTranslator(QLocale(QLocale::English)));
        QTRY_COMPARE(names(), english);
        box->close();
    }
};

// Creates the application the widgets need and runs the slots above.
QTEST_MAIN(TestTarnwickAccessibility)
#include "tst_tarnwick_accessibility.moc"
