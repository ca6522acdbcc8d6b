// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/hostkit/router.h>
#include <larkspur/window/pellory.h>

#include "support/widgetleakcheck.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

using namespace larkspur;

namespace {

// Builds a parentless page with the given object name, which addSubInterface uses as the page's
// route key; an empty name is refused, as one test below shows.
QWidget *page(const QString &name)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    return w;
}

// A dialog whose validate() answers as told and logs, with applySignal, the order of events.
class LoggingDialog : public TopNavigationDialog
{
public:
    // The connection is made here so that applySignal writes "apply" into the same log as
    // validate(); the log then shows which of the two came first.
    explicit LoggingDialog(bool answer)
        : m_answer(answer)
    {
        connect(this, &TopNavigationDialog::applySignal, this, [this] { log << "apply"; });
    }
    // Logs the call and then returns the fixed answer; on an OK click, this answer decides whether
    // the dialog is accepted and closed.
    bool validate() override
    {
        log << "validate";
        return m_answer;
    }
    QStringList log;

private:
    bool m_answer;
};

// Counts style re-applications (StyleChange events) on the object it filters.
class StyleChangeCounter : public QObject
{
public:
    int count = 0;

protected:
    // Only counts StyleChange events and returns false, so every event still reaches the filtered
    // object unchanged.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange)
            ++count;
        return false;
    }
};

// A shown dialog with pages "general", "appearance" and "about" (the last on the right).
struct ThreePages
{
    // The first two pages go on the left with their names as text; "about" goes on the right with
    // an empty text. The shown dialog selects "general", and that selection counts as the router's
    // first history entry.
    ThreePages()
    {
        dialog = std::make_unique<TopNavigationDialog>();
        for (const char *name : {"general", "appearance"}) {
            QWidget *p = page(QString::fromLatin1(name));
            pages.append(p);
            dialog->addSubInterface(p, SorrelIcon::SETTING, QString::fromLatin1(name));
        }
        QWidget *about = page(QStringLiteral("about"));
        pages.append(about);
        dialog->addSubInterface(about, SorrelIcon::INFO, QString(), TopNavigationPosition::RIGHT);
        dialog->resize(640, 480);
        dialog->show();
    }

    // An empty current key is returned as "-", so a failed comparison prints a readable value
    // rather than an empty optional.
    QString barKey() const { return dialog->navigationInterface->currentRouteKey().value_or("-"); }

    std::unique_ptr<TopNavigationDialog> dialog;
    // Holds the pages in the order they were added; indexes 0 to 2 match the stacked widget's
    // indexes until a page is deleted.
    QList<QWidget *> pages;
};

} // namespace

class TestPellory : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT
protected:
    // qrouter() is shared by every test, so its history is cleared first; otherwise entries from
    // an earlier test would appear in the compared lists.
    void initTestFunction() override { qrouter().clear(); }

private Q_SLOTS:
    void newDialogIsLaidOut();
    void okEmitsApplyThenValidates_data();
    void okEmitsApplyThenValidates();
    void applyKeepsOpenAndCancelEmitsNothing();
    void emptyObjectNameIsRefusedWithTheExactMessage();
    void duplicateRouteKeyAddsThePageWithoutAnItem();
    void itemsFollowTextAndSideWhilePagesKeepTheirOrder();
    void barAndPagesFollowEachOther();
    void switchThroughTheBaseClassKeepsTheBarInStep();
    void everySwitchIsPushedToTheRouter();
    void transparencyReappliesTheStyleOnlyWhenItChanges();
    void deletedPageLeavesNoDanglingItem();
    void pageAddedAfterEveryPageWasDeletedIsTheFirstAgain();
};

void TestPellory::newDialogIsLaidOut()
{
    TopNavigationDialog dialog;
    QCOMPARE(dialog.vBoxLayout->spacing(), 3);
    QCOMPARE(dialog.vBoxLayout->contentsMargins(), QMargins(10, 32, 10, 10));
    QCOMPARE(dialog.topLayout->contentsMargins(), QMargins(3, 0, 3, 0));
    QCOMPARE(dialog.bottomLayout->spacing(), 10);
    QCOMPARE(dialog.bottomLayout->contentsMargins(), QMargins(0, 7, 0, 0));
    // Index 0 of vBoxLayout holds topLayout's contents, so the stacked widget is item 1; in
    // bottomLayout, the buttons start at index 1.
    QCOMPARE(dialog.vBoxLayout->itemAt(1)->widget(), dialog.stackedWidget);
    QCOMPARE(dialog.topLayout->itemAt(0)->widget(), dialog.navigationInterface);
    QCOMPARE(dialog.bottomLayout->itemAt(1)->widget(), dialog.yesButton);
    QCOMPARE(dialog.bottomLayout->itemAt(2)->widget(), dialog.cancelButton);
    QCOMPARE(dialog.bottomLayout->itemAt(3)->widget(), dialog.applyButton);
    QCOMPARE(dialog.yesButton->text(), QStringLiteral("OK"));
    QCOMPARE(dialog.cancelButton->text(), QStringLiteral("Cancel"));
    QCOMPARE(dialog.applyButton->text(), QStringLiteral("Apply"));
    for (QWidget *b :
         {static_cast<QWidget *>(dialog.yesButton), static_cast<QWidget *>(dialog.cancelButton),
          static_cast<QWidget *>(dialog.applyButton)})
        QCOMPARE(b->minimumWidth(), 80);
    QCOMPARE(dialog.stackedWidget->transitionDuration(), 400);
    QVERIFY(!dialog.navigationInterface->isReturnButtonVisible());
    QCOMPARE(dialog.navigationInterface->getFlexSpacing(), 120);
    QVERIFY(dialog.isMicaEffectEnabled());
    // A new dialog has no pages and no current route key, so barKey-style checks on it would read
    // an empty optional.
    QCOMPARE(dialog.stackedWidget->count(), 0);
    QVERIFY(!dialog.navigationInterface->currentRouteKey());
}

void TestPellory::okEmitsApplyThenValidates_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("result");
    QTest::newRow("validate agrees") << true << int(QDialog::Accepted);
    // -1 is the result the test sets before the click; it stays unchanged only when validate
    // refuses. QDialog::Rejected is 0, so it could not mark this case.
    QTest::newRow("validate refuses") << false << -1;
}

void TestPellory::okEmitsApplyThenValidates()
{
    QFETCH(bool, answer);
    QFETCH(int, result);
    LoggingDialog dialog(answer);
    dialog.setResult(-1);
    dialog.show();
    QSignalSpy accepted(&dialog, &QDialog::accepted);

    QTest::mouseClick(dialog.yesButton, Qt::LeftButton);

    // On both rows, applySignal fires before validate() is asked; a refusal leaves the dialog open
    // and emits no accepted signal.
    QCOMPARE(dialog.log, QStringList({"apply", "validate"}));
    QCOMPARE(dialog.result(), result);
    QCOMPARE(dialog.isVisible(), !answer);
    QCOMPARE(accepted.count(), answer ? 1 : 0);
}

void TestPellory::applyKeepsOpenAndCancelEmitsNothing()
{
    TopNavigationDialog dialog;
    dialog.show();
    QSignalSpy applied(&dialog, &TopNavigationDialog::applySignal);
    QSignalSpy rejected(&dialog, &QDialog::rejected);

    // Apply emits applySignal and keeps the dialog open; Cancel afterwards rejects and hides the
    // dialog without a second applySignal.
    QTest::mouseClick(dialog.applyButton, Qt::LeftButton);
    QCOMPARE(applied.count(), 1);
    QVERIFY(dialog.isVisible());

    QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
    QCOMPARE(applied.count(), 1);
    QCOMPARE(rejected.count(), 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestPellory::emptyObjectNameIsRefusedWithTheExactMessage()
{
    TopNavigationDialog dialog;
    QWidget nameless;
    QString message;
    // The message stays empty if nothing is thrown, so the comparison below also fails when no
    // exception comes.
    try {
        dialog.addSubInterface(&nameless, SorrelIcon::HOME, QStringLiteral("Home"));
    } catch (const std::invalid_argument &e) {
        message = QString::fromUtf8(e.what());
    }
    QCOMPARE(message, QStringLiteral("The object name of `interface` can't be empty string."));
    // The refusal comes before any change: no stacked page, no bar item, no transparency property,
    // no new parent and no router entry.
    QCOMPARE(dialog.stackedWidget->count(), 0);
    QVERIFY(dialog.navigationInterface->items().isEmpty());
    QVERIFY(!nameless.property("isStackedTransparent").isValid());
    QVERIFY(nameless.parent() == nullptr);
    QVERIFY(qrouter().isEmpty());
}

void TestPellory::duplicateRouteKeyAddsThePageWithoutAnItem()
{
    ThreePages f;
    QWidget *twin = page(QStringLiteral("appearance"));
    // A second page with an existing route key returns no item; it still enters the stack as a
    // fourth page with its transparency flag, while the bar keeps three items.
    QAbstractButton *item = f.dialog->addSubInterface(
        twin, SorrelIcon::PALETTE, QStringLiteral("Twin"), TopNavigationPosition::LEFT, true);

    QCOMPARE(item, nullptr);
    QCOMPARE(f.dialog->stackedWidget->count(), 4);
    QCOMPARE(twin->property("isStackedTransparent").toBool(), true);
    QCOMPARE(f.dialog->navigationInterface->items().size(), 3);

    // Selecting the key shows the page that came first under that name.
    f.dialog->navigationInterface->setCurrentItem(QStringLiteral("appearance"));
    // The twin sits at stack index 3; selecting the key shows the earlier page at index 1.
    QCOMPARE(f.dialog->stackedWidget->currentWidget(), f.pages.at(1));
}

void TestPellory::itemsFollowTextAndSideWhilePagesKeepTheirOrder()
{
    ThreePages f;
    TopNavigationBar *bar = f.dialog->navigationInterface;
    // Items with text on the left become push buttons; "about", with an empty text on the right,
    // becomes a tool button.
    QVERIFY(qobject_cast<TopNavigationPushButton *>(bar->item(QStringLiteral("general"))));
    QAbstractButton *about = bar->item(QStringLiteral("about"));
    QVERIFY(qobject_cast<TopNavigationToolButton *>(about));
    QVERIFY(bar->rightItems().contains(about));
    QVERIFY(!bar->leftItems().contains(about));
    // The stack keeps the order in which pages were added, whatever side their items are on.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.dialog->stackedWidget->widget(i), f.pages.at(i));
    // The first page is selected and shown; the later ones are not.
    QCOMPARE(f.barKey(), QStringLiteral("general"));
    QCOMPARE(f.dialog->stackedWidget->currentWidget(), f.pages.at(0));
    QVERIFY(!about->isChecked());
}

void TestPellory::barAndPagesFollowEachOther()
{
    ThreePages f;
    // A click on a bar item switches the stack to that item's page.
    QTest::mouseClick(f.dialog->navigationInterface->item(QStringLiteral("about")), Qt::LeftButton);
    QCOMPARE(f.dialog->stackedWidget->currentWidget(), f.pages.at(2));

    f.dialog->switchTo(f.pages.at(1));
    QCOMPARE(f.barKey(), QStringLiteral("appearance"));
    QCOMPARE(f.dialog->stackedWidget->currentWidget(), f.pages.at(1));

    // A switch started at the stacked widget comes back through the bar.
    f.dialog->stackedWidget->setCurrentIndex(0);
    QCOMPARE(f.barKey(), QStringLiteral("general"));

    // A widget that is not a page changes nothing.
    QWidget stranger;
    stranger.setObjectName(QStringLiteral("stranger"));
    // A widget that was never added is ignored by switchTo: the shown page and the last history
    // entry stay "general".
    f.dialog->switchTo(&stranger);
    QCOMPARE(f.dialog->stackedWidget->currentWidget(), f.pages.at(0));
    QCOMPARE(qrouter().history().last(), QStringLiteral("general"));
}

void TestPellory::switchThroughTheBaseClassKeepsTheBarInStep()
{
    ThreePages f;
    // QStackedWidget's own setCurrentIndex and its currentIndex property are not virtual: a switch
    // made through them must still reach the bar and the history.
    QStackedWidget *base = f.dialog->stackedWidget;
    // These calls go through the QStackedWidget pointer, and the property write goes through the
    // meta-object. Each one still moves the bar and adds one entry to the history.
    base->setCurrentIndex(2);
    QCOMPARE(f.barKey(), QStringLiteral("about"));
    QVERIFY(base->setProperty("currentIndex", 1));
    QCOMPARE(f.barKey(), QStringLiteral("appearance"));
    QCOMPARE(qrouter().history(), QStringList({"general", "about", "appearance"}));
    QTRY_VERIFY(!f.dialog->stackedWidget->isAnimating());
    // Once the transition animation ends, the newly shown page fills the stacked widget's contents
    // rectangle.
    QCOMPARE(f.pages.at(1)->geometry(), f.dialog->stackedWidget->contentsRect());
}

void TestPellory::everySwitchIsPushedToTheRouter()
{
    ThreePages f;
    // The first page's automatic selection is pushed too.
    QCOMPARE(qrouter().history(), QStringList({"general"}));

    QTest::mouseClick(f.dialog->navigationInterface->item(QStringLiteral("appearance")),
                      Qt::LeftButton);
    f.dialog->switchTo(f.pages.at(2));
    f.dialog->stackedWidget->setCurrentIndex(0);
    // A bar click, switchTo and setCurrentIndex each push one entry, even when an earlier page
    // comes back.
    QCOMPARE(qrouter().history(), QStringList({"general", "appearance", "about", "general"}));

    // Going back shows the previous page and selects its item, without a new entry.
    qrouter().pop();
    QCOMPARE(f.dialog->stackedWidget->currentWidget(), f.pages.at(2));
    QCOMPARE(f.barKey(), QStringLiteral("about"));
    QCOMPARE(qrouter().history(), QStringList({"general", "appearance", "about"}));
}

void TestPellory::transparencyReappliesTheStyleOnlyWhenItChanges()
{
    TopNavigationDialog dialog;
    QWidget *glass = page(QStringLiteral("glass"));
    QWidget *plain = page(QStringLiteral("plain"));
    QWidget *plain2 = page(QStringLiteral("plain2"));
    dialog.addSubInterface(glass, SorrelIcon::PHOTO, QStringLiteral("Glass"),
                           TopNavigationPosition::LEFT, true);
    dialog.addSubInterface(plain, SorrelIcon::HOME, QStringLiteral("Plain"));
    dialog.addSubInterface(plain2, SorrelIcon::HOME, QStringLiteral("Plain 2"));
    // The stacked widget's isTransparent follows the shown page's isStackedTransparent flag;
    // "glass" was added first, so it is the page shown here.
    QCOMPARE(glass->property("isStackedTransparent").toBool(), true);
    QCOMPARE(plain->property("isStackedTransparent").toBool(), false);
    QCOMPARE(dialog.stackedWidget->property("isTransparent").toBool(), true);

    StyleChangeCounter counter;
    // The filter is installed after the pages are added, so it counts only the style changes
    // caused by the switches below.
    dialog.stackedWidget->installEventFilter(&counter);
    dialog.switchTo(plain);
    QCOMPARE(dialog.stackedWidget->property("isTransparent").toBool(), false);
    QCOMPARE(counter.count, 1);

    dialog.switchTo(plain2);
    dialog.switchTo(plain);
    // The move from "plain" to "plain2" and back keeps isTransparent false, so no further
    // StyleChange occurs.
    QCOMPARE(counter.count, 1);

    dialog.switchTo(glass);
    QCOMPARE(dialog.stackedWidget->property("isTransparent").toBool(), true);
    // Going back to the transparent page flips the property again and re-applies the style once
    // more, for a count of 2.
    QCOMPARE(counter.count, 2);
}

void TestPellory::deletedPageLeavesNoDanglingItem()
{
    ThreePages f;
    f.dialog->switchTo(f.pages.at(1));
    QCOMPARE(qrouter().history(), QStringList({"general", "appearance"}));

    // The page is deleted directly, without any call on the dialog; its item, its stack slot and
    // its history entries all go with it.
    delete f.pages.at(1);

    TopNavigationBar *bar = f.dialog->navigationInterface;
    QVERIFY(!bar->items().contains(QStringLiteral("appearance")));
    QCOMPARE(f.dialog->stackedWidget->count(), 2);
    QVERIFY(!qrouter().history().contains(QStringLiteral("appearance")));
    // The bar selects the page the stack shows now.
    QWidget *shown = f.dialog->stackedWidget->currentWidget();
    QVERIFY(shown);
    QCOMPARE(f.barKey(), shown->objectName());

    // The remaining pages still switch both ways; going back never reaches the dead page.
    f.dialog->switchTo(f.pages.at(2));
    QCOMPARE(f.barKey(), QStringLiteral("about"));
    qrouter().pop();
    // The two pops walk back through a history that no longer holds "appearance"; after them, the
    // stack still shows a page.
    qrouter().pop();
    QVERIFY(f.dialog->stackedWidget->currentWidget() != nullptr);
    QTRY_VERIFY(!f.dialog->stackedWidget->isAnimating());
}

void TestPellory::pageAddedAfterEveryPageWasDeletedIsTheFirstAgain()
{
    ThreePages f;
    f.dialog->switchTo(f.pages.at(1));
    // All three pages are deleted, which empties both the stack and the bar; f.pages is not read
    // again after this.
    qDeleteAll(f.pages);
    QCOMPARE(f.dialog->stackedWidget->count(), 0);
    QVERIFY(f.dialog->navigationInterface->items().isEmpty());

    QWidget *glass = page(QStringLiteral("glass"));
    QWidget *plain = page(QStringLiteral("plain"));
    // In the emptied dialog, the first page added is selected and shown as in a new dialog; this
    // also sets the stack's transparency and pushes "glass" to the router.
    f.dialog->addSubInterface(glass, SorrelIcon::PHOTO, QStringLiteral("Glass"),
                              TopNavigationPosition::LEFT, true);
    f.dialog->addSubInterface(plain, SorrelIcon::HOME, QStringLiteral("Plain"));
    QCOMPARE(f.barKey(), QStringLiteral("glass"));
    QCOMPARE(f.dialog->stackedWidget->currentWidget(), glass);
    QCOMPARE(f.dialog->stackedWidget->property("isTransparent").toBool(), true);
    QCOMPARE(qrouter().history().last(), QStringLiteral("glass"));

    // A click on the second item still switches the page, clears isTransparent and pushes "plain",
    // so both directions work after the rebuild.
    QTest::mouseClick(f.dialog->navigationInterface->item(QStringLiteral("plain")), Qt::LeftButton);
    QCOMPARE(f.dialog->stackedWidget->currentWidget(), plain);
    QCOMPARE(f.dialog->stackedWidget->property("isTransparent").toBool(), false);
    QCOMPARE(qrouter().history().last(), QStringLiteral("plain"));
}

QTEST_MAIN(TestPellory)
#include "tst_pellory.moc"
