// SPDX-License-Identifier: BSD-3-Clause
// Random operation sequences on ToolBox, checked after every step against a model of its items,
// content widgets, current index, open cards and emitted signals.

#include <larkspur/components/widgets/corbel.h>
#include <larkspur/hostkit/hostkit.h>

#include "support/sequence.h"
#include "support/widgetleakcheck.h"

#include <QLabel>
#include <QtTest>

using namespace larkspur;
using namespace larkspur::test;

namespace {

// Drives one random sequence: randomOp picks an operation as a string list (name, then arguments),
// apply runs it on the box and mirrors it in the model, and check compares box and model,
// returning a message on the first difference or an empty string when they agree.
class ToolBoxDriver
{
public:
    // The spy is built on box in the initializer list; this works because box is declared before
    // spy.
    ToolBoxDriver()
        : spy(&box, &ToolBox::currentChanged)
    {
        box.resize(400, 600);
        box.show();
        QCoreApplication::processEvents();
    }

    QStringList randomOp(Dice &dice)
    {
        const int n = int(model.size());
        // r picks the operation by band, e.g. r = 40 gives current and r = 95 flush; with fewer
        // than 3 items it always adds, and with more than 24 it removes unless r is below 16.
        const int r = dice.below(100);
        // Adds and removals balance, so the box holds about a dozen items.
        if (r < 16 || n < 3)
            return {QStringLiteral("add"),
                    dice.chance(30) ? QStringLiteral("icon") : QStringLiteral("-")};
        if (r < 32 || n > 24)
            return {QStringLiteral("remove"), QString::number(dice.index(n))};
        if (r < 54)
            return {QStringLiteral("current"), QString::number(dice.index(n))};
        if (r < 70)
            return {QStringLiteral("click"), QString::number(dice.index(n))};
        if (r < 76)
            return {QStringLiteral("deleteWidget"), QString::number(dice.index(n))};
        if (r < 79)
            return {QStringLiteral("deleteCard"), QString::number(dice.index(n))};
        if (r < 85)
            return {QStringLiteral("enable"), QString::number(dice.index(n)),
                    QString::number(dice.below(2))};
        if (r < 90)
            return {QStringLiteral("text"), QString::number(dice.index(n))};
        if (r < 93)
            return {QStringLiteral("clickRemoved")};
        return {QStringLiteral("flush")};
    }

    void apply(const QStringList &op)
    {
        const QString &name = op.at(0);
        // An operation without a second part gives an empty string, which converts to 0.
        const int index = op.value(1).toInt();
        // The box gets every index, valid or not, so its guards are exercised; the model changes
        // only for valid ones.
        const bool valid = index >= 0 && index < model.size();
        if (name == QLatin1String("add")) {
            auto *content = new QLabel(QStringLiteral("content %1").arg(made));
            const QString title = QStringLiteral("Item %1").arg(made++);
            IconArg icon;
            if (op.at(1) == QLatin1String("icon"))
                icon = SorrelIcon::HOME;
            ToolBoxCard *card = box.addItem(content, title, icon);
            // A new item starts enabled and closed.
            model.append({card, content, title, true, false});
        } else if (name == QLatin1String("remove")) {
            box.removeItem(index);
            if (valid) {
                // The removed card is tracked through a QPointer so check can require that it
                // stays hidden while it lives.
                removed.append(model.at(index).card);
                drop(index);
            }
        } else if (name == QLatin1String("current")) {
            box.setCurrentIndex(index);
            select(index);
        } else if (name == QLatin1String("click")) {
            if (!valid)
                return;
            ToolBoxCard *card = model.at(index).card;
            QTest::mouseClick(card->card->expandButton, Qt::LeftButton);
            if (!model.at(index).enabled)
                return; // a disabled card takes no clicks
            // The card toggles itself; the tool box then makes it current.
            model[index].expanded = !model[index].expanded;
            select(index);
        } else if (name == QLatin1String("clickRemoved")) {
            // A removed card is no item any more: its button reaches the card only.
            removed.removeIf([](const QPointer<ToolBoxCard> &c) { return c.isNull(); });
            if (!removed.isEmpty())
                removed.first()->card->expandButton->click();
        } else if (name == QLatin1String("deleteWidget")) {
            if (valid)
                delete model.at(index).widget.data();
        } else if (name == QLatin1String("deleteCard")) {
            if (!valid)
                return;
            // Deleting a card directly must take its item out of the box, so the model drops it
            // too.
            delete model.at(index).card.data();
            drop(index);
        } else if (name == QLatin1String("enable")) {
            box.setItemEnabled(index, op.at(2) == QLatin1String("1"));
            if (valid)
                model[index].enabled = op.at(2) == QLatin1String("1");
        } else if (name == QLatin1String("text")) {
            // made also feeds these titles, so every new title differs from all earlier ones.
            const QString text = QStringLiteral("Renamed %1").arg(made++);
            box.setItemText(index, text);
            if (valid)
                model[index].title = text;
        } else {
            // Kept and reported by the next check.
            mismatch = QStringLiteral("unknown operation ") + name;
        }
    }

    void afterFlush() {}

    QString check()
    {
        if (!mismatch.isEmpty())
            return mismatch;
        if (box.count() != model.size())
            return QStringLiteral("count %1, model %2").arg(box.count()).arg(model.size());
        if (box.currentIndex() != current)
            return QStringLiteral("current index %1, model %2")
                .arg(box.currentIndex())
                .arg(current);
        QList<int> signalled;
        for (const QList<QVariant> &args : std::as_const(spy))
            signalled.append(args.at(0).toInt());
        // Spy and expected list are cleared once they match, so each check compares only the
        // signals of the last step.
        spy.clear();
        if (!sameInts(signalled, emitted)) {
            QStringList a, b;
            for (int i : signalled)
                a.append(QString::number(i));
            for (int i : std::as_const(emitted))
                b.append(QString::number(i));
            return QStringLiteral("currentChanged(%1), model (%2)").arg(a.join(u','), b.join(u','));
        }
        emitted.clear();
        // With no current item the box must report no current widget.
        QWidget *currentWidget = current >= 0 ? model.at(current).widget.data() : nullptr;
        if (box.currentWidget() != currentWidget)
            return QStringLiteral("currentWidget() is not the current item's widget");
        for (int i = 0; i < model.size(); ++i) {
            const Item &item = model.at(i);
            if (box.widget(i) != item.widget.data())
                return QStringLiteral("widget(%1) is not the item's widget").arg(i);
            if (box.card(i) != item.card.data())
                return QStringLiteral("card(%1) is not the item's card").arg(i);
            // indexOf is asked only while the widget still exists.
            if (item.widget && box.indexOf(item.widget) != i)
                return QStringLiteral("indexOf(widget %1) is %2")
                    .arg(i)
                    .arg(box.indexOf(item.widget));
            if (box.itemText(i) != item.title)
                return QStringLiteral("itemText(%1) is \"%2\", model \"%3\"")
                    .arg(i)
                    .arg(box.itemText(i), item.title);
            if (box.isItemEnabled(i) != item.enabled)
                return QStringLiteral("isItemEnabled(%1) is %2").arg(i).arg(box.isItemEnabled(i));
            if (item.card->isExpand() != item.expanded)
                return QStringLiteral("card %1 is %2")
                    .arg(i)
                    .arg(item.card->isExpand() ? "open" : "closed");
            if (item.card->isHidden())
                return QStringLiteral("card %1 is hidden").arg(i);
        }
        for (const QPointer<ToolBoxCard> &card : std::as_const(removed)) {
            if (card && !card->isHidden())
                return QStringLiteral("a removed card is shown");
        }
        // Bad indexes answer with defaults.
        for (int bad : {-1, int(model.size()), INT_MAX, INT_MIN}) {
            // Indexes just outside the items or at the extremes of int must answer with a null
            // widget, false, and null strings and icon.
            if (box.widget(bad) || box.isItemEnabled(bad) || !box.itemText(bad).isNull() ||
                !box.itemIcon(bad).isNull() || !box.itemToolTip(bad).isNull())
                return QStringLiteral("index %1 gave no default").arg(bad);
        }
        return QString();
    }

private:
    struct Item
    {
        QPointer<ToolBoxCard> card;
        QPointer<QWidget> widget;
        QString title;
        bool enabled;
        bool expanded;
    };

    // Items after the removed one move up by one; removing the current item makes the one before
    // it current in the model, e.g. current 3, drop 3 gives 2, and current 0, drop 0 gives -1,
    // with no signal expected.
    void drop(int index)
    {
        if (index <= current)
            --current;
        model.removeAt(index);
    }

    // Ignores out-of-range and already-current indexes; otherwise closes the old current card,
    // opens the new one and records the currentChanged the box should emit.
    void select(int index)
    {
        if (index < 0 || index >= model.size() || index == current)
            return;
        if (current >= 0)
            model[current].expanded = false;
        current = index;
        model[index].expanded = true;
        emitted.append(index);
    }

    ToolBox box;
    QSignalSpy spy;
    QList<Item> model;
    // Cards taken out by remove, kept to check that they stay hidden.
    QList<QPointer<ToolBoxCard>> removed;
    // Indexes that currentChanged is expected to carry, in order, since the last check.
    QList<int> emitted;
    // -1 means no current item.
    int current = -1;
    int made = 0;
    QString mismatch;
};

} // namespace

class TestToolBoxSequences : public WidgetLeakCheck
{
    Q_OBJECT

private Q_SLOTS:
    void followsModel_data()
    {
        addSequenceColumns();
        // One data row per seed from sequenceSeeds().
        addSeedRows(sequenceSeeds());
    }
    void followsModel() { checkSequence<ToolBoxDriver>(); }
};

QTEST_MAIN(TestToolBoxSequences)
#include "tst_corbel_sequences.moc"
