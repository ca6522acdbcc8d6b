// SPDX-License-Identifier: BSD-3-Clause
// The navigation history as its listeners see it between steps, not only after a pop: whether it
// is empty, what it holds, and when it says so.

#include <larkspur/hostkit/router.h>

#include "support/widgetleakcheck.h"

#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

using namespace larkspur;

namespace {

// A stacked widget with the pages `names`, the first being its default route.
std::unique_ptr<QStackedWidget> stackOf(const QStringList &names)
{
    auto stack = std::make_unique<QStackedWidget>();
    for (const QString &name : names) {
        auto *page = new QWidget;
        page->setObjectName(name);
        stack->addWidget(page);
    }
    qrouter().setDefaultRouteKey(stack.get(), names.first());
    return stack;
}

} // namespace

class TestHostKitRouter : public test::WidgetLeakCheck
{
    Q_OBJECT

    void initTestFunction() override { qrouter().clear(); }
    void cleanupTestFunction() override { qrouter().clear(); }

private Q_SLOTS:
    void destroyedStackedWidgetLeavesTheHistoryAtOnce_data()
    {
        QTest::addColumn<bool>("otherHasHistory");
        QTest::newRow("only history") << false;
        QTest::newRow("beside another widget's history") << true;
    }
    void destroyedStackedWidgetLeavesTheHistoryAtOnce()
    {
        QFETCH(bool, otherHasHistory);
        auto other = stackOf({"home", "music"});
        auto dying = stackOf({"one", "two", "three"});
        if (otherHasHistory)
            qrouter().push(other.get(), "music");
        qrouter().push(dying.get(), "two");
        qrouter().push(dying.get(), "three");
        QSignalSpy empty(&qrouter(), &Router::emptyChanged);

        dying.reset();
        // Listeners learn it without anyone stepping back first.
        QCOMPARE(qrouter().isEmpty(), !otherHasHistory);
        QCOMPARE(qrouter().history(), otherHasHistory ? QStringList{"music"} : QStringList{});
        QCOMPARE(empty.count(), otherHasHistory ? 0 : 1);
        if (!otherHasHistory)
            QCOMPARE(empty.at(0).at(0).toBool(), true);

        // The first step back is a real one.
        qrouter().pop();
        QCOMPARE(other->currentWidget()->objectName(), QStringLiteral("home"));
        QVERIFY(qrouter().isEmpty());
    }

    void removeForOneStackedWidgetLeavesTheOthers()
    {
        auto a = stackOf({"one", "two", "three"});
        auto b = stackOf({"one", "two", "three"});
        qrouter().push(a.get(), "two");
        qrouter().push(b.get(), "two");
        qrouter().push(a.get(), "three");
        qrouter().push(b.get(), "three");
        QSignalSpy empty(&qrouter(), &Router::emptyChanged);

        qrouter().remove(a.get(), "two");
        QCOMPARE(qrouter().history(), QStringList({"two", "three", "three"}));
        qrouter().remove(a.get(), "three");
        QCOMPARE(qrouter().history(), QStringList({"two", "three"}));
        qrouter().remove(nullptr, "two"); // no widget: nothing to forget
        QCOMPARE(qrouter().history(), QStringList({"two", "three"}));
        QCOMPARE(empty.count(), 0);
        qrouter().pop();
        QCOMPARE(b->currentWidget()->objectName(), QStringLiteral("two"));

        // The key-only call forgets the key everywhere.
        qrouter().push(a.get(), "two");
        qrouter().remove(QStringLiteral("two"));
        QVERIFY(qrouter().isEmpty());
        QCOMPARE(empty.count(), 1);
    }

    // Forgetting a key leaves no step that goes nowhere: the pages around it meet, equal ones
    // merge, and the default page does not start the history.
    void removedKeyLeavesNoStepThatGoesNowhere_data()
    {
        QTest::addColumn<QStringList>("pushes");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QStringList>("history");
        QTest::newRow("equal pages meet") << QStringList{"a", "b", "a"} << "b" << QStringList{"a"};
        QTest::newRow("equal pages meet at the end")
            << QStringList{"b", "a", "c", "a"} << "c" << QStringList{"b", "a"};
        QTest::newRow("the default page meets the start")
            << QStringList{"a", "home", "b"} << "a" << QStringList{"b"};
    }
    void removedKeyLeavesNoStepThatGoesNowhere()
    {
        QFETCH(QStringList, pushes);
        QFETCH(QString, removed);
        auto stack = stackOf({"home", "a", "b", "c"});
        for (const QString &key : pushes)
            qrouter().push(stack.get(), key);
        qrouter().remove(stack.get(), removed);
        QTEST(qrouter().history(), "history");
    }
};

QTEST_MAIN(TestHostKitRouter)
#include "tst_hostkit_router.moc"
