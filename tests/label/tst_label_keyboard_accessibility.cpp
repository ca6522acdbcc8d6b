// SPDX-License-Identifier: BSD-3-Clause
// The status label to assistive tools.
#include <larkspur/components/widgets/label.h>
#include <larkspur/hostkit/theme.h>

#include "support/widgetleakcheck.h"
#include "support/widgets.h"

#include <QAccessible>
#include <QtTest>

#include <memory>

using namespace larkspur;
using larkspur::test::accessible;
using larkspur::test::showActive;

// Reads the status label through its accessible interface: the role, the name taken from its text
// and the description taken from its level, and how those follow later calls to setLevel and
// setText.
class TestLabelKeyboardAccessibility : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private:
    void initTestFunction() override { setTheme(Theme::LIGHT); }

private Q_SLOTS:
    // ---- status label -----------------------------------------------------------------------

    void statusLabelAnnouncesLevelAndText_data()
    {
        // Each row pairs a level, stored as an int and cast back with InfoLevel(level) in the
        // test, with the English description expected for it.
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("description");
        QTest::newRow("success") << int(InfoLevel::SUCCESS) << "Success";
        QTest::newRow("warning") << int(InfoLevel::WARNING) << "Warning";
        QTest::newRow("error") << int(InfoLevel::ERROR) << "Error";
        QTest::newRow("attention") << int(InfoLevel::ATTENTION) << "Attention";
    }
    void statusLabelAnnouncesLevelAndText()
    {
        QFETCH(int, level);
        QFETCH(QString, description);
        // The label is never shown, so these checks need no window or event processing.
        StatusLabel status(QStringLiteral("Connected"));
        QAccessibleInterface *iface = accessible(&status);
        QCOMPARE(iface->role(), QAccessible::StatusBar);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Connected"));
        // A label built with only a text describes itself as "Information" before any level is
        // set.
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Information"));
        QCOMPARE(iface->childCount(), 0);

        status.setLevel(InfoLevel(level));
        // The text is set after the level, so the description check also shows that a text change
        // leaves the level's description in place; the repeated call sets the same text a second
        // time.
        status.setText(QStringLiteral("Lost"));
        status.setText(QStringLiteral("Lost"));
        QCOMPARE(iface->text(QAccessible::Description), description);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Lost"));
    }
};

QTEST_MAIN(TestLabelKeyboardAccessibility)
#include "tst_label_keyboard_accessibility.moc"
