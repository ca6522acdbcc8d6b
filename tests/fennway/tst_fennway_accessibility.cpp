// SPDX-License-Identifier: BSD-3-Clause
// What assistive tools hear of the waveform when the language changes and the position moves.
#include <larkspur/components/widgets/fennway.h>
#include <larkspur/hostkit/theme.h>
#include <larkspur/hostkit/translation.h>

#include "support/accessibleevents.h"
#include "support/widgetleakcheck.h"
#include "support/widgets.h"

#include <QVBoxLayout>
#include <QtTest>

using namespace larkspur;
using larkspur::test::accessible;
using larkspur::test::AccessibleEvents;
using larkspur::test::showActive;

class TestFennwayAccessibility : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private:
    void initTestFunction() override { setTheme(Theme::LIGHT); }
    void cleanupTestFunction() override { installTranslator(QLocale(QLocale::English)); }

private Q_SLOTS:
    void languageSwitchRenamesTheWaveform_data()
    {
        QTest::addColumn<QString>("ownName");
        QTest::addColumn<QString>("germanName");
        QTest::newRow("its own name") << QString() << QStringLiteral("Wiedergabeposition");
        // A name the application gave stays, and is announced all the same (the application may
        // have renamed it in its own language-change handler).
        QTest::newRow("the application's name") << QStringLiteral("Song") << QStringLiteral("Song");
    }
    void languageSwitchRenamesTheWaveform()
    {
        QFETCH(QString, ownName);
        QFETCH(QString, germanName);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *wave = new AudioWaveformWidget;
        wave->setAccessibleName(ownName);
        wave->setAudioData(QList<float>(2000, 0.5f), 10000);
        layout->addWidget(wave);
        showActive(window);
        AccessibleEvents events;
        QVERIFY(installTranslator(QLocale(QLocale::German)));
        QCoreApplication::processEvents();
        QCOMPARE(accessible(wave)->text(QAccessible::Name), germanName);
        QCOMPARE(events.count(wave, QAccessible::NameChanged), 1);

        // A key that seeks is heard as a value change with the new position.
        events.clear();
        wave->setFocus(Qt::TabFocusReason);
        QTest::keyClick(wave, Qt::Key_End);
        const auto moved = events.of(wave, QAccessible::ValueChanged);
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.first().value.toInt(), 10000);
    }
};

QTEST_MAIN(TestFennwayAccessibility)
#include "tst_fennway_accessibility.moc"
