// Orders of deletion and re-entrant calls that the widgets must survive: widgets destroyed while
// a light box shows them or fades, a light box closed twice, two clicks before the event loop runs,
// a navigation item removed by its own click handler, a page deleted while the dialog slides to
// it, and the application's widgets destroyed before and after the light-box manager's
// registrations.

#include <larkspur/components/navigation/bellmast.h>
#include <larkspur/components/widgets/corbel.h>
#include <larkspur/components/widgets/tarnwick.h>
#include <larkspur/hostkit/hostkit.h>
#include <larkspur/window/pellory.h>

#include "support/widgetleakcheck.h"

#include <QButtonGroup>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QtTest>

using namespace larkspur;

namespace {

// Builds a solid-colour pixmap of the given size, so each label has image content to register
// without reading any file.
QPixmap filledPixmap(const QSize &size, const QColor &colour)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

// Returns a group name that no earlier call in this run returned, such as "faults-1" and then
// "faults-2". Each test therefore registers into a group of its own, whatever registrations
// earlier tests left with the manager.
QString freshGroup()
{
    static int n = 0;
    return QStringLiteral("faults-%1").arg(++n);
}

// Counts only direct children. A light box opened over `panel` is not counted when the question is
// asked about `window`, which is how the tests tell which parent a box was opened over.
QList<ImageLightBox *> lightBoxesOver(QWidget *parent)
{
    return parent->findChildren<ImageLightBox *>(Qt::FindDirectChildrenOnly);
}

void releaseLeft(QWidget *w)
{
    // The press comes first so that the release arrives as the end of a click on the same widget.
    QTest::mousePress(w, Qt::LeftButton);
    QTest::mouseRelease(w, Qt::LeftButton);
}

// Lets running fades end and the closed light boxes over `parent` be destroyed. Waits for the
// outcome, not for a fixed time, so that a loaded machine does not turn into a failure.
bool fadesEnd(QWidget *parent)
{
    return QTest::qWaitFor([parent] {
        // Deferred deletions are delivered on every poll, so a box whose destruction was deferred
        // is gone before the search runs. The search is recursive, so boxes over `panel` count as
        // well.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return parent->findChildren<ImageLightBox *>().isEmpty();
    });
}

// Waits until the light box's fade in has ended.
bool fadeInEnds(ImageLightBox *box)
{
    // Polls the box's opacity animation until it is stopped. The check is on the state, not on
    // elapsed time.
    return QTest::qWaitFor(
        [box] { return box->opacityAni->state() == QAbstractAnimation::Stopped; });
}

} // namespace

// Every test function starts from a fresh 400x300 window holding a panel with three labels, and
// ends with that window deleted.
class TestFaults : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

protected:
    void initTestFunction() override
    {
        // Clears the router's history so that history checks in a test see only the switches made
        // by that test.
        qrouter().clear();
        window = new QWidget;
        window->resize(400, 300);
        // The panel covers 300x250 of the window, so a light box can be opened over a widget other
        // than the top-level window.
        panel = new QWidget(window);
        panel->setGeometry(0, 0, 300, 250);
        for (int i = 0; i < 3; ++i) {
            auto *label = new QLabel(panel);
            // Widths of 20, 21 and 22 and a red channel of 0, 40 and 80 make the three images
            // differ from one another.
            label->setPixmap(filledPixmap(QSize(20 + i, 20), QColor(40 * i, 80, 120)));
            // The labels sit at x = 10, 50 and 90, each 30 wide, so they do not overlap and a
            // click at a label's centre reaches only that label.
            label->setGeometry(10 + 40 * i, 10, 30, 30);
            labels.append(label);
        }
        window->show();
        // Clicks and grabs need a window that is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanupTestFunction() override
    {
        // A QPointer reads as null if the test already deleted the window, and deleting null does
        // nothing. Deleting the window also takes the panel, the labels and any boxes parented
        // under it.
        delete window.data();
        // The entries may already be null. Clearing the list keeps the next test from indexing
        // into widgets that are gone.
        labels.clear();
        qrouter().clear();
    }

    // Registers every label in one fresh group over `parent`.
    QString registerAll(QWidget *parent, ImageLightBoxType kind = ImageLightBoxType::STANDARD)
    {
        const QString group = freshGroup();
        for (const QPointer<QLabel> &label : std::as_const(labels))
            ImageLightBoxManager::instance()->registerImage(label, parent, {}, QString(), group,
                                                            kind);
        return group;
    }

private Q_SLOTS:
    // ---- light boxes ------------------------------------------------------------------------

    void lightBoxOutlivesItsSourceWidget_data()
    {
        // The same test runs once for each kind of light box.
        QTest::addColumn<ImageLightBoxType>("kind");
        QTest::newRow("standard") << ImageLightBoxType::STANDARD;
        QTest::newRow("simple") << ImageLightBoxType::SIMPLE;
    }
    void lightBoxOutlivesItsSourceWidget()
    {
        QFETCH(ImageLightBoxType, kind);
        registerAll(window, kind);
        // A click on the middle label opens one box that shows image 1 of the group's 3.
        releaseLeft(labels.at(1));
        QCOMPARE(lightBoxesOver(window).size(), 1);
        QPointer<ImageLightBox> box = lightBoxesOver(window).first();
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->currentIndex(), 1);

        // Deletes the label being shown and the first label while the box is open.
        delete labels.at(1).data();
        delete labels.at(0).data();
        // Lets any queued reaction to the deletions run before the box is paged.
        QTest::qWait(20);
        // The light box keeps its own copies: paging and painting still work.
        box->goNext();
        // Paging still covers all three images: next goes from 1 to 2, and two steps back reach 0.
        QCOMPARE(box->currentIndex(), 2);
        box->goPrevious();
        box->goPrevious();
        QCOMPARE(box->currentIndex(), 0);
        QVERIFY(!box->grab().isNull());
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(fadesEnd(window));
        QVERIFY(box.isNull());

        // The group now offers only the label that is left.
        releaseLeft(labels.at(2));
        // Only label 2 is left, so a box reopened from it holds a single image.
        QCOMPARE(lightBoxesOver(window).size(), 1);
        QCOMPARE(lightBoxesOver(window).first()->count(), 1);
    }

    void coverParentDestroyedDuringFade_data()
    {
        QTest::addColumn<bool>("fadingOut");
        QTest::addColumn<bool>("halfWay");
        QTest::newRow("fading in, at once") << false << false;
        QTest::newRow("fading in, half way") << false << true;
        QTest::newRow("fading out, at once") << true << false;
        QTest::newRow("fading out, half way") << true << true;
    }
    void coverParentDestroyedDuringFade()
    {
        QFETCH(bool, fadingOut);
        QFETCH(bool, halfWay);
        // The box is opened over the panel, so the box is the panel's child and goes when the
        // panel is deleted.
        registerAll(panel);
        releaseLeft(labels.at(0));
        QPointer<ImageLightBox> box = lightBoxesOver(panel).value(0);
        QVERIFY(box);
        if (fadingOut) {
            // For the fade-out rows, the fade-in must finish first, and Escape then starts the
            // fade-out.
            QVERIFY(fadeInEnds(box));
            QTest::keyClick(box, Qt::Key_Escape);
        }
        // Half way is set, not waited for: a wait may outlast the whole fade on a busy machine.
        if (halfWay)
            box->opacityAni->setCurrentTime(box->opacityAni->duration() / 2);
        QCoreApplication::processEvents();
        // Confirms the fade is still running when the panel is deleted; without this, a row could
        // pass without testing deletion during a fade.
        QCOMPARE(box->opacityAni->state(), QAbstractAnimation::Running);
        delete panel.data();
        // The box is destroyed at once as a child of the panel, not later through a deferred
        // delete.
        QVERIFY(box.isNull());
        QVERIFY(fadesEnd(window));
        // The window is still usable and nothing else was opened.
        QVERIFY(lightBoxesOver(window).isEmpty());
        QVERIFY(!window->grab().isNull());
    }

    void closingTwiceDestroysOnce_data()
    {
        QTest::addColumn<QString>("order");
        // Each letter is one step: c calls close(), f calls fadeOut(), e sends Escape, and any
        // other letter (b) clicks the close button.
        QTest::newRow("close, close") << "cc";
        QTest::newRow("fade out, fade out") << "ff";
        QTest::newRow("fade out, close, close") << "fcc";
        QTest::newRow("close, fade out") << "cf";
        QTest::newRow("escape, escape, close button") << "eeb";
    }
    void closingTwiceDestroysOnce()
    {
        QFETCH(QString, order);
        registerAll(window, ImageLightBoxType::SIMPLE);
        releaseLeft(labels.at(0));
        QPointer<ImageLightBox> box = lightBoxesOver(window).value(0);
        QVERIFY(box);
        // Every step acts on a box whose fade-in has already ended.
        QVERIFY(fadeInEnds(box));
        for (const QChar step : order) {
            if (step == u'c')
                box->close();
            else if (step == u'f')
                box->fadeOut();
            else if (step == u'e')
                QTest::keyClick(box, Qt::Key_Escape);
            else
                static_cast<SimpleImageLightBox *>(box.data())->closeButton->click();
            // No step destroys the box synchronously. A second close or fade request must not
            // delete it again, and its single deletion is checked once events run.
            QVERIFY(box);
        }
        QVERIFY(fadesEnd(window));
        QVERIFY(box.isNull());
        QVERIFY(lightBoxesOver(window).isEmpty());
    }

    void twoClicksInOneTurnOpenTwoLightBoxes()
    {
        registerAll(window);
        // Counts the manager's lightBoxCreated emissions.
        QSignalSpy created(ImageLightBoxManager::instance(),
                           &ImageLightBoxManager::lightBoxCreated);
        releaseLeft(labels.at(0));
        // The second release comes before any event processing, so each click opens a box of its
        // own.
        releaseLeft(labels.at(2));
        QCOMPARE(created.size(), 2);
        const auto boxes = lightBoxesOver(window);
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(0)->currentIndex(), 0);
        // findChildren returns boxes in creation order, so the first box shows index 0 and the
        // second shows index 2.
        QCOMPARE(boxes.at(1)->currentIndex(), 2);
        // Both close and go, whichever order the fades end in.
        QTest::keyClick(boxes.at(1), Qt::Key_Escape);
        // The boxes are closed in the opposite order to their opening.
        QTest::keyClick(boxes.at(0), Qt::Key_Escape);
        QVERIFY(fadesEnd(window));
    }

    void receiverDeletesCoverParentWhenLightBoxIsCreated()
    {
        registerAll(panel);
        QPointer<QWidget> cover = panel;
        auto connection =
            connect(ImageLightBoxManager::instance(), &ImageLightBoxManager::lightBoxCreated, this,
                    [cover](ImageLightBox *, const QString &) { delete cover.data(); });
        releaseLeft(labels.at(0));
        // Disconnecting keeps later creations from reaching this receiver, since the manager
        // instance outlives the test.
        disconnect(connection);
        QVERIFY(cover.isNull());
        // The box created over the panel went with the panel, and nothing reopened over the
        // window.
        QVERIFY(lightBoxesOver(window).isEmpty());
    }

    void widgetsDestroyedBeforeAndAfterRegistration()
    {
        // Registered over a parent that no longer exists: a click opens nothing and is consumed.
        const QString group = freshGroup();
        {
            auto *gone = new QWidget(window);
            QPointer<QWidget> parent = gone;
            delete gone;
            // `parent` is already null when it is passed to registerImage.
            ImageLightBoxManager::instance()->registerImage(labels.at(0), parent, {}, {}, group);
        }
        releaseLeft(labels.at(0));
        // The search is recursive, so no box exists anywhere under the window.
        QVERIFY(window->findChildren<ImageLightBox *>().isEmpty());

        // Registered, then the widgets go: the entries stay and read as null.
        const QString second = freshGroup();
        ImageLightBoxManager::instance()->registerImage(labels.at(1), window, {}, {}, second);
        ImageLightBoxManager::instance()->registerImage(labels.at(2), window, {}, {}, second);
        delete labels.at(1).data();
        // Both entries remain in the group; the one whose label was deleted reads as null.
        QCOMPARE(ImageLightBoxManager::instance()->groupEntries(second).size(), 2);
        QVERIFY(ImageLightBoxManager::instance()->groupEntries(second).at(0).widget.isNull());
        releaseLeft(labels.at(2));
        QCOMPARE(lightBoxesOver(window).size(), 1);
        // The box holds only the live label, so it has a count of 1 and sits at index 0.
        QCOMPARE(lightBoxesOver(window).first()->count(), 1);
        QCOMPARE(lightBoxesOver(window).first()->currentIndex(), 0);

        // All of the application's widgets go; new ones, perhaps at the same addresses, are
        // strangers to the old registrations.
        delete window.data();
        labels.clear();
        // Deferred deletions of the old widgets run before the new window is allocated.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = new QWidget;
        window->resize(300, 200);
        // This label is a child of the new window and is not in any group yet.
        auto *fresh = new QLabel(window);
        fresh->setPixmap(filledPixmap(QSize(10, 10), Qt::red));
        window->show();
        // Not registered: its release reaches it and nothing opens.
        releaseLeft(fresh);
        QVERIFY(lightBoxesOver(window).isEmpty());
        const QString third = freshGroup();
        ImageLightBoxManager::instance()->registerImage(fresh, window, {}, {}, third);
        releaseLeft(fresh);
        // After registration, the same release opens one box holding one image.
        QCOMPARE(lightBoxesOver(window).size(), 1);
        QCOMPARE(lightBoxesOver(window).first()->count(), 1);
    }

    void flipViewDestroyedAfterRegistration()
    {
        auto *flip = new FlipView(window);
        flip->addImages({filledPixmap(QSize(30, 20), Qt::green).toImage()});
        ImageLightBoxManager::instance()->registerFlipView(flip, window);
        // The flip view is deleted while its registration remains with the manager.
        delete flip;
        // Nothing of the manager reaches the dead flip view; other registrations still work.
        registerAll(window);
        releaseLeft(labels.at(0));
        QCOMPARE(lightBoxesOver(window).size(), 1);
    }

    // ---- navigation -------------------------------------------------------------------------

    void itemRemovedInsideItsOwnClickHandler_data()
    {
        // Selects what the click handler of item b removes: item b itself, every item, item a, or
        // the whole bar.
        QTest::addColumn<QString>("what");
        QTest::newRow("itself") << "self";
        QTest::newRow("every item") << "clear";
        QTest::newRow("another item") << "other";
        QTest::newRow("the whole bar") << "bar";
    }
    void itemRemovedInsideItsOwnClickHandler()
    {
        QFETCH(QString, what);
        auto *bar = new TopNavigationBar(window);
        bar->resize(400, bar->height());
        // The handler holds a QPointer, so it does nothing if the bar is already gone when it
        // runs.
        QPointer<TopNavigationBar> guard = bar;
        bar->addItem(QStringLiteral("a"), QStringLiteral("A"));
        bar->addItem(QStringLiteral("b"), QStringLiteral("B"), {}, [guard, what] {
            if (!guard)
                return;
            if (what == QLatin1String("self"))
                guard->removeWidget(QStringLiteral("b"));
            else if (what == QLatin1String("clear"))
                guard->clear();
            else if (what == QLatin1String("other"))
                guard->removeWidget(QStringLiteral("a"));
            else
                delete guard.data();
        });
        bar->show();
        QSignalSpy changed(bar, &TopNavigationBar::currentItemChanged);
        // Watches item b, which becomes null if the handler's removal destroys it.
        QPointer<QAbstractButton> b = bar->item(QStringLiteral("b"));
        QTest::mouseClick(b, Qt::LeftButton);
        // Removal may defer deletion, so deferred deletes are delivered before `b` is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // With the bar deleted, nothing else can be checked.
        if (what == QLatin1String("bar")) {
            QVERIFY(guard.isNull());
            return;
        }
        // The change to b is signalled once, even when b removes itself during its own click.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toString(), QStringLiteral("b"));
        if (what == QLatin1String("other")) {
            // Removing item a leaves b current and as the only item.
            QCOMPARE(bar->currentRouteKey(), std::optional<QString>(QStringLiteral("b")));
            QCOMPARE(bar->items().keys(), QStringList({"b"}));
            QVERIFY(b);
        } else {
            // When b is removed, whether alone or with every item, no item is current.
            QVERIFY(!bar->currentRouteKey());
            QVERIFY(!bar->currentItem());
            QVERIFY(b.isNull());
            QVERIFY(!bar->items().contains(QStringLiteral("b")));
        }
        // The bar still paints after the removal.
        QVERIFY(!bar->grab().isNull());
        delete bar;
    }

    void twoItemClicksInOneTurnSelectTheLast()
    {
        auto *bar = new TopNavigationBar(window);
        bar->resize(400, bar->height());
        for (const char *key : {"a", "b", "c"})
            bar->addItem(QString::fromLatin1(key), QString::fromLatin1(key).toUpper());
        bar->show();
        QSignalSpy changed(bar, &TopNavigationBar::currentItemChanged);
        QTest::mouseClick(bar->item(QStringLiteral("b")), Qt::LeftButton);
        QTest::mouseClick(bar->item(QStringLiteral("c")), Qt::LeftButton);
        // Two clicks before events run give two changes, and the last click wins in both the route
        // key and the button group.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(bar->currentRouteKey(), std::optional<QString>(QStringLiteral("c")));
        QCOMPARE(bar->buttonGroup->checkedButton(), bar->item(QStringLiteral("c")));
        delete bar;
    }

    void overflowMenuChoiceRemovedBeforeItRuns()
    {
        auto *bar = new TopNavigationBar(window);
        // Six items labelled "Item number N" do not fit in 200 pixels, so some of them move into
        // the overflow.
        bar->resize(200, bar->height());
        for (int i = 0; i < 6; ++i)
            bar->addItem(QStringLiteral("k%1").arg(i), QStringLiteral("Item number %1").arg(i));
        bar->show();
        QVERIFY(bar->isElideVisible());
        QVERIFY(!bar->hiddenItems().isEmpty());
        // Remembers the key of the last hidden item, which is removed below.
        const QString hiddenKey = bar->routeKey(bar->hiddenItems().last());
        bar->elideButton->click();
        RoundMenu *menu = bar->findChild<RoundMenu *>();
        QVERIFY(menu && menu->isVisible());
        // The last row of the menu is the one clicked.
        const int rows = menu->view->count();
        // The row is chosen; before its action runs, the item goes.
        QListWidget *view = menu->view;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualItemRect(view->item(rows - 1)).center());
        // The item is removed after the row is clicked. The short wait then gives any queued menu
        // action time to run.
        bar->removeWidget(hiddenKey);
        QTest::qWait(20);
        // Either no item is current, or the current item is not the removed one.
        QVERIFY(!bar->currentRouteKey() || *bar->currentRouteKey() != hiddenKey);
        QVERIFY(!bar->items().contains(hiddenKey));
        delete bar;
    }

    void twoCardClicksInOneTurnOpenTheLast()
    {
        auto *box = new ToolBox(window);
        for (int i = 0; i < 3; ++i)
            box->addItem(new QLabel(QStringLiteral("content")), QStringLiteral("Card %1").arg(i));
        box->show();
        // Two clicks on expand buttons before events run: the card clicked last is opened and the
        // first is closed.
        QTest::mouseClick(box->card(0)->card->expandButton, Qt::LeftButton);
        QTest::mouseClick(box->card(2)->card->expandButton, Qt::LeftButton);
        QCOMPARE(box->currentIndex(), 2);
        QVERIFY(!box->card(0)->isExpand());
        QVERIFY(box->card(2)->isExpand());
        delete box;
    }

    // ---- navigation dialog ------------------------------------------------------------------

    void pageDeletedWhileTheDialogSlides_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QString>("shownAfter");
        // Each row names the page deleted during the slide from zero to two, and the page the test
        // expects on show afterwards.
        QTest::newRow("the page it slides to") << 2 << "one";
        QTest::newRow("the page it slides from") << 0 << "two";
        QTest::newRow("a page not in the slide") << 1 << "two";
    }
    void pageDeletedWhileTheDialogSlides()
    {
        QFETCH(int, deleted);
        QFETCH(QString, shownAfter);
        TopNavigationDialog dialog;
        dialog.resize(600, 400);
        QList<QPointer<QWidget>> pages;
        for (const char *name : {"zero", "one", "two"}) {
            auto *page = new QWidget;
            page->setObjectName(QString::fromLatin1(name));
            dialog.addSubInterface(page, SorrelIcon::HOME, QString::fromLatin1(name));
            pages.append(page);
        }
        // A slide long enough that the short wait below ends well inside it even on a busy machine.
        dialog.stackedWidget->setTransitionDuration(1000);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.switchTo(pages.at(2));
        QVERIFY(dialog.stackedWidget->isAnimating());
        QTest::qWait(100);
        QVERIFY(dialog.stackedWidget->isAnimating());
        // Deletes a page while the slide is still running.
        delete pages.at(deleted).data();
        QTRY_VERIFY(!dialog.stackedWidget->isAnimating());
        QVERIFY(dialog.stackedWidget->currentWidget());
        // Both the stack and the navigation's route key must agree on the page left on show.
        QCOMPARE(dialog.stackedWidget->currentWidget()->objectName(), shownAfter);
        QCOMPARE(dialog.navigationInterface->currentRouteKey(), std::optional<QString>(shownAfter));
        // The page must fill the contents rect, with no offset left over from the slide.
        QCOMPARE(dialog.stackedWidget->currentWidget()->geometry(),
                 dialog.stackedWidget->contentsRect());
        const QStringList names = {"zero", "one", "two"};
        // The deleted page's name is gone from the router history.
        QVERIFY(!qrouter().history().contains(names.at(deleted)));
        // Going back still works and never shows the deleted page.
        qrouter().pop();
        QTRY_VERIFY(!dialog.stackedWidget->isAnimating());
        QVERIFY(dialog.stackedWidget->currentWidget());
        QVERIFY(dialog.stackedWidget->currentWidget()->objectName() != names.at(deleted));
    }

    void historyPopInTheMiddleOfASlide()
    {
        TopNavigationDialog dialog;
        dialog.resize(600, 400);
        QList<QWidget *> pages;
        for (const char *name : {"zero", "one", "two"}) {
            auto *page = new QWidget;
            page->setObjectName(QString::fromLatin1(name));
            dialog.addSubInterface(page, SorrelIcon::HOME, QString::fromLatin1(name));
            pages.append(page);
        }
        dialog.stackedWidget->setTransitionDuration(1000);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.switchTo(pages.at(1));
        // Two switches put pages one and two into the history, and the second switch starts a
        // slide to two.
        dialog.switchTo(pages.at(2));
        QTest::qWait(50);
        QVERIFY(dialog.stackedWidget->isAnimating());
        // Pops the history while the slide to two is running. The item "zero" is then chosen while
        // that slide is still running too.
        qrouter().pop();
        QTest::qWait(30);
        QVERIFY(dialog.stackedWidget->isAnimating());
        dialog.navigationInterface->setCurrentItem(QStringLiteral("zero"));
        QTRY_VERIFY(!dialog.stackedWidget->isAnimating());
        QCOMPARE(dialog.stackedWidget->currentWidget(), pages.at(0));
        QCOMPARE(dialog.navigationInterface->currentRouteKey(),
                 std::optional<QString>(QStringLiteral("zero")));
        // Only page zero is left visible; pages hidden by the interrupted slides stay hidden.
        for (QWidget *page : pages)
            QCOMPARE(page->isVisible(), page == pages.at(0));
        QCOMPARE(pages.at(0)->geometry(), dialog.stackedWidget->contentsRect());
    }

private:
    // QPointers let cleanup tell whether a test already deleted the window or the panel.
    QPointer<QWidget> window;
    QPointer<QWidget> panel;
    // Each label is held by a QPointer, so an entry reads as null once its label is deleted.
    QList<QPointer<QLabel>> labels;
};

// Generates main(), which builds the application and runs every private slot as a test.
QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
