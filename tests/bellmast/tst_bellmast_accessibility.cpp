// SPDX-License-Identifier: BSD-3-Clause
// The navigation bar as assistive tools walk and hear it, in a shown window driven by keys.
#include <larkspur/components/navigation/bellmast.h>
#include <larkspur/hostkit/infobadge.h>
#include <larkspur/hostkit/menu.h>
#include <larkspur/hostkit/theme.h>
#include <larkspur/hostkit/translation.h>

#include "support/accessibleevents.h"
#include "support/widgetleakcheck.h"
#include "support/widgets.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace larkspur;
using larkspur::test::accessible;
using larkspur::test::AccessibleEvents;
using larkspur::test::showActive;

namespace {

// A search field, a bar and a notes field, as a window lays them out. The bar holds the text
// items home and photos, a separator, the icon-only item folders (its tool tip names it) and, on
// the right, the icon-only item settings with a badge and a non-selectable help command.
struct Window
{
    QWidget window;
    QLineEdit *search = new QLineEdit;
    TopNavigationBar *bar = new TopNavigationBar;
    QLineEdit *notes = new QLineEdit;
    QAbstractButton *folders = nullptr;
    QAbstractButton *settings = nullptr;
    QAbstractButton *help = nullptr;
    InfoBadge *badge = nullptr;

    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(search);
        layout->addWidget(bar);
        layout->addWidget(notes);
        bar->addItem(QStringLiteral("home"), QStringLiteral("Home"));
        bar->addItem(QStringLiteral("photos"), QStringLiteral("Photos"));
        bar->addSeparator();
        folders = bar->addItem(QStringLiteral("folders"), QString(), SorrelIcon::FOLDER);
        folders->setToolTip(QStringLiteral("Folders"));
        settings = bar->addItem(QStringLiteral("settings"), QString(), SorrelIcon::SETTING, {},
                                true, TopNavigationPosition::RIGHT);
        settings->setToolTip(QStringLiteral("Settings"));
        help = bar->addItem(QStringLiteral("help"), QString(), SorrelIcon::INFO, {}, false,
                            TopNavigationPosition::RIGHT);
        help->setToolTip(QStringLiteral("Help"));
        badge = new InfoBadge(3, bar, InfoLevel::ATTENTION);
        InfoBadgeManager::make(QStringLiteral("TopNav"), settings, badge);
        window.resize(640, 160);
    }
};

QStringList childNames(QAccessibleInterface *iface)
{
    QStringList out;
    for (int i = 0; i < iface->childCount(); ++i)
        out << iface->child(i)->text(QAccessible::Name);
    return out;
}

} // namespace

class TestBellmastAccessibility : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private:
    void initTestFunction() override { setTheme(Theme::LIGHT); }
    void cleanupTestFunction() override { installTranslator(QLocale(QLocale::English)); }

private Q_SLOTS:
    void tabEntersTheBarOnTheSelectedItem_data()
    {
        QTest::addColumn<QString>("current");
        QTest::newRow("photos selected") << QStringLiteral("photos");
        QTest::newRow("settings selected, on the right") << QStringLiteral("settings");
        QTest::newRow("nothing selected: the first item") << QString();
    }
    void tabEntersTheBarOnTheSelectedItem()
    {
        QFETCH(QString, current);
        Window w;
        showActive(w.window);
        if (!current.isEmpty())
            w.bar->setCurrentItem(current);
        QWidget *entry = w.bar->item(current.isEmpty() ? QStringLiteral("home") : current);
        w.search->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), entry);
        // Out of the tabs in one step, past the help command that is a stop of its own.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.help);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.notes);
        // And back in on the same item.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), entry);
        // The arrow keys still reach every tab, which assistive tools are told can take focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCOMPARE(QApplication::focusWidget(), w.settings);
        QVERIFY(accessible(w.folders)->state().focusable);
        // Selecting moves the Tab stop along.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), w.settings);
    }

    // A selected item disabled after it was selected takes no focus: Tab enters the bar on the
    // first enabled item instead, and on the selected one again once it is enabled.
    void tabEntersTheBarPastADisabledSelectedItem()
    {
        Window w;
        showActive(w.window);
        w.bar->setCurrentItem(QStringLiteral("photos"));
        QWidget *photos = w.bar->item(QStringLiteral("photos"));
        photos->setEnabled(false);
        w.search->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.bar->item(QStringLiteral("home")));
        photos->setEnabled(true);
        w.search->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), photos);
    }

    // The tab that loses the selection is told so as well as the one that gains it, as a state
    // change and as the selection event that AT-SPI turns into a selected-state change.
    void selectionChangeIsAnnouncedOnBothTabs()
    {
        Window w;
        showActive(w.window);
        w.bar->setCurrentItem(QStringLiteral("home"));
        QWidget *home = w.bar->item(QStringLiteral("home"));
        QWidget *photos = w.bar->item(QStringLiteral("photos"));
        home->setFocus(Qt::TabFocusReason);
        AccessibleEvents events;
        QTest::keyClick(home, Qt::Key_Right);
        QCOMPARE(w.bar->currentRouteKey().value_or(QString()), QStringLiteral("photos"));
        for (QWidget *tab : {home, photos}) {
            const auto changes = events.of(tab, QAccessible::StateChanged);
            QVERIFY(std::any_of(changes.cbegin(), changes.cend(),
                                [](const auto &e) { return e.changed.selected; }));
        }
        QCOMPARE(events.count(home, QAccessible::SelectionRemove), 1);
        QCOMPARE(events.count(photos, QAccessible::Selection), 1);
        QVERIFY(!accessible(home)->state().selected);
        QVERIFY(accessible(photos)->state().selected);
    }

    void itemsAreNamedAndDescribedInWords()
    {
        Window w;
        showActive(w.window);
        QAccessibleInterface *bar = accessible(w.bar);
        // Icon-only items read their tool tips; the badge is no node of its own and the
        // separator no button.
        QCOMPARE(childNames(bar).mid(2),
                 (QStringList{QStringLiteral("Home"), QStringLiteral("Photos"), QString(),
                              QStringLiteral("Folders"), QStringLiteral("Settings"),
                              QStringLiteral("Help")}));
        QAccessibleInterface *separator = bar->child(4);
        QCOMPARE(separator->role(), QAccessible::Separator);
        QVERIFY(!separator->state().focusable);
        QVERIFY(!separator->actionInterface() ||
                separator->actionInterface()->actionNames().isEmpty());
        for (int i = 0; i < bar->childCount(); ++i)
            QVERIFY(!qobject_cast<InfoBadge *>(bar->child(i)->object()));

        QAccessibleInterface *settings = accessible(w.settings);
        QCOMPARE(settings->text(QAccessible::Description), QStringLiteral("3 notifications"));
        AccessibleEvents events;
        w.badge->setValue(1);
        QCOMPARE(settings->text(QAccessible::Description), QStringLiteral("1 notification"));
        w.badge->setValue(120);
        QCOMPARE(settings->text(QAccessible::Description),
                 QStringLiteral("More than 99 notifications"));
        QCOMPARE(events.count(w.settings, QAccessible::DescriptionChanged), 2);
        w.badge->hide();
        QCOMPARE(settings->text(QAccessible::Description), QString());
        QCOMPARE(events.count(w.settings, QAccessible::DescriptionChanged), 3);
        w.badge->show();
        w.badge->setValue(3);
        // An item with a text is described by its tool tip, and then by its badge.
        auto *photos = qobject_cast<QAbstractButton *>(w.bar->item(QStringLiteral("photos")));
        photos->setToolTip(QStringLiteral("Your library"));
        auto *library = new InfoBadge(5, w.bar, InfoLevel::ATTENTION);
        InfoBadgeManager::make(QStringLiteral("TopNav"), photos, library);
        library->show();
        QCOMPARE(accessible(photos)->text(QAccessible::Description),
                 QStringLiteral("Your library, 5 notifications"));

        // A language switch: the application retranslates its tool tip, the bar its badge words;
        // both are announced.
        events.clear();
        QVERIFY(installTranslator(QLocale(QLocale::German)));
        w.settings->setToolTip(QStringLiteral("Einstellungen"));
        QCoreApplication::processEvents();
        QCOMPARE(settings->text(QAccessible::Name), QStringLiteral("Einstellungen"));
        QCOMPARE(settings->text(QAccessible::Description), QStringLiteral("3 Benachrichtigungen"));
        QVERIFY(events.count(w.settings, QAccessible::NameChanged) >= 1);
        QVERIFY(events.count(w.settings, QAccessible::DescriptionChanged) >= 1);
    }

    void overflowIsAMenuOfItemsUnderItsButton()
    {
        QWidget window;
        auto *bar = new TopNavigationBar(&window);
        window.resize(260, 60);
        bar->setGeometry(0, 0, 260, 39);
        const QStringList names{QStringLiteral("Alpha"), QStringLiteral("Beta"),
                                QStringLiteral("Gamma"), QStringLiteral("Delta"),
                                QStringLiteral("Epsilon")};
        for (const QString &name : names)
            bar->addItem(name.toLower(), name);
        bar->setCurrentItem(QStringLiteral("alpha"));
        showActive(window);
        QVERIFY(bar->elideButton->isVisible());
        QAccessibleInterface *button = accessible(bar->elideButton);
        QCOMPARE(button->role(), QAccessible::ButtonMenu);
        QVERIFY(button->state().hasPopup);
        QCOMPARE(button->childCount(), 0);

        AccessibleEvents events;
        bar->elideButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(bar->elideButton, Qt::Key_Space);
        auto *menu = bar->findChild<RoundMenu *>();
        QVERIFY(menu && menu->isVisible());
        QCOMPARE(button->childCount(), 1);
        QVERIFY(button->state().expanded && !button->state().collapsed);
        QAccessibleInterface *popup = button->child(0);
        QCOMPARE(popup->object(), menu);
        QCOMPARE(popup->role(), QAccessible::PopupMenu);
        QCOMPARE(popup->text(QAccessible::Name), QStringLiteral("More"));
        QCOMPARE(popup->parent()->object(), bar->elideButton);
        QStringList hidden;
        for (QWidget *w : bar->hiddenItems())
            hidden << static_cast<QAbstractButton *>(w)->text();
        QVERIFY(!hidden.isEmpty());
        QCOMPARE(childNames(popup), hidden);
        for (int i = 0; i < popup->childCount(); ++i) {
            QCOMPARE(popup->child(i)->role(), QAccessible::MenuItem);
            QCOMPARE(popup->child(i)->parent()->object(), menu);
            QCOMPARE(popup->indexOfChild(popup->child(i)), i);
        }
        // Opened, the focus is told on its current row, last, and that row is the one node that
        // reads as focused: not the list that holds the rows.
        QAccessibleInterface *first = popup->focusChild();
        QVERIFY(first);
        QCOMPARE(first->role(), QAccessible::MenuItem);
        QTRY_COMPARE(events.lastOf(QAccessible::Focus), QAccessible::uniqueId(first));
        QCOMPARE(events.lastFocusName(), first->text(QAccessible::Name));
        QVERIFY(first->state().focused);
        QVERIFY(!accessible(menu->view)->state().focused);

        // The keyboard moves through the rows, and each row it lands on is told as focused.
        events.clear();
        QTest::keyClick(menu->view, Qt::Key_Down);
        QAccessibleInterface *row = popup->focusChild();
        QVERIFY(row);
        QVERIFY(row->state().focused);
        QVERIFY(!first->state().focused);
        QVERIFY(events.count(row->object(), QAccessible::Focus) >= 1);

        // A language switch while it is open renames it with its button, and says so.
        events.clear();
        QVERIFY(installTranslator(QLocale(QLocale::German)));
        QTRY_COMPARE(button->text(QAccessible::Name), QStringLiteral("Mehr"));
        QCOMPARE(popup->text(QAccessible::Name), QStringLiteral("Mehr"));
        QVERIFY(events.count(menu, QAccessible::NameChanged) >= 1);

        // Pressing a row selects its item, as a click would.
        const QString chosen = row->text(QAccessible::Name);
        row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(bar->currentRouteKey().value_or(QString()), chosen.toLower());
        QTRY_VERIFY(!bar->findChild<RoundMenu *>());
        QCOMPARE(button->childCount(), 0);
        QVERIFY(button->state().collapsed && !button->state().expanded);
    }
};

QTEST_MAIN(TestBellmastAccessibility)
#include "tst_bellmast_accessibility.moc"
