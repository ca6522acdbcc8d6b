// SPDX-License-Identifier: BSD-3-Clause
// The navigation dialog inside an application: a main window with a bar and a page stack of its
// own, and dialogs whose pages are added twice, taken out, deleted and re-added while the other
// bars and dialogs live on, as well as dialogs that are deleted. What counts is what the user
// sees and can do: the right page and item, a Back button that is enabled exactly when it leads
// somewhere, every history step leading to a page that exists, keys at the focused widget.

#include <larkspur/components/navigation/bellmast.h>
#include <larkspur/hostkit/hostkit.h>
#include <larkspur/window/pellory.h>

#include "support/widgetleakcheck.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace larkspur;

namespace {

void showActive(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

QWidget *page(const QString &name)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    return w;
}

// An application's main window: its own bar with a return button and its own page stack, wired
// as applications do (a selection shows the page and records it; a history step moves the
// selection back).
class MainWindow : public QWidget
{
public:
    MainWindow()
    {
        auto *layout = new QVBoxLayout(this);
        bar = new TopNavigationBar(this);
        bar->setReturnButtonVisible(true);
        stack = new QStackedWidget(this);
        layout->addWidget(bar);
        layout->addWidget(stack, 1);
        for (const char *k : {"general", "appearance", "about"}) {
            stack->addWidget(page(QLatin1String(k)));
            bar->addItem(QLatin1String(k), QString::fromLatin1(k));
        }
        connect(bar, &TopNavigationBar::currentItemChanged, stack, [this](const QString &key) {
            QWidget *p = stack->findChild<QWidget *>(key);
            if (!p || stack->currentWidget() == p)
                return;
            stack->setCurrentWidget(p);
            qrouter().push(stack, key);
        });
        connect(stack, &QStackedWidget::currentChanged, bar, [this] {
            if (QWidget *p = stack->currentWidget())
                bar->setCurrentItem(p->objectName());
        });
        qrouter().setDefaultRouteKey(stack, QStringLiteral("general"));
        bar->setCurrentItem(QStringLiteral("general"));
        resize(600, 300);
    }
    TopNavigationBar *bar;
    QStackedWidget *stack;
};

// A dialog with the pages "general", "appearance" and "about", the last one on the right.
std::unique_ptr<TopNavigationDialog> makeDialog(QList<QPointer<QWidget>> *pages = nullptr)
{
    auto dialog = std::make_unique<TopNavigationDialog>();
    for (const char *k : {"general", "appearance", "about"}) {
        QWidget *p = page(QLatin1String(k));
        dialog->addSubInterface(p, SorrelIcon::SETTING, QString::fromLatin1(k),
                                qstrcmp(k, "about") == 0 ? TopNavigationPosition::RIGHT
                                                         : TopNavigationPosition::LEFT);
        if (pages)
            pages->append(p);
    }
    dialog->stackedWidget->setTransitionDuration(0);
    dialog->resize(640, 400);
    return dialog;
}

QStringList itemKeys(TopNavigationBar *bar)
{
    QStringList keys;
    for (QWidget *w : bar->leftItems() + bar->rightItems())
        keys.append(bar->routeKey(w));
    return keys;
}

QStringList pageNames(QStackedWidget *stack)
{
    QStringList names;
    for (int i = 0; i < stack->count(); ++i)
        names.append(stack->widget(i)->objectName());
    return names;
}

// Everything a user of `dialog` can see agrees: an item per page name, the shown page selected.
QString checkDialog(TopNavigationDialog *dialog)
{
    TopNavigationBar *bar = dialog->navigationInterface;
    QStringList names = pageNames(dialog->stackedWidget);
    names.removeDuplicates();
    QStringList keys = itemKeys(bar);
    std::sort(names.begin(), names.end());
    std::sort(keys.begin(), keys.end());
    if (names != keys)
        return QStringLiteral("pages %1, items %2").arg(names.join(','), keys.join(','));
    QWidget *shown = dialog->stackedWidget->currentWidget();
    if (shown && bar->currentRouteKey() != shown->objectName())
        return QStringLiteral("%1 is shown, %2 selected")
            .arg(shown->objectName(), bar->currentRouteKey().value_or("nothing"));
    // Laid out once shown.
    QList<QWidget *> visible;
    for (QWidget *w : bar->leftItems() + bar->rightItems()) {
        if (w->isVisible())
            visible.append(w);
    }
    for (int i = 0; i < visible.size(); ++i) {
        for (int j = i + 1; j < visible.size(); ++j) {
            if (visible.at(i)->geometry().intersects(visible.at(j)->geometry()))
                return QStringLiteral("items %1 and %2 overlap")
                    .arg(bar->routeKey(visible.at(i)), bar->routeKey(visible.at(j)));
        }
    }
    return QString();
}

} // namespace

class TestPelloryScenarios : public test::WidgetLeakCheck
{
    Q_OBJECT

    void initTestFunction() override { qrouter().clear(); }
    void cleanupTestFunction() override { qrouter().clear(); }

private Q_SLOTS:
    void addingAPageThatIsAlreadyThereChangesNothing()
    {
        QList<QPointer<QWidget>> pages;
        auto dialog = makeDialog(&pages);
        showActive(*dialog);
        TopNavigationBar *bar = dialog->navigationInterface;
        dialog->switchTo(pages.at(1));
        const QStringList history = qrouter().history();
        const QStringList items = itemKeys(bar);
        QAbstractButton *general = bar->item("general");
        QAbstractButton *appearance = bar->item("appearance");
        QSignalSpy changed(bar, &TopNavigationBar::currentItemChanged);

        for (QWidget *again : {pages.at(0).data(), pages.at(1).data(), pages.at(2).data()}) {
            QCOMPARE(dialog->addSubInterface(again, SorrelIcon::HOME, "Again"), nullptr);
            QCOMPARE(pageNames(dialog->stackedWidget),
                     QStringList({"general", "appearance", "about"}));
            QCOMPARE(itemKeys(bar), items);
            QCOMPARE(bar->item("general"), general);
            QCOMPARE(bar->item("appearance"), appearance);
            QCOMPARE(bar->currentRouteKey(), std::optional<QString>("appearance"));
            QCOMPARE(dialog->stackedWidget->currentWidget(), pages.at(1).data());
            QCOMPARE(qrouter().history(), history);
            QCOMPARE(changed.count(), 0);
            QCOMPARE(checkDialog(dialog.get()), QString());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(bar->item("general"), general);
        QVERIFY(general->isVisible());
    }

    void deletedDialogLeavesNoHistoryBehind()
    {
        MainWindow main;
        showActive(main);
        QVERIFY(!main.bar->returnButton->isEnabled());
        auto dialog = makeDialog();
        showActive(*dialog);
        dialog->navigationInterface->setCurrentItem("appearance");
        QVERIFY(!qrouter().isEmpty());
        QVERIFY(main.bar->returnButton->isEnabled());
        QSignalSpy empty(&qrouter(), &Router::emptyChanged);

        dialog.reset();
        // Nothing is left to go back to: the history says so at once, the Back buttons of the
        // other bars turn off, and a bar made now starts off.
        QVERIFY(qrouter().isEmpty());
        QVERIFY(qrouter().history().isEmpty());
        QCOMPARE(empty.count(), 1);
        QCOMPARE(empty.at(0).at(0).toBool(), true);
        QVERIFY(!main.bar->returnButton->isEnabled());
        TopNavigationBar late;
        QVERIFY(!late.returnButton->isEnabled());

        // The main window's own history still works after a dialog came and went.
        main.bar->setCurrentItem("about");
        QVERIFY(main.bar->returnButton->isEnabled());
        auto second = makeDialog();
        second->navigationInterface->setCurrentItem("about");
        second.reset();
        QCOMPARE(qrouter().history(), QStringList({"about"}));
        QVERIFY(main.bar->returnButton->isEnabled());
        QTest::mouseClick(
            main.windowHandle(), Qt::LeftButton, {},
            main.bar->returnButton->mapTo(&main, main.bar->returnButton->rect().center()));
        QCOMPARE(main.stack->currentWidget()->objectName(), QStringLiteral("general"));
        QCOMPARE(main.bar->currentRouteKey(), std::optional<QString>("general"));
        QVERIFY(!main.bar->returnButton->isEnabled());
    }

    void removingAPageForgetsOnlyItsOwnHistory_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("page deleted") << "delete";
        QTest::newRow("page taken out of the stack") << "take";
        QTest::newRow("item removed from the dialog's bar") << "item";
        QTest::newRow("item removed from the main window's bar") << "main";
    }
    void removingAPageForgetsOnlyItsOwnHistory()
    {
        QFETCH(QString, how);
        MainWindow main;
        QList<QPointer<QWidget>> pagesA, pagesB;
        auto a = makeDialog(&pagesA);
        auto b = makeDialog(&pagesB);
        main.bar->setCurrentItem("appearance");
        a->navigationInterface->setCurrentItem("appearance");
        a->navigationInterface->setCurrentItem("about");
        b->navigationInterface->setCurrentItem("appearance");
        b->navigationInterface->setCurrentItem("about");
        main.bar->setCurrentItem("about");
        // Oldest first: main appearance, A's two, B's two, main about.
        QCOMPARE(qrouter().history().count(QStringLiteral("appearance")), 3);

        std::unique_ptr<QWidget> taken;
        if (how == "delete") {
            delete pagesA.at(1).data();
        } else if (how == "take") {
            taken.reset(pagesA.at(1));
            a->stackedWidget->removeWidget(taken.get());
        } else if (how == "item") {
            a->navigationInterface->removeWidget("appearance");
        } else {
            main.bar->removeWidget("appearance");
        }
        // The other stacks keep their steps: going back in B, and then in the main window, still
        // leads through their "appearance" pages.
        QCOMPARE(qrouter().history().count(QStringLiteral("appearance")), how == "main" ? 3 : 2);
        qrouter().pop(); // main: about -> appearance
        QCOMPARE(main.stack->currentWidget()->objectName(), QStringLiteral("appearance"));
        qrouter().pop(); // B: about -> appearance
        QCOMPARE(b->stackedWidget->currentWidget(), pagesB.at(1).data());
        QCOMPARE(b->navigationInterface->currentRouteKey(), std::optional<QString>("appearance"));
        QCOMPARE(checkDialog(b.get()), QString());
        if (how != "item") // the application took an item from a page that stays
            QCOMPARE(checkDialog(a.get()), QString());
        // The application's key-only call still reaches every stack.
        qrouter().remove(QStringLiteral("appearance"));
        QVERIFY(!qrouter().history().contains(QStringLiteral("appearance")));
    }

    // A page deleted while the dialog slides between pages: the bar selects what the stack shows.
    void pageDeletedDuringASlide_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::newRow("the page it slides to") << 1;
        QTest::newRow("the page it leaves") << 0;
    }
    void pageDeletedDuringASlide()
    {
        QFETCH(int, deleted);
        QList<QPointer<QWidget>> pages;
        auto dialog = makeDialog(&pages);
        dialog->stackedWidget->setTransitionDuration(400);
        showActive(*dialog);
        dialog->switchTo(pages.at(1));
        QVERIFY(dialog->stackedWidget->isAnimating());
        delete pages.at(deleted);
        QCOMPARE(checkDialog(dialog.get()), QString());
        QTRY_VERIFY(!dialog->stackedWidget->isAnimating());
        QCOMPARE(checkDialog(dialog.get()), QString());
    }

    void pagesComeAndGoWhileOtherBarsLive()
    {
        MainWindow main;
        showActive(main);
        QList<QPointer<QWidget>> pagesA, pagesB;
        auto a = makeDialog(&pagesA);
        auto b = makeDialog(&pagesB);
        showActive(*a);
        b->show();
        TopNavigationBar *barA = a->navigationInterface;
        const auto checkAll = [&]() -> QString {
            for (TopNavigationDialog *d : {a.get(), b.get()}) {
                if (!d)
                    continue;
                const QString problem = checkDialog(d);
                if (!problem.isEmpty())
                    return problem;
            }
            // Every Back button is enabled exactly when there is somewhere to go back to.
            for (TopNavigationBar *bar : {main.bar, barA, b ? b->navigationInterface : nullptr}) {
                if (bar && bar->returnButton->isEnabled() == qrouter().isEmpty())
                    return QStringLiteral("a return button disagrees with the history");
            }
            return QString();
        };

        // Pages added again, twice over and after the first was shown.
        barA->setCurrentItem("about");
        QCOMPARE(a->addSubInterface(pagesA.at(0), SorrelIcon::HOME, "Again"), nullptr);
        QCOMPARE(checkAll(), QString());
        // Deleted, then a new page under the same name.
        delete pagesA.at(1).data();
        QCOMPARE(checkAll(), QString());
        QWidget *fresh = page("appearance");
        QVERIFY(a->addSubInterface(fresh, SorrelIcon::PHOTO, "Appearance, new"));
        QTest::mouseClick(
            a->windowHandle(), Qt::LeftButton, {},
            barA->item("appearance")->mapTo(a.get(), barA->item("appearance")->rect().center()));
        QCOMPARE(a->stackedWidget->currentWidget(), fresh);
        QCOMPARE(checkAll(), QString());
        // Taken out of the stack and handed back.
        a->stackedWidget->removeWidget(fresh);
        QVERIFY(!barA->items().contains("appearance"));
        QCOMPARE(checkAll(), QString());
        QVERIFY(a->addSubInterface(fresh, SorrelIcon::PHOTO, "Appearance"));
        QCOMPARE(checkAll(), QString());
        // Every page of a dialog gone: the dialog starts over with the next page it gets.
        b->navigationInterface->setCurrentItem("about");
        qDeleteAll(pagesB);
        QCOMPARE(checkAll(), QString());
        QVERIFY(b->navigationInterface->items().isEmpty());
        QWidget *only = page("only");
        b->addSubInterface(only, SorrelIcon::HOME, "Only");
        QCOMPARE(b->navigationInterface->currentRouteKey(), std::optional<QString>("only"));
        QCOMPARE(checkAll(), QString());
        // A dialog deleted while the other one and the main window live on.
        b.reset();
        QCOMPARE(checkAll(), QString());
        // Back walks A's and the main window's history down to their first pages, showing only
        // pages that exist, and then turns off.
        for (int i = 0; i < 20 && !qrouter().isEmpty(); ++i) {
            QTest::mouseClick(
                main.windowHandle(), Qt::LeftButton, {},
                main.bar->returnButton->mapTo(&main, main.bar->returnButton->rect().center()));
            QCOMPARE(checkAll(), QString());
            QVERIFY(a->stackedWidget->currentWidget());
        }
        QVERIFY(qrouter().isEmpty());
        QVERIFY(!main.bar->returnButton->isEnabled());
        QCOMPARE(a->stackedWidget->currentWidget(), pagesA.at(0).data());
    }

    void keysReachTheWidgetTheUserWorksIn()
    {
        QList<QPointer<QWidget>> pages;
        auto dialog = makeDialog(&pages);
        auto *edit = new QLineEdit(pages.at(0));
        edit->setText("abcd");
        showActive(*dialog);
        TopNavigationBar *bar = dialog->navigationInterface;
        // Arrows in a text field of the page move its cursor, not the selection.
        edit->setFocus();
        edit->setCursorPosition(4);
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Left);
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Left);
        QCOMPARE(edit->cursorPosition(), 2);
        QCOMPARE(bar->currentRouteKey(), std::optional<QString>("general"));
        // On a focused item they switch pages.
        bar->item("general")->setFocus();
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Right);
        QCOMPARE(bar->currentRouteKey(), std::optional<QString>("appearance"));
        QCOMPARE(dialog->stackedWidget->currentWidget(), pages.at(1).data());
        QTest::keyClick(dialog->windowHandle(), Qt::Key_End);
        QCOMPARE(dialog->stackedWidget->currentWidget(), pages.at(2).data());
        QCOMPARE(QApplication::focusWidget(), bar->item("about"));
        QCOMPARE(checkDialog(dialog.get()), QString());
    }
};

QTEST_MAIN(TestPelloryScenarios)
#include "tst_pellory_scenarios.moc"
