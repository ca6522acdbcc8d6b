// SPDX-License-Identifier: BSD-3-Clause
// Random operation sequences on TopNavigationBar, checked after every step against a model of its
// side lists, selection, checked button, overflow split, placement and overflow menu.

#include <larkspur/components/navigation/bellmast.h>
#include <larkspur/hostkit/hostkit.h>

#include "support/sequence.h"
#include "support/widgetleakcheck.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QListWidget>
#include <QtTest>

#include <map>

using namespace larkspur;
using namespace larkspur::test;

namespace {

using Side = TopNavigationPosition;

// Label texts for inserted items, chosen by index in the insert op; the range includes an empty
// text and longer labels, so item widths vary.
const char *const kTexts[] = {"", "Home", "Library of things", "Go", "Settings and more"};
// Keys come from a pool of eight plus the empty key, so inserts often repeat a key already in the
// bar and exercise the refusal path.
constexpr int kKeyPool = 8;

// Writes the empty key as "~" so an op list can carry it as a visible token; keyFrom undoes this.
QString keyToken(const QString &key)
{
    return key.isEmpty() ? QStringLiteral("~") : key;
}

QString keyFrom(const QString &token)
{
    return token == QLatin1String("~") ? QString() : token;
}

// Halves with rounding toward negative infinity, unlike C++ division, which truncates toward zero:
// floorHalf(5) is 2 and floorHalf(-3) is -2, where -3 / 2 would give -1.
int floorHalf(int v)
{
    return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

// Drives one TopNavigationBar with random ops and mirrors each op in a model of side lists,
// selection, checked key, overflow split, placements and menu rows, so check() can compare the bar
// with the model after every step.
class BarDriver
{
public:
    BarDriver()
    {
        // The window is wider than the largest width an op can ask for (2000), so the bar is never
        // clipped by its parent.
        window.resize(2100, 60);
        bar = new TopNavigationBar(&window);
        bar->resize(600, bar->height());
        // The window is shown and events are processed before the first op, so geometry and
        // visibility are settled when the first check runs.
        window.show();
        QCoreApplication::processEvents();
    }

    QStringList randomOp(Dice &dice)
    {
        // One roll picks the op by ranges: insert 24, addw 4, sep 7, remove 12, current 12, click
        // 10, width 10, spacing 3, menu 6, choose 5, clear 1 and flush the remaining 6 out of 100.
        const int r = dice.below(100);
        const QString side = dice.chance(70) ? QStringLiteral("L") : QStringLiteral("R");
        const int sideCount = int(model[side == QLatin1String("L") ? 0 : 1].size());
        if (r < 24) {
            // Half the inserts pass -1, which the model treats as an append; the others draw a
            // position bounded one past the side's current count.
            const int index = dice.chance(50) ? -1 : dice.index(sideCount + 1);
            // Fields: op name, index, key token, text index, selectable flag (85% "1"), side, and
            // whether the item's click removes it (10% "rm").
            return {QStringLiteral("insert"),
                    QString::number(index),
                    newKey(dice),
                    QString::number(dice.below(int(std::size(kTexts)))),
                    dice.chance(85) ? QStringLiteral("1") : QStringLiteral("0"),
                    side,
                    dice.chance(10) ? QStringLiteral("rm") : QStringLiteral("-")};
        }
        if (r < 28)
            return {QStringLiteral("addw"), QString::number(dice.index(sideCount + 1)),
                    newKey(dice), side};
        if (r < 35)
            return {QStringLiteral("sep"), QString::number(dice.index(sideCount + 1)), side};
        if (r < 47)
            return {QStringLiteral("remove"), someKey(dice)};
        if (r < 59)
            return {QStringLiteral("current"), someKey(dice)};
        if (r < 69)
            return {QStringLiteral("click"), someKey(dice)};
        if (r < 79) {
            const int widths[] = {0, 1, 50, 150, 300, 450, 700, 1000, 2000};
            // Half the widths come from fixed edge values, including 0 and 1, and the rest are
            // uniform draws up to 2000.
            const int w =
                dice.chance(50) ? widths[dice.below(int(std::size(widths)))] : dice.below(2001);
            return {QStringLiteral("width"), QString::number(w)};
        }
        if (r < 82)
            return {QStringLiteral("spacing"), QString::number(dice.below(25))};
        if (r < 88)
            return {QStringLiteral("menu")};
        if (r < 93)
            return {QStringLiteral("choose"), QString::number(dice.index(int(menuKeys.size())))};
        if (r < 94)
            return {QStringLiteral("clear")};
        return {QStringLiteral("flush")};
    }

    void apply(const QStringList &op)
    {
        const QString &name = op.at(0);
        if (name == QLatin1String("insert")) {
            const QString key = keyFrom(op.at(2));
            const QString text = QString::fromUtf8(kTexts[op.at(3).toInt()]);
            const bool selectable = op.at(4) == QLatin1String("1");
            const Side side = op.at(5) == QLatin1String("L") ? Side::LEFT : Side::RIGHT;
            const bool removesItself = op.at(6) == QLatin1String("rm");
            TopNavigationBar::ClickSlot onClick;
            if (removesItself) {
                QPointer<TopNavigationBar> b = bar;
                // The QPointer guards the click slot, so it does nothing if the bar has already
                // been destroyed when the slot runs.
                onClick = [b, key] {
                    if (b)
                        b->removeWidget(key);
                };
            }
            QAbstractButton *button =
                bar->insertItem(op.at(1).toInt(), key, text, {}, onClick, selectable, side);
            // A duplicate key must be refused: the model stays unchanged, and the returned pointer
            // is kept so that check() reports a failure if it is not null.
            if (modelHas(key)) {
                expectNull = button;
                return;
            }
            // The index is taken from the op again because insertEntry clamps it the same way an
            // append does.
            insertEntry(op.at(1).toInt(), side, {key, false, selectable, removesItself, button});
        } else if (name == QLatin1String("addw")) {
            const QString key = keyFrom(op.at(2));
            const Side side = op.at(3) == QLatin1String("L") ? Side::LEFT : Side::RIGHT;
            // A checkable push button owned by the test stands in for an item the caller supplies;
            // in the model it is always selectable and never removes itself.
            auto *button = new TopNavigationPushButton(QStringLiteral("Own ") + key, bar);
            button->setCheckable(true);
            bar->insertWidget(op.at(1).toInt(), key, button, {}, side);
            if (modelHas(key)) {
                // Refused: the widget is left alone, still the caller's.
                if (button->property("routeKey").isValid())
                    mismatch = QStringLiteral("a refused widget got a route key");
                delete button;
                return;
            }
            insertEntry(op.at(1).toInt(), side, {key, false, true, false, button});
        } else if (name == QLatin1String("sep")) {
            const Side side = op.at(2) == QLatin1String("L") ? Side::LEFT : Side::RIGHT;
            // The new separator is found by comparing the separator children before and after the
            // insert, since insertSeparator does not return it.
            const auto before = bar->findChildren<TopNavigationSeparator *>();
            bar->insertSeparator(op.at(1).toInt(), side);
            QWidget *added = nullptr;
            for (TopNavigationSeparator *s : bar->findChildren<TopNavigationSeparator *>()) {
                if (!before.contains(s))
                    added = s;
            }
            if (!added) {
                mismatch = QStringLiteral("no separator was made");
                return;
            }
            // Separators have no key in the model; they take up a place in the side list but not
            // in the registry or the group.
            insertEntry(op.at(1).toInt(), side, {QString(), true, false, false, added});
        } else if (name == QLatin1String("remove")) {
            const QString key = keyFrom(op.at(1));
            bar->removeWidget(key);
            modelRemove(key);
        } else if (name == QLatin1String("current")) {
            const QString key = keyFrom(op.at(1));
            bar->setCurrentItem(key);
            modelSelect(key, false);
        } else if (name == QLatin1String("click")) {
            const QString key = keyFrom(op.at(1));
            // Unknown keys are skipped, because there is no widget to click.
            const Entry *e = find(key);
            if (!e)
                return;
            QWidget *w = e->widget;
            // The flags are read before the click, so later model updates do not depend on the
            // entry pointer.
            const bool selectable = e->selectable;
            const bool removesItself = e->removesItself;
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
            // Selection is modelled before removal. A selectable item that removes itself first
            // becomes current and checked, then modelRemove resets both.
            if (selectable && checkedKey != key)
                modelSelect(key, true);
            if (removesItself)
                modelRemove(key);
        } else if (name == QLatin1String("width")) {
            // The flag is computed before the resize, because only a real change of width makes
            // the indicator jump.
            const bool resized = bar->width() != op.at(1).toInt();
            bar->resize(op.at(1).toInt(), bar->height());
            geometryPass();
            // A resize jumps the indicator under the current item.
            indicatorJumped = resized && current.has_value();
        } else if (name == QLatin1String("spacing")) {
            bar->setSpacing(op.at(1).toInt());
            spacing = op.at(1).toInt();
            geometryPass();
        } else if (name == QLatin1String("menu")) {
            // Opening the menu is modelled as offering every hidden, selectable, non-separator
            // item, in the order they are hidden.
            bar->elideButton->click();
            menuKeys.clear();
            for (QWidget *w : std::as_const(hidden)) {
                const Entry *e = findWidget(w);
                if (e && !e->isSeparator && e->selectable)
                    menuKeys.append(e->key);
            }
            menuOpen = true;
        } else if (name == QLatin1String("choose")) {
            const int pos = op.at(1).toInt();
            // Ops drawn while no menu was open, or whose row no longer exists, do nothing, in the
            // bar and in the model alike.
            if (!menuOpen || pos < 0 || pos >= menuKeys.size())
                return;
            RoundMenu *menu = openMenu();
            // The menu row count is compared first, so that clicking at pos hits the row the model
            // expects.
            if (!menu || menu->view->count() != menuKeys.size()) {
                mismatch = QStringLiteral("the open menu has %1 rows, the model %2")
                               .arg(menu ? menu->view->count() : -1)
                               .arg(menuKeys.size());
                return;
            }
            QListWidget *view = menu->view;
            const QRect rect = view->visualItemRect(view->item(pos));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
            // Events are flushed so the row's click reaches the bar and the menu closes before the
            // model is updated.
            flushEvents();
            menuOpen = false;
            modelSelect(menuKeys.at(pos), false);
            menuKeys.clear();
        } else if (name == QLatin1String("clear")) {
            // Both flags are read before clear(), because emptied() resets menuOpen.
            const bool hadItems = itemCount() > 0;
            const bool wasOpen = menuOpen;
            bar->clear();
            model[0].clear();
            model[1].clear();
            current.reset();
            checkedKey.reset();
            emptied();
            // Only the removal of the last item closes the menu.
            menuOpen = wasOpen && !hadItems;
        } else {
            mismatch = QStringLiteral("unknown operation ") + name;
        }
    }

    // Called after events are flushed; the model's menu state follows whatever the platform did to
    // the popup.
    void afterFlush()
    {
        // The platform may close a popup once the event loop runs (it lost the activation).
        if (!openMenu()) {
            menuOpen = false;
            menuKeys.clear();
        }
    }

    // Returns an empty string when the bar matches the model, otherwise the first difference
    // found; a mismatch recorded during apply() takes precedence.
    QString check()
    {
        if (!mismatch.isEmpty())
            return mismatch;
        if (expectNull)
            return QStringLiteral("a duplicate key made a button");
        // Side lists, in order.
        for (int s = 0; s < 2; ++s) {
            const QList<QWidget *> actual = s == 0 ? bar->leftItems() : bar->rightItems();
            QList<QWidget *> expected;
            for (const Entry &e : model[s])
                expected.append(e.widget);
            if (!sameInts(actual, expected))
                return QStringLiteral("side %1 holds %2 widgets, the model %3 (or another order)")
                    .arg(s)
                    .arg(actual.size())
                    .arg(expected.size());
        }
        // Registry, route keys and group.
        const auto items = bar->items();
        // Counts keyed items only, for comparison with the registry size and the button group
        // size.
        int itemCount = 0;
        for (int s = 0; s < 2; ++s) {
            for (const Entry &e : model[s]) {
                if (e.isSeparator)
                    continue;
                ++itemCount;
                if (items.value(e.key) != e.widget)
                    return QStringLiteral("item %1 is not registered").arg(e.key);
                if (bar->routeKey(e.widget) != e.key)
                    return QStringLiteral("item %1 carries another route key").arg(e.key);
                if (!bar->buttonGroup->buttons().contains(e.widget))
                    return QStringLiteral("item %1 is not in the group").arg(e.key);
            }
        }
        if (items.size() != itemCount || bar->buttonGroup->buttons().size() != itemCount)
            return QStringLiteral("%1 items registered, %2 in the group, model %3")
                .arg(items.size())
                .arg(bar->buttonGroup->buttons().size())
                .arg(itemCount);
        // Selection.
        if (bar->currentRouteKey() != current)
            return QStringLiteral("current key %1, model %2")
                .arg(bar->currentRouteKey().value_or(QStringLiteral("<none>")),
                     current.value_or(QStringLiteral("<none>")));
        // A current empty key gives no expected widget here, and the indicator check below is
        // skipped for it as well.
        QWidget *expectedItem = current && !current->isEmpty() ? find(*current)->widget : nullptr;
        if (bar->currentItem() != expectedItem)
            return QStringLiteral("currentItem() is not the current key's item");
        for (int s = 0; s < 2; ++s) {
            for (const Entry &e : model[s]) {
                if (e.isSeparator)
                    continue;
                const bool checked = static_cast<QAbstractButton *>(e.widget)->isChecked();
                // Exactly one item, the one with the checked key, may be checked; non-selectable
                // current items leave the checked key unchanged.
                if (checked != (checkedKey == e.key))
                    return QStringLiteral("item %1 is %2checked").arg(e.key, checked ? "" : "not ");
            }
        }
        // Overflow split and placement.
        if (!sameInts(bar->hiddenItems(), hidden))
            return QStringLiteral("%1 hidden items, the model %2 (or another order)")
                .arg(bar->hiddenItems().size())
                .arg(hidden.size());
        // The elide button must be shown exactly when the model says elide.
        if (bar->elideButton->isHidden() == elide)
            return QStringLiteral("overflow button %1").arg(elide ? "hidden" : "shown");
        for (const auto &[widget, place] : placement) {
            if (widget->isHidden() != place.hidden)
                return QStringLiteral("widget %1 is %2")
                    .arg(describe(widget), widget->isHidden() ? "hidden" : "shown");
            // Positions are compared only once a layout pass has predicted them; before that, only
            // the hidden state is checked.
            if (place.known && widget->pos() != place.pos)
                return QStringLiteral("widget %1 at (%2, %3), model (%4, %5)")
                    .arg(describe(widget))
                    .arg(widget->x())
                    .arg(widget->y())
                    .arg(place.pos.x())
                    .arg(place.pos.y());
        }
        // The indicator: under the current item's centre, and there at once after a resize.
        if (current && !current->isEmpty()) {
            const QRect r = find(*current)->widget->geometry();
            // Worked example: an item at x=100 with width 61 gives a left edge of 100 - 8 + 30 =
            // 122; the rectangle sits in the bottom 3 pixels and is as wide as
            // getIndicatorWidth().
            const QRectF expected(r.x() - 8 + floorHalf(r.width()), bar->height() - 3,
                                  bar->getIndicatorWidth(), 3);
            if (bar->currentIndicatorGeometry() != expected)
                return QStringLiteral("the indicator rectangle is off the current item");
            // Right after a width change, the animation's geometry must already be at the target,
            // not on its way there.
            if (indicatorJumped && bar->slideAni->geometry != expected)
                return QStringLiteral("the indicator did not jump to the current item");
        }
        // The jump check applies only to the first check after a resize.
        indicatorJumped = false;
        // The overflow menu.
        RoundMenu *menu = openMenu();
        if (bool(menu) != menuOpen)
            return QStringLiteral("the overflow menu is %1").arg(menu ? "open" : "closed");
        if (menu && menu->view->count() != menuKeys.size())
            return QStringLiteral("the open menu offers %1 items, the model %2")
                .arg(menu->view->count())
                .arg(menuKeys.size());
        return QString();
    }

private:
    // One slot in a side list: either a keyed item or a separator, with the widget the bar shows
    // for it.
    struct Entry
    {
        QString key;
        bool isSeparator;
        bool selectable;
        bool removesItself;
        QWidget *widget;
    };
    struct Place
    {
        bool hidden = false;
        // False until geometryPass has computed a position for the widget.
        bool known = false;
        QPoint pos;
    };

    QString describe(QWidget *w) const
    {
        if (w == bar->elideButton)
            return QStringLiteral("<overflow>");
        const Entry *e = findWidget(w);
        return !e ? QStringLiteral("?") : e->isSeparator ? QStringLiteral("<sep>") : e->key;
    }

    // The open menu is the first visible RoundMenu child of the bar, or null if none is visible.
    RoundMenu *openMenu() const
    {
        for (RoundMenu *m : bar->findChildren<RoundMenu *>()) {
            if (m->isVisible())
                return m;
        }
        return nullptr;
    }

    // Draws from the pool of eight keys plus "~", the token for the empty key.
    QString newKey(Dice &dice)
    {
        const int k = dice.below(kKeyPool + 1);
        return k == kKeyPool ? QStringLiteral("~") : QStringLiteral("k%1").arg(k);
    }

    QString someKey(Dice &dice)
    {
        QStringList keys;
        for (int s = 0; s < 2; ++s) {
            for (const Entry &e : model[s]) {
                if (!e.isSeparator)
                    keys.append(e.key);
            }
        }
        // A fifth of the draws, and every draw when no key exists, give a key that may be absent:
        // either "unknown" or a pool key that may or may not be in use.
        if (keys.isEmpty() || dice.chance(20))
            return dice.chance(50) ? QStringLiteral("unknown") : newKey(dice);
        return keyToken(keys.at(dice.below(int(keys.size()))));
    }

    // Separators are skipped, so an empty key never matches a separator.
    const Entry *find(const QString &key) const
    {
        for (int s = 0; s < 2; ++s) {
            for (const Entry &e : model[s]) {
                if (!e.isSeparator && e.key == key)
                    return &e;
            }
        }
        return nullptr;
    }
    const Entry *findWidget(const QWidget *w) const
    {
        for (int s = 0; s < 2; ++s) {
            for (const Entry &e : model[s]) {
                if (e.widget == w)
                    return &e;
            }
        }
        return nullptr;
    }
    bool modelHas(const QString &key) const { return find(key) != nullptr; }

    void insertEntry(int index, Side side, const Entry &entry)
    {
        QList<Entry> &list = model[side == Side::LEFT ? 0 : 1];
        // Any out-of-range index, including -1, appends, as insertEntry requires.
        if (index < 0 || index > list.size())
            index = int(list.size());
        list.insert(index, entry);
        // A new entry starts visible with an unknown position until a layout pass places it.
        placement[entry.widget] = Place{false, false, {}};
        if (itemCount() > 0)
            geometryPass();
    }

    int itemCount() const
    {
        int n = 0;
        for (int s = 0; s < 2; ++s) {
            for (const Entry &e : model[s])
                n += e.isSeparator ? 0 : 1;
        }
        return n;
    }

    void modelRemove(const QString &key)
    {
        const Entry *e = find(key);
        if (!e)
            return;
        QWidget *w = e->widget;
        // Removing the current or checked item clears that state rather than moving it to another
        // item.
        if (current == key)
            current.reset();
        if (checkedKey == key)
            checkedKey.reset();
        for (int s = 0; s < 2; ++s)
            model[s].removeIf([w](const Entry &x) { return x.widget == w; });
        hidden.removeAll(w);
        menuKeys.removeAll(key);
        placement.erase(w);
        // With no items left, geometryPass would return early, so the overflow and menu state is
        // reset here instead.
        if (itemCount() == 0)
            emptied();
        else
            geometryPass();
    }

    void emptied()
    {
        hidden.clear();
        elide = false;
        menuOpen = false;
        menuKeys.clear();
        // Separators taken out by clear() are gone; the others keep their last placement.
        std::map<QWidget *, Place> kept;
        // Only widgets still in the model keep their placement; placements of widgets that are
        // gone are dropped.
        for (int s = 0; s < 2; ++s) {
            for (const Entry &e : model[s])
                kept[e.widget] = placement[e.widget];
        }
        placement = kept;
    }

    void modelSelect(const QString &key, bool byClick)
    {
        const Entry *e = find(key);
        // Unknown keys and a key that is already current change nothing.
        if (!e || current == key)
            return;
        // A non-selectable item can become current while the previously checked key stays checked.
        if (e->selectable)
            checkedKey = key;
        Q_UNUSED(byClick);
        current = key;
        geometryPass();
    }

    // The placement pass: which left widgets fit, the overflow button, and every position.
    void geometryPass()
    {
        // With no keyed items, no layout is modelled and placements keep their previous values.
        if (itemCount() == 0)
            return;
        const int width = bar->width();
        const int height = bar->height();
        // Each widget counts its width plus one spacing, so a side of two 80-wide widgets with
        // spacing 4 takes 168.
        const auto extent = [this](const QList<Entry> &list) {
            qint64 total = 0;
            for (const Entry &e : list)
                total += e.widget->width() + spacing;
            return total;
        };
        const qint64 rw = extent(model[1]);
        // mw is the width the left side may use. Example: a width of 500, with flexSpacing 30 and
        // a right side of 168, leaves 302.
        const qint64 mw = qint64(width) - flexSpacing - rw;
        // Overflow happens when both sides plus flexSpacing exceed the width. Left widths 100, 120
        // and 150 with spacing 4 come to 382, and 382 + 168 + 30 is 580, which overflows at 500
        // but not at 600.
        elide = extent(model[0]) + rw + flexSpacing > width;
        QList<QWidget *> visible;
        hidden.clear();
        for (const Entry &e : model[0])
            hidden.append(e.widget);
        if (elide) {
            // The fitting sum starts at the elide button's width and adds widget widths without
            // spacing. With a 40-wide button: 140 fits, 260 fits, then 410 is over 302, so the
            // third widget is hidden.
            qint64 s = bar->elideButton->width();
            for (const Entry &e : model[0]) {
                if (s + e.widget->width() > mw)
                    break;
                s += e.widget->width();
                visible.append(e.widget);
                hidden.removeOne(e.widget);
            }
            QWidget *cur = current ? find(*current)->widget : nullptr;
            // A hidden current item is forced visible. Widgets just before it are dropped from the
            // end until the sum fits, and at least one is always dropped.
            if (cur && hidden.contains(cur)) {
                visible.append(cur);
                hidden.removeOne(cur);
                s += cur->width();
                QList<QWidget *> dropped;
                for (int i = int(visible.size()) - 2; i >= 0; --i) {
                    QWidget *w = visible.at(i);
                    s -= w->width();
                    visible.removeAt(i);
                    // Prepending keeps the dropped widgets in their bar order when they are added
                    // after the widgets that were already hidden.
                    dropped.prepend(w);
                    if (s <= mw)
                        break;
                }
                hidden.append(dropped);
            }
            // The overflow button shows only when its menu would offer an item.
            elide = std::any_of(hidden.cbegin(), hidden.cend(), [this](QWidget *w) {
                const Entry *e = findWidget(w);
                return e && !e->isSeparator && e->selectable;
            });
            if (elide)
                visible.append(bar->elideButton);
        } else {
            visible = QList<QWidget *>(hidden);
            hidden.clear();
        }
        for (QWidget *w : std::as_const(hidden))
            placement[w].hidden = true;
        placement.erase(bar->elideButton);
        qint64 x = 0;
        for (QWidget *w : std::as_const(visible)) {
            // Widgets are centred vertically with floorHalf, so an odd leftover height puts the
            // extra pixel below.
            if (w != bar->elideButton)
                placement[w] = Place{false, true, QPoint(int(x), floorHalf(height - w->height()))};
            x += w->width() + spacing;
        }
        // The right side is laid out from the bar's right edge minus its full extent, trailing
        // spacing included.
        x = width - rw;
        for (const Entry &e : model[1]) {
            placement[e.widget] =
                Place{false, true, QPoint(int(x), floorHalf(height - e.widget->height()))};
            x += e.widget->width() + spacing;
        }
    }

    QWidget window;
    TopNavigationBar *bar = nullptr;
    // Index 0 holds the left side, index 1 the right side, each in bar order.
    QList<Entry> model[2];
    std::optional<QString> current;
    std::optional<QString> checkedKey;
    QList<QWidget *> hidden;
    bool elide = false;
    std::map<QWidget *, Place> placement;
    int spacing = 0;
    // The gap reserved between the two sides in the model's width budget.
    const int flexSpacing = 30;
    bool menuOpen = false;
    QStringList menuKeys;
    // Set by apply() when the bar refuses or misbehaves; check() reports it first.
    QString mismatch;
    // A non-null value means a duplicate-key insert returned a button.
    QAbstractButton *expectNull = nullptr;
    bool indicatorJumped = false;
};

} // namespace

class TestBarSequences : public WidgetLeakCheck
{
    Q_OBJECT

protected:
    // Route state is cleared after each test function so keys do not carry over.
    void cleanupTestFunction() override { qrouter().clear(); }

private Q_SLOTS:
    void followsModel_data()
    {
        addSequenceColumns();
        // One row per seed; each row runs a whole random sequence against a fresh BarDriver.
        addSeedRows(sequenceSeeds());
    }
    void followsModel() { checkSequence<BarDriver>(); }
};

QTEST_MAIN(TestBarSequences)
#include "tst_bellmast_sequences.moc"
