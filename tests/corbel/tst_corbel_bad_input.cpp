// SPDX-License-Identifier: BSD-3-Clause
// Part of the bad-input catalogue: every entry point that takes outside data, one data row per
// bad input. Each row states what the widget must make of it and paints the widget through a
// recording paint device that fails on any NaN or infinite coordinate; the raster path runs too
// (grab()), under the sanitizers.
//
// Here: the tool box's indexes.

#include <larkspur/components/widgets/corbel.h>

#include <QLabel>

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

class TestCorbelBadInput : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private Q_SLOTS:
    void toolBoxIgnoresBadIndexes_data();
    void toolBoxIgnoresBadIndexes();
};

void TestCorbelBadInput::toolBoxIgnoresBadIndexes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("index");
    const char *operations[] = {"removeItem",     "setCurrentIndex", "isItemEnabled",
                                "setItemEnabled", "setItemIcon",     "itemIcon",
                                "setItemText",    "itemText",        "setItemToolTip",
                                "itemToolTip",    "widget",          "card"};
    for (const char *op : operations) {
        for (const auto &[name, value] : boundaries())
            QTest::addRow("%s(%s)", op, name) << QString::fromLatin1(op) << boundary(value, 3);
    }
}

void TestCorbelBadInput::toolBoxIgnoresBadIndexes()
{
    QFETCH(QString, operation);
    QFETCH(int, index);

    ToolBox box;
    box.resize(300, 400);
    QList<QLabel *> contents;
    for (int i = 0; i < 3; ++i) {
        contents.append(new QLabel(QStringLiteral("content %1").arg(i)));
        box.addItem(contents.last(), QStringLiteral("Item %1").arg(i));
        box.setItemToolTip(i, QStringLiteral("tip %1").arg(i));
    }
    box.setCurrentIndex(1);
    box.show();
    QSignalSpy changed(&box, &ToolBox::currentChanged);

    // The guarded operations answer with their default and change nothing.
    if (operation == QLatin1String("removeItem"))
        box.removeItem(index);
    else if (operation == QLatin1String("setCurrentIndex"))
        box.setCurrentIndex(index);
    else if (operation == QLatin1String("isItemEnabled"))
        QCOMPARE(box.isItemEnabled(index), false);
    else if (operation == QLatin1String("setItemEnabled"))
        box.setItemEnabled(index, false);
    else if (operation == QLatin1String("setItemIcon"))
        box.setItemIcon(index, SorrelIcon::SETTING);
    else if (operation == QLatin1String("itemIcon"))
        QVERIFY(box.itemIcon(index).isNull());
    else if (operation == QLatin1String("setItemText"))
        box.setItemText(index, QStringLiteral("changed"));
    else if (operation == QLatin1String("itemText"))
        QVERIFY(box.itemText(index).isNull());
    else if (operation == QLatin1String("setItemToolTip"))
        box.setItemToolTip(index, QStringLiteral("changed"));
    else if (operation == QLatin1String("itemToolTip"))
        QVERIFY(box.itemToolTip(index).isNull());
    else if (operation == QLatin1String("widget"))
        QCOMPARE(box.widget(index), nullptr);
    else if (operation == QLatin1String("card"))
        QCOMPARE(box.card(index), nullptr);

    QCOMPARE(box.count(), 3);
    QCOMPARE(box.currentIndex(), 1);
    QCOMPARE(box.currentWidget(), contents.at(1));
    QCOMPARE(changed.count(), 0);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(box.widget(i), contents.at(i));
        QCOMPARE(box.itemText(i), QStringLiteral("Item %1").arg(i));
        QCOMPARE(box.itemToolTip(i), QStringLiteral("tip %1").arg(i));
        QVERIFY(box.isItemEnabled(i));
        QVERIFY(box.itemIcon(i).isNull());
    }
    PAINT_CHECKED(&box);
}

QTEST_MAIN(TestCorbelBadInput)
#include "tst_corbel_bad_input.moc"
