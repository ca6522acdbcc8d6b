// SPDX-License-Identifier: BSD-3-Clause
// The tool box from the keyboard and to assistive tools.
#include <larkspur/components/widgets/corbel.h>
#include <larkspur/hostkit/focusring.h>
#include <larkspur/hostkit/theme.h>

#include "support/widgetleakcheck.h"
#include "support/widgets.h"

#include <QAccessible>
#include <QtTest>

#include <memory>

using namespace larkspur;
using larkspur::test::accessible;
using larkspur::test::showActive;

class TestCorbelKeyboardAccessibility : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private:
    // Each test function starts in the light theme.
    void initTestFunction() override { setTheme(Theme::LIGHT); }

private Q_SLOTS:
    // ---- tool box ---------------------------------------------------------------------------

    void toolBoxKeysOpenTheFocusedCard_data()
    {
        QTest::addColumn<int>("key");
        // Each of the three keys must open the focused card on its own.
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
    }
    void toolBoxKeysOpenTheFocusedCard()
    {
        QFETCH(int, key);
        QWidget window;
        auto *box = new ToolBox(&window);
        box->resize(300, 400);
        box->addItem(new QWidget, "First");
        // The fourth argument is the text that the accessibility test reads back as the header's
        // description.
        box->addItem(new QWidget, "Second", {}, "The second card");
        showActive(window);
        // The card's header widget is what takes focus and keys, so the key goes to it rather than
        // to the card.
        QWidget *header = box->card(1)->card;
        QCOMPARE(header->focusPolicy(), Qt::StrongFocus);
        // Focus is given as by Tab, after which the focus ring must be shown on the header.
        header->setFocus(Qt::TabFocusReason);
        QVERIFY(FocusRing::of(header)->isShown());
        // The spy is made after setup, so only the key press is counted, and it must give exactly
        // one currentChanged.
        QSignalSpy changed(box, &ToolBox::currentChanged);
        QTest::keyClick(header, Qt::Key(key));
        QCOMPARE(box->currentIndex(), 1);
        QVERIFY(box->card(1)->isExpand());
        QCOMPARE(changed.size(), 1);
    }

    void toolBoxCardsAreExpandable()
    {
        ToolBox box;
        box.addItem(new QWidget, "First");
        box.addItem(new QWidget, "Second", {}, "The second card");
        QAccessibleInterface *first = accessible(box.card(0)->card);
        QAccessibleInterface *second = accessible(box.card(1)->card);
        // Before any card is current, the second header is a collapsed, expandable button whose
        // name and description are its title and the fourth addItem argument.
        QCOMPARE(second->role(), QAccessible::Button);
        QCOMPARE(second->text(QAccessible::Name), QStringLiteral("Second"));
        QCOMPARE(second->text(QAccessible::Description), QStringLiteral("The second card"));
        QVERIFY(second->state().expandable);
        QVERIFY(second->state().collapsed);
        QVERIFY(!second->state().expanded);

        box.setCurrentIndex(0);
        // Opening card 1 after card 0 must close card 0.
        box.setCurrentIndex(1);
        QVERIFY(second->state().expanded);
        QVERIFY(first->state().collapsed);
        // The toggle action works as a click on the header.
        first->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        // Toggling the collapsed first header makes card 0 current again.
        QCOMPARE(box.currentIndex(), 0);
    }
};

QTEST_MAIN(TestCorbelKeyboardAccessibility)
#include "tst_corbel_keyboard_accessibility.moc"
