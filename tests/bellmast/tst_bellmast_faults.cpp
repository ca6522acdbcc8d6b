// SPDX-License-Identifier: BSD-3-Clause
// Orders of deletion and re-entrant calls that the navigation bar must survive: an item
// removed by its own click handler, two clicks before the event loop runs, and an overflow menu
// choice whose item goes before its action runs.

#include <larkspur/components/navigation/bellmast.h>
#include <larkspur/hostkit/hostkit.h>

#include <QButtonGroup>
#include <QListWidget>

#include "support/widgetleakcheck.h"

#include <QtTest>

using namespace larkspur;

// Exercises the navigation bar when items or the bar itself are deleted while their own events are
// still being handled. Each test function gets a fresh shown parent window and an emptied router.
// Each test builds a bar on that window, drives it through clicks, and then checks what is left:
// the selection, the item list and whether the bar still paints. QPointer guards let the checks
// tell whether an item or the bar was destroyed.
class TestBellmastFaults : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

protected:
    void initTestFunction() override
    {
        // Cleared again in cleanup, so each row starts with an empty router, whatever the previous
        // row's clicks recorded.
        qrouter().clear();
        window = new QWidget;
        window->resize(400, 300);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanupTestFunction() override
    {
        // Deleting the window also deletes any bar a test left parented to it; delete on a null
        // QPointer does nothing.
        delete window.data();
        qrouter().clear();
    }

private Q_SLOTS:
    void itemRemovedInsideItsOwnClickHandler_data()
    {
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
        // The handler captures a QPointer, not the raw bar, so it returns quietly if the bar is
        // already gone when it runs.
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
        QPointer<QAbstractButton> b = bar->item(QStringLiteral("b"));
        QTest::mouseClick(b, Qt::LeftButton);
        // Runs the pending deferred deletions, so removed items are really destroyed before the
        // checks; b reads null only after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // When the handler deleted the bar, only its disappearance is checked, since bar is
        // dangling from here on.
        if (what == QLatin1String("bar")) {
            QVERIFY(guard.isNull());
            return;
        }
        // Exactly one change, to b, is required even when b's own handler removes it.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toString(), QStringLiteral("b"));
        if (what == QLatin1String("other")) {
            QCOMPARE(bar->currentRouteKey(), std::optional<QString>(QStringLiteral("b")));
            QCOMPARE(bar->items().keys(), QStringList({"b"}));
            QVERIFY(b);
        } else {
            // Removing the current item, alone or with all the rest, must leave no selection
            // rather than one moved to a neighbour.
            QVERIFY(!bar->currentRouteKey());
            QVERIFY(!bar->currentItem());
            QVERIFY(b.isNull());
            QVERIFY(!bar->items().contains(QStringLiteral("b")));
        }
        // Painting after the removals must not reach a deleted item.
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
        // Both clicks run synchronously, so each emits its own change, and the button group's
        // checked button must match the last one.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(bar->currentRouteKey(), std::optional<QString>(QStringLiteral("c")));
        QCOMPARE(bar->buttonGroup->checkedButton(), bar->item(QStringLiteral("c")));
        delete bar;
    }

    void overflowMenuChoiceRemovedBeforeItRuns()
    {
        auto *bar = new TopNavigationBar(window);
        // At 200 pixels the six items cannot all fit, so some go to the overflow menu.
        bar->resize(200, bar->height());
        for (int i = 0; i < 6; ++i)
            bar->addItem(QStringLiteral("k%1").arg(i), QStringLiteral("Item number %1").arg(i));
        bar->show();
        QVERIFY(bar->isElideVisible());
        QVERIFY(!bar->hiddenItems().isEmpty());
        // The last hidden item is the one whose row, the menu's last, is clicked below.
        const QString hiddenKey = bar->routeKey(bar->hiddenItems().last());
        bar->elideButton->click();
        RoundMenu *menu = bar->findChild<RoundMenu *>();
        QVERIFY(menu && menu->isVisible());
        const int rows = menu->view->count();
        // The row is chosen; before its action runs, the item goes.
        QListWidget *view = menu->view;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualItemRect(view->item(rows - 1)).center());
        bar->removeWidget(hiddenKey);
        // Gives the menu's queued action time to run after its item is gone.
        QTest::qWait(20);
        // Passes with no selection or with any selection other than the removed key.
        QVERIFY(!bar->currentRouteKey() || *bar->currentRouteKey() != hiddenKey);
        QVERIFY(!bar->items().contains(hiddenKey));
        delete bar;
    }

private:
    QPointer<QWidget> window;
};

QTEST_MAIN(TestBellmastFaults)
#include "tst_bellmast_faults.moc"
