// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/hostkit/card.h>
#include <larkspur/hostkit/stackedwidget.h>

#include "support/widgetleakcheck.h"

#include <QSignalSpy>
#include <QTest>

using namespace larkspur;

class TestHostkitCards : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT
private Q_SLOTS:
    void stackedPagesSlideForTheDurationSet();
    void metaCallSwitchReachesTheSlide();
    void pageDeletedDuringASlideIsDropped();
    void collapsedCardHidesItsContent();
};

void TestHostkitCards::stackedPagesSlideForTheDurationSet()
{
    SlideAniStackedWidget stack;
    auto *first = new QWidget;
    auto *second = new QWidget;
    stack.addWidget(first);
    stack.addWidget(second);
    // 300 ms is well within QTRY_VERIFY's default wait below.
    stack.setTransitionDuration(300);
    stack.resize(400, 300);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    QSignalSpy about(&stack, &SlideAniStackedWidget::currentAboutToChanged);

    // currentAboutToChanged carries the new index, 1.
    stack.setCurrentIndex(1);
    QCOMPARE(about.count(), 1);
    QCOMPARE(about.at(0).at(0).toInt(), 1);
    // The new page is current at once, and comes in from the right while the old one leaves.
    QCOMPARE(stack.currentWidget(), second);
    QVERIFY(stack.isAnimating());
    // The new page starts to the right of the stack while the old one is still visible.
    QVERIFY(second->x() > 0);
    QVERIFY(first->isVisible());
    QTRY_VERIFY(!stack.isAnimating());
    QCOMPARE(second->geometry(), stack.contentsRect());
    QVERIFY(!first->isVisible());

    // Going back slides the other way; the current page and bad indexes change nothing.
    stack.setCurrentIndex(0);
    // Going back, the page coming in starts on the left.
    QVERIFY(first->x() < 0);
    // Repeating the current index and asking for index 5 of two pages both emit nothing, so the
    // count stays at 2.
    stack.setCurrentIndex(0);
    stack.setCurrentIndex(5);
    QCOMPARE(about.count(), 2);
}

void TestHostkitCards::metaCallSwitchReachesTheSlide()
{
    SlideAniStackedWidget stack;
    auto *first = new QWidget;
    auto *second = new QWidget;
    stack.addWidget(first);
    stack.addWidget(second);
    QSignalSpy about(&stack, &SlideAniStackedWidget::currentAboutToChanged);
    QStackedWidget *base = &stack;
    // This calls by name through a QStackedWidget pointer, so dispatch goes through the
    // meta-object. The about signal shows the switch still went through the sliding widget.
    QVERIFY(QMetaObject::invokeMethod(base, "setCurrentWidget", Qt::DirectConnection,
                                      Q_ARG(QWidget *, second)));
    QCOMPARE(stack.currentWidget(), second);
    QCOMPARE(about.count(), 1);
}

void TestHostkitCards::pageDeletedDuringASlideIsDropped()
{
    SlideAniStackedWidget stack;
    auto *first = new QWidget;
    auto *second = new QWidget;
    stack.addWidget(first);
    stack.addWidget(second);
    stack.resize(300, 200);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    stack.setCurrentIndex(1);
    QVERIFY(stack.isAnimating());
    // The old page is deleted mid-slide. The slide must still finish, and QStackedWidget drops the
    // destroyed child, leaving one page.
    delete first;
    QTRY_VERIFY(!stack.isAnimating());
    QCOMPARE(stack.count(), 1);
    QCOMPARE(stack.currentWidget(), second);
}

void TestHostkitCards::collapsedCardHidesItsContent()
{
    // An IconArg() is a null icon, so the card has no icon.
    ExpandGroupSettingCard card(IconArg(), QStringLiteral("Title"), QStringLiteral("Text"));
    auto *content = new QWidget;
    content->setFixedHeight(120);
    card.addGroupWidget(content);
    card.resize(300, card.height());
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // Collapsed at first: the card is only as tall as its header, and the 120-pixel content is
    // hidden.
    QCOMPARE(card.height(), card.headerHeight());
    QVERIFY(!content->isVisible());

    // A click on the header widget card.card toggles the card open.
    QTest::mouseClick(card.card, Qt::LeftButton);
    QVERIFY(card.isExpand());
    QTRY_COMPARE(card.height(), card.headerHeight() + 120);
    QVERIFY(content->isVisible());
    // The content sits directly below the header.
    QCOMPARE(content->mapTo(&card, QPoint(0, 0)).y(), card.headerHeight());

    card.setExpand(false);
    QTRY_COMPARE(card.height(), card.headerHeight());
    // QTRY is used because the content is hidden only once the collapse has run.
    QTRY_VERIFY(!content->isVisible());
}

QTEST_MAIN(TestHostkitCards)
#include "tst_hostkit_cards.moc"
