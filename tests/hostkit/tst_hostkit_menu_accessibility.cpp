// SPDX-License-Identifier: BSD-3-Clause
// Popup menus as assistive tools walk them: a menu of menu items, each time it opens.
#include <larkspur/hostkit/hostkit.h>

#include "support/accessibleevents.h"
#include "support/widgetleakcheck.h"
#include "support/widgets.h"

#include <QtTest>

using namespace larkspur;
using larkspur::test::accessible;
using larkspur::test::AccessibleEvents;

class TestMenuAccessibility : public test::WidgetLeakCheck
{
    Q_OBJECT

private Q_SLOTS:
    // A command bar makes a new overflow menu each time it opens, for the same actions: the rows
    // must be live items of the menu that is open, not of one that closed before.
    void overflowRowsAreItemsOfTheOpenMenuEachTime()
    {
        AccessibleEvents recorder;
        QWidget window;
        window.resize(300, 120);
        auto *bar = new CommandBar(&window);
        QList<QAction *> actions;
        for (int i = 0; i < 8; ++i) {
            // Mnemonic markers are not read out; a doubled one is the character itself.
            actions.append(new QAction(QStringLiteral("&Save %1 && close").arg(i), bar));
            bar->addAction(actions.last());
        }
        bar->resize(150, 40);
        test::showActive(window);
        const QList<QAction *> hidden = bar->hiddenActions();
        QVERIFY(hidden.size() >= 2);

        for (int opening = 0; opening < 2; ++opening) {
            bar->showMoreActionsMenu();
            RoundMenu *menu = bar->moreActionsMenu();
            QVERIFY(menu);
            QAccessibleInterface *list = accessible(menu);
            QCOMPARE(list->role(), QAccessible::PopupMenu);
            QCOMPARE(list->childCount(), int(hidden.size()));
            for (int row = 0; row < list->childCount(); ++row) {
                QAccessibleInterface *item = list->child(row);
                QVERIFY(item);
                QVERIFY2(item->isValid(), qPrintable(QStringLiteral("opening %1").arg(opening)));
                QCOMPARE(item->role(), QAccessible::MenuItem);
                QCOMPARE(item->text(QAccessible::Name),
                         QStringLiteral("Save %1 & close").arg(actions.indexOf(hidden.at(row))));
                QCOMPARE(item->parent(), list);
                QCOMPARE(list->indexOfChild(item), row);
                QVERIFY(!item->state().invalid);
            }
            if (opening == 0) {
                menu->close();
                QTRY_VERIFY(!bar->moreActionsMenu());
            }
        }
        // Pressing a row of the second menu chooses it.
        QSignalSpy triggered(hidden.last(), &QAction::triggered);
        QAccessibleInterface *last =
            accessible(bar->moreActionsMenu())->child(int(hidden.size()) - 1);
        last->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(triggered.size(), 1);
    }
};

QTEST_MAIN(TestMenuAccessibility)
#include "tst_hostkit_menu_accessibility.moc"
