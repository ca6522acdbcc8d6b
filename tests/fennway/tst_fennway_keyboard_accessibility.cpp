// SPDX-License-Identifier: BSD-3-Clause
// The waveform from the keyboard and to assistive tools, and the focus ring it shows.
#include <larkspur/components/widgets/fennway.h>
#include <larkspur/hostkit/focusring.h>
#include <larkspur/hostkit/theme.h>

#include "support/widgetleakcheck.h"
#include "support/widgets.h"

#include <QAccessible>
#include <QtTest>

#include <memory>

using namespace larkspur;
using larkspur::test::accessible;
using larkspur::test::near;
using larkspur::test::showActive;

class TestFennwayKeyboardAccessibility : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private:
    void initTestFunction() override { setTheme(Theme::LIGHT); }

private Q_SLOTS:
    // ---- focus ring -------------------------------------------------------------------------

    void focusRingShowsForKeyboardFocusOnly_data()
    {
        // Tab, backtab and shortcut focus count as keyboard focus and must show the ring; mouse
        // focus must not.
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("shown");
        QTest::newRow("tab") << int(Qt::TabFocusReason) << true;
        QTest::newRow("backtab") << int(Qt::BacktabFocusReason) << true;
        QTest::newRow("shortcut") << int(Qt::ShortcutFocusReason) << true;
        QTest::newRow("mouse") << int(Qt::MouseFocusReason) << false;
    }
    void focusRingShowsForKeyboardFocusOnly()
    {
        QFETCH(int, reason);
        QFETCH(bool, shown);
        // Both themes run in each row because the expected edge colour differs: accent shade 2
        // under the dark theme, shade 0 under the light one.
        for (const Theme theme : {Theme::LIGHT, Theme::DARK}) {
            setTheme(theme);
            QWidget window;
            // The other widget takes focus first, so the waveform gains focus from it with the
            // row's reason, and later takes focus back to show that the ring hides.
            auto *other = new QWidget(&window);
            other->setFocusPolicy(Qt::StrongFocus);
            auto *waveform = new AudioWaveformWidget(&window);
            waveform->setGeometry(0, 0, 120, 40);
            other->setGeometry(0, 50, 10, 10);
            showActive(window);
            other->setFocus();
            waveform->setFocus(Qt::FocusReason(reason));
            FocusRing *ring = FocusRing::of(waveform);
            QVERIFY(ring);
            QCOMPARE(ring->isShown(), shown);
            // The ring is drawn in the accent colour along the widget's edge.
            const QImage image = waveform->grab().toImage();
            // Column 1 at mid-height lies on the widget's edge, where the ring is drawn. The
            // accent colour must appear there exactly when the ring is shown, so a mouse-focused
            // waveform must not paint it.
            const QColor edge = image.pixelColor(1, image.height() / 2);
            QCOMPARE(near(edge, themeColorShade(theme == Theme::DARK ? 2 : 0)), shown);
            // Moving focus away hides the ring, even after keyboard focus showed it.
            other->setFocus(Qt::TabFocusReason);
            QVERIFY(!ring->isShown());
        }
    }

    // ---- waveform ---------------------------------------------------------------------------

    void waveformSeeksWithKeys_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        // A clip of 1000 units: the arrows step 10, the page keys 100.
        QTest::newRow("right") << 500 << int(Qt::Key_Right) << 510;
        QTest::newRow("left") << 500 << int(Qt::Key_Left) << 490;
        QTest::newRow("page up") << 500 << int(Qt::Key_PageUp) << 600;
        QTest::newRow("page down") << 500 << int(Qt::Key_PageDown) << 400;
        QTest::newRow("home") << 500 << int(Qt::Key_Home) << 0;
        QTest::newRow("end") << 500 << int(Qt::Key_End) << 1000;
        // 30 minus the page step of 100 would be -70, which is held at the start, 0.
        QTest::newRow("page down stops at the start") << 30 << int(Qt::Key_PageDown) << 0;
        QTest::newRow("right stops at the end") << 995 << int(Qt::Key_Right) << 1000;
        // A position outside 0..1000 is first brought into range and then stepped. 5000 becomes
        // 1000, and Left gives 990; -70 becomes 0, and Right gives 10.
        QTest::newRow("from past the end") << 5000 << int(Qt::Key_Left) << 990;
        QTest::newRow("from before the start") << -70 << int(Qt::Key_Right) << 10;
    }
    void waveformSeeksWithKeys()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        AudioWaveformWidget waveform;
        // The duration of 1000, not the 4000 samples, sets the range the keys step across.
        waveform.setAudioData(QList<float>(4000, 0.5f), 1000);
        waveform.setPosition(start);
        QSignalSpy clicked(&waveform, &AudioWaveformWidget::positionClicked);
        QTest::keyClick(&waveform, Qt::Key(key));
        QCOMPARE(waveform.position(), expected);
        // A key that moves the position emits positionClicked once with the new position, as a
        // click does.
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), expected);
    }

    void waveformKeysReportNothingWithoutAMove_data()
    {
        QTest::addColumn<int>("duration");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        // Each row leaves the position where it is: already at the end the key heads for, no
        // duration to step across, or a key that does not seek. None may emit positionClicked.
        QTest::newRow("left at the start") << 1000 << 0 << int(Qt::Key_Left);
        QTest::newRow("end at the end") << 1000 << 1000 << int(Qt::Key_End);
        QTest::newRow("no duration") << 0 << 0 << int(Qt::Key_Right);
        QTest::newRow("other key") << 1000 << 500 << int(Qt::Key_A);
    }
    void waveformKeysReportNothingWithoutAMove()
    {
        QFETCH(int, duration);
        QFETCH(int, start);
        QFETCH(int, key);
        AudioWaveformWidget waveform;
        waveform.setDuration(duration);
        waveform.setPosition(start);
        QSignalSpy clicked(&waveform, &AudioWaveformWidget::positionClicked);
        QTest::keyClick(&waveform, Qt::Key(key));
        QCOMPARE(waveform.position(), start);
        QCOMPARE(clicked.size(), 0);
    }

    void waveformIsASliderValuedByThePosition()
    {
        AudioWaveformWidget waveform;
        waveform.setAudioData(QList<float>(4000, 0.5f), 1000);
        QAccessibleInterface *iface = accessible(&waveform);
        QVERIFY(iface);
        // Assistive tools see the waveform as a slider with a non-empty name that can take focus.
        QCOMPARE(iface->role(), QAccessible::Slider);
        QVERIFY(!iface->text(QAccessible::Name).isEmpty());
        QVERIFY(iface->state().focusable);
        QAccessibleValueInterface *value = iface->valueInterface();
        QVERIFY(value);
        // The slider's range runs from 0 to the clip's duration.
        QCOMPARE(value->minimumValue().toInt(), 0);
        QCOMPARE(value->maximumValue().toInt(), 1000);

        waveform.setPosition(250);
        QCOMPARE(value->currentValue().toInt(), 250);
        // The Value text is the position written as a plain integer.
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("250"));

        // An assistive tool that sets the value seeks like a click, within the clip.
        QSignalSpy clicked(&waveform, &AudioWaveformWidget::positionClicked);
        value->setCurrentValue(700);
        // 99999 lies past the clip, so it is held at the duration, 1000, both in the emitted
        // signal and in the position.
        value->setCurrentValue(99999);
        QCOMPARE(clicked.size(), 2);
        QCOMPARE(clicked.at(0).at(0).toInt(), 700);
        QCOMPARE(clicked.at(1).at(0).toInt(), 1000);
        QCOMPARE(waveform.position(), 1000);
    }
};

QTEST_MAIN(TestFennwayKeyboardAccessibility)
#include "tst_fennway_keyboard_accessibility.moc"
