// SPDX-License-Identifier: BSD-3-Clause
// The navigation bar from the keyboard, right to left, and to assistive tools.
#include <larkspur/components/navigation/bellmast.h>
#include <larkspur/hostkit/focusring.h>
#include <larkspur/hostkit/theme.h>

#include "support/widgetleakcheck.h"
#include "support/widgets.h"

#include <QAccessible>
#include <QShortcut>
#include <QtTest>

#include <memory>

using namespace larkspur;
using larkspur::test::accessible;
using larkspur::test::sameWithin;
using larkspur::test::showActive;
namespace {

// A bar with the selectable items a, b, c on the left, a plain command between b and c, and the
// selectable item z on the right.
struct NavigationFixture
{
    QWidget window;
    TopNavigationBar *bar = new TopNavigationBar(&window);

    explicit NavigationFixture(Qt::LayoutDirection direction = Qt::LeftToRight)
    {
        window.setLayoutDirection(direction);
        window.resize(600, 60);
        bar->setGeometry(0, 0, 600, 39);
        bar->addItem("a", "Alpha");
        bar->addItem("b", "Beta");
        bar->addItem("cmd", "Command", {}, {}, false);
        bar->addItem("c", "Gamma");
        bar->addItem("z", "Zeta", {}, {}, true, TopNavigationPosition::RIGHT);
    }
};

} // namespace

class TestBellmastKeyboardAccessibility : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private:
    void initTestFunction() override { setTheme(Theme::LIGHT); }

private Q_SLOTS:
    // ---- navigation bar ---------------------------------------------------------------------

    void navigationKeysSelectNeighbouringItems_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("right") << false << "a" << int(Qt::Key_Right) << "b";
        QTest::newRow("left") << false << "b" << int(Qt::Key_Left) << "a";
        QTest::newRow("left stays on the first") << false << "a" << int(Qt::Key_Left) << "a";
        QTest::newRow("right skips a plain command") << false << "b" << int(Qt::Key_Right) << "c";
        QTest::newRow("right crosses into the right group")
            << false << "c" << int(Qt::Key_Right) << "z";
        QTest::newRow("end") << false << "a" << int(Qt::Key_End) << "z";
        QTest::newRow("home") << false << "z" << int(Qt::Key_Home) << "a";
        QTest::newRow("rtl left goes forward") << true << "a" << int(Qt::Key_Left) << "b";
        QTest::newRow("rtl right goes back") << true << "b" << int(Qt::Key_Right) << "a";
    }
    void navigationKeysSelectNeighbouringItems()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, expected);
        NavigationFixture f(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        showActive(f.window);
        f.bar->setCurrentItem(from);
        // The first item may hold the focus from the window's activation already.
        f.bar->item(from)->clearFocus();
        f.bar->item(from)->setFocus(Qt::TabFocusReason);
        QSignalSpy changed(f.bar, &TopNavigationBar::currentItemChanged);
        // A window-wide shortcut on the same key does not take it from the focused item.
        QShortcut shortcut(QKeySequence(key), &f.window);
        QSignalSpy stolen(&shortcut, &QShortcut::activated);
        QTest::keyClick(f.bar->item(from), Qt::Key(key));
        QCOMPARE(stolen.size(), 0);
        QCOMPARE(f.bar->currentRouteKey().value_or(QString()), expected);
        QCOMPARE(QApplication::focusWidget(), f.bar->item(expected));
        QCOMPARE(changed.size(), expected == from ? 0 : 1);
        QVERIFY(FocusRing::of(f.bar->item(expected))->isShown());
    }

    void navigationGroupsMirrorRightToLeft()
    {
        NavigationFixture ltr;
        NavigationFixture rtl(Qt::RightToLeft);
        for (NavigationFixture *f : {&ltr, &rtl}) {
            f->window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f->window));
        }
        for (const char *key : {"a", "b", "cmd", "c", "z"}) {
            const QRect l = ltr.bar->item(key)->geometry();
            const QRect r = rtl.bar->item(key)->geometry();
            QCOMPARE(r.width(), l.width());
            QCOMPARE(r.x(), 600 - l.x() - l.width());
        }
        // The indicator follows the mirrored item: 8 pixels left of its centre.
        rtl.bar->setCurrentItem("z");
        const QRect z = rtl.bar->item("z")->geometry();
        QCOMPARE(rtl.bar->currentIndicatorGeometry().x(), qreal(z.x() - 8 + z.width() / 2));
    }

    void navigationBackArrowPointsBackRightToLeft()
    {
        NavigationFixture ltr;
        NavigationFixture rtl(Qt::RightToLeft);
        QImage images[2];
        int i = 0;
        for (NavigationFixture *f : {&ltr, &rtl}) {
            f->bar->setReturnButtonVisible(true);
            f->window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f->window));
            images[i++] = f->bar->returnButton->grab().toImage();
        }
        // Right to left the button looks like the left-to-right one in a mirror, to rounding.
        // The arrow is not symmetric, so the mirror image differs from the plain one.
        const QImage mirrored = images[0].mirrored(true, false);
        QVERIFY(!sameWithin(images[0], mirrored, 2));
        QVERIFY(sameWithin(images[1], mirrored, 2));
    }

    void navigationIsAPageTabListWithTheSelectedTab()
    {
        NavigationFixture f;
        f.bar->setCurrentItem("a");
        QAccessibleInterface *bar = accessible(f.bar);
        QCOMPARE(bar->role(), QAccessible::PageTabList);
        QAccessibleInterface *a = accessible(f.bar->item("a"));
        QAccessibleInterface *b = accessible(f.bar->item("b"));
        QCOMPARE(a->role(), QAccessible::PageTab);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Alpha"));
        QCOMPARE(a->parent()->object(), f.bar);
        QVERIFY(bar->indexOfChild(a) >= 0);
        QCOMPARE(accessible(f.bar->item("cmd"))->role(), QAccessible::Button);
        QCOMPARE(accessible(f.bar->returnButton)->text(QAccessible::Name), QStringLiteral("Back"));
        QVERIFY(a->state().selected);
        QVERIFY(b->state().selectable);
        QVERIFY(!b->state().selected);

        f.bar->setCurrentItem("b");
        QVERIFY(b->state().selected);
        QVERIFY(!a->state().selected);

        // The press action clicks the item, which selects it.
        accessible(f.bar->item("c"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.bar->currentRouteKey().value_or(QString()), QStringLiteral("c"));
    }
};

QTEST_MAIN(TestBellmastKeyboardAccessibility)
#include "tst_bellmast_keyboard_accessibility.moc"
