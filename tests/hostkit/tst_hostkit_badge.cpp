// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/hostkit/infobadge.h>
#include <larkspur/hostkit/label.h>
#include <larkspur/hostkit/stylesheet.h>
#include <larkspur/hostkit/theme.h>

#include "support/widgetleakcheck.h"

#include <QtTest>

using namespace larkspur;

namespace {

// Puts the badge 5 pixels right of the target's bottom-left corner.
class BelowLeftManager : public InfoBadgeManager
{
public:
    using InfoBadgeManager::InfoBadgeManager;
    // For a target at (10, 20, 100, 30), QRect::bottomLeft is (10, 49), since bottom is top +
    // height − 1. Adding (5, 0) gives (15, 49).
    QPoint position() const override { return target->geometry().bottomLeft() + QPoint(5, 0); }
};

} // namespace

class TestHostkitBadge : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

protected:
    // Only the theme is reset, because fillsDotWithLevelColourPerTheme leaves the dark theme set
    // and restores the accent itself.
    void initTestFunction() override { setTheme(Theme::LIGHT); }

private Q_SLOTS:
    void keepsBadgeOnTargetCornerAsItMoves();
    void makesRegisteredManagersByName();
    void survivesTargetDyingFirst();
    void showsValuesAsPill();
    void fillsDotWithLevelColourPerTheme_data();
    void fillsDotWithLevelColourPerTheme();
    void bodyLabelFollowsThemeSwitches();
};

void TestHostkitBadge::keepsBadgeOnTargetCornerAsItMoves()
{
    QWidget window;
    auto *target = new QWidget(&window);
    target->setGeometry(10, 20, 100, 30);
    // The small value 7 keeps the badge a 16x16 circle.
    auto *badge = new InfoBadge(7, &window, InfoLevel::ERROR);
    QVERIFY(InfoBadgeManager::make(QStringLiteral("TopRight"), target, badge));
    QCOMPARE(badge->size(), QSize(16, 16));
    // The target's top-right corner is at x = 10 + 100 = 110, y = 20. Centring the 16x16 badge on
    // it subtracts 8 from each.
    QCOMPARE(badge->pos(), QPoint(110 - 8, 20 - 8)); // centred on the top-right corner

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The manager follows move and resize. Moving to (40, 60) puts the corner at (140, 60);
    // resizing the width to 50 then gives x = 90.
    target->move(40, 60);
    QCOMPARE(badge->pos(), QPoint(140 - 8, 60 - 8));
    target->resize(50, 30);
    QCOMPARE(badge->pos(), QPoint(90 - 8, 60 - 8));
}

void TestHostkitBadge::makesRegisteredManagersByName()
{
    QWidget window;
    auto *target = new QWidget(&window);
    target->setGeometry(10, 20, 100, 30);
    auto *badge = new DotInfoBadge(&window);
    // Both an unregistered name and a null target give nullptr.
    QCOMPARE(InfoBadgeManager::make(QStringLiteral("NoSuchPlace"), target, badge), nullptr);
    QCOMPARE(InfoBadgeManager::make(QStringLiteral("TopRight"), nullptr, badge), nullptr);

    // Registering the subclass under a name lets make build it by that name.
    InfoBadgeManager::registerManager<BelowLeftManager>(QStringLiteral("BelowLeft"));
    QVERIFY(InfoBadgeManager::isRegistered(QStringLiteral("BelowLeft")));
    InfoBadgeManager *manager = InfoBadgeManager::make(QStringLiteral("BelowLeft"), target, badge);
    QVERIFY(dynamic_cast<BelowLeftManager *>(manager));
    QCOMPARE(manager->target, target);
    QCOMPARE(manager->badge, badge);
    // make places the badge at once, using the subclass's position.
    QCOMPARE(badge->pos(), QPoint(15, 49));
}

void TestHostkitBadge::survivesTargetDyingFirst()
{
    QWidget window;
    auto *target = new QWidget(&window);
    auto *badge = new DotInfoBadge(&window);
    InfoBadgeManager *manager = InfoBadgeManager::make(QStringLiteral("TopRight"), target, badge);
    delete target;
    // The manager's target pointer is cleared when the target is destroyed.
    QCOMPARE(manager->target, nullptr);
    manager->updatePosition(); // nothing to follow, and no dangling access
    // The QPointer becomes null once the manager is destroyed.
    QPointer<InfoBadgeManager> guard(manager);
    delete badge; // the manager dies with its badge
    QVERIFY(guard.isNull());
}

void TestHostkitBadge::showsValuesAsPill()
{
    // Values over 99 are shown as "99+", which makes the badge wider than tall, unlike the 16x16
    // badge for 5.
    InfoBadge badge(100);
    QCOMPARE(badge.text(), QStringLiteral("99+"));
    QVERIFY(badge.width() > badge.height());
    badge.setValue(5);
    QCOMPARE(badge.size(), QSize(16, 16));
}

void TestHostkitBadge::fillsDotWithLevelColourPerTheme_data()
{
    QTest::addColumn<InfoLevel>("level");
    QTest::addColumn<QColor>("light");
    QTest::addColumn<QColor>("dark");
    QTest::newRow("information") << InfoLevel::INFOAMTION << QColor(0x5f, 0x5f, 0x5f)
                                 << QColor(0xa0, 0xa0, 0xa0);
    QTest::newRow("success") << InfoLevel::SUCCESS << QColor(0x0f, 0x7b, 0x0f)
                             << QColor(0x6c, 0xcb, 0x5f);
    QTest::newRow("warning") << InfoLevel::WARNING << QColor(0x9d, 0x5d, 0x00)
                             << QColor(0xfc, 0xe1, 0x00);
    QTest::newRow("error") << InfoLevel::ERROR << QColor(0xc4, 0x2b, 0x1c)
                           << QColor(0xff, 0x99, 0xa4);
    // The attention row expects the accent set by the test, (0, 90, 200), in both themes.
    QTest::newRow("attention") << InfoLevel::ATTENTION << QColor(0, 90, 200) << QColor(0, 90, 200);
}

void TestHostkitBadge::fillsDotWithLevelColourPerTheme()
{
    QFETCH(InfoLevel, level);
    QFETCH(QColor, light);
    QFETCH(QColor, dark);
    // The current accent is saved and restored at the end, since initTestFunction does not reset
    // the accent.
    const QColor accent = themeColor();
    setThemeColor(QColor(0, 90, 200));

    DotInfoBadge dot(nullptr, level);
    // Renders the dot into a transparent image and reads the centre pixel, (3, 3) for the 6x6 dot.
    auto centre = [&dot] {
        QImage image(dot.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        dot.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    QCOMPARE(dot.size(), QSize(6, 6));
    QCOMPARE(centre(), light);
    setTheme(Theme::DARK); // the dot asks for the theme at every paint
    QCOMPARE(centre(), dark);
    setThemeColor(accent);
}

void TestHostkitBadge::bodyLabelFollowsThemeSwitches()
{
    // The parent's sheet is applied again on every theme switch; the label's colour must survive.
    QWidget parent;
    // The same sheet serves both themes and is registered, so every theme switch applies it again
    // to parent.
    larkspur::setStyleSheet(&parent, QStringLiteral("QWidget { font-size: 14px; }"),
                            QStringLiteral("QWidget { font-size: 14px; }"));
    auto *label = new BodyLabel(QStringLiteral("Body"), &parent);
    // ensurePolished makes the style sheet take effect before the palette is read.
    auto shown = [](QLabel *l) {
        l->ensurePolished();
        return l->palette().color(QPalette::WindowText);
    };
    QCOMPARE(label->font().pixelSize(), 14);
    label->setTextColor(QColor(1, 2, 3), QColor(250, 251, 252));
    QCOMPARE(shown(label), QColor(1, 2, 3));
    setTheme(Theme::DARK);
    QCOMPARE(shown(label), QColor(250, 251, 252));
    setTheme(Theme::LIGHT);
    QCOMPARE(shown(label), QColor(1, 2, 3));
    // Faint colours keep their alpha (a sheet's alpha of 1 would read as opaque).
    label->setTextColor(QColor(1, 2, 3, 1), QColor(4, 5, 6, 128));
    QCOMPARE(shown(label), QColor(1, 2, 3, 1));
    setTheme(Theme::DARK);
    QCOMPARE(shown(label), QColor(4, 5, 6, 128));
    setTheme(Theme::LIGHT);

    // A parentless SubtitleLabel gets its own 20-pixel font and white text in the dark theme.
    SubtitleLabel subtitle;
    QCOMPARE(subtitle.font().pixelSize(), 20);
    setTheme(Theme::DARK);
    QCOMPARE(shown(&subtitle), QColor(Qt::white));
}

QTEST_MAIN(TestHostkitBadge)
#include "tst_hostkit_badge.moc"
