// SPDX-License-Identifier: BSD-3-Clause
// Orders of deletion and re-entrant calls that the navigation dialog must survive: a page
// deleted while the dialog slides to it, and a history pop in the middle of a slide.

#include <larkspur/hostkit/hostkit.h>
#include <larkspur/window/pellory.h>

#include "support/widgetleakcheck.h"

#include <QtTest>

using namespace larkspur;

// Holds tests that delete a page, or step back in the history, while the stack is still sliding
// between pages.
class TestPelloryFaults : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

protected:
    // The router history is shared by every dialog, so it is cleared around each test function to
    // keep one test's steps out of the next.
    void initTestFunction() override { qrouter().clear(); }
    void cleanupTestFunction() override { qrouter().clear(); }

private Q_SLOTS:
    // Each row gives the index of the page deleted during the slide from "zero" to "two" and the
    // name of the page that must be shown afterwards. Deleting the target leaves "one"; deleting
    // any other page lets the slide finish on "two".
    void pageDeletedWhileTheDialogSlides_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QString>("shownAfter");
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
        // QPointer entries become null when their page is deleted, which lets the loop survive the
        // deletion below.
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
        // Waiting for exposure makes switchTo() animate instead of jumping, which the
        // isAnimating() checks depend on.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.switchTo(pages.at(2));
        QVERIFY(dialog.stackedWidget->isAnimating());
        QTest::qWait(100);
        QVERIFY(dialog.stackedWidget->isAnimating());
        // Deleted 100 ms into a 1000 ms slide, so the stack is still mid-animation.
        delete pages.at(deleted).data();
        QTRY_VERIFY(!dialog.stackedWidget->isAnimating());
        QVERIFY(dialog.stackedWidget->currentWidget());
        QCOMPARE(dialog.stackedWidget->currentWidget()->objectName(), shownAfter);
        QCOMPARE(dialog.navigationInterface->currentRouteKey(), std::optional<QString>(shownAfter));
        // The page must fill the stack's contents rect, not stay at a slide offset.
        QCOMPARE(dialog.stackedWidget->currentWidget()->geometry(),
                 dialog.stackedWidget->contentsRect());
        const QStringList names = {"zero", "one", "two"};
        QVERIFY(!qrouter().history().contains(names.at(deleted)));
        // Going back still works and never shows the deleted page.
        qrouter().pop();
        QTRY_VERIFY(!dialog.stackedWidget->isAnimating());
        QVERIFY(dialog.stackedWidget->currentWidget());
        QVERIFY(dialog.stackedWidget->currentWidget()->objectName() != names.at(deleted));
    }

    // Pops the history while a slide runs, then selects "zero" while the slide started by that pop
    // still runs. The final state must be "zero", with no page left visible by the interrupted
    // slides.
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
        // Two switches leave two steps in the history; the second starts while the first slide has
        // barely begun.
        dialog.switchTo(pages.at(1));
        dialog.switchTo(pages.at(2));
        QTest::qWait(50);
        QVERIFY(dialog.stackedWidget->isAnimating());
        qrouter().pop();
        QTest::qWait(30);
        QVERIFY(dialog.stackedWidget->isAnimating());
        dialog.navigationInterface->setCurrentItem(QStringLiteral("zero"));
        QTRY_VERIFY(!dialog.stackedWidget->isAnimating());
        QCOMPARE(dialog.stackedWidget->currentWidget(), pages.at(0));
        QCOMPARE(dialog.navigationInterface->currentRouteKey(),
                 std::optional<QString>(QStringLiteral("zero")));
        // Only page zero may be visible; any other visible page means an interrupted slide left it
        // behind.
        for (QWidget *page : pages)
            QCOMPARE(page->isVisible(), page == pages.at(0));
        QCOMPARE(pages.at(0)->geometry(), dialog.stackedWidget->contentsRect());
    }
};

QTEST_MAIN(TestPelloryFaults)
#include "tst_pellory_faults.moc"
