// SPDX-License-Identifier: BSD-3-Clause
// Re-entrant calls that the tool box must survive: two card clicks before the event loop runs.

#include <larkspur/components/widgets/corbel.h>
#include <larkspur/hostkit/hostkit.h>

#include <QLabel>

#include "support/widgetleakcheck.h"

#include <QtTest>

using namespace larkspur;

class TestCorbelFaults : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

protected:
    void initTestFunction() override
    {
        // Cleared both before and after each test function, so nothing one test leaves there
        // reaches the next.
        qrouter().clear();
        window = new QWidget;
        window->resize(400, 300);
        window->show();
        // The window must be exposed before the test clicks on widgets inside it.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanupTestFunction() override
    {
        // The window is held by a QPointer, so if it is already gone data() is null and the delete
        // does nothing.
        delete window.data();
        qrouter().clear();
    }

private Q_SLOTS:
    void twoCardClicksInOneTurnOpenTheLast()
    {
        auto *box = new ToolBox(window);
        for (int i = 0; i < 3; ++i)
            box->addItem(new QLabel(QStringLiteral("content")), QStringLiteral("Card %1").arg(i));
        box->show();
        QTest::mouseClick(box->card(0)->card->expandButton, Qt::LeftButton);
        // Both clicks land before the event loop runs again; the later one must win, leaving card
        // 2 current and open and card 0 closed.
        QTest::mouseClick(box->card(2)->card->expandButton, Qt::LeftButton);
        QCOMPARE(box->currentIndex(), 2);
        QVERIFY(!box->card(0)->isExpand());
        QVERIFY(box->card(2)->isExpand());
        delete box;
    }

private:
    QPointer<QWidget> window;
};

QTEST_MAIN(TestCorbelFaults)
#include "tst_corbel_faults.moc"
