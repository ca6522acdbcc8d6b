// SPDX-License-Identifier: BSD-3-Clause
// What assistive tools hear while a tool box's cards open and close from the keyboard.
#include <larkspur/components/widgets/corbel.h>
#include <larkspur/hostkit/theme.h>
#include <larkspur/hostkit/translation.h>

#include "support/accessibleevents.h"
#include "support/widgetleakcheck.h"
#include "support/widgets.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

using namespace larkspur;
using larkspur::test::accessible;
using larkspur::test::AccessibleEvents;
using larkspur::test::showActive;

class TestCorbelAccessibility : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private:
    void initTestFunction() override { setTheme(Theme::LIGHT); }
    void cleanupTestFunction() override { installTranslator(QLocale(QLocale::English)); }

private Q_SLOTS:
    // Every toggle, by key or by the accessible action, is announced on the header whose card
    // opened or closed, as an expanded and a checked change, and the header then reads the new
    // state; nothing is announced for a card whose state stayed.
    void everyToggleAnnouncesTheCardsNewState()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *box = new ToolBox;
        layout->addWidget(box);
        box->addItem(new QLabel(QStringLiteral("General options")), QStringLiteral("General"));
        box->addItem(new QLabel(QStringLiteral("Advanced options")), QStringLiteral("Advanced"));
        box->addItem(new QLabel(QStringLiteral("About")), QStringLiteral("About"));
        window.resize(320, 400);
        showActive(window);
        AccessibleEvents events;
        QVERIFY(AccessibleEvents::isActive());

        const auto header = [box](int i) -> QWidget * { return box->card(i)->card; };
        const auto announced = [&](int i) {
            int n = 0;
            for (const auto &e : events.of(header(i), QAccessible::StateChanged))
                n += e.changed.expanded && e.changed.checked ? 1 : 0;
            return n;
        };
        // Six toggles: 0 opens, 1 opens (0 closes), 0 again, 2, 1, 0.
        const int order[] = {0, 1, 0, 2, 1, 0};
        int previous = -1;
        for (int i : order) {
            events.clear();
            header(i)->setFocus(Qt::TabFocusReason);
            if (i == 2)
                accessible(header(i))->actionInterface()->doAction(
                    QAccessibleActionInterface::toggleAction());
            else
                QTest::keyClick(header(i), Qt::Key_Space);
            QCOMPARE(box->currentIndex(), i);
            QVERIFY2(announced(i) >= 1,
                     qPrintable(QStringLiteral("card %1 opened silently").arg(i)));
            QAccessible::State st = accessible(header(i))->state();
            QVERIFY(st.expanded && st.checked && !st.collapsed);
            if (previous >= 0) {
                QVERIFY(announced(previous) >= 1);
                st = accessible(header(previous))->state();
                QVERIFY(st.collapsed && !st.expanded && !st.checked);
            }
            for (int other = 0; other < 3; ++other) {
                if (other != i && other != previous)
                    QCOMPARE(announced(other), 0);
            }
            previous = i;
        }
        // The open card closes again from its own header, and says so.
        events.clear();
        QTest::keyClick(header(previous), Qt::Key_Space);
        QVERIFY(accessible(header(previous))->state().collapsed);
        QVERIFY2(announced(previous) >= 1, "the open card closed silently");
    }

    // A card's arrow button is named for what it does after the card's title, in the language of
    // the application; it reads the card's state, and its state changes are told whichever way
    // the card opens or closes.
    void arrowButtonIsNamedAndFollowsItsCard()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *box = new ToolBox;
        layout->addWidget(box);
        box->addItem(new QLabel(QStringLiteral("General options")), QStringLiteral("General"));
        box->addItem(new QLabel(QStringLiteral("Advanced options")), QStringLiteral("Advanced"));
        window.resize(320, 400);
        showActive(window);
        AccessibleEvents events;

        QWidget *arrows[] = {box->card(0)->card->expandButton, box->card(1)->card->expandButton};
        const auto state = [&](int i) { return accessible(arrows[i])->state(); };
        const auto announced = [&](int i) {
            int n = 0;
            for (const auto &e : events.of(arrows[i], QAccessible::StateChanged))
                n += e.changed.expanded && e.changed.checked ? 1 : 0;
            return n;
        };
        QAccessibleInterface *arrow = accessible(arrows[1]);
        QCOMPARE(arrow->role(), QAccessible::Button);
        QCOMPARE(arrow->text(QAccessible::Name), QStringLiteral("Expand or collapse Advanced"));
        QVERIFY(state(1).expandable && state(1).collapsed && !state(1).expanded);
        QVERIFY(arrow->actionInterface());
        QVERIFY(arrow->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::toggleAction()));

        // Opened from the header's keyboard.
        box->card(1)->card->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box->card(1)->card, Qt::Key_Space);
        QCOMPARE(box->currentIndex(), 1);
        QVERIFY(state(1).expanded && state(1).checked && !state(1).collapsed);
        QVERIFY(announced(1) >= 1);
        QCOMPARE(announced(0), 0);

        // Opened by the other arrow's action: that card opens, this one closes, both are told.
        events.clear();
        accessible(arrows[0])->actionInterface()->doAction(
            QAccessibleActionInterface::toggleAction());
        QCOMPARE(box->currentIndex(), 0);
        QVERIFY(state(0).expanded && state(0).checked);
        QVERIFY(state(1).collapsed && !state(1).expanded && !state(1).checked);
        QVERIFY(announced(0) >= 1);
        QVERIFY(announced(1) >= 1);

        // A language switch renames it and says so.
        events.clear();
        installTranslator(QLocale(QLocale::German, QLocale::Germany));
        QTRY_COMPARE(arrow->text(QAccessible::Name),
                     QStringLiteral("Advanced ein- oder ausklappen"));
        QTRY_VERIFY(events.count(arrows[1], QAccessible::NameChanged) >= 1);

        // The card's group, its header and its arrow read the title the card shows now (an
        // application retranslates it so).
        QAccessibleInterface *group = accessible(box->card(1));
        QCOMPARE(group->role(), QAccessible::Grouping);
        QCOMPARE(group->text(QAccessible::Name), QStringLiteral("Advanced"));
        box->card(1)->card->titleLabel->setText(QStringLiteral("Erweitert"));
        QCOMPARE(group->text(QAccessible::Name), QStringLiteral("Erweitert"));
        QCOMPARE(accessible(box->card(1)->card)->text(QAccessible::Name),
                 QStringLiteral("Erweitert"));
        QCOMPARE(arrow->text(QAccessible::Name), QStringLiteral("Erweitert ein- oder ausklappen"));
    }
};

QTEST_MAIN(TestCorbelAccessibility)
#include "tst_corbel_accessibility.moc"
