// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/components/widgets/corbel.h>
#include <larkspur/hostkit/tooltip.h>

#include "support/widgetleakcheck.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <limits>
#include <memory>

using namespace larkspur;

namespace {

// A shown tool box with three items whose content widgets are 60, 80 and 100 pixels high.
struct ThreeItems
{
    // The fixture owns the box through a unique_ptr. Each test therefore starts with a fresh box
    // holding three collapsed cards.
    ThreeItems()
    {
        box = std::make_unique<ToolBox>();
        box->resize(400, 600);
        for (int i = 0; i < 3; ++i) {
            auto *content = new QLabel(QStringLiteral("content %1").arg(i));
            // Gives heights 60, 80 and 100, so an open card measures headerHeight() plus 60, 80 or
            // 100; the tests below rely on these numbers.
            content->setFixedHeight(60 + 20 * i);
            contents.append(content);
            cards.append(box->addItem(content, QStringLiteral("Item %1").arg(i)));
        }
        // The box is shown so layouts and the open/close animations actually run, which lets the
        // QTRY checks settle.
        box->show();
    }

    // The expand button's rotation angle: the tests expect 180 once a card is open and 0 once it
    // is closed.
    float arrow(int i) const { return cards.at(i)->card->expandButton->getAngle(); }

    std::unique_ptr<ToolBox> box;
    QList<QWidget *> contents;
    QList<ToolBoxCard *> cards;
};

// Counts the wheel events that reach the object it filters.
class WheelCounter : public QObject
{
public:
    int wheels = 0;

protected:
    // Returning false lets the wheel event continue to its target, so counting never changes where
    // it goes.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel)
            ++wheels;
        return false;
    }
};

} // namespace

class TestCorbel : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT
private Q_SLOTS:
    void newToolBoxAnswersWithDefaults();
    void badIndexChangesNothing_data();
    void badIndexChangesNothing();
    void addingItemsOpensNothing();
    void setCurrentIndexOpensOneCardAndSignalsOnce();
    void collapsesPreviousCardWhenAnotherOpens();
    void clickOnCurrentCardKeepsItCurrentAndEmitsNothing();
    void removeItemMovesCurrentIndex_data();
    void removeItemMovesCurrentIndex();
    void iconMarginsFollowTheIcon();
    void itemPropertiesReachTheHeader();
    void toolTipShowsInHostStyle();
    void wheelEventGoesToTheToolBox();
    void cardRefitsWhenContentGrowsTaller();
    void cardsBelowFollowAnOpeningCard();
    void extremeSpacingNeitherOverflowsNorOverlaps_data();
    void extremeSpacingNeitherOverflowsNorOverlaps();
    void deletedContentOrCardLeavesNoDanglingItem();
};

// A fresh, empty box: any index, even 0, is out of range, so every per-item getter returns its
// null or false default.
void TestCorbel::newToolBoxAnswersWithDefaults()
{
    ToolBox box;
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(box.currentWidget(), nullptr);
    QCOMPARE(box.isItemEnabled(0), false);
    QVERIFY(box.itemText(0).isNull());
    QVERIFY(box.itemToolTip(0).isNull());
    QVERIFY(box.itemIcon(0).isNull());
    QCOMPARE(box.widget(0), nullptr);
    QCOMPARE(box.spacing(), 0);
    QCOMPARE(box.styleSheet(), QStringLiteral("ToolBox{background:transparent}"));
}

// The three rows cover an index below the range, the first index past the three items, and one far
// past it.
void TestCorbel::badIndexChangesNothing_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("negative") << -1;
    QTest::newRow("one past the end") << 3;
    QTest::newRow("far past the end") << 1000;
}

// Every mutator is called with the bad index; then the checks confirm that the items, the current
// index and the signal all stayed as they were.
void TestCorbel::badIndexChangesNothing()
{
    QFETCH(int, index);
    ThreeItems f;
    f.box->setCurrentIndex(1);
    QSignalSpy changed(f.box.get(), &ToolBox::currentChanged);

    f.box->removeItem(index);
    f.box->setItemEnabled(index, false);
    f.box->setItemIcon(index, SorrelIcon::SETTING);
    f.box->setItemText(index, QStringLiteral("changed"));
    f.box->setItemToolTip(index, QStringLiteral("changed"));
    f.box->setCurrentIndex(index);

    QCOMPARE(f.box->count(), 3);
    QCOMPARE(f.box->currentIndex(), 1);
    QCOMPARE(changed.count(), 0);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(f.cards.at(i)->isEnabled());
        QVERIFY(f.cards.at(i)->card->iconLabel->getIcon().isNull());
        QCOMPARE(f.box->itemText(i), QStringLiteral("Item %1").arg(i));
        QVERIFY(f.box->itemToolTip(i).isEmpty());
    }
    // Getters given the bad index return the same defaults as on an empty box.
    QCOMPARE(f.box->isItemEnabled(index), false);
    QVERIFY(f.box->itemText(index).isNull());
    QVERIFY(f.box->itemToolTip(index).isNull());
    QVERIFY(f.box->itemIcon(index).isNull());
    QCOMPARE(f.box->widget(index), nullptr);
}

void TestCorbel::addingItemsOpensNothing()
{
    ThreeItems f;
    QCOMPARE(f.box->count(), 3);
    QCOMPARE(f.box->currentIndex(), -1);
    QCOMPARE(f.box->currentWidget(), nullptr);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!f.cards.at(i)->isExpand());
        // A collapsed card is exactly as tall as its header, with no room for its content.
        QCOMPARE(f.cards.at(i)->height(), f.cards.at(i)->headerHeight());
        QCOMPARE(f.box->widget(i), f.contents.at(i));
        QCOMPARE(f.box->indexOf(f.contents.at(i)), i);
        QCOMPARE(f.cards.at(i)->parentWidget(), f.box.get());
    }
    QLabel stranger;
    QCOMPARE(f.box->indexOf(&stranger), -1);
    QCOMPARE(f.box->indexOf(nullptr), -1);
}

// Item 1's content is 80 high, so the open card settles at headerHeight() + 80 once the animation
// ends.
void TestCorbel::setCurrentIndexOpensOneCardAndSignalsOnce()
{
    ThreeItems f;
    QSignalSpy changed(f.box.get(), &ToolBox::currentChanged);

    f.box->setCurrentIndex(1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 1);
    QCOMPARE(f.box->currentIndex(), 1);
    QCOMPARE(f.box->currentWidget(), f.contents.at(1));
    QVERIFY(f.cards.at(1)->isExpand());
    QVERIFY(!f.cards.at(0)->isExpand());
    QVERIFY(!f.cards.at(2)->isExpand());
    QTRY_COMPARE(f.cards.at(1)->height(), f.cards.at(1)->headerHeight() + 80);
    QTRY_COMPARE(f.arrow(1), 180.0f);

    // Re-selecting the current index is a no-op. An out-of-range 3 is ignored. -1 is ignored as
    // well, so it cannot be used to clear the current card.
    f.box->setCurrentIndex(1);
    f.box->setCurrentIndex(3);
    f.box->setCurrentIndex(-1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(f.box->currentIndex(), 1);
}

void TestCorbel::collapsesPreviousCardWhenAnotherOpens()
{
    ThreeItems f;
    f.box->setCurrentIndex(1);
    QTRY_COMPARE(f.arrow(1), 180.0f);
    QSignalSpy changed(f.box.get(), &ToolBox::currentChanged);

    QTest::mouseClick(f.cards.at(2)->card->expandButton, Qt::LeftButton);

    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 2);
    QCOMPARE(f.box->currentIndex(), 2);
    QVERIFY(!f.cards.at(1)->isExpand());
    QVERIFY(f.cards.at(2)->isExpand());
    // The collapse animation's target is checked right away, before it runs; the QTRY checks below
    // then wait for it to finish.
    QCOMPARE(f.cards.at(1)->card->expandButton->rotateAni->endValue().toFloat(), 0.0f);
    QTRY_COMPARE(f.arrow(1), 0.0f);
    QTRY_COMPARE(f.arrow(2), 180.0f);
    QTRY_COMPARE(f.cards.at(1)->height(), f.cards.at(1)->headerHeight());
    QTRY_COMPARE(f.cards.at(2)->height(), f.cards.at(2)->headerHeight() + 100);
    // The closed card's content area is hidden only after the collapse has settled, which is why
    // this check also waits.
    QTRY_VERIFY(!f.cards.at(1)->view->isVisible());
}

void TestCorbel::clickOnCurrentCardKeepsItCurrentAndEmitsNothing()
{
    ThreeItems f;
    f.box->setCurrentIndex(0);
    QSignalSpy changed(f.box.get(), &ToolBox::currentChanged);

    // The card closes itself, but stays current: a later setCurrentIndex(0) does nothing.
    QTest::mouseClick(f.cards.at(0)->card->expandButton, Qt::LeftButton);
    QCOMPARE(f.box->currentIndex(), 0);
    QVERIFY(!f.cards.at(0)->isExpand());
    f.box->setCurrentIndex(0);
    QVERIFY(!f.cards.at(0)->isExpand());
    QCOMPARE(changed.count(), 0);
}

// Worked rows: removing item 0 while item 1 is current shifts current to 0. Removing current item
// 0 leaves nothing current. Removing current item 2 moves current back to 1. Removing an item
// after the current one leaves current unchanged.
void TestCorbel::removeItemMovesCurrentIndex_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("expected");
    QTest::newRow("before the current card") << 1 << 0 << 0;
    QTest::newRow("the first card, current") << 0 << 0 << -1;
    QTest::newRow("the current card") << 2 << 2 << 1;
    QTest::newRow("after the current card") << 0 << 2 << 0;
    QTest::newRow("nothing current") << -1 << 1 << -1;
}

void TestCorbel::removeItemMovesCurrentIndex()
{
    QFETCH(int, current);
    QFETCH(int, removed);
    QFETCH(int, expected);
    ThreeItems f;
    f.box->setCurrentIndex(current);
    QSignalSpy changed(f.box.get(), &ToolBox::currentChanged);

    f.box->removeItem(removed);

    // The current index can move here without currentChanged being emitted.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(f.box->count(), 2);
    QCOMPARE(f.box->currentIndex(), expected);
    QCOMPARE(f.box->indexOf(f.contents.at(removed)), -1);
    // The card is hidden but kept, with its content inside it.
    QVERIFY(f.cards.at(removed)->isHidden());
    QCOMPARE(f.cards.at(removed)->parentWidget(), f.box.get());
    QVERIFY(f.cards.at(removed)->isAncestorOf(f.contents.at(removed)));
    // The remaining items keep their order.
    QList<QWidget *> rest = f.contents;
    rest.removeAt(removed);
    QCOMPARE(f.box->widget(0), rest.at(0));
    QCOMPARE(f.box->widget(1), rest.at(1));
}

// The header's left margin is 4 without an icon and 16 with one, and the icon label is hidden only
// while there is no icon.
void TestCorbel::iconMarginsFollowTheIcon()
{
    ToolBox box;
    ToolBoxCard *plain = box.addItem(new QLabel(QStringLiteral("a")), QStringLiteral("Plain"));
    ToolBoxCard *withIcon =
        box.addItem(new QLabel(QStringLiteral("b")), QStringLiteral("Icon"), SorrelIcon::FOLDER);

    QVERIFY(plain->card->iconLabel->isHidden());
    QCOMPARE(plain->card->hBoxLayout->contentsMargins(), QMargins(4, 0, 0, 0));
    QVERIFY(box.itemIcon(0).isNull());
    QVERIFY(!withIcon->card->iconLabel->isHidden());
    QCOMPARE(withIcon->card->hBoxLayout->contentsMargins(), QMargins(16, 0, 0, 0));
    QVERIFY(!box.itemIcon(1).isNull());

    // Adding an icon later widens the margin and shows the label, just as passing the icon to
    // addItem does.
    box.setItemIcon(0, SorrelIcon::SETTING);
    QVERIFY(!plain->card->iconLabel->isHidden());
    QCOMPARE(plain->card->hBoxLayout->contentsMargins(), QMargins(16, 0, 0, 0));
    QCOMPARE(plain->card->iconLabel->iconArg(), IconArg(SorrelIcon::SETTING));
    QVERIFY(!box.itemIcon(0).isNull());
}

void TestCorbel::itemPropertiesReachTheHeader()
{
    ThreeItems f;
    f.box->setItemText(1, QStringLiteral("Renamed"));
    QCOMPARE(f.cards.at(1)->card->titleLabel->text(), QStringLiteral("Renamed"));
    QCOMPARE(f.box->itemText(1), QStringLiteral("Renamed"));

    f.box->setItemToolTip(1, QStringLiteral("Tip"));
    QCOMPARE(f.cards.at(1)->card->toolTip(), QStringLiteral("Tip"));
    QCOMPARE(f.box->itemToolTip(1), QStringLiteral("Tip"));

    f.box->setItemEnabled(1, false);
    QVERIFY(!f.cards.at(1)->isEnabled());
    QVERIFY(!f.box->isItemEnabled(1));
    QVERIFY(f.box->isItemEnabled(0));
    // A disabled card's button cannot make it current.
    QTest::mouseClick(f.cards.at(1)->card->expandButton, Qt::LeftButton);
    QCOMPARE(f.box->currentIndex(), -1);
}

// The header carries a ToolTipFilter. A ToolTip help event makes the filter show its own tooltip
// widget with the item's text, and a Leave event hides it.
void TestCorbel::toolTipShowsInHostStyle()
{
    ThreeItems f;
    f.box->setItemToolTip(0, QStringLiteral("Storage options"));
    QWidget *header = f.cards.at(0)->card;
    auto *filter = header->findChild<ToolTipFilter *>();
    QVERIFY(filter);

    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), header->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(header, &help);
    QVERIFY(filter->toolTip());
    QVERIFY(filter->toolTip()->isVisible());
    QCOMPARE(filter->toolTip()->text(), QStringLiteral("Storage options"));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(header, &leave);
    QVERIFY(!filter->toolTip()->isVisible());
}

// One notch down, with a delta of -120, is sent to card 0. The two counters show the event
// reaching the card and then being passed on to the box.
void TestCorbel::wheelEventGoesToTheToolBox()
{
    ThreeItems f;
    WheelCounter onBox;
    WheelCounter onCard;
    f.box->installEventFilter(&onBox);
    f.cards.at(0)->installEventFilter(&onCard);

    // Arguments in order: local position, global position, pixel delta, angle delta, buttons,
    // modifiers, scroll phase, and not inverted.
    QWheelEvent wheel(QPointF(10, 10), f.cards.at(0)->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.cards.at(0), &wheel);

    QCOMPARE(onCard.wheels, 1);
    QCOMPARE(onBox.wheels, 1);
}

// A single card whose content is sized directly instead of through a fixed height. After a resize,
// the height is checked without waiting, so the re-fit must happen synchronously.
void TestCorbel::cardRefitsWhenContentGrowsTaller()
{
    ToolBox box;
    auto *content = new QWidget;
    content->resize(300, 90);
    ToolBoxCard *card = box.addItem(content, QStringLiteral("Grows"));
    box.resize(400, 400);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setCurrentIndex(0);
    const int header = card->headerHeight();
    QTRY_COMPARE(card->height(), header + 90);

    // Wider only: nothing to re-fit.
    content->resize(content->width() + 50, 90);
    QCOMPARE(card->height(), header + 90);

    // Taller: the content area and the open card take the new height at once.
    content->resize(content->width(), 150);
    QCOMPARE(card->view->height(), 150);
    QCOMPARE(card->height(), header + 150);

    // A card added through the card's own addWidget is watched too.
    auto *extra = new QWidget;
    extra->resize(300, 20);
    card->addWidget(extra);
    QCOMPARE(card->height(), header + 170);
    extra->resize(extra->width(), 60);
    QCOMPARE(card->height(), header + 210);
}

// With spacing 4, each card starts 4 pixels below the previous one. Opening card 0 pushes cards 1
// and 2 down and raises the box's minimum height by card 0's content height of 60.
void TestCorbel::cardsBelowFollowAnOpeningCard()
{
    ThreeItems f;
    f.box->setSpacing(4);
    QTRY_COMPARE(f.cards.at(1)->y(), f.cards.at(0)->height() + 4);
    const int collapsedHint = f.box->minimumSizeHint().height();

    f.box->setCurrentIndex(0);
    QTRY_COMPARE(f.cards.at(0)->height(), f.cards.at(0)->headerHeight() + 60);
    QTRY_COMPARE(f.cards.at(1)->y(), f.cards.at(0)->height() + 4);
    QTRY_COMPARE(f.cards.at(2)->y(), f.cards.at(1)->y() + f.cards.at(1)->height() + 4);
    QCOMPARE(f.box->minimumSizeHint().height(), collapsedHint + 60);
}

// Rows: a spacing that would overflow an int when added up, a plain negative one, and the most
// negative int.
void TestCorbel::extremeSpacingNeitherOverflowsNorOverlaps_data()
{
    QTest::addColumn<int>("spacing");
    QTest::newRow("largest") << std::numeric_limits<int>::max();
    QTest::newRow("negative") << -50;
    QTest::newRow("most negative") << std::numeric_limits<int>::min();
}

void TestCorbel::extremeSpacingNeitherOverflowsNorOverlaps()
{
    QFETCH(int, spacing);
    // Not shown: a window as tall as the largest spacing asks for could not be painted.
    ToolBox box;
    QList<ToolBoxCard *> cards;
    for (int i = 0; i < 3; ++i)
        cards.append(box.addItem(new QLabel(QStringLiteral("content")), QStringLiteral("Item")));
    box.setSpacing(spacing);
    // The layout is given a geometry directly, so card positions are computed without showing the
    // box.
    box.layout()->setGeometry(QRect(0, 0, 400, 600));
    // All cards are collapsed, so card 0's height equals a header's height.
    const int header = cards.at(0)->height();

    if (spacing > 0) {
        // Capped at the largest widget size instead of wrapping round.
        QCOMPARE(box.minimumSizeHint().height(), QWIDGETSIZE_MAX);
        QCOMPARE(cards.at(1)->y(), QWIDGETSIZE_MAX);
    } else {
        // A negative spacing never stacks the cards over each other.
        QVERIFY(box.minimumSizeHint().height() >= 3 * header);
        QVERIFY(cards.at(1)->y() >= header);
        QVERIFY(cards.at(2)->y() >= cards.at(1)->y() + header);
    }
}

// Deleting content leaves its item in place with a null widget. Deleting a card removes its item
// entirely.
void TestCorbel::deletedContentOrCardLeavesNoDanglingItem()
{
    ThreeItems f;
    f.box->setCurrentIndex(1);
    QSignalSpy changed(f.box.get(), &ToolBox::currentChanged);

    delete f.contents.at(1);
    QCOMPARE(f.box->count(), 3);
    QCOMPARE(f.box->widget(1), nullptr);
    QCOMPARE(f.box->currentWidget(), nullptr);
    QCOMPARE(f.box->indexOf(nullptr), -1);
    // The open card re-fits to its now empty content area.
    QTRY_COMPARE(f.cards.at(1)->height(), f.cards.at(1)->headerHeight());

    // Deleting a card forgets its item, as removing it would.
    delete f.cards.at(0);
    QCOMPARE(f.box->count(), 2);
    // Card 1 was current; once card 0 is gone it becomes index 0, and no signal is emitted for
    // that shift.
    QCOMPARE(f.box->currentIndex(), 0);
    QCOMPARE(f.box->widget(1), f.contents.at(2));
    f.box->setCurrentIndex(1);
    QCOMPARE(f.box->currentIndex(), 1);
    QCOMPARE(f.box->itemText(1), QStringLiteral("Item 2"));
    // The single recorded emission comes from setCurrentIndex(1); neither deletion emitted
    // currentChanged.
    QCOMPARE(changed.count(), 1);
}

// Expands to a main() that creates the application object and runs every private slot of
// TestCorbel.
QTEST_MAIN(TestCorbel)
#include "tst_corbel.moc"
