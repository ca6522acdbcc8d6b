// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/components/navigation/bellmast.h>
#include <larkspur/hostkit/hostkit.h>

#include "support/widgetleakcheck.h"

#include <QButtonGroup>
#include <QPainter>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

#include <limits>
#include <memory>

using namespace larkspur;
using Position = TopNavigationPosition;

namespace {

// Names of a side's widgets, separators as "|".
QString names(const QList<QWidget *> &widgets)
{
    // Builds a comma-joined list in side order, so one string comparison checks both the
    // membership and the order of a side.
    QStringList out;
    for (QWidget *w : widgets) {
        // Separators carry no route key, so they are written as "|".
        if (qobject_cast<TopNavigationSeparator *>(w))
            out << QStringLiteral("|");
        else
            out << w->property("routeKey").toString();
    }
    return out.join(QLatin1Char(','));
}

// Exposes the icon hook and reports the opacity it leaves on the painter.
template <class Button>
struct IconProbe : Button
{
    using Button::Button;
    // Paints into an offscreen image with the given starting opacity and returns the opacity the
    // icon hook leaves set on the painter, which shows how the hook dims by state.
    qreal opacityAfterDrawIcon(qreal before)
    {
        QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        painter.setOpacity(before);
        // `this->` is needed because `_drawIcon` belongs to a dependent base class.
        this->_drawIcon(IconArg(), &painter, QRectF(0, 0, 16, 16));
        return painter.opacity();
    }
};

} // namespace

// Each test function gets a fresh bar, the light theme and an empty navigation history, so no
// state carries over from one test to the next.
class TestBellmast : public test::WidgetLeakCheck
{
    Q_OBJECT

    std::unique_ptr<TopNavigationBar> bar;

    void initTestFunction() override
    {
        setTheme(Theme::LIGHT);
        // Clearing the router first keeps history pushed by an earlier test from enabling a return
        // button here.
        qrouter().clear();
        bar = std::make_unique<TopNavigationBar>();
    }
    void cleanupTestFunction() override
    {
        // The bar goes before history and theme are reset, so nothing it reacts to changes while
        // it still exists.
        bar.reset();
        qrouter().clear();
        setTheme(Theme::LIGHT);
    }

    // Left items of the given widths, keys "a", "b", ...; no right items; overflow button 40 wide.
    void addFixedItems(const QList<int> &widths)
    {
        // A fixed 40-pixel overflow button keeps the overflow arithmetic in the geometry tests to
        // known numbers.
        bar->elideButton->setFixedWidth(40);
        for (int i = 0; i < widths.size(); ++i) {
            // Keys are "a", "b", "c" and so on; every text is the same, so only setFixedWidth
            // decides an item's width.
            QAbstractButton *b = bar->addItem(QString(QChar('a' + i)), QStringLiteral("Item"));
            b->setFixedWidth(widths.at(i));
        }
    }

private Q_SLOTS:
    // --- item buttons

    void navigationButtonsDimTheirIconByState_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("hover");
        QTest::addColumn<qreal>("opacity");
        // Starting from painter opacity 0.9: idle leaves 0.9, hover sets 0.7, pressed sets 0.5 and
        // is checked before hover, and a disabled button leaves the painter's 0.9 whatever its
        // state.
        QTest::newRow("idle") << true << false << false << 0.9;
        QTest::newRow("hover") << true << false << true << 0.7;
        QTest::newRow("pressed") << true << true << false << 0.5;
        QTest::newRow("pressed wins over hover") << true << true << true << 0.5;
        QTest::newRow("disabled keeps painter's") << false << true << true << 0.9;
    }
    void navigationButtonsDimTheirIconByState()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, pressed);
        QFETCH(bool, hover);
        QFETCH(qreal, opacity);
        IconProbe<TopNavigationPushButton> push(QStringLiteral("Home"));
        IconProbe<TopNavigationToolButton> tool(SorrelIcon::HOME);
        push.setEnabled(enabled);
        tool.setEnabled(enabled);
        // The state flags are set directly, without mouse events.
        push.isPressed = tool.isPressed = pressed;
        push.isHover = tool.isHover = hover;
        QCOMPARE(push.opacityAfterDrawIcon(0.9), opacity);
        QCOMPARE(tool.opacityAfterDrawIcon(0.9), opacity);
    }

    void pushButtonUsesLibraryFontAndToolButtonTheDefault()
    {
        TopNavigationPushButton push(QStringLiteral("Home"));
        TopNavigationToolButton tool(SorrelIcon::HOME);
        // The push button takes the host kit's 14-pixel font, while the tool button keeps the
        // application's font for its class.
        QCOMPARE(push.font().pixelSize(), 14);
        QCOMPARE(tool.font(), QApplication::font(&tool));
        // Both kinds carry the BELLMAST style sheet text itself.
        QCOMPARE(push.styleSheet(), VesperStyleSheet::BELLMAST.content());
        QCOMPARE(tool.styleSheet(), VesperStyleSheet::BELLMAST.content());
    }

    void separatorDrawsOneFaintLineInColumnOne_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("grey");
        // The line is black in the light theme and white in the dark one.
        QTest::newRow("light") << false << 0;
        QTest::newRow("dark") << true << 255;
    }
    void separatorDrawsOneFaintLineInColumnOne()
    {
        QFETCH(bool, dark);
        QFETCH(int, grey);
        setTheme(dark ? Theme::DARK : Theme::LIGHT);
        TopNavigationSeparator separator;
        QCOMPARE(separator.size(), QSize(3, 24));
        QImage image(separator.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // The image starts transparent, so any pixel the separator does not paint reads alpha 0.
        separator.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        for (int y = 0; y < 24; ++y) {
            const QColor line = image.pixelColor(1, y);
            // Each of the 24 rows has a line pixel of alpha 15 in column 1, while columns 0 and 2
            // stay empty.
            QCOMPARE(line.alpha(), 15);
            QVERIFY(qAbs(line.red() - grey) <= 17); // 8-bit alpha leaves little colour precision
            QCOMPARE(image.pixelColor(0, y).alpha(), 0);
            QCOMPARE(image.pixelColor(2, y).alpha(), 0);
        }
    }

    // clearHoverState must reset both the button's flag and Qt's under-mouse attribute, and send
    // exactly one HoverLeave, all without a real mouse move.
    void clearHoverStateLeavesHoverWithoutMouseMove()
    {
        TopNavigationToolButton button(SorrelIcon::MORE);
        button.isHover = true;
        button.setAttribute(Qt::WA_UnderMouse, true);
        struct Counter : QObject
        {
            int leaves = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                // The filter only counts; returning false lets the button still receive every
                // event.
                leaves += e->type() == QEvent::HoverLeave;
                return false;
            }
        } counter;
        button.installEventFilter(&counter);
        button.clearHoverState();
        QVERIFY(!button.isHover);
        QVERIFY(!button.testAttribute(Qt::WA_UnderMouse));
        QCOMPARE(counter.leaves, 1);
    }

    // The "TopNav" manager places the badge relative to the item: item at (0, 3) and 100 wide puts
    // the badge at (89, 1), and moving the item 50 pixels right moves the badge to (139, 1).
    void topNavBadgeSitsAtItemsTopRight()
    {
        QVERIFY(InfoBadgeManager::isRegistered(QStringLiteral("TopNav")));
        QAbstractButton *item = bar->addItem("a", "A");
        bar->resize(400, 39);
        bar->show();
        item->setGeometry(0, 3, 100, 32);
        auto *badge = new InfoBadge(QStringLiteral("3"), bar.get());
        badge->resize(17, 16);
        // Shown after the bar, so the badge is visible because of its own show() and not because
        // it was shown along with the bar.
        badge->show(); // made after the bar was shown
        InfoBadgeManager *manager = InfoBadgeManager::make(QStringLiteral("TopNav"), item, badge);
        QVERIFY(qobject_cast<TopNavigationInfoBadgeManager *>(manager));
        QCOMPARE(manager->position(), QPoint(89, 1));
        QCOMPARE(badge->pos(), QPoint(89, 1));
        item->move(50, 3);
        QCOMPARE(badge->pos(), QPoint(139, 1));
        // An item that overflows takes its badge along.
        bar->resize(60, 39);
        QVERIFY(item->isHidden());
        QVERIFY(badge->isHidden());
        bar->resize(400, 39);
        QVERIFY(badge->isVisible());
    }

    // A badge the application hid stays hidden through the bar's show and through an overflow and
    // its return; the bar only hides and restores badges that it hid itself.
    void badgeHiddenByApplicationStaysHidden()
    {
        QAbstractButton *item = bar->addItem("a", "A");
        bar->resize(400, 39);
        auto *badge = new InfoBadge(QStringLiteral("3"), bar.get());
        InfoBadgeManager::make(QStringLiteral("TopNav"), item, badge);
        badge->hide(); // nothing unread
        bar->show();
        QVERIFY(item->isVisible());
        QVERIFY(badge->isHidden());
        // Overflowing and coming back does not bring it back either.
        bar->resize(20, 39);
        QVERIFY(item->isHidden());
        bar->resize(400, 39);
        QVERIFY(item->isVisible());
        QVERIFY(badge->isHidden());
    }

    // --- registry and ordering

    void addItemMakesTextOrIconButton()
    {
        // A non-empty text makes a push button; an empty text with an icon makes a tool button.
        QVERIFY(qobject_cast<TopNavigationPushButton *>(bar->addItem("t", "Text")));
        QVERIFY(qobject_cast<TopNavigationToolButton *>(bar->addItem("i", "", SorrelIcon::HOME)));
        QCOMPARE(bar->routeKey(bar->item("t")), QStringLiteral("t"));
        QVERIFY(bar->item("t")->isCheckable());
        // Both items join the bar's button group.
        QCOMPARE(bar->buttonGroup->buttons().size(), 2);
    }

    // Start: left side a, separator, b; right side r. Separators count toward the index, so index
    // 2 lands after the separator; -1 and 99 both append; position 1 and 7 both go right, since
    // any value other than LEFT means the right side.
    void insertsAtIndexCountingSeparators_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        // Start: left a,|,b; right r
        QTest::newRow("first") << 0 << 0 << "x,a,|,b"
                               << "r";
        QTest::newRow("after separator") << 2 << 0 << "a,|,x,b"
                                         << "r";
        QTest::newRow("minus one is last") << -1 << 0 << "a,|,b,x"
                                           << "r";
        QTest::newRow("past the end is last") << 99 << 0 << "a,|,b,x"
                                              << "r";
        QTest::newRow("right first") << 0 << 1 << "a,|,b"
                                     << "x,r";
        QTest::newRow("any non-left is right") << -1 << 7 << "a,|,b"
                                               << "r,x";
    }
    void insertsAtIndexCountingSeparators()
    {
        QFETCH(int, index);
        QFETCH(int, position);
        bar->addItem("a", "A");
        bar->addSeparator();
        bar->addItem("b", "B");
        bar->addItem("r", "R", {}, {}, true, Position::RIGHT);
        // The cast lets the test pass out-of-range values such as 7 as a position.
        bar->insertItem(index, "x", "X", {}, {}, true, static_cast<Position>(position));
        QTEST(names(bar->leftItems()), "left");
        QTEST(names(bar->rightItems()), "right");
        // a, b, r and x are items; the separator is not.
        QCOMPARE(bar->items().size(), 4); // separators are not items
    }

    // A taken key refuses the new item (null) and leaves the foreign widget untouched: no route
    // key property, not in the button group and not placed on a side.
    void duplicateKeyLeavesExistingItemAndNewWidgetAlone()
    {
        QAbstractButton *first = bar->addItem("k", "First");
        QVERIFY(!bar->addItem("k", "Second"));
        auto *mine = new TopNavigationPushButton(QStringLiteral("Mine"), bar.get());
        bar->addWidget("k", mine);
        QCOMPARE(bar->item("k"), first);
        QVERIFY(!mine->property("routeKey").isValid());
        QVERIFY(!bar->buttonGroup->buttons().contains(mine));
        QCOMPARE(names(bar->leftItems()), QStringLiteral("k"));
        // Nor does one button become two items.
        bar->addWidget("other", first);
        QCOMPARE(bar->items().size(), 1);
        QCOMPARE(names(bar->leftItems()), QStringLiteral("k"));
    }

    // The overflow button, the return button and separators are refused as items, and removing the
    // refused keys must neither delete them nor take them out of the layout.
    void barsOwnButtonsAndSeparatorsNeverBecomeItems()
    {
        addFixedItems({100, 100, 100});
        bar->addSeparator();
        bar->resize(300, 39);
        bar->show();
        QWidget *separator = bar->leftItems().last();
        bar->addWidget("more", bar->elideButton);
        bar->addWidget("back", bar->returnButton);
        bar->addWidget("line", static_cast<QAbstractButton *>(separator));
        QCOMPARE(bar->items().size(), 3);
        QCOMPARE(names(bar->leftItems()), QStringLiteral("a,b,c,|"));
        // Removing the refused keys must leave the bar's own buttons alive and working.
        for (const char *key : {"more", "back", "line"})
            bar->removeWidget(key);
        // Flushes any deleteLater that the removals queued, so a wrongly deleted own button would
        // be gone before the checks below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // At 250 pixels three 100-pixel items overflow, so the overflow button must still be alive
        // and shown.
        bar->resize(250, 39);
        QVERIFY(bar->elideButton->isVisible());
        QCOMPARE(names(bar->leftItems()), QStringLiteral("a,b,c,|"));
    }

    void itemRaisesRouteKeyErrorWithExactMessage_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        // The message is the key in backticks followed by " is illegal."; an empty key gives two
        // backticks.
        QTest::newRow("plain") << "missing"
                               << "`missing` is illegal.";
        QTest::newRow("empty") << ""
                               << "`` is illegal.";
        QTest::newRow("unicode") << QStringLiteral("caf\u00e9")
                                 << QStringLiteral("`caf\u00e9` is illegal.");
    }
    void itemRaisesRouteKeyErrorWithExactMessage()
    {
        QFETCH(QString, key);
        QFETCH(QString, message);
        bar->addItem("known", "Known");
        try {
            bar->item(key);
            QFAIL("no exception");
        } catch (const RouteKeyError &e) {
            QCOMPARE(QString::fromUtf8(e.what()), message);
        }
        // An unregistered widget gives an empty route key instead of throwing; parenting it to the
        // bar deletes it with the bar.
        QCOMPARE(bar->routeKey(new QWidget(bar.get())), QString());
    }

    // --- selection

    void selectsOnceAndIgnoresCurrentAndUnknownKeys()
    {
        // Counts how many times the item's slot runs.
        int clicks = 0;
        bar->addItem("a", "A", {}, [&] { ++clicks; });
        bar->addItem("b", "B");
        bar->show();
        QSignalSpy spy(bar.get(), &TopNavigationBar::currentItemChanged);
        bar->setCurrentItem("a");
        bar->setCurrentItem("a");
        bar->setCurrentItem("nope");
        // Repeating the current key and naming an unknown key emit nothing, so only the first call
        // counts.
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("a"));
        QVERIFY(bar->item("a")->isChecked());

        // A click on the selected item runs its slot but emits nothing.
        QTest::mouseClick(bar->item("a"), Qt::LeftButton);
        // The slot runs on every click, even when the item is already selected.
        QCOMPARE(clicks, 1);
        QCOMPARE(spy.size(), 1);

        // A click on another item selects it before its slot would run.
        QTest::mouseClick(bar->item("b"), Qt::LeftButton);
        // A click on b changes the selection, emits once more and unchecks a.
        QCOMPARE(spy.size(), 2);
        QCOMPARE(bar->currentRouteKey(), std::optional<QString>("b"));
        QVERIFY(!bar->item("a")->isChecked());
    }

    // A non-selectable item is not checkable, and a click on it runs its slot without changing the
    // selection.
    void nonSelectableItemRunsSlotWithoutSelecting()
    {
        int clicks = 0;
        bar->addItem("a", "A");
        bar->addItem(
            "n", "N", {}, [&] { ++clicks; }, false);
        bar->show();
        bar->setCurrentItem("a");
        QSignalSpy spy(bar.get(), &TopNavigationBar::currentItemChanged);
        QTest::mouseClick(bar->item("n"), Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QCOMPARE(spy.size(), 0);
        QVERIFY(!bar->item("n")->isCheckable());

        // Selected by program it becomes current, while the checked button stays checked.
        bar->setCurrentItem("n");
        QCOMPARE(spy.size(), 1);
        QCOMPARE(bar->currentItem(), bar->item("n"));
        QVERIFY(bar->item("a")->isChecked());
    }

    void removingCurrentItemClearsSelectionSilently()
    {
        bar->addItem("a", "A");
        QPointer<QAbstractButton> b = bar->addItem("b", "B");
        bar->setCurrentItem("b");
        QSignalSpy spy(bar.get(), &TopNavigationBar::currentItemChanged);
        // Removal of the current item clears the selection without a signal; an unknown key is
        // ignored.
        bar->removeWidget("b");
        bar->removeWidget("unknown");
        QCOMPARE(spy.size(), 0);
        QVERIFY(!bar->currentRouteKey());
        QVERIFY(!bar->currentItem());
        QCOMPARE(names(bar->leftItems()), QStringLiteral("a"));
        // The removed button may be deleted later, so QTRY waits for the event loop to do it.
        QTRY_VERIFY(!b);
    }

    // An empty route key is a real key: currentRouteKey holds "" (set, unlike no selection), yet
    // no current item is returned for it.
    void emptyRouteKeyIsSelectableButNotCurrentItem()
    {
        bar->addItem("", "Empty");
        bar->setCurrentItem("");
        QCOMPARE(bar->currentRouteKey(), std::optional<QString>(""));
        QVERIFY(!bar->currentItem());
    }

    void clearRemovesItemsAndSeparatorsAndFreesKeys()
    {
        bar->addItem("a", "A");
        bar->addSeparator();
        bar->addItem("b", "B", {}, {}, true, Position::RIGHT);
        bar->addSeparator(Position::RIGHT);
        bar->setCurrentItem("a");
        // Separators and item buttons may go through deferred deletion, so the checks below wait;
        // the two buttons left are the bar's return and overflow buttons, and key "a" is free for
        // reuse.
        bar->clear();
        QVERIFY(bar->items().isEmpty());
        QVERIFY(bar->leftItems().isEmpty() && bar->rightItems().isEmpty());
        QVERIFY(!bar->currentRouteKey());
        QTRY_VERIFY(bar->findChildren<TopNavigationSeparator *>().isEmpty());
        QTRY_COMPARE(bar->findChildren<QAbstractButton *>().size(), 2); // return and overflow
        QVERIFY(bar->addItem("a", "Again"));
    }

    // At 150 pixels the third 100-pixel widget overflows; deleting it directly must remove it from
    // the items, from its side, from the hidden list and from the selection.
    void applicationDeletedWidgetLeavesNoDanglingItem()
    {
        bar->resize(150, 39);
        bar->show();
        addFixedItems({100, 100});
        auto *mine = new TopNavigationPushButton(QStringLiteral("Mine"), bar.get());
        mine->setFixedWidth(100);
        bar->addWidget("mine", mine);
        bar->setCurrentItem("mine");
        QVERIFY(bar->hiddenItems().size() >= 1);
        delete mine;
        QVERIFY(!bar->items().contains("mine"));
        QCOMPARE(names(bar->leftItems()), QStringLiteral("a,b"));
        QVERIFY(!bar->hiddenItems().contains(nullptr));
        QVERIFY(!bar->currentItem());
        // Widened to 400, the two remaining items fit and nothing stays hidden.
        bar->resize(400, 39); // a geometry pass over the remaining items
        QVERIFY(bar->hiddenItems().isEmpty());
    }

    // --- geometry and overflow

    void worksTheOverflowExample()
    {
        // With mw = 300 - 30 = 270: a and b use 200 and the 40-pixel overflow button brings that
        // to 240, which fits, while c would need 300 + 40, so c hides and the overflow button sits
        // at x 200, right after b.
        addFixedItems({100, 100, 100});
        bar->resize(300, 39);
        bar->show();
        QVERIFY(bar->isElideVisible());
        QCOMPARE(names(bar->hiddenItems()), QStringLiteral("c"));
        QVERIFY(bar->elideButton->isVisible());
        // Items are centred vertically in the 39-pixel bar.
        QCOMPARE(bar->item("a")->pos(), QPoint(0, (39 - bar->item("a")->height()) / 2));
        QCOMPARE(bar->item("b")->x(), 100);
        QCOMPARE(bar->elideButton->x(), 200);
        QVERIFY(bar->item("c")->isHidden());
    }

    void extremeSpacingsNeverOverflowTheArithmetic_data()
    {
        QTest::addColumn<int>("flexSpacing");
        QTest::addColumn<int>("spacing");
        // Extreme values must not overflow int arithmetic: the getters return them unchanged, and
        // the current item c stays shown in every row.
        QTest::newRow("huge flex spacing") << std::numeric_limits<int>::max() << 0;
        QTest::newRow("most negative flex spacing") << std::numeric_limits<int>::min() << 0;
        QTest::newRow("huge spacing") << 30 << std::numeric_limits<int>::max();
        QTest::newRow("most negative spacing") << 30 << std::numeric_limits<int>::min();
    }

    void extremeSpacingsNeverOverflowTheArithmetic()
    {
        QFETCH(int, flexSpacing);
        QFETCH(int, spacing);
        addFixedItems({100, 100, 100});
        bar->addItem("r", "R", {}, {}, true, Position::RIGHT)->setFixedWidth(70);
        bar->addItem("s", "S", {}, {}, true, Position::RIGHT)->setFixedWidth(70);
        bar->resize(300, 39);
        bar->show();
        bar->setFlexSpacing(flexSpacing);
        bar->setSpacing(spacing);
        bar->setCurrentItem("c");
        // A huge positive gap overflows; a hugely negative one leaves room for everything.
        const bool overflows = flexSpacing > 0 && spacing >= 0;
        QCOMPARE(bar->isElideVisible(), overflows);
        QCOMPARE(bar->getFlexSpacing(), flexSpacing);
        QCOMPARE(bar->getSpacing(), spacing);
        QVERIFY(bar->item("c")->isVisible());
    }

    void itemsThatNeedExactlyTheWidthFit()
    {
        addFixedItems({100, 100});
        bar->addItem("r", "R", {}, {}, true, Position::RIGHT)->setFixedWidth(70);
        // Each item is followed by the spacing: left 100 + 10 + 100 + 10 = 220 and right 70 + 10 =
        // 80; with 30 more the bar is 330, exactly the needed width.
        bar->setSpacing(10); // extents: left 220, right 80
        bar->resize(220 + 80 + 30, 39);
        bar->show();
        // Needing exactly the width counts as fitting, so nothing hides.
        QVERIFY(!bar->isElideVisible());
        QVERIFY(bar->hiddenItems().isEmpty());
        QVERIFY(bar->elideButton->isHidden());
        QCOMPARE(bar->item("b")->x(), 110);
        // The right group's last widget ends `spacing` before the right edge.
        QCOMPARE(bar->item("r")->geometry().right() + 1 + 10, bar->width());
    }

    // Using mw and the 40-pixel overflow button: the rows drop visible items from the end until
    // the current one fits, for example with five 100-pixel items in 400 (mw 370), selecting e
    // drops c to get a, b, e = 300 + 40 = 340, and a 200-pixel e drops c and then b to get a, e =
    // 300 + 40 = 340.
    void bringsCurrentItemBackFromOverflow_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("hiddenBefore");
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<QString>("visible");
        // mw = barWidth - 30; the overflow button is 40 wide.
        QTest::newRow("worked example") << QList<int>{100, 100, 100} << 300 << "c"
                                        << "c"
                                        << "b"
                                        << "a,c";
        QTest::newRow("drops one even if more would fit")
            << QList<int>{100, 100, 100, 100, 100} << 400 << "e"
            << "d,e"
            << "d,c"
            << "a,b,e";
        QTest::newRow("wide current drops two") << QList<int>{100, 100, 100, 100, 200} << 400 << "e"
                                                << "d,e"
                                                << "d,b,c"
                                                << "a,e";
        // Ties: an item that needs exactly the room left fits, and dropping stops as soon as the
        // current item fits exactly.
        QTest::newRow("item fits the room left exactly") << QList<int>{100, 130, 100} << 300 << "c"
                                                         << "c"
                                                         << "b"
                                                         << "a,c";
        QTest::newRow("current fits exactly after a drop")
            << QList<int>{100, 100, 130} << 300 << "c"
            << "c"
            << "b"
            << "a,c";
    }
    void bringsCurrentItemBackFromOverflow()
    {
        QFETCH(QList<int>, widths);
        QFETCH(int, barWidth);
        QFETCH(QString, select);
        addFixedItems(widths);
        bar->resize(barWidth, 39);
        bar->show();
        QTEST(names(bar->hiddenItems()), "hiddenBefore");
        bar->setCurrentItem(select);
        QTEST(names(bar->hiddenItems()), "hidden");
        QStringList shown;
        for (QWidget *w : bar->leftItems()) {
            if (w->isVisible())
                shown << w->property("routeKey").toString();
        }
        QTEST(shown.join(QLatin1Char(',')), "visible");
        // The overflow button sits right after the current item, which stands last.
        QAbstractButton *current = bar->item(select);
        // The overflow button follows the current item without a gap, since the current item
        // stands last among the shown ones.
        QCOMPARE(bar->elideButton->x(), current->geometry().right() + 1);
    }

    // With the default 16-pixel width the indicator's x is the item's centre minus 8: a spans 0 to
    // 100 for 42 and b spans 100 to 160 for 122; it lies in the bar's bottom 3 pixels (y 36 of
    // 39), and x 0 is reported before any selection.
    void indicatorSitsUnderCurrentItem()
    {
        bar->addItem("a", "A")->setFixedWidth(100);
        bar->addItem("b", "B")->setFixedWidth(60);
        bar->resize(500, 39);
        bar->show();
        QCOMPARE(bar->currentIndicatorGeometry(), QRectF(0, 36, 16, 3));
        bar->setCurrentItem("b");
        QCOMPARE(bar->currentIndicatorGeometry(), QRectF(122, 36, 16, 3));
        // slideAni animates toward the target, so the test waits for it to arrive.
        QTRY_COMPARE(bar->slideAni->geometry, QRectF(122, 36, 16, 3));

        // A new width repaints but waits for the next resize to move the rectangle.
        bar->setIndicatorWidth(30);
        // Setting the width only repaints; the rectangle keeps its old size until the next resize
        // recomputes it, and then keeps x 122.
        QCOMPARE(bar->slideAni->geometry, QRectF(122, 36, 16, 3));
        bar->resize(520, 39);
        QCOMPARE(bar->slideAni->geometry, QRectF(122, 36, 30, 3));
    }

    void indicatorIsPaintedInAccentOnlyWithSelection()
    {
        bar->addItem("a", "A")->setFixedWidth(100);
        bar->resize(300, 39);
        bar->show();
        const QColor accent = themeColor();
        // Pixel (50, 37) lies under a's indicator; it takes the accent colour only once a is
        // selected and the slide has finished.
        QVERIFY(bar->grab().toImage().pixelColor(50, 37) != accent);
        bar->setCurrentItem("a");
        QTRY_COMPARE(bar->slideAni->geometry, QRectF(42, 36, 16, 3));
        QCOMPARE(bar->grab().toImage().pixelColor(50, 37), accent);
    }

    // --- overflow menu

    void overflowMenuOffersHiddenSelectableItems()
    {
        // a and b fill 240 of mw 270 together with the overflow button, so n overflows and
        // everything after it hides too; the menu lists only selectable items, so n and the
        // separator are left out and the disabled "off" is listed but disabled.
        addFixedItems({100, 100});
        bar->addItem("n", "N", {}, {}, false)->setFixedWidth(50);
        bar->addSeparator();
        bar->addItem("off", "Off")->setFixedWidth(50);
        bar->item("off")->setEnabled(false);
        bar->addItem("last", "Last")->setFixedWidth(50);
        bar->resize(300, 39);
        bar->show();
        QCOMPARE(names(bar->hiddenItems()), QStringLiteral("n,|,off,last"));

        QTest::mouseClick(bar->elideButton, Qt::LeftButton);
        auto *menu = bar->findChild<RoundMenu *>();
        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->view->count(), 2);
        QCOMPARE(menu->view->actionAt(0)->text(), QStringLiteral("Off"));
        QVERIFY(!menu->view->actionAt(0)->isEnabled());
        QCOMPARE(menu->view->actionAt(1)->text(), QStringLiteral("Last"));
        // The menu's frame lines up with the overflow button's right edge.
        const int elideRight =
            bar->elideButton->mapToGlobal(QPoint(bar->elideButton->width(), 0)).x();
        // Compared in global coordinates, since the menu is its own top-level window.
        QCOMPARE(menu->geometry().right() + 1, elideRight);

        QSignalSpy spy(bar.get(), &TopNavigationBar::currentItemChanged);
        // Choosing a menu row selects the item and brings it back onto the bar.
        menu->view->actionAt(1)->trigger();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(bar->currentItem(), bar->item("last"));
        QVERIFY(bar->item("last")->isVisible());
        menu->close();
        // The closed menu is deleted later, so QTRY waits for it.
        QTRY_VERIFY(!bar->findChild<RoundMenu *>());
    }

    // Four 100-pixel items in 300 hide c and d; removing c while the menu is open must drop its
    // row at once.
    void removingItemsWhileMenuIsOpenNeverReachesThem()
    {
        addFixedItems({100, 100, 100, 100});
        bar->resize(300, 39);
        bar->show();
        QTest::mouseClick(bar->elideButton, Qt::LeftButton);
        QPointer<RoundMenu> menu = bar->findChild<RoundMenu *>();
        QVERIFY(menu);
        QCOMPARE(menu->view->count(), 2);
        QPointer<QAction> stale = menu->view->actionAt(0);

        bar->removeWidget("c");
        QCOMPARE(menu->view->count(), 1);
        // Runs the event loop once, then flushes deferred deletions, so the stale action is
        // triggered only if it still exists.
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (stale)
            stale->trigger(); // a key that is gone selects nothing
        QVERIFY(!bar->currentRouteKey());

        // Clicking the remaining row selects its item; the menu closes and goes away.
        QSignalSpy spy(bar.get(), &TopNavigationBar::currentItemChanged);
        const QRect row = menu->view->visualItemRect(menu->view->item(0));
        // Clicking the centre of the remaining row selects d; the menu then closes and is deleted.
        QTest::mouseClick(menu->view->viewport(), Qt::LeftButton, {}, row.center());
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("d"));
        QTRY_VERIFY(!menu);
    }

    void clearingWhileMenuIsOpenClosesIt()
    {
        addFixedItems({100, 100, 100, 100});
        bar->resize(300, 39);
        bar->show();
        QTest::mouseClick(bar->elideButton, Qt::LeftButton);
        QPointer<RoundMenu> menu = bar->findChild<RoundMenu *>();
        QVERIFY(menu);
        // Clearing must also empty the hidden list, hide the overflow button and get rid of the
        // open menu.
        bar->clear();
        QVERIFY(bar->hiddenItems().isEmpty());
        QVERIFY(bar->elideButton->isHidden());
        QTRY_VERIFY(!menu);
    }

    void removingLastItemForgetsHiddenItems()
    {
        addFixedItems({100, 100, 100});
        bar->resize(300, 39);
        bar->show();
        QVERIFY(!bar->hiddenItems().isEmpty());
        for (const char *key : {"a", "b", "c"})
            bar->removeWidget(key);
        QVERIFY(bar->hiddenItems().isEmpty());
        QVERIFY(bar->elideButton->isHidden());
        // QTest delivers the click to the hidden button anyway, so this checks that the stale
        // hidden list is not used to build a menu.
        QTest::mouseClick(bar->elideButton, Qt::LeftButton); // a stale click finds nothing
        auto *menu = bar->findChild<RoundMenu *>();
        QVERIFY(!menu || menu->view->count() == 0);
    }

    // --- return button

    void returnButtonFollowsRouterHistory()
    {
        // A stack whose default route key is "home", so the router has somewhere to return to.
        QStackedWidget stack;
        auto *home = new QWidget(&stack);
        home->setObjectName("home");
        auto *music = new QWidget(&stack);
        music->setObjectName("music");
        stack.addWidget(home);
        stack.addWidget(music);
        qrouter().setDefaultRouteKey(&stack, "home");

        // Hidden by default, and disabled while the history is empty.
        QVERIFY(!bar->isReturnButtonVisible());
        QVERIFY(!bar->returnButton->isEnabled());
        bar->setReturnButtonVisible(true);
        QVERIFY(bar->isReturnButtonVisible());

        stack.setCurrentWidget(music);
        // A push onto the stack's history enables the return button of a bar made before it.
        qrouter().push(&stack, "music");
        QVERIFY(bar->returnButton->isEnabled());

        // A bar made while there is history starts enabled.
        TopNavigationBar late;
        // A bar made while history exists reads the router's state when it is built.
        QVERIFY(late.returnButton->isEnabled());

        bar->show();
        // The click pops the history: the stack shows home again and, with nothing left to return
        // to, the button is disabled.
        QTest::mouseClick(bar->returnButton, Qt::LeftButton);
        QCOMPARE(stack.currentWidget(), home);
        QVERIFY(!bar->returnButton->isEnabled());
    }

    void returnButtonMakesRoomAtNextGeometryPass()
    {
        addFixedItems({100});
        bar->resize(400, 39);
        bar->show();
        QCOMPARE(bar->item("a")->x(), 0);
        bar->setReturnButtonVisible(true);
        // Showing the return button does not lay out the items again by itself; the next geometry
        // pass, here started by setSpacing, moves a past the button.
        QCOMPARE(bar->item("a")->x(), 0);
        bar->setSpacing(0);
        QCOMPARE(bar->item("a")->x(), bar->returnButton->width());
    }
};

// Creates the application and runs each private slot as a test function, with the data functions
// feeding their rows.
QTEST_MAIN(TestBellmast)
#include "tst_bellmast.moc"
