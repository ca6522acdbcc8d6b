// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/hostkit/hostkit.h>

#include "support/widgetleakcheck.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace larkspur;

namespace {

// Clicks the row of `menu` that shows `action`'s text.
void clickRow(RoundMenu *menu, int row)
{
    // Clicks the centre of row `row`'s visual rectangle, in viewport coordinates, so the click
    // goes through the list view's own mouse handling rather than triggering an action directly.
    const QRect rect = menu->view->visualItemRect(menu->view->item(row));
    QTest::mouseClick(menu->view->viewport(), Qt::LeftButton, {}, rect.center());
}

QRect screenRect()
{
    // The primary screen's available geometry; every anchor and bound in the menu tests below is
    // taken from it.
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class TestHostkitWidgets : public test::WidgetLeakCheck
{
    Q_OBJECT

    void initTestFunction() override { setTheme(Theme::LIGHT); }

private Q_SLOTS:
    // --- menu

    void menuForgetsActionsDeletedWhileOpen()
    {
        // The actions belong to a separate QObject and not to the menu, so deleting one below
        // happens while the menu still lists it.
        QWidget owner;
        auto *menu = new RoundMenu(&owner);
        QObject actionsOwner;
        int triggered = 0;
        // First adds 1 and third adds 10, so the final count shows which actions fired: 10 means
        // third alone.
        auto *first = new Action(SorrelIcon::HOME, "First", &actionsOwner, [&] { ++triggered; });
        auto *second = new Action("Second", &actionsOwner);
        auto *third = new Action("Third", &actionsOwner, [&] { triggered += 10; });
        menu->addAction(first);
        menu->addAction(second);
        menu->addAction(third);
        menu->exec(QPoint(100, 100));
        QCOMPARE(menu->view->count(), 3);

        // The open menu must drop the deleted action's row at once: third moves up to row 1, and
        // row 2 no longer maps to an action.
        delete second;
        QCOMPARE(menu->view->count(), 2);
        QCOMPARE(menu->view->actionAt(1), third);
        QVERIFY(!menu->view->actionAt(2));

        // Row 1 now shows third, so the click must give 10, not 1 or 11, and close the menu.
        clickRow(menu, 1);
        QTRY_COMPARE(triggered, 10);
        QVERIFY(!menu->isVisible());
    }

    void actionSlotMayDeleteTheMenusOwner()
    {
        // QPointer turns null on deletion, so the checks below can see both objects go without
        // touching freed memory.
        QPointer<QWidget> owner = new QWidget;
        QPointer<RoundMenu> menu = new RoundMenu(owner);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The slot deletes the owner, and with it its child the menu, while the menu is still
        // handling the click that triggered it.
        menu->addAction(new Action("Close all", menu, [&] { delete owner.data(); }));
        menu->exec(QPoint(50, 50), MenuAnimationType::PULL_UP);
        clickRow(menu, 0);
        QTRY_VERIFY(!owner);
        // The menu is gone too, as the owner's child or through WA_DeleteOnClose.
        QVERIFY(!menu);
    }

    void disabledRowNeitherTriggersNorCloses()
    {
        RoundMenu menu;
        int triggered = 0;
        auto *action = new Action("Off", &menu, [&] { ++triggered; });
        action->setEnabled(false);
        menu.addAction(action);
        menu.exec(QPoint(50, 50));
        clickRow(&menu, 0);
        // A short wait gives any queued trigger or close time to run before the checks that
        // nothing happened.
        QTest::qWait(20);
        QCOMPARE(triggered, 0);
        QVERIFY(menu.isVisible());
        // Closed by hand, since the click left it open.
        menu.close();
    }

    void heightForAnimationStaysWithinScreen_data()
    {
        QTest::addColumn<int>("fromBottom"); // distance of the anchor from the screen's bottom
        QTest::addColumn<bool>("dropDownFull");
        QTest::addColumn<bool>("pullUpFull");
        // fromBottom is height - 10, so the anchor sits 10 px below the screen's top: room to drop
        // down all 160 px but not to pull up.
        QTest::newRow("near the top") << screenRect().height() - 10 << true << false;
        // 10 px above the bottom: the pull-up has room for all 160 px and the drop-down does not.
        QTest::newRow("near the bottom") << 10 << false << true;
    }
    void heightForAnimationStaysWithinScreen()
    {
        QFETCH(int, fromBottom);
        QFETCH(bool, dropDownFull);
        QFETCH(bool, pullUpFull);
        RoundMenu menu;
        menu.setItemHeight(32);
        for (int i = 0; i < 5; ++i)
            menu.addAction(new Action(QString::number(i), &menu));
        // Five rows of 32 px: the full height the checks below call 160.
        QCOMPARE(menu.view->naturalHeight(), 5 * 32);
        // bottom() + 1 is the first row below the screen, so the anchor lies `fromBottom` pixels
        // above its lower edge; with top 0 and height 1080, the near-the-top row gives y = 1080 -
        // 1070 = 10.
        const QPoint pos(100, screenRect().bottom() + 1 - fromBottom);
        const int down = menu.view->heightForAnimation(pos, MenuAnimationType::DROP_DOWN);
        const int up = menu.view->heightForAnimation(pos, MenuAnimationType::PULL_UP);
        // A side with room gets the full 160; the other is cut, but stays within 0 to 160.
        QCOMPARE(down == 160, dropDownFull);
        QCOMPARE(up == 160, pullUpFull);
        QVERIFY(down >= 0 && up >= 0 && down <= 160 && up <= 160);
    }

    void openMenuKeepsItsListOnScreen_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("aniType");
        const QRect s = screenRect();
        QTest::newRow("past the right edge") << QPoint(s.right() + 200, 100) << 1;
        QTest::newRow("left of the screen") << QPoint(s.left() - 300, 100) << 1;
        QTest::newRow("pull up at the top") << QPoint(100, s.top() + 5) << 2;
    }
    void openMenuKeepsItsListOnScreen()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, aniType);
        RoundMenu menu;
        menu.addAction(new Action("A rather long entry of the menu", &menu));
        menu.addAction(new Action("Another", &menu));
        const auto type = static_cast<MenuAnimationType>(aniType);
        menu.view->adjustSize(pos, type);
        menu.exec(pos, type);
        // Waits until any animation child of the menu has stopped, or none exists, so the list's
        // geometry is final before it is measured.
        QTRY_VERIFY(!menu.findChild<QAbstractAnimation *>() ||
                    menu.findChild<QAbstractAnimation *>()->state() == QAbstractAnimation::Stopped);
        // The list's rectangle in global coordinates: its top-left mapped to the screen, plus its
        // size.
        const QRect list(menu.view->mapToGlobal(QPoint(0, 0)), menu.view->size());
        QVERIFY2(screenRect().contains(list), qPrintable(QString("list %1,%2 %3x%4")
                                                             .arg(list.x())
                                                             .arg(list.y())
                                                             .arg(list.width())
                                                             .arg(list.height())));
        menu.close();
    }

    // --- slide animation

    void slideAnimationEasesToTarget()
    {
        QWidget owner;
        ScaleSlideAnimation ani(&owner);
        // The spy records every geometry step, so the path can be checked afterwards as well as
        // the end point.
        QSignalSpy spy(&ani, &ScaleSlideAnimation::valueChanged);
        // Nothing shown yet: the first target is taken at once.
        ani.startAnimation(QRectF(0, 36, 16, 3));
        QCOMPARE(ani.geometry, QRectF(0, 36, 16, 3));
        QCOMPARE(spy.size(), 1);

        ani.startAnimation(QRectF(200, 36, 16, 3));
        QVERIFY(ani.isRunning());
        QTRY_COMPARE(ani.geometry, QRectF(200, 36, 16, 3));
        // More than three signals shows the move to x 200 went through intermediate steps rather
        // than jumping.
        QVERIFY(spy.size() > 3);
        // On the way, the leading edge ran ahead: the rectangle stretched.
        bool stretched = false;
        for (const auto &args : std::as_const(spy))
            stretched |= args.at(0).toRectF().width() > 16.5;
        QVERIFY(stretched);

        // Sent back towards x 0; once the left edge has moved past 190 the animation is stopped
        // mid-way.
        ani.startAnimation(QRectF(0, 36, 16, 3));
        QTRY_VERIFY(ani.geometry.left() < 190);
        ani.stop();
        const QRectF stopped = ani.geometry;
        QTest::qWait(50);
        // After stop() the geometry must hold still; 50 ms is long enough to reveal another step.
        QCOMPARE(ani.geometry, stopped);
        // setValue sets the geometry directly, with no animation.
        ani.setValue(QRectF(5, 5, 5, 5));
        QCOMPARE(ani.geometry, QRectF(5, 5, 5, 5));
    }

    // --- buttons

    void buttonsShowTheirStatesFromTheirSheet_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void buttonsShowTheirStatesFromTheirSheet()
    {
        QFETCH(bool, dark);
        // Set per row and reset to light at the end, so a dark row does not leak into later
        // checks.
        setTheme(dark ? Theme::DARK : Theme::LIGHT);
        PushButton button(QStringLiteral("Go"));
        button.setCheckable(true);
        button.resize(100, 32);
        // Samples near the left edge at mid-height of the 32 px button, inside its fill.
        const auto fill = [&] { return button.grab().toImage().pixelColor(6, 16); };
        const QColor normal = fill();
        // The hover flag is set directly; grab() repaints with it, without any pointer event.
        button.isHover = true;
        const QColor hover = fill();
        button.isHover = false;
        button.setChecked(true);
        // Checked, the button fills with the theme colour.
        QCOMPARE(fill(), themeColor());
        QVERIFY(hover != normal);

        PrimaryPushButton primary(QStringLiteral("OK"));
        primary.resize(100, 32);
        // The primary button fills with the theme colour without being checked.
        QCOMPARE(primary.grab().toImage().pixelColor(6, 16), themeColor());
        QVERIFY(primary.width() >= primary.sizeHint().width());
        setTheme(Theme::LIGHT);
    }

    void buttonsFollowThePointer_data()
    {
        QTest::addColumn<bool>("tool");
        QTest::newRow("push button") << false;
        QTest::newRow("tool button") << true;
    }
    void buttonsFollowThePointer()
    {
        // Real pointer input to a window: the button tracks hover and press for its paint code.
        QFETCH(bool, tool);
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        // The cast gives both branches of the conditional a common type.
        QAbstractButton *button =
            tool ? static_cast<QAbstractButton *>(new ToolButton(SorrelIcon::MORE))
                 : new PushButton(QStringLiteral("Go"));
        layout->addWidget(button);
        // The label gives a point inside the window but off the button, for moving the pointer
        // away.
        layout->addWidget(new QLabel(QStringLiteral("elsewhere")));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Reads hover and press from whichever button class was built.
        const auto state = [&] {
            if (auto *push = qobject_cast<PushButton *>(button))
                return qMakePair(push->isHover, push->isPressed);
            auto *t = static_cast<ToolButton *>(button);
            return qMakePair(t->isHover, t->isPressed);
        };
        const auto fill = [&] {
            return button->grab().toImage().pixelColor(4, button->height() / 2);
        };
        QWindow *handle = window.windowHandle();
        // The button's centre in window coordinates, since the QTest calls below take points
        // relative to the window's QWindow.
        const QPoint on = button->mapTo(&window, button->rect().center());
        // The label is a direct child of the window, so its geometry is already in window
        // coordinates.
        const QPoint off = layout->itemAt(1)->widget()->geometry().center();

        // Starting off the button makes the next move an enter.
        QTest::mouseMove(handle, off);
        const QColor normal = fill();
        QTest::mouseMove(handle, on);
        QCOMPARE(state(), qMakePair(true, false));
        QVERIFY(fill() != normal);
        QTest::mousePress(handle, Qt::LeftButton, {}, on);
        QCOMPARE(state(), qMakePair(true, true));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, on);
        QCOMPARE(state(), qMakePair(true, false));
        QTest::mouseMove(handle, off);
        QCOMPARE(state(), qMakePair(false, false));
        // Leaving restores the unhovered fill.
        QCOMPARE(fill(), normal);
    }

    void buttonsSizeThemselvesAndKeepTheirIcon()
    {
        PushButton plain(QStringLiteral("Text"));
        PushButton withIcon(SorrelIcon::HOME, QStringLiteral("Text"));
        // No resize is called, so the constructor must size the button to its size hint.
        QCOMPARE(plain.size(), plain.sizeHint());
        QVERIFY(withIcon.width() > plain.width() - 8);
        QVERIFY(!withIcon.icon().isNull());
        QVERIFY(withIcon.iconArg().isSorrelIcon());
        ToolButton tool(SorrelIcon::MORE);
        QCOMPARE(tool.size(), tool.sizeHint());
        TransparentToolButton flat(SorrelIcon::CLOSE);
        // The corner pixel is fully transparent: no background is painted there.
        QCOMPARE(flat.grab().toImage().pixelColor(2, 2).alpha(), 0);
        RoundPushButton round(QStringLiteral("Page 1 / 3"));
        round.resize(120, 32);
        // Pill ends: the corner stays clear, the middle of the left end is filled.
        const QImage image = round.grab().toImage();
        QVERIFY(image.pixelColor(0, 0) != image.pixelColor(8, 16));
    }
};

QTEST_MAIN(TestHostkitWidgets)
#include "tst_hostkit_widgets.moc"
