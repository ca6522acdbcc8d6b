// SPDX-License-Identifier: BSD-3-Clause
// What assistive tools hear of a status label when the application's language changes.
#include <larkspur/components/widgets/label.h>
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

class TestLabelAccessibility : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private:
    void initTestFunction() override { setTheme(Theme::LIGHT); }
    void cleanupTestFunction() override { installTranslator(QLocale(QLocale::English)); }

private Q_SLOTS:
    // The level is read as the description in the application's language: a switch announces
    // it anew for every status label in the window, and back to English again.
    void languageSwitchRedescribesTheLevel()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *connected = new StatusLabel(QStringLiteral("Connected"), nullptr, InfoLevel::SUCCESS);
        auto *disk =
            new StatusLabel(QStringLiteral("Disk almost full"), nullptr, InfoLevel::WARNING);
        layout->addWidget(connected);
        layout->addWidget(disk);
        showActive(window);
        AccessibleEvents events;

        QVERIFY(installTranslator(QLocale(QLocale::German)));
        QCoreApplication::processEvents();
        QCOMPARE(accessible(connected)->text(QAccessible::Description), QStringLiteral("Erfolg"));
        QCOMPARE(accessible(disk)->text(QAccessible::Description), QStringLiteral("Warnung"));
        QCOMPARE(events.count(connected, QAccessible::DescriptionChanged), 1);
        QCOMPARE(events.count(disk, QAccessible::DescriptionChanged), 1);
        // The text is the application's: it keeps its name, unannounced.
        QCOMPARE(accessible(connected)->text(QAccessible::Name), QStringLiteral("Connected"));
        QCOMPARE(events.count(connected, QAccessible::NameChanged), 0);

        events.clear();
        installTranslator(QLocale(QLocale::English));
        QCoreApplication::processEvents();
        QCOMPARE(accessible(connected)->text(QAccessible::Description), QStringLiteral("Success"));
        QCOMPARE(events.count(connected, QAccessible::DescriptionChanged), 1);
    }

    // A new level is announced as a new description, a new text as a new name, each once; the
    // same level or text again is no change.
    void levelAndTextChangesAreAnnounced()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *status = new StatusLabel(QStringLiteral("Connected"), nullptr, InfoLevel::SUCCESS);
        layout->addWidget(status);
        showActive(window);
        AccessibleEvents events;
        status->setLevel(InfoLevel::ERROR);
        status->setLevel(InfoLevel::ERROR);
        QCOMPARE(events.count(status, QAccessible::DescriptionChanged), 1);
        QCOMPARE(accessible(status)->text(QAccessible::Description), QStringLiteral("Error"));
        status->setText(QStringLiteral("Disconnected"));
        status->setText(QStringLiteral("Disconnected"));
        QCOMPARE(events.count(status, QAccessible::NameChanged), 1);
        QCOMPARE(accessible(status)->text(QAccessible::Name), QStringLiteral("Disconnected"));
    }
};

QTEST_MAIN(TestLabelAccessibility)
#include "tst_label_accessibility.moc"
