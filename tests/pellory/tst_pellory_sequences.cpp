// SPDX-License-Identifier: BSD-3-Clause
// Random operation sequences on TopNavigationDialog: pages added on both sides (duplicate and empty
// names included), switches through the bar and through switchTo, history pops and page deletions
// in the middle of a slide. After every step the pages, the bar's items, the shown page, the
// selection, the history and the page background are compared with a model.

#include <larkspur/hostkit/hostkit.h>
#include <larkspur/window/pellory.h>

#include "support/sequence.h"
#include "support/widgetleakcheck.h"

#include <QtTest>

#include <stdexcept>

using namespace larkspur;
using namespace larkspur::test;

namespace {

using Side = TopNavigationPosition;

// Keeps a model next to a real dialog: the live pages in stack order, the item keys per side in
// insertion order, and the page that should be shown. apply() performs one operation on the dialog
// and updates the model to match, recording any immediate surprise in mismatch. check() then
// compares the two and returns an empty string when they agree.
class DialogDriver
{
public:
    DialogDriver()
    {
        dialog.resize(700, 500);
        // Slides stay slides, short enough that a sequence can wait for some to end.
        dialog.stackedWidget->setTransitionDuration(60);
        dialog.show();
        // Lets the show take effect before the first operation runs.
        QCoreApplication::processEvents();
    }
    ~DialogDriver()
    {
        // foreign has no parent, so the driver frees it; the router is cleared because its history
        // outlives the dialog.
        delete foreign;
        qrouter().clear();
    }

    // Operations are string lists: "add key side transparent", "select key", "click key",
    // "switchTo index", "pop", "delete index", "wait ms" and "flush". With r drawn from 0 to 99,
    // the ranges below set the weights; for example, n=5 and r=40 yields a click. A dialog with
    // fewer than 2 pages always gets an add.
    QStringList randomOp(Dice &dice)
    {
        const int n = int(pages.size());
        const int r = dice.below(100);
        // Adds and deletions balance, so the dialog holds about eight pages.
        if ((r < 20 && n < 12) || n < 2) {
            const int k = dice.below(6);
            // k == 5 gives "~", which apply() turns into an empty object name; the other keys are
            // p0 to p4, so names repeat often.
            return {QStringLiteral("add"),
                    k == 5 ? QStringLiteral("~") : QStringLiteral("p%1").arg(k),
                    dice.chance(30) ? QStringLiteral("R") : QStringLiteral("L"),
                    QString::number(dice.below(2))};
        }
        if (r < 35)
            return {QStringLiteral("select"), someKey(dice)};
        if (r < 47)
            return {QStringLiteral("click"), someKey(dice)};
        if (r < 62)
            return {QStringLiteral("switchTo"), QString::number(dice.index(n))};
        if (r < 72)
            return {QStringLiteral("pop")};
        // Past 10 pages every r from 72 up deletes, which caps the page count.
        if (r < 78 || n > 10)
            return {QStringLiteral("delete"), QString::number(dice.index(n))};
        if (r < 88) {
            // The repeated 0 doubles its weight, and 70 outlasts the 60 ms slide so that some
            // slides finish between steps.
            const int waits[] = {0, 0, 5, 20, 70};
            return {QStringLiteral("wait"), QString::number(waits[dice.below(5)])};
        }
        return {QStringLiteral("flush")};
    }

    void apply(const QStringList &op)
    {
        const QString &name = op.at(0);
        // Cleared for each operation; only pop and delete set it, because for them the model
        // cannot predict which page the stack lands on.
        resync = false;
        if (name == QLatin1String("add")) {
            const QString key = op.at(1) == QLatin1String("~") ? QString() : op.at(1);
            auto *page = new QWidget;
            page->setObjectName(key);
            const Side side = op.at(2) == QLatin1String("R") ? Side::RIGHT : Side::LEFT;
            const bool transparent = op.at(3) == QLatin1String("1");
            QAbstractButton *item = nullptr;
            bool threw = false;
            try {
                item = dialog.addSubInterface(page, SorrelIcon::HOME, key, side, transparent);
            } catch (const std::invalid_argument &e) {
                threw = true;
                if (QString::fromUtf8(e.what()) !=
                    QLatin1String("The object name of `interface` can't be empty string."))
                    mismatch = QStringLiteral("message: ") + QString::fromUtf8(e.what());
            }
            // An empty name must throw, and the page is deleted without entering the model.
            if (key.isEmpty()) {
                if (!threw)
                    mismatch = QStringLiteral("a page without a name was taken");
                delete page;
                return;
            }
            pages.append(page);
            // Only a new name gets an item. Adding a second "p3" must return nullptr, leave the
            // item order alone and still add the page to the stack.
            const bool newItem = !itemSide.contains(key);
            if (bool(item) != newItem)
                mismatch =
                    QStringLiteral("addSubInterface returned %1").arg(item ? "an item" : "none");
            if (newItem) {
                itemSide.insert(key, side);
                itemOrder[side == Side::LEFT ? 0 : 1].append(key);
            }
            // The first page ever added becomes the shown one.
            if (pages.size() == 1)
                currentPage = page;
        } else if (name == QLatin1String("select") || name == QLatin1String("click")) {
            const QString key = op.at(1);
            const QString before = currentKey();
            if (name == QLatin1String("select")) {
                dialog.navigationInterface->setCurrentItem(key);
            } else {
                const auto items = dialog.navigationInterface->items();
                // Clicking a key with no item changes nothing, so the model stays as it is.
                if (!items.contains(key))
                    return;
                QTest::mouseClick(items.value(key), Qt::LeftButton);
            }
            // Selecting a known key other than the current one shows the first page with that
            // name; the same key or an unknown key changes nothing.
            if (itemSide.contains(key) && before != key)
                currentPage = firstPage(key);
        } else if (name == QLatin1String("switchTo")) {
            const int index = op.at(1).toInt();
            // An index out of range, such as 1000 or 2147483647, or a deleted page, goes to a
            // foreign widget named "p0", which must change nothing.
            QWidget *page = index >= 0 && index < pages.size() ? pages.at(index).data() : nullptr;
            if (!page) {
                if (!foreign)
                    foreign = new QWidget;
                foreign->setObjectName(QStringLiteral("p0"));
                dialog.switchTo(foreign);
                return;
            }
            const QString before = currentKey();
            dialog.switchTo(page);
            if (page != currentPage) {
                const QString key = page->objectName();
                // If the name is already selected, the exact page asked for is shown; otherwise
                // the first page with that name is. With two "p3" pages a and b: switching to b
                // while a shows gives b, but switching to b from "p1" gives a.
                currentPage = before == key ? page : firstPage(key);
            }
        } else if (name == QLatin1String("pop")) {
            qrouter().pop();
            resync = true;
        } else if (name == QLatin1String("delete")) {
            const int index = op.at(1).toInt();
            if (index < 0 || index >= pages.size())
                return;
            const QString key = pages.at(index)->objectName();
            // takeAt keeps the model's indexes aligned with the stack's.
            delete pages.takeAt(index).data();
            // The item goes only when no page with that name remains.
            if (!firstPage(key)) {
                itemSide.remove(key);
                itemOrder[0].removeAll(key);
                itemOrder[1].removeAll(key);
            }
            resync = true;
        } else if (name == QLatin1String("wait")) {
            QTest::qWait(op.at(1).toInt());
        } else {
            mismatch = QStringLiteral("unknown operation ") + name;
        }
        // After a pop or a deletion the model adopts whatever the stack shows; check() then
        // verifies that the bar and the history agree with it.
        if (resync)
            currentPage = dialog.stackedWidget->currentWidget();
    }

    // Nothing in the model needs updating after a flush.
    void afterFlush() {}

    QString check()
    {
        if (!mismatch.isEmpty())
            return mismatch;
        SlideAniStackedWidget *stack = dialog.stackedWidget;
        if (stack->count() != pages.size())
            return QStringLiteral("%1 pages, model %2").arg(stack->count()).arg(pages.size());
        for (int i = 0; i < pages.size(); ++i) {
            if (stack->widget(i) != pages.at(i))
                return QStringLiteral("page %1 is another widget").arg(i);
        }
        TopNavigationBar *bar = dialog.navigationInterface;
        // s = 0 is the left side and s = 1 the right, matching itemOrder.
        for (int s = 0; s < 2; ++s) {
            QStringList keys;
            for (QWidget *w : s == 0 ? bar->leftItems() : bar->rightItems())
                keys.append(bar->routeKey(w));
            if (keys != itemOrder[s])
                return QStringLiteral("side %1 holds items %2, model %3")
                    .arg(s)
                    .arg(keys.join(u','), itemOrder[s].join(u','));
        }
        if (stack->currentWidget() != currentPage.data())
            return QStringLiteral("page %1 is shown, model %2")
                .arg(stack->currentWidget() ? stack->currentWidget()->objectName() : "<none>",
                     currentPage ? currentPage->objectName() : "<none>");
        // With no pages there is no shown page to compare, so only the absence of items is
        // checked.
        if (pages.isEmpty()) {
            if (!bar->items().isEmpty())
                return QStringLiteral("items without pages");
            return QString();
        }
        // The bar and the shown page agree, and the history ends at the shown page.
        const QString shown = stack->currentWidget()->objectName();
        if (bar->currentRouteKey() != shown)
            return QStringLiteral("the bar selects %1 while %2 is shown")
                .arg(bar->currentRouteKey().value_or(QStringLiteral("<none>")), shown);
        const QStringList history = qrouter().history();
        if (!history.isEmpty() && history.last() != shown)
            return QStringLiteral("the history ends at %1 while %2 is shown")
                .arg(history.last(), shown);
        // The stack's transparency must follow the isStackedTransparent property of the page it
        // shows.
        const bool transparent = stack->currentWidget()->property("isStackedTransparent").toBool();
        if (stack->property("isTransparent").toBool() != transparent)
            return QStringLiteral("the page background does not follow the shown page");
        // Every history entry names a page that is still there.
        for (const QString &key : history) {
            if (!firstPage(key))
                return QStringLiteral("the history holds %1, which has no page").arg(key);
        }
        return QString();
    }

private:
    QString currentKey() const
    {
        return dialog.navigationInterface->currentRouteKey().value_or(QStringLiteral("<none>"));
    }
    // Returns the first live page with the given name, skipping pages already deleted.
    QWidget *firstPage(const QString &key) const
    {
        for (const QPointer<QWidget> &p : pages) {
            if (p && p->objectName() == key)
                return p;
        }
        return nullptr;
    }
    QString someKey(Dice &dice) const
    {
        // 20% of the time, or when there are no pages, a key from p0 to p7 is drawn; p5 to p7 are
        // never added, so these exercise unknown keys.
        if (pages.isEmpty() || dice.chance(20))
            return QStringLiteral("p%1").arg(dice.below(8));
        return pages.at(dice.below(int(pages.size())))->objectName();
    }

    TopNavigationDialog dialog;
    QList<QPointer<QWidget>> pages;
    QHash<QString, Side> itemSide;
    // Index 0 holds the left side's keys and index 1 the right's, each in the order their items
    // were created.
    QStringList itemOrder[2];
    // A QPointer, so a deleted shown page reads as null and can be compared with a stack that
    // shows nothing.
    QPointer<QWidget> currentPage;
    QWidget *foreign = nullptr;
    bool resync = false;
    QString mismatch;
};

} // namespace

class TestDialogSequences : public WidgetLeakCheck
{
    Q_OBJECT

protected:
    // Clears the global history before each test so that no earlier steps leak into the model.
    void initTestFunction() override { qrouter().clear(); }

private Q_SLOTS:
    void followsModel_data()
    {
        addSequenceColumns();
        // The shown page was deleted while another page of the same name kept the item: the stack
        // showed the next page, the bar still selected the old name.
        addTraceRow("seed 1: current page deleted, its name still in use", 1,
                    {"add p3 L 1",
                     "pop",
                     "add ~ R 1",
                     "wait 30",
                     "add p2 R 1",
                     "switchTo 1",
                     "add p3 L 0",
                     "delete 5",
                     "flush",
                     "select p3",
                     "click p3",
                     "wait 100",
                     "select p3",
                     "wait 30",
                     "select p3",
                     "click p7",
                     "switchTo 1",
                     "pop",
                     "click p3",
                     "click p3",
                     "click p3",
                     "switchTo 1000",
                     "switchTo 2147483647",
                     "pop",
                     "add ~ R 0",
                     "select p3",
                     "add p1 L 1",
                     "pop",
                     "switchTo 1",
                     "pop",
                     "delete 0"});
        // Removing a route key from the history kept the last steps but not their keys: the
        // history no longer ended at the shown page, and the next pop went astray.
        addTraceRow(
            "seed 2: history after a page's key is removed", 2,
            {"switchTo 1000", "wait 0",     "delete 5",   "wait 0",     "click p0",
             "click p4",      "wait 0",     "click p6",   "select p0",  "pop",
             "click p3",      "wait 30",    "flush",      "click p0",   "flush",
             "select p2",     "add p4 L 0", "add p3 R 1", "wait 0",     "switchTo 2147483647",
             "select p3",     "click p4",   "wait 30",    "click p3",   "flush",
             "flush",         "delete 0",   "switchTo 0", "delete 0",   "add p1 R 0",
             "add p2 L 0",    "click p1",   "select p1",  "wait 0",     "delete -2",
             "select p1",     "wait 30",    "add p0 L 1", "select p0",  "switchTo 1000",
             "add p1 L 0",    "add ~ L 0",  "click p1",   "select p1",  "wait 0",
             "select p0",     "switchTo 3", "wait 100",   "switchTo 1", "wait 10",
             "add p2 L 0",    "flush",      "switchTo 3", "add p0 L 0", "add p4 L 1",
             "delete 3",      "add p2 R 0", "click p2",   "delete 0",   "pop"});
        // Adds one row per seed, after the two recorded traces.
        addSeedRows(sequenceSeeds());
    }
    void followsModel() { checkSequence<DialogDriver>(); }
};

QTEST_MAIN(TestDialogSequences)
#include "tst_pellory_sequences.moc"
