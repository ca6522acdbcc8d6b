// SPDX-License-Identifier: BSD-3-Clause
// Splitter handles from the keyboard and to assistive tools, in a shown window.
#include <larkspur/components/widgets/splitter.h>
#include <larkspur/hostkit/focusring.h>
#include <larkspur/hostkit/theme.h>
#include <larkspur/hostkit/translation.h>

#include "support/accessibleevents.h"
#include "support/widgetleakcheck.h"
#include "support/widgets.h"

#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace larkspur;
using larkspur::test::accessible;
using larkspur::test::AccessibleEvents;
using larkspur::test::showActive;

namespace {

// A window as an application makes it: a line edit above a splitter of a notes editor and a
// preview, 400 pixels along the splitter; handle 1 sits between the two panes.
struct Window
{
    // Members are initialised in declaration order: window comes first, so search and splitter can
    // be parented to it. The text edits start without a parent until addWidget reparents them into
    // the splitter. From then on the window owns every widget.
    QWidget window;
    QLineEdit *search = new QLineEdit(&window);
    Splitter *splitter;
    QTextEdit *notes = new QTextEdit;
    QTextEdit *preview = new QTextEdit;
    SplitterHandle *handle = nullptr;

    explicit Window(Qt::Orientation orientation, Qt::LayoutDirection direction = Qt::LeftToRight)
        : splitter(new Splitter(orientation, &window))
    {
        // The direction set on the window passes down to the splitter, which lets the
        // right-to-left rows mirror it.
        window.setLayoutDirection(direction);
        auto *layout = new QVBoxLayout(&window);
        // With no margins, a horizontal splitter is as wide as the window.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(search);
        // Stretch 1 gives the splitter all the space the line edit does not take.
        layout->addWidget(splitter, 1);
        notes->setAccessibleName(QStringLiteral("Notes"));
        preview->setAccessibleName(QStringLiteral("Preview"));
        for (QTextEdit *pane : {notes, preview}) {
            // Without this, Tab would insert a tab character into the editor instead of moving
            // focus on to the handle.
            pane->setTabChangesFocus(true);
            // These minimums produce the accessible range: a minimum value of 40 and a maximum of
            // length - 40 - 16.
            pane->setMinimumSize(40, 40);
            splitter->addWidget(pane);
        }
        // Non-collapsible, so moves stop at a pane's minimum size instead of collapsing the pane.
        splitter->setChildrenCollapsible(false);
        handle = qobject_cast<SplitterHandle *>(splitter->handle(1));
        window.resize(orientation == Qt::Horizontal ? QSize(400, 300) : QSize(300, 430));
    }

    // The handle's offset from the splitter's top or left edge, in widget coordinates. It is not
    // mirrored for right-to-left.
    int position() const
    {
        return splitter->orientation() == Qt::Horizontal ? handle->x() : handle->y();
    }
};

} // namespace

class TestSplitterAccessibility : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private:
    void initTestFunction() override { setTheme(Theme::LIGHT); }
    // Restores English after each test function, since languageSwitchRenamesTheHandle installs
    // German.
    void cleanupTestFunction() override { installTranslator(QLocale(QLocale::English)); }

private Q_SLOTS:
    // When both panes have names, the handle's name is built from them. Otherwise it falls back to
    // wording based on the orientation.
    void handleIsANamedSeparatorValuedByItsPosition_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<bool>("namedPanes");
        QTest::addColumn<QString>("name");
        QTest::newRow("named panes")
            << Qt::Horizontal << true << QStringLiteral("Resize Notes and Preview");
        QTest::newRow("unnamed, horizontal")
            << Qt::Horizontal << false << QStringLiteral("Resize horizontally");
        QTest::newRow("unnamed, vertical")
            << Qt::Vertical << false << QStringLiteral("Resize vertically");
    }
    void handleIsANamedSeparatorValuedByItsPosition()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(bool, namedPanes);
        QFETCH(QString, name);
        Window w(orientation);
        if (!namedPanes) {
            w.notes->setAccessibleName(QString());
            w.preview->setAccessibleName(QString());
        }
        showActive(w.window);
        QAccessibleInterface *handle = accessible(w.handle);
        QCOMPARE(handle->role(), QAccessible::Separator);
        QCOMPARE(handle->text(QAccessible::Name), name);
        QVERIFY(handle->state().focusable);
        QAccessibleValueInterface *value = handle->valueInterface();
        QVERIFY(value);
        // The current value equals the handle's pixel offset along the splitter.
        QCOMPARE(value->currentValue().toInt(), w.position());
        // The panes keep at least 40 pixels each.
        QCOMPARE(value->minimumValue().toInt(), 40);
        const int length =
            orientation == Qt::Horizontal ? w.splitter->width() : w.splitter->height();
        // For a horizontal splitter 400 long, this is 400 - 40 - 16 = 344: the handle stops when
        // the second pane reaches 40 pixels.
        QCOMPARE(value->maximumValue().toInt(), length - 40 - 16);

        // Setting the value moves the handle, as far as the panes allow.
        value->setCurrentValue(100);
        // 100 lies inside 40..344, so the handle moves exactly there.
        QCOMPARE(w.position(), 100);
        value->setCurrentValue(-500);
        // -500 is clamped to 40, because the first pane cannot shrink below its minimum.
        QCOMPARE(w.position(), 40);
    }

    void tabReachesTheHandleAndKeysMoveIt_data()
    {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<int>("key");
        // 99 and -98 are sentinels meaning "ends at the maximum" and "ends at the minimum". Every
        // other number is the exact change, one arrow step being 10 pixels.
        QTest::addColumn<int>(
            "moved"); // in pixels of position (from the start edge); 99: to the end
        QTest::newRow("right") << Qt::Horizontal << false << int(Qt::Key_Right) << 10;
        QTest::newRow("left") << Qt::Horizontal << false << int(Qt::Key_Left) << -10;
        QTest::newRow("down in a column") << Qt::Vertical << false << int(Qt::Key_Down) << 10;
        QTest::newRow("up in a column") << Qt::Vertical << false << int(Qt::Key_Up) << -10;
        // Arrows across the orientation are ignored.
        QTest::newRow("down across a row does nothing")
            << Qt::Horizontal << false << int(Qt::Key_Down) << 0;
        QTest::newRow("left across a column does nothing")
            << Qt::Vertical << false << int(Qt::Key_Left) << 0;
        QTest::newRow("home") << Qt::Horizontal << false << int(Qt::Key_Home) << -98;
        QTest::newRow("end") << Qt::Vertical << false << int(Qt::Key_End) << 99;
        // Right to left, the value counts from the right edge, so Left increases it by 10.
        QTest::newRow("right to left, left moves on")
            << Qt::Horizontal << true << int(Qt::Key_Left) << 10;
        QTest::newRow("right to left, home") << Qt::Horizontal << true << int(Qt::Key_Home) << -98;
    }
    void tabReachesTheHandleAndKeysMoveIt()
    {
        QFETCH(Qt::Orientation, orientation);
        QFETCH(bool, rightToLeft);
        QFETCH(int, key);
        QFETCH(int, moved);
        Window w(orientation, rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        showActive(w.window);
        QSignalSpy splitterMoved(w.splitter, &QSplitter::splitterMoved);
        // Tab from the search field passes the notes and stops on the handle, ring shown.
        w.search->setFocus(Qt::OtherFocusReason);
        // The first Tab lands on notes. The second leaves notes because of setTabChangesFocus and
        // reaches the handle.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.notes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.handle);
        QVERIFY(FocusRing::of(w.handle)->isShown());

        QAccessibleValueInterface *value = accessible(w.handle)->valueInterface();
        const int before = value->currentValue().toInt();
        // The recorder starts after focus has settled, so only events caused by the key press are
        // counted.
        AccessibleEvents events;
        QTest::keyClick(w.handle, Qt::Key(key));
        const int after = value->currentValue().toInt();
        if (moved == 99)
            QCOMPARE(after, value->maximumValue().toInt());
        else if (moved == -98)
            QCOMPARE(after, value->minimumValue().toInt());
        else
            QCOMPARE(after - before, moved);
        // The value follows what is on screen: right to left it counts from the right edge.
        const int onScreen =
            rightToLeft ? w.splitter->width() - w.handle->geometry().right() - 1 : w.position();
        QCOMPARE(after, onScreen);
        // A key that does not move the handle must emit neither splitterMoved nor ValueChanged.
        if (after == before) {
            QCOMPARE(splitterMoved.size(), 0);
            QCOMPARE(events.count(w.handle, QAccessible::ValueChanged), 0);
        } else {
            // Exactly one splitterMoved per key press. Several ValueChanged events are allowed,
            // but the last one must carry the final value.
            QCOMPARE(splitterMoved.size(), 1);
            const auto changes = events.of(w.handle, QAccessible::ValueChanged);
            QVERIFY(!changes.isEmpty());
            QCOMPARE(changes.last().value.toInt(), after);
        }
        // Moving the handle must not take focus away from it.
        QCOMPARE(QApplication::focusWidget(), w.handle);
    }

    // Home or End may collapse a pane; from there, one arrow step would snap back to the
    // collapsed position: the arrow pointing away opens the pane again at its smallest size.
    void arrowReopensACollapsedPane_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<int>("collapse");
        QTest::addColumn<int>("reopen");
        QTest::newRow("home, then right") << false << int(Qt::Key_Home) << int(Qt::Key_Right);
        QTest::newRow("end, then left") << false << int(Qt::Key_End) << int(Qt::Key_Left);
        QTest::newRow("right to left, home, then left")
            << true << int(Qt::Key_Home) << int(Qt::Key_Left);
    }
    void arrowReopensACollapsedPane()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(int, collapse);
        QFETCH(int, reopen);
        Window w(Qt::Horizontal, rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        // Overrides the Window's non-collapsible setting so that Home and End can collapse a pane.
        w.splitter->setChildrenCollapsible(true);
        // Wide enough minimums that a step of 10 pixels snaps back to the collapsed position.
        w.notes->setMinimumWidth(100);
        w.preview->setMinimumWidth(100);
        showActive(w.window);
        w.handle->setFocus(Qt::TabFocusReason);
        QAccessibleValueInterface *value = accessible(w.handle)->valueInterface();
        QTest::keyClick(w.handle, Qt::Key(collapse));
        // Home collapses the pane at index 0 of sizes() and End the one at index 1. The index
        // follows insertion order, not the side of the screen.
        const int collapsed = collapse == Qt::Key_Home ? 0 : 1;
        QCOMPARE(w.splitter->sizes().at(collapsed), 0);

        AccessibleEvents events;
        QTest::keyClick(w.handle, Qt::Key(reopen));
        // The pane reopens at exactly its 100-pixel minimum.
        QCOMPARE(w.splitter->sizes().at(collapsed), 100);
        const int length = w.splitter->width();
        // Home case: the first pane is 100 wide, so the value is 100. End case, with width 400:
        // 400 - 100 - 16 = 284.
        QCOMPARE(value->currentValue().toInt(), collapse == Qt::Key_Home ? 100 : length - 100 - 16);
        QVERIFY(events.count(w.handle, QAccessible::ValueChanged) >= 1);
        QCOMPARE(QApplication::focusWidget(), w.handle);
    }

    void languageSwitchRenamesTheHandle()
    {
        Window w(Qt::Horizontal);
        showActive(w.window);
        AccessibleEvents events;
        // Checks that the German translation loaded. processEvents then delivers the language
        // change, which lets the handle rebuild its name.
        QVERIFY(installTranslator(QLocale(QLocale::German)));
        QCoreApplication::processEvents();
        QCOMPARE(accessible(w.handle)->text(QAccessible::Name),
                 QStringLiteral("Notes und Preview in der Größe ändern"));
        // The rename must also be announced to assistive tools.
        QVERIFY(events.count(w.handle, QAccessible::NameChanged) >= 1);
    }
};

QTEST_MAIN(TestSplitterAccessibility)
#include "tst_splitter_accessibility.moc"
