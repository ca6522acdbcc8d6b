// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/components/widgets/label.h>
#include <larkspur/hostkit/theme.h>

#include "support/widgetleakcheck.h"

#include <QtTest>

using namespace larkspur;

// Lets InfoLevel serve as a QTest data column and a QVariant value, as the tests below use it.
Q_DECLARE_METATYPE(larkspur::InfoLevel)

namespace {

// The colour the text paints with, once the label's style is in force.
QColor textColor(const StatusLabel &status)
{
    status.label->ensurePolished();
    return status.label->palette().color(QPalette::WindowText);
}

// The colour at the centre of the dot, painted without any background.
QColor dotColor(StatusLabel &status)
{
    // An ARGB image filled transparent, rendered with an empty QRegion (the whole widget) and no
    // DrawWindowBackground flag, so only pixels the badge itself paints are opaque.
    QImage image(status.badge->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    status.badge->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    // The centre pixel; for the default 8x8 dot that is (4, 4).
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestLabel : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

protected:
    void initTestFunction() override
    {
        // The tests change the theme and the accent, so each starts from the light theme and the
        // default accent.
        setTheme(Theme::LIGHT);
        setThemeColor(QColor::fromRgba(defaultThemeColor));
    }

private Q_SLOTS:
    void laysOutDotGapAndText();
    void colorsTextAndDotByLevelAndTheme_data();
    void colorsTextAndDotByLevelAndTheme();
    void attentionTakesAccentOfTheMoment();
    void setLevelReplacesCustomTextColor();
    void customDotColoursWinForEveryLevel_data();
    void customDotColoursWinForEveryLevel();
    void propertiesReachTheChildren();
};

void TestLabel::laysOutDotGapAndText()
{
    StatusLabel status(QStringLiteral("Connected"));
    status.show();
    QVERIFY(QTest::qWaitForWindowExposed(&status));
    QCOMPARE(status.getDotSize(), QSize(8, 8));
    QCOMPARE(status.getSpacing(), 6);
    QCOMPARE(status.hBoxLayout->contentsMargins(), QMargins());
    QCOMPARE(status.hBoxLayout->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(status.badge->x(), 0);
    // The dot sits at x 0 with zero margins, so the label starts at dot width plus spacing: 8 + 6
    // = 14.
    QCOMPARE(status.label->x(), 8 + 6);
    QCOMPARE(status.getText(), QStringLiteral("Connected"));
    QCOMPARE(status.getLevel(), InfoLevel::INFOAMTION);
    QCOMPARE(textColor(status), QColor(138, 138, 138));

    // Built with nullptr and ERROR: no text, and the error colour from the start.
    StatusLabel empty(nullptr, InfoLevel::ERROR);
    QCOMPARE(empty.getText(), QString());
    QCOMPARE(textColor(empty), QColor("#cf1010"));
}

void TestLabel::colorsTextAndDotByLevelAndTheme_data()
{
    QTest::addColumn<InfoLevel>("level");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("dot"); // invalid: the host badge's colour for the level

    // A default QColor is invalid, which marks rows whose dot should be InfoBadge's level colour.
    const QColor host;
    // Attention uses the accent for both text and dot, in either theme.
    const QColor accent = QColor::fromRgba(defaultThemeColor);
    QTest::newRow("info, light") << InfoLevel::INFOAMTION << false << QColor(138, 138, 138) << host;
    QTest::newRow("info, dark") << InfoLevel::INFOAMTION << true << QColor(157, 157, 157) << host;
    // INFORMATION is the same level as INFOAMTION, under the intended spelling.
    QTest::newRow("information, light")
        << InfoLevel::INFORMATION << false << QColor(138, 138, 138) << host;
    QTest::newRow("information, dark")
        << InfoLevel::INFORMATION << true << QColor(157, 157, 157) << host;
    QTest::newRow("error, light") << InfoLevel::ERROR << false << QColor("#cf1010") << host;
    QTest::newRow("error, dark") << InfoLevel::ERROR << true << QColor(255, 153, 164) << host;
    // Warning rows give the dot explicitly, equal to the text colour for that theme.
    QTest::newRow("warning, light")
        << InfoLevel::WARNING << false << QColor("#875101") << QColor("#875101");
    QTest::newRow("warning, dark")
        << InfoLevel::WARNING << true << QColor(252, 225, 0) << QColor(252, 225, 0);
    QTest::newRow("success, light") << InfoLevel::SUCCESS << false << QColor("#026f02") << host;
    QTest::newRow("success, dark") << InfoLevel::SUCCESS << true << QColor(108, 203, 95) << host;
    QTest::newRow("attention, light") << InfoLevel::ATTENTION << false << accent << accent;
    QTest::newRow("attention, dark") << InfoLevel::ATTENTION << true << accent << accent;
}

void TestLabel::colorsTextAndDotByLevelAndTheme()
{
    QFETCH(InfoLevel, level);
    QFETCH(bool, dark);
    QFETCH(QColor, text);
    QFETCH(QColor, dot);

    // Made in the light theme, then switched: text and dot must follow the switch.
    StatusLabel status(QStringLiteral("Status"));
    // The level is set while the theme is still light; the switch comes after.
    status.setLevel(level);
    setTheme(dark ? Theme::DARK : Theme::LIGHT);

    QCOMPARE(textColor(status), text);
    // Rows with an invalid dot compare against InfoBadge::levelColor for the level.
    QCOMPARE(dotColor(status), dot.isValid() ? dot : InfoBadge::levelColor(level));
}

void TestLabel::attentionTakesAccentOfTheMoment()
{
    StatusLabel status(QStringLiteral("Syncing"));
    setThemeColor(QColor(200, 0, 100));
    // attention() takes the accent when called: the text keeps 200,0,100 after the accent changes.
    status.attention();
    setThemeColor(QColor(0, 90, 200));
    QCOMPARE(textColor(status), QColor(200, 0, 100));
    // A second attention() picks up the new accent, 0,90,200.
    QCOMPARE(dotColor(status), QColor(0, 90, 200)); // the dot asks at every paint
    status.attention();
    QCOMPARE(textColor(status), QColor(0, 90, 200));
}

void TestLabel::setLevelReplacesCustomTextColor()
{
    StatusLabel status(QStringLiteral("Saved"));
    // Magenta is used in the light theme, cyan in the dark one.
    status.setTextColor(Qt::magenta, Qt::cyan);
    QCOMPARE(textColor(status), QColor(Qt::magenta));
    setTheme(Theme::DARK);
    QCOMPARE(textColor(status), QColor(Qt::cyan));
    // Setting a level drops the custom colours: dark success text is 108,203,95.
    status.success();
    QCOMPARE(textColor(status), QColor(108, 203, 95));
}

void TestLabel::customDotColoursWinForEveryLevel_data()
{
    QTest::addColumn<InfoLevel>("level");
    QTest::newRow("info") << InfoLevel::INFOAMTION;
    QTest::newRow("warning") << InfoLevel::WARNING;
    QTest::newRow("error") << InfoLevel::ERROR;
}

void TestLabel::customDotColoursWinForEveryLevel()
{
    QFETCH(InfoLevel, level);
    StatusLabel status(QStringLiteral("Custom"), nullptr, level);
    // The first colour is for the light theme, the second for the dark.
    status.badge->setCustomBackgroundColor(QColor(10, 20, 30), QColor(200, 210, 220));
    QCOMPARE(dotColor(status), QColor(10, 20, 30));
    setTheme(Theme::DARK);
    QCOMPARE(dotColor(status), QColor(200, 210, 220));

    // A custom colour for the light theme only leaves the dark dot its level colour.
    status.badge->setDarkBackgroundColor(QColor());
    // In the dark theme a warning dot is 252,225,0, the same value as in the data rows above,
    // rather than levelColor.
    const QColor levelDot =
        level == InfoLevel::WARNING ? QColor(252, 225, 0) : InfoBadge::levelColor(level);
    QCOMPARE(dotColor(status), levelDot);
}

void TestLabel::propertiesReachTheChildren()
{
    StatusLabel status;
    // setProperty returns true only for a declared property; dotSize also resizes the badge.
    QVERIFY(status.setProperty("dotSize", QSize(12, 12)));
    QCOMPARE(status.getDotSize(), QSize(12, 12));
    QCOMPARE(status.badge->size(), QSize(12, 12));
    status.setSpacing(10);
    QCOMPARE(status.property("spacing").toInt(), 10);
    QVERIFY(status.setProperty("text", QStringLiteral("Ready")));
    QCOMPARE(status.label->text(), QStringLiteral("Ready"));
    // The property is written through QVariant::fromValue, which needs the metatype declared
    // above.
    QVERIFY(status.setProperty("level", QVariant::fromValue(InfoLevel::SUCCESS)));
    QCOMPARE(status.badge->level(), InfoLevel::SUCCESS);
    QCOMPARE(textColor(status), QColor("#026f02"));

    QFont font = status.font();
    font.setPixelSize(23);
    // A font set on the status label must reach its inner label too.
    status.setFont(font);
    QCOMPARE(status.font().pixelSize(), 23);
    QCOMPARE(status.label->font().pixelSize(), 23);
}

QTEST_MAIN(TestLabel)
#include "tst_label.moc"
