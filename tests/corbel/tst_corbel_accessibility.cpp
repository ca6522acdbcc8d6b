// SPDX-License-Identifier: BSD-3-Clause
// What assistive tools hear while a tool box's cards open and close from the keyboard.
#include <larkspur/components/widgets/corbel.h>
#include <larkspur/hostkit/theme.h>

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
    }
};

QTEST_MAIN(TestCorbelAccessibility)
#include "tst_corbel_accessibility.moc"
