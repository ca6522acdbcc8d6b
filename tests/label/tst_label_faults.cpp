// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/components/widgets/label.h>
#include <larkspur/hostkit/infobadge.h>
#include <larkspur/hostkit/label.h>
#include <larkspur/hostkit/theme.h>

#include "support/widgetleakcheck.h"
#include "support/widgets.h"

#include <QMetaEnum>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace larkspur;

using larkspur::test::render;

namespace {

// The colour the label's text paints with, once its style is in force.
QColor textColorOf(QLabel *label)
{
    label->ensurePolished();
    return label->palette().color(QPalette::WindowText);
}

// How an application hands a font to a status label.
enum class FontRoute { QWidgetSetFont, FontProperty, ParentFont, ParentStyleSheet };

// How an application changes what a themed label shows after giving it a style sheet.
enum class Change { ThemeSwitch, LevelChange, SheetBeforeShow, SheetReplacedLater, BareSheet };

constexpr QRgb kAppBackground = qRgb(10, 200, 30);

} // namespace

Q_DECLARE_METATYPE(FontRoute)
Q_DECLARE_METATYPE(Change)

class TestLabelFaults : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

protected:
    void initTestFunction() override
    {
        setTheme(Theme::LIGHT);
        setThemeColor(QColor::fromRgba(defaultThemeColor));
    }

private Q_SLOTS:
    void fontReachesTheText_data();
    void fontReachesTheText();
    void bodyTextKeepsItsOwnFontByDefault();
    void applicationStyleSheetSurvivesColourChanges_data();
    void applicationStyleSheetSurvivesColourChanges();
    void levelIsNamedInPropertiesAndStyleSheets_data();
    void levelIsNamedInPropertiesAndStyleSheets();
};

void TestLabelFaults::fontReachesTheText_data()
{
    QTest::addColumn<FontRoute>("route");
    QTest::newRow("QWidget::setFont through a QWidget pointer") << FontRoute::QWidgetSetFont;
    QTest::newRow("the font property (Designer, uic)") << FontRoute::FontProperty;
    QTest::newRow("inherited from the parent") << FontRoute::ParentFont;
    QTest::newRow("a style sheet rule on the parent") << FontRoute::ParentStyleSheet;
}

void TestLabelFaults::fontReachesTheText()
{
    // A 30-pixel font given to the status label in the ways applications give fonts must reach
    // the text the user reads, shown after the window is.
    QFETCH(FontRoute, route);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *status = new StatusLabel(QStringLiteral("Connected"));
    layout->addWidget(status);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(status->label->fontInfo().pixelSize(), 14);

    QFont big = status->font();
    big.setPixelSize(30);
    switch (route) {
    case FontRoute::QWidgetSetFont:
        static_cast<QWidget *>(status)->setFont(big);
        break;
    case FontRoute::FontProperty:
        QVERIFY(status->setProperty("font", big));
        break;
    case FontRoute::ParentFont:
        window.setFont(big);
        break;
    case FontRoute::ParentStyleSheet:
        window.setStyleSheet(QStringLiteral("larkspur--StatusLabel { font-size: 30px; }"));
        break;
    }
    QCOMPARE(status->label->fontInfo().pixelSize(), 30);
    QTRY_VERIFY(status->label->height() >= QFontMetrics(status->label->font()).height());
    QVERIFY(status->height() >= status->label->height());

    // Back to the default: the body font again.
    if (route == FontRoute::ParentFont) {
        window.setFont(QFont());
        QCOMPARE(status->label->fontInfo().pixelSize(), 14);
    }
}

void TestLabelFaults::bodyTextKeepsItsOwnFontByDefault()
{
    // Handling font changes must not trade the body font for the window's: placing the label, or
    // changing only the font's family, keeps the 14-pixel body size; setFont() keeps working.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *status = new StatusLabel(QStringLiteral("Ready"));
    QCOMPARE(status->label->fontInfo().pixelSize(), 14);
    layout->addWidget(status);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(status->label->fontInfo().pixelSize(), 14);

    QFont bold;
    bold.setBold(true);
    window.setFont(bold);
    QVERIFY(status->label->font().bold());
    QCOMPARE(status->label->fontInfo().pixelSize(), 14);

    QFont font = status->font();
    font.setPixelSize(23);
    status->setFont(font);
    QCOMPARE(status->label->fontInfo().pixelSize(), 23);
}

void TestLabelFaults::applicationStyleSheetSurvivesColourChanges_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("theme switch") << Change::ThemeSwitch;
    QTest::newRow("level change") << Change::LevelChange;
    QTest::newRow("sheet set before show, then theme switch") << Change::SheetBeforeShow;
    QTest::newRow("sheet replaced after a switch") << Change::SheetReplacedLater;
    QTest::newRow("bare declarations") << Change::BareSheet;
}

void TestLabelFaults::applicationStyleSheetSurvivesColourChanges()
{
    // An application styles the text label of a status (a background, a padding); theme switches
    // and level changes keep its rules and still show the level's colour of the theme.
    QFETCH(Change, change);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *status = new StatusLabel(QStringLiteral("Saved"));
    layout->addWidget(status);
    BodyLabel *label = status->label;
    const QString rules = change == Change::BareSheet
                              ? QStringLiteral("background-color: rgb(10, 200, 30); padding: 6px;")
                              : QStringLiteral("QLabel { background-color: rgb(10, 200, 30); "
                                               "padding: 6px; }");
    if (change == Change::SheetBeforeShow)
        label->setStyleSheet(rules);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (change != Change::SheetBeforeShow)
        label->setStyleSheet(rules);
    // The level's colour shows at once, also over a sheet the label got before it was polished.
    QCOMPARE(textColorOf(label), status->levelColor().first);

    switch (change) {
    case Change::LevelChange:
        status->error();
        QCOMPARE(textColorOf(label), QColor("#cf1010"));
        status->success();
        QCOMPARE(textColorOf(label), QColor("#026f02"));
        break;
    case Change::SheetReplacedLater:
        setTheme(Theme::DARK);
        label->setStyleSheet(rules);
        QCOMPARE(textColorOf(label), QColor(157, 157, 157));
        setTheme(Theme::LIGHT);
        setTheme(Theme::DARK);
        QCOMPARE(textColorOf(label), QColor(157, 157, 157));
        break;
    default:
        setTheme(Theme::DARK);
        QCOMPARE(textColorOf(label), QColor(157, 157, 157));
        break;
    }

    QVERIFY2(label->styleSheet().contains(QStringLiteral("padding: 6px")),
             qPrintable(label->styleSheet()));
    const QImage image = render(label);
    QCOMPARE(image.pixel(1, 1), kAppBackground);
    QVERIFY(label->sizeHint().height() >= QFontMetrics(label->font()).height() + 12);
}

void TestLabelFaults::levelIsNamedInPropertiesAndStyleSheets_data()
{
    QTest::addColumn<QString>("className");
    QTest::newRow("status label") << QStringLiteral("StatusLabel");
    QTest::newRow("info badge") << QStringLiteral("InfoBadge");
    QTest::newRow("dot badge") << QStringLiteral("DotInfoBadge");
    QTest::newRow("status dot") << QStringLiteral("StatusDotBadge");
}

void TestLabelFaults::levelIsNamedInPropertiesAndStyleSheets()
{
    // Forms and style sheets name levels: setProperty("level", "WARNING") (what Designer's enum
    // editor and uic do through the meta-object) and `qproperty-level: ERROR` in a sheet.
    QFETCH(QString, className);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QWidget *widget = nullptr;
    std::function<InfoLevel()> level;
    if (className == QLatin1String("StatusLabel")) {
        auto *w = new StatusLabel(QStringLiteral("Status"));
        level = [w] { return w->getLevel(); };
        widget = w;
    } else {
        InfoBadge *w = className == QLatin1String("InfoBadge") ? new InfoBadge(QStringLiteral("1"))
                       : className == QLatin1String("DotInfoBadge") ? new DotInfoBadge
                                                                    : new StatusDotBadge;
        level = [w] { return w->level(); };
        widget = w;
    }
    layout->addWidget(widget);

    const QMetaObject *mo = widget->metaObject();
    QCOMPARE(QString::fromLatin1(mo->className()), QStringLiteral("larkspur::") + className);
    const QMetaProperty property = mo->property(mo->indexOfProperty("level"));
    QVERIFY(property.isValid());
    QVERIFY(property.isEnumType());
    QCOMPARE(QByteArray(property.enumerator().name()), QByteArray("InfoLevel"));
    QCOMPARE(property.enumerator().valueToKey(int(InfoLevel::WARNING)), "WARNING");

    QVERIFY(widget->setProperty("level", QStringLiteral("WARNING")));
    QCOMPARE(level(), InfoLevel::WARNING);
    QCOMPARE(widget->property("level").value<InfoLevel>(), InfoLevel::WARNING);
    QVERIFY(!widget->setProperty("level", QStringLiteral("NO_SUCH_LEVEL")));
    QCOMPARE(level(), InfoLevel::WARNING);

    window.setStyleSheet(QStringLiteral("* { qproperty-level: ERROR; }"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    widget->ensurePolished();
    QCOMPARE(level(), InfoLevel::ERROR);
    if (auto *status = qobject_cast<StatusLabel *>(widget))
        QCOMPARE(textColorOf(status->label), QColor("#cf1010"));
}

QTEST_MAIN(TestLabelFaults)
#include "tst_label_faults.moc"
