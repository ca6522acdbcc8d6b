// SPDX-License-Identifier: BSD-3-Clause
// Rounded popup menus on a display without a compositing manager. The transparent pixels of a
// window show black there (seen on X without a compositor: the menu sat in a black rectangle), so
// every pixel such a menu shows must be opaque; with a compositor the menu keeps its rounded,
// shadowed translucent look.

#include <larkspur/hostkit/commandbar.h>
#include <larkspur/hostkit/compositing_p.h>
#include <larkspur/hostkit/menu.h>
#include <larkspur/hostkit/theme.h>

#include "support/widgetleakcheck.h"
#include "support/widgets.h"

#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace larkspur;

namespace {

// `menu` and its children rendered over transparency at their places in the window, the parts
// that its mask cuts away included (the caller applies the mask).
QImage renderWhole(QWidget *menu)
{
    QImage image(menu->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    menu->render(&image, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::IgnoreMask);
    return image;
}

// The menu's visible plate: its list and the padding of 4 around it.
QRect frameOf(RoundMenu *menu)
{
    return menu->view->geometry().adjusted(-4, -4, 4, 4);
}

} // namespace

class TestHostkitMenuCompositing : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

protected:
    void initTestFunction() override { setTheme(Theme::LIGHT); }
    void cleanupTestFunction() override
    {
        overrideCompositingActive(std::nullopt);
        setTheme(Theme::LIGHT);
    }

private Q_SLOTS:
    void offscreenCountsAsNoCompositor();
    void menuShowsNoBlackWithoutCompositor_data();
    void menuShowsNoBlackWithoutCompositor();
};

void TestHostkitMenuCompositing::offscreenCountsAsNoCompositor()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    QVERIFY(!isCompositingActive());
    overrideCompositingActive(true);
    QVERIFY(isCompositingActive());
    overrideCompositingActive(std::nullopt);
    QVERIFY(!isCompositingActive());
}

void TestHostkitMenuCompositing::menuShowsNoBlackWithoutCompositor_data()
{
    QTest::addColumn<bool>("commandBar");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("compositor");
    QTest::addColumn<bool>("grows");
    for (bool commandBar : {false, true}) {
        for (bool dark : {false, true}) {
            for (bool compositor : {false, true}) {
                QTest::addRow("%s, %s, %s", commandBar ? "command bar's menu" : "round menu",
                              dark ? "dark" : "light", compositor ? "compositor" : "no compositor")
                    << commandBar << dark << compositor << false;
            }
        }
    }
    // Actions added while the menu is open: the window grows, and so does what it shows.
    QTest::newRow("round menu grown while open, no compositor") << false << false << false << true;
}

void TestHostkitMenuCompositing::menuShowsNoBlackWithoutCompositor()
{
    QFETCH(bool, commandBar);
    QFETCH(bool, dark);
    QFETCH(bool, compositor);
    QFETCH(bool, grows);
    overrideCompositingActive(compositor);
    setTheme(dark ? Theme::DARK : Theme::LIGHT);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QList<QAction *> actions;
    for (int i = 0; i < 8; ++i)
        actions.append(new QAction(QStringLiteral("Command %1").arg(i), &window));
    std::unique_ptr<RoundMenu> ownMenu;
    RoundMenu *menu = nullptr;
    if (commandBar) {
        auto *bar = new CommandBar;
        bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        for (QAction *a : std::as_const(actions))
            bar->addAction(a);
        layout->addWidget(bar);
        window.resize(200, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!bar->hiddenActions().isEmpty());
        bar->showMoreActionsMenu();
        menu = bar->moreActionsMenu();
    } else {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ownMenu = std::make_unique<RoundMenu>();
        ownMenu->addActions(actions.mid(0, 3));
        ownMenu->exec(window.mapToGlobal(QPoint(20, 20)), MenuAnimationType::NONE);
        menu = ownMenu.get();
        if (grows) {
            const int before = menu->height();
            ownMenu->addActions(actions.mid(3));
            QTRY_VERIFY(menu->height() > before);
        }
    }
    QVERIFY(menu);
    QVERIFY(menu->isVisible());
    QTRY_COMPARE(menu->windowOpacity(), 1.0);

    const QImage image = renderWhole(menu);
    const QRect frame = frameOf(menu);
    const QRegion shown = menu->mask().isEmpty() ? QRegion(menu->rect()) : menu->mask();
    if (!compositor) {
        // What the window shows: opaque everywhere, never black, and only the menu's plate (the
        // shadow margins would be a plain band around it).
        QVERIFY2(frame.contains(shown.boundingRect()),
                 qPrintable(QStringLiteral("shows %1,%2 %3x%4 around a plate at %5,%6 %7x%8")
                                .arg(shown.boundingRect().x())
                                .arg(shown.boundingRect().y())
                                .arg(shown.boundingRect().width())
                                .arg(shown.boundingRect().height())
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())));
        // All of the plate shows, up to its rounded corners.
        for (QPoint edge : {QPoint(frame.center().x(), frame.top() + 1),
                            QPoint(frame.center().x(), frame.bottom() - 1),
                            QPoint(frame.left() + 1, frame.center().y()),
                            QPoint(frame.right() - 1, frame.center().y()), frame.center()})
            QVERIFY2(shown.contains(edge),
                     qPrintable(QStringLiteral("%1,%2 cut away").arg(edge.x()).arg(edge.y())));
        for (const QRect &r : shown) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QRgb p = image.pixel(x, y);
                    QVERIFY2(qAlpha(p) == 255,
                             qPrintable(QStringLiteral("translucent at %1,%2").arg(x).arg(y)));
                    QVERIFY2(qRed(p) + qGreen(p) + qBlue(p) > 30,
                             qPrintable(QStringLiteral("black at %1,%2").arg(x).arg(y)));
                }
            }
        }
        // The plate's corners: either shown (square) and then painted, or cut away by the mask.
        for (QPoint corner :
             {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()}) {
            if (shown.contains(corner))
                QCOMPARE(qAlpha(image.pixel(corner)), 255);
        }
    } else {
        // With a compositor: rounded, translucent, with a shadow under the plate.
        QVERIFY(menu->mask().isEmpty());
        QVERIFY(qAlpha(image.pixel(frame.topLeft())) < 255);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        const int shadowAlpha = qAlpha(image.pixel(frame.center().x(), frame.bottom() + 3));
        QVERIFY(shadowAlpha > 0 && shadowAlpha < 255);
    }
    menu->close();
}

QTEST_MAIN(TestHostkitMenuCompositing)
#include "tst_hostkit_menu_compositing.moc"
