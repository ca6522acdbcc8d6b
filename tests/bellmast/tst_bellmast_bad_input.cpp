// SPDX-License-Identifier: BSD-3-Clause
// Part of the bad-input catalogue: every entry point that takes outside data, one data row per
// bad input. Each row states what the widget must make of it and paints the widget through a
// recording paint device that fails on any NaN or infinite coordinate; the raster path runs too
// (grab()), under the sanitizers.
//
// Here: the navigation bar's indexes, route keys and sizes.

#include <larkspur/components/navigation/bellmast.h>
#include <larkspur/hostkit/router.h>

#include <QPushButton>

#include "support/badinput.h"
#include "support/widgetleakcheck.h"

#include <QSignalSpy>
#include <QtTest>

#include <climits>
#include <cmath>
#include <limits>

using namespace larkspur;
using larkspur::test::boundaries;
using larkspur::test::boundary;

// Each row builds a fresh bar, applies one bad input and then checks that the bar's items, its
// current route key and its currentItemChanged count are what they were, before painting it
// through PAINT_CHECKED.
class TestBellmastBadInput : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private Q_SLOTS:
    void navigationBarAppendsAtBadIndexes_data();
    void navigationBarAppendsAtBadIndexes();
    void navigationBarHandlesBadKeysAndSizes_data();
    void navigationBarHandlesBadKeysAndSizes();
};

void TestBellmastBadInput::navigationBarAppendsAtBadIndexes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("position");
    // Every operation gets a left and a right row for each named boundary; the second argument of
    // boundary() is that side's widget count in the fixture: four on the left (three items and a
    // separator), two on the right (one item and a separator).
    for (const char *op : {"insertItem", "insertWidget", "insertSeparator"}) {
        for (const auto &[name, value] : boundaries()) {
            QTest::addRow("%s(%s) left", op, name)
                << QString::fromLatin1(op) << boundary(value, 4) << 0;
            QTest::addRow("%s(%s) right", op, name)
                << QString::fromLatin1(op) << boundary(value, 2) << 1;
        }
        // Positions other than LEFT count as the right side.
        for (int position : {INT_MIN, -1, 2, INT_MAX})
            QTest::addRow("%s(0) at position %d", op, position)
                << QString::fromLatin1(op) << 0 << position;
    }
}

void TestBellmastBadInput::navigationBarAppendsAtBadIndexes()
{
    QFETCH(QString, operation);
    QFETCH(int, index);
    QFETCH(int, position);

    TopNavigationBar bar;
    bar.resize(600, 39);
    for (int i = 0; i < 3; ++i)
        bar.addItem(QStringLiteral("left%1").arg(i), QStringLiteral("Left %1").arg(i));
    bar.addSeparator();
    bar.addItem(QStringLiteral("right0"), QStringLiteral("Right"), {}, {}, true,
                TopNavigationPosition::RIGHT);
    bar.addSeparator(TopNavigationPosition::RIGHT);
    // The selection is made before the spy exists, so only a signal fired by the insertion itself
    // would be counted.
    bar.setCurrentItem(QStringLiteral("left1"));
    bar.show();
    QSignalSpy changed(&bar, &TopNavigationBar::currentItemChanged);
    // Any int is cast to the side enum; only LEFT picks the left list, so INT_MIN, -1, 2 and
    // INT_MAX all compare against the right side.
    const auto side = TopNavigationPosition(position);
    const bool left = side == TopNavigationPosition::LEFT;
    const QList<QWidget *> before = left ? bar.leftItems() : bar.rightItems();

    QWidget *added = nullptr;
    if (operation == QLatin1String("insertItem")) {
        added =
            bar.insertItem(index, QStringLiteral("new"), QStringLiteral("New"), {}, {}, true, side);
    } else if (operation == QLatin1String("insertWidget")) {
        // The widget is parented to the bar and made checkable before insertion, like the buttons
        // that insertItem creates.
        auto *button = new TopNavigationPushButton(QStringLiteral("Made"), &bar);
        button->setCheckable(true);
        bar.insertWidget(index, QStringLiteral("new"), button, {}, side);
        added = button;
    } else {
        // A separator insertion returns nothing, so added stays null and the new widget is later
        // recognised by its type.
        bar.insertSeparator(index, side);
    }

    // A negative index or one past the end appends; index 0 puts the widget first.
    const QList<QWidget *> after = left ? bar.leftItems() : bar.rightItems();
    QCOMPARE(after.size(), before.size() + 1);
    // Index 0 must land first and every other row's index must append, so each nonzero boundary
    // row has to resolve to a negative or past-the-end index for this check to hold.
    QWidget *placed = (index == 0) ? after.first() : after.last();
    if (added)
        QCOMPARE(placed, added);
    else
        QVERIFY(qobject_cast<TopNavigationSeparator *>(placed));
    QCOMPARE((left ? bar.rightItems() : bar.leftItems()).size(), left ? 2 : 4);
    // Adding a checkable item, even at a bad index, must neither move nor re-announce the
    // selection made at setup.
    QCOMPARE(bar.currentRouteKey(), std::optional<QString>(QStringLiteral("left1")));
    QCOMPARE(changed.count(), 0);
    if (added)
        QCOMPARE(bar.item(QStringLiteral("new")), added);
    PAINT_CHECKED(&bar);
}

void TestBellmastBadInput::navigationBarHandlesBadKeysAndSizes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");

    // The unknown key and the empty key are each fed to every key-taking operation; the empty key
    // must behave like any other key that is not registered.
    const QString unknown = QStringLiteral("unknown");
    const QString empty;
    QTest::newRow("setCurrentItem(unknown)") << "setCurrentItem" << unknown << 0;
    QTest::newRow("setCurrentItem(empty)") << "setCurrentItem" << empty << 0;
    QTest::newRow("removeWidget(unknown)") << "removeWidget" << unknown << 0;
    QTest::newRow("removeWidget(empty)") << "removeWidget" << empty << 0;
    QTest::newRow("item(unknown)") << "item" << unknown << 0;
    QTest::newRow("item(empty)") << "item" << empty << 0;
    QTest::newRow("item(backquotes, newline, non-ASCII)")
        << "item" << QStringLiteral("`Schl\u00fcssel`\n") << 0;
    QTest::newRow("addItem(existing)") << "addItem" << QStringLiteral("left0") << 0;
    QTest::newRow("insertWidget(existing)") << "insertWidget" << QStringLiteral("left0") << 0;
    // These three rows pass a null widget, the bar's own overflow and return buttons, and an item
    // already registered under another key; each must be rejected.
    QTest::newRow("insertWidget(null)") << "insertWidget null" << unknown << 0;
    QTest::newRow("insertWidget(overflow button)") << "insertWidget elide" << unknown << 0;
    QTest::newRow("insertWidget(item under another key)") << "insertWidget twice" << unknown << 0;
    for (const char *property : {"spacing", "flexSpacing", "indicatorWidth"}) {
        for (int value : {INT_MIN, -1, INT_MAX})
            QTest::addRow("%s %d", property, value) << property << QString() << value;
    }
    // Widths run from zero through one up to QWIDGETSIZE_MAX, the largest size a widget accepts.
    for (int width : {0, 1, QWIDGETSIZE_MAX})
        QTest::addRow("bar width %d", width) << "width" << QString() << width;
}

void TestBellmastBadInput::navigationBarHandlesBadKeysAndSizes()
{
    QFETCH(QString, operation);
    QFETCH(QString, key);
    QFETCH(int, value);

    TopNavigationBar bar;
    bar.resize(400, 39);
    for (int i = 0; i < 6; ++i)
        bar.addItem(QStringLiteral("left%1").arg(i), QStringLiteral("Left item %1").arg(i));
    bar.addItem(QStringLiteral("right0"), QStringLiteral("Right"), {}, {}, true,
                TopNavigationPosition::RIGHT);
    bar.setCurrentItem(QStringLiteral("left1"));
    bar.show();
    const QMap<QString, QAbstractButton *> items = bar.items();
    QSignalSpy changed(&bar, &TopNavigationBar::currentItemChanged);
    int expectedItems = items.size();

    if (operation == QLatin1String("setCurrentItem")) {
        bar.setCurrentItem(key);
    } else if (operation == QLatin1String("removeWidget")) {
        bar.removeWidget(key);
    } else if (operation == QLatin1String("item")) {
        // Asking for a key that is not registered throws RouteKeyError instead of returning null,
        // and the test fails if nothing is thrown.
        try {
            bar.item(key);
            QFAIL("an unknown key was accepted");
        } catch (const RouteKeyError &e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("`") + key + QStringLiteral("` is illegal."));
        }
    } else if (operation == QLatin1String("addItem")) {
        // Adding under a key that is already taken returns nullptr and leaves the old item in
        // place.
        QCOMPARE(bar.addItem(key, QStringLiteral("Again")), nullptr);
    } else if (operation == QLatin1String("insertWidget")) {
        // The insert is rejected, so the bar assigns no route key to the other button, and the
        // items map still holds the original left0.
        QPushButton other(QStringLiteral("Other"), &bar);
        bar.insertWidget(0, key, &other);
        QCOMPARE(bar.routeKey(&other), QString());
    } else if (operation == QLatin1String("insertWidget null")) {
        bar.insertWidget(0, key, nullptr);
    } else if (operation == QLatin1String("insertWidget elide")) {
        // The bar's internal overflow and return buttons must never become navigable items, under
        // any key.
        bar.insertWidget(0, key, bar.elideButton);
        bar.insertWidget(0, key + QLatin1Char('2'), bar.returnButton);
    } else if (operation == QLatin1String("insertWidget twice")) {
        // Registering left3 a second time under a new key must leave it mapped only under left3.
        bar.insertWidget(0, key, items.value(QStringLiteral("left3")));
    } else if (operation == QLatin1String("spacing")) {
        bar.setSpacing(value);
    } else if (operation == QLatin1String("flexSpacing")) {
        bar.setFlexSpacing(value);
    } else if (operation == QLatin1String("indicatorWidth")) {
        bar.setIndicatorWidth(value);
    } else if (operation == QLatin1String("width")) {
        bar.resize(value, 39);
    }
    QTest::qWait(0); // deferred deletions

    // expectedItems is never changed after setup: no row, valid or not, may alter the item count.
    QCOMPARE(bar.items().size(), expectedItems);
    QCOMPARE(bar.items(), items);
    QCOMPARE(bar.currentRouteKey(), std::optional<QString>(QStringLiteral("left1")));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(bar.leftItems().size() + bar.rightItems().size(), 7);
    // Every placed widget sits at a coordinate Qt can hold; the indicator stays finite.
    const QRectF indicator = bar.currentIndicatorGeometry();
    QVERIFY(std::isfinite(indicator.x()) && std::isfinite(indicator.width()));
    if (operation != QLatin1String("width"))
        bar.resize(bar.width() + 1, 39); // a resize jumps the indicator
    PAINT_CHECKED(&bar);
}

QTEST_MAIN(TestBellmastBadInput)
#include "tst_bellmast_bad_input.moc"
