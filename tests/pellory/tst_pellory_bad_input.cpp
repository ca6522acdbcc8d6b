// SPDX-License-Identifier: BSD-3-Clause
// Part of the bad-input catalogue: every entry point that takes outside data, one data row per
// bad input. Each row states what the widget must make of it and paints the widget through a
// recording paint device that fails on any NaN or infinite coordinate; the raster path runs too
// (grab()), under the sanitizers.
//
// Here: the navigation dialog's pages and stack indexes.

#include <larkspur/hostkit/router.h>
#include <larkspur/window/pellory.h>

#include <QLabel>

#include <stdexcept>

#include "support/badinput.h"
#include "support/widgetleakcheck.h"

#include <QSignalSpy>
#include <QtTest>

#include <climits>
#include <cmath>
#include <limits>

using namespace larkspur;
using larkspur::test::boundaries;
using larkspur::test::boundary;

// Holds one data-driven test, in which each row hands one bad input to a dialog that already shows
// the second of its three pages.
class TestPelloryBadInput : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private Q_SLOTS:
    void navigationDialogHandlesBadPagesAndIndexes_data();
    void navigationDialogHandlesBadPagesAndIndexes();
};

// Each row gives an operation tag, which the test body matches by string, and an index that only
// the "stack index" rows use; the fixed rows pass 0.
void TestPelloryBadInput::navigationDialogHandlesBadPagesAndIndexes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("index");
    QTest::newRow("addSubInterface(null)") << "add null" << 0;
    QTest::newRow("addSubInterface(no object name)") << "add unnamed" << 0;
    QTest::newRow("addSubInterface(existing name)") << "add duplicate" << 0;
    QTest::newRow("switchTo(null)") << "switchTo null" << 0;
    QTest::newRow("switchTo(foreign widget)") << "switchTo foreign" << 0;
    QTest::newRow("bar setCurrentItem(unknown)") << "bar unknown" << 0;
    // Adds one row per named boundary value from boundaries(); 3, the number of pages the test
    // adds, is passed to boundary() with each value.
    for (const auto &[name, value] : boundaries())
        QTest::addRow("stackedWidget setCurrentIndex(%s)", name)
            << "stack index" << boundary(value, 3);
}

void TestPelloryBadInput::navigationDialogHandlesBadPagesAndIndexes()
{
    QFETCH(QString, operation);
    QFETCH(int, index);

    // The router history is global, so it is cleared before the dialog is built and again at the
    // end to keep other rows' steps out of the comparison below.
    qrouter().clear();
    auto *dialog = new TopNavigationDialog;
    // With this attribute, close() at the end frees the dialog.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->resize(600, 400);
    QList<QWidget *> pages;
    for (int i = 0; i < 3; ++i) {
        auto *page = new QLabel(QStringLiteral("page %1").arg(i));
        page->setObjectName(QStringLiteral("page%1").arg(i));
        pages.append(page);
        dialog->addSubInterface(page, SorrelIcon::SETTING, QStringLiteral("Page %1").arg(i));
    }
    dialog->show();
    // Page 1 is shown rather than page 0, so that a bad input that falls back to the first page
    // shows up as a change.
    dialog->switchTo(pages.at(1));
    QTRY_COMPARE(dialog->stackedWidget->currentWidget(), pages.at(1));
    // The history and the spy are taken after setup, so only what the bad input causes is
    // compared.
    const QStringList history = qrouter().history();
    QSignalSpy changed(dialog->navigationInterface, &TopNavigationBar::currentItemChanged);
    int expectedPages = 3;

    if (operation == QLatin1String("add null")) {
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument,
            dialog->addSubInterface(nullptr, SorrelIcon::SETTING, QStringLiteral("x")));
    } else if (operation == QLatin1String("add unnamed")) {
        QLabel unnamed;
        try {
            dialog->addSubInterface(&unnamed, SorrelIcon::SETTING, QStringLiteral("x"));
            QFAIL("a page without object name was accepted");
        } catch (const std::invalid_argument &e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("The object name of `interface` can't be empty string."));
        }
        // The rejected page must be left untouched, without even the transparency property set on
        // it.
        QVERIFY(!unnamed.property("isStackedTransparent").isValid());
    } else if (operation == QLatin1String("add duplicate")) {
        auto *twin = new QLabel(QStringLiteral("twin"));
        twin->setObjectName(QStringLiteral("page0"));
        QCOMPARE(dialog->addSubInterface(twin, SorrelIcon::SETTING, QStringLiteral("Twin")),
                 nullptr);
        // A duplicate name yields no new item (nullptr, and still 3 items at the checks below) but
        // the stack grows to 4 pages.
        expectedPages = 4; // the page is still added
    } else if (operation == QLatin1String("switchTo null")) {
        dialog->switchTo(nullptr);
    } else if (operation == QLatin1String("switchTo foreign")) {
        QLabel foreign;
        // This widget is not in the stack but carries a real page's name; switching to it must not
        // select page2.
        foreign.setObjectName(QStringLiteral("page2"));
        dialog->switchTo(&foreign);
    } else if (operation == QLatin1String("bar unknown")) {
        dialog->navigationInterface->setCurrentItem(QStringLiteral("page9"));
    } else {
        dialog->stackedWidget->setCurrentIndex(index);
    }
    // Lets queued events run before the state is checked.
    QTest::qWait(0);

    QCOMPARE(dialog->stackedWidget->count(), expectedPages);
    QCOMPARE(dialog->stackedWidget->currentWidget(), pages.at(1));
    QCOMPARE(dialog->navigationInterface->currentRouteKey(),
             std::optional<QString>(QStringLiteral("page1")));
    QCOMPARE(dialog->navigationInterface->items().size(), 3);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(qrouter().history(), history);
    PAINT_CHECKED(dialog);
    dialog->close();
    qrouter().clear();
}

QTEST_MAIN(TestPelloryBadInput)
#include "tst_pellory_bad_input.moc"
