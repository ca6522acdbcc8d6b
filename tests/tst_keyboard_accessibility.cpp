/*
 * Qt Test suite that checks the keyboard handling and accessibility interfaces of the toolkit's
 * widgets: keyboard-only focus rings, the waveform's seek keys and slider value, the navigation
 * bar's arrow keys, right-to-left mirroring and tab roles, tool box cards, status label
 * announcements, the thumbnail strip, and the image gallery's buttons and keys. The helpers in the
 * anonymous namespace build the shared setup: activating a window so focus events arrive, pixel
 * comparisons for rendered images, solid-colour test images, and a navigation bar fixture. Each
 * data-driven slot has a matching _data slot whose columns it reads with QFETCH, and every test
 * function starts from the light theme.
 */
#include <larkspur/components/navigation/bellmast.h>
#include <larkspur/components/widgets/corbel.h>
#include <larkspur/components/widgets/fennway.h>
#include <larkspur/components/widgets/label.h>
#include <larkspur/components/widgets/tarnwick.h>
#include <larkspur/hostkit/focusring.h>
#include <larkspur/hostkit/theme.h>

#include "support/widgetleakcheck.h"

#include <QAccessible>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace larkspur;

namespace {

// Returns the interface QAccessible gives for the object; the tests read its role, texts, state,
// value interface and action interface.
QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// A window that holds the focus, so that setFocus() delivers focus events.
void showActive(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    // On timeout QVERIFY records the failure and returns only from this helper, so the calling
    // test keeps running.
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Only red, green and blue are compared and alpha is ignored. Each channel may differ by up to
// tolerance: with the default 24, (100, 50, 0) and (120, 70, 20) are near, but they are not near
// at a tolerance of 19.
bool near(QColor a, QColor b, int tolerance = 24)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Same size, and no channel of any pixel differs by more than `tolerance`.
bool sameWithin(const QImage &a, const QImage &b, int tolerance)
{
    // Images of different sizes cannot match pixel by pixel, so the loop never reads outside the
    // smaller one.
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            // Alpha is checked separately because near() skips it, and the first differing pixel
            // ends the scan.
            if (!near(p, q, tolerance) || qAbs(p.alpha() - q.alpha()) > tolerance)
                return false;
        }
    }
    // Two equal-sized empty images also count as the same.
    return true;
}

// Builds n solid 32x32 images whose hue steps 30 degrees per index and wraps at 360. Index 0 gets
// hue 0, index 1 gets 30, and index 12 gets hue 0 again, so at most 12 colours are distinct.
QList<ImageSource> colours(int n)
{
    QList<ImageSource> out;
    for (int i = 0; i < n; ++i) {
        QImage image(32, 32, QImage::Format_RGB32);
        // Saturation and value stay at 200 for every image, so only the hue tells tiles apart.
        image.fill(QColor::fromHsv(i * 30 % 360, 200, 200));
        out.append(image);
    }
    return out;
}

// A bar with the selectable items a, b, c on the left, a plain command between b and c, and the
// selectable item z on the right.
struct NavigationFixture
{
    // Declared before bar, so the window exists when bar's initializer runs; as the parent, the
    // window deletes the bar when it is destroyed.
    QWidget window;
    TopNavigationBar *bar = new TopNavigationBar(&window);

    // Left to right unless a test asks for the mirrored layout.
    explicit NavigationFixture(Qt::LayoutDirection direction = Qt::LeftToRight)
    {
        // Set on the window before any item is added; the bar inherits the direction as a child.
        window.setLayoutDirection(direction);
        window.resize(600, 60);
        // The bar spans the full 600-pixel window width, which navigationGroupsMirrorRightToLeft
        // uses to compute mirrored positions.
        bar->setGeometry(0, 0, 600, 39);
        bar->addItem("a", "Alpha");
        bar->addItem("b", "Beta");
        // Passing false here gives the item the tests treat as a plain command: the arrow keys
        // skip it and its accessible role is Button rather than PageTab.
        bar->addItem("cmd", "Command", {}, {}, false);
        bar->addItem("c", "Gamma");
        // The only item placed in the RIGHT group; it stays selectable, so End and the
        // group-crossing row can land on it.
        bar->addItem("z", "Zeta", {}, {}, true, TopNavigationPosition::RIGHT);
    }
};

} // namespace

// Derives from the leak-check base class, whose per-function hook is overridden below.
class TestKeyboardAccessibility : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private:
    // Runs before each test function, so a test that switches to the dark theme does not change
    // the theme of the tests after it.
    void initTestFunction() override { setTheme(Theme::LIGHT); }

private Q_SLOTS:
    // ---- focus ring -------------------------------------------------------------------------

    void focusRingShowsForKeyboardFocusOnly_data()
    {
        // Stored as int and cast back to Qt::FocusReason when used, because the reason is set per
        // row.
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("shown");
        QTest::newRow("tab") << int(Qt::TabFocusReason) << true;
        QTest::newRow("backtab") << int(Qt::BacktabFocusReason) << true;
        QTest::newRow("shortcut") << int(Qt::ShortcutFocusReason) << true;
        // Mouse focus must leave the ring hidden in both themes.
        QTest::newRow("mouse") << int(Qt::MouseFocusReason) << false;
    }
    void focusRingShowsForKeyboardFocusOnly()
    {
        QFETCH(int, reason);
        QFETCH(bool, shown);
        // Every row is checked in both themes, since the expected ring colour depends on the
        // theme.
        for (const Theme theme : {Theme::LIGHT, Theme::DARK}) {
            setTheme(theme);
            QWidget window;
            // A focusable sibling that takes the focus first. The waveform's setFocus below is
            // then a real focus change that carries the row's reason, and does not find the
            // waveform already focused after activation.
            auto *other = new QWidget(&window);
            other->setFocusPolicy(Qt::StrongFocus);
            auto *waveform = new AudioWaveformWidget(&window);
            waveform->setGeometry(0, 0, 120, 40);
            // Placed below the waveform's 40-pixel height, so the two widgets do not overlap.
            other->setGeometry(0, 50, 10, 10);
            showActive(window);
            other->setFocus();
            waveform->setFocus(Qt::FocusReason(reason));
            // FocusRing::of returns the ring attached to the widget; the test needs one to exist
            // before reading its state.
            FocusRing *ring = FocusRing::of(waveform);
            QVERIFY(ring);
            QCOMPARE(ring->isShown(), shown);
            // The ring is drawn in the accent colour along the widget's edge.
            const QImage image = waveform->grab().toImage();
            // Samples one column in from the left edge at mid-height, where the ring stroke is
            // expected to be drawn.
            const QColor edge = image.pixelColor(1, image.height() / 2);
            // Compares the pixel with themeColorShade(2) in the dark theme and themeColorShade(0)
            // in the light one; the colour must match exactly when the ring is shown.
            QCOMPARE(near(edge, themeColorShade(theme == Theme::DARK ? 2 : 0)), shown);
            // Moving focus away hides the ring, even when the focus moves by Tab.
            other->setFocus(Qt::TabFocusReason);
            QVERIFY(!ring->isShown());
        }
    }

    // ---- waveform ---------------------------------------------------------------------------

    void waveformSeeksWithKeys_data()
    {
        // Start values include positions outside the 0 to 1000 range, to check clamping.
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
        // 30 - 100 = -70, which clamps to 0.
        QTest::newRow("page down stops at the start") << 30 << int(Qt::Key_PageDown) << 0;
        // 995 + 10 = 1005, which clamps to 1000.
        QTest::newRow("right stops at the end") << 995 << int(Qt::Key_Right) << 1000;
        // The expected 990 is 1000 - 10, so the out-of-range start is first held at 1000; likewise
        // -70 is held at 0, and Right then gives 10.
        QTest::newRow("from past the end") << 5000 << int(Qt::Key_Left) << 990;
        QTest::newRow("from before the start") << -70 << int(Qt::Key_Right) << 10;
    }
    void waveformSeeksWithKeys()
    {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        AudioWaveformWidget waveform;
        // 4000 samples of 0.5 over a duration of 1000, which the row comment ties to steps of 10
        // for the arrows and 100 for the page keys.
        waveform.setAudioData(QList<float>(4000, 0.5f), 1000);
        waveform.setPosition(start);
        // The spy is created after setPosition, so it counts only what the key press emits.
        QSignalSpy clicked(&waveform, &AudioWaveformWidget::positionClicked);
        QTest::keyClick(&waveform, Qt::Key(key));
        QCOMPARE(waveform.position(), expected);
        // One key press that moves the position emits positionClicked exactly once, with the new
        // position as its first argument.
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), expected);
    }

    void waveformKeysReportNothingWithoutAMove_data()
    {
        QTest::addColumn<int>("duration");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::newRow("left at the start") << 1000 << 0 << int(Qt::Key_Left);
        QTest::newRow("end at the end") << 1000 << 1000 << int(Qt::Key_End);
        // With a duration of 0 there is no range to move in, so even Right is a no-op.
        QTest::newRow("no duration") << 0 << 0 << int(Qt::Key_Right);
        // A key the waveform does not handle must neither seek nor emit.
        QTest::newRow("other key") << 1000 << 500 << int(Qt::Key_A);
    }
    void waveformKeysReportNothingWithoutAMove()
    {
        QFETCH(int, duration);
        QFETCH(int, start);
        QFETCH(int, key);
        AudioWaveformWidget waveform;
        // Only a duration is set and no audio data, which is enough for the key rows here.
        waveform.setDuration(duration);
        waveform.setPosition(start);
        QSignalSpy clicked(&waveform, &AudioWaveformWidget::positionClicked);
        QTest::keyClick(&waveform, Qt::Key(key));
        QCOMPARE(waveform.position(), start);
        QCOMPARE(clicked.size(), 0);
    }

    // The accessible value range runs from 0 to the duration, here 1000.
    void waveformIsASliderValuedByThePosition()
    {
        AudioWaveformWidget waveform;
        waveform.setAudioData(QList<float>(4000, 0.5f), 1000);
        QAccessibleInterface *iface = accessible(&waveform);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Slider);
        QVERIFY(!iface->text(QAccessible::Name).isEmpty());
        QVERIFY(iface->state().focusable);
        QAccessibleValueInterface *value = iface->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->minimumValue().toInt(), 0);
        QCOMPARE(value->maximumValue().toInt(), 1000);

        waveform.setPosition(250);
        QCOMPARE(value->currentValue().toInt(), 250);
        // The Value text is the plain integer position with no unit.
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("250"));

        // An assistive tool that sets the value seeks like a click, within the clip.
        QSignalSpy clicked(&waveform, &AudioWaveformWidget::positionClicked);
        value->setCurrentValue(700);
        // 99999 is clamped to the end of the clip, 1000, and is still reported as a click.
        value->setCurrentValue(99999);
        // Both calls emit, including the clamped one.
        QCOMPARE(clicked.size(), 2);
        QCOMPARE(clicked.at(0).at(0).toInt(), 700);
        QCOMPARE(clicked.at(1).at(0).toInt(), 1000);
        QCOMPARE(waveform.position(), 1000);
    }

    // ---- navigation bar ---------------------------------------------------------------------

    void navigationKeysSelectNeighbouringItems_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("right") << false << "a" << int(Qt::Key_Right) << "b";
        QTest::newRow("left") << false << "b" << int(Qt::Key_Left) << "a";
        QTest::newRow("left stays on the first") << false << "a" << int(Qt::Key_Left) << "a";
        // From b, Right passes over cmd and lands on c, because cmd is not selectable.
        QTest::newRow("right skips a plain command") << false << "b" << int(Qt::Key_Right) << "c";
        // Arrow movement continues from the left group into the right group.
        QTest::newRow("right crosses into the right group")
            << false << "c" << int(Qt::Key_Right) << "z";
        QTest::newRow("end") << false << "a" << int(Qt::Key_End) << "z";
        QTest::newRow("home") << false << "z" << int(Qt::Key_Home) << "a";
        // Right to left the arrow keys swap meaning, so Left moves to the next item.
        QTest::newRow("rtl left goes forward") << true << "a" << int(Qt::Key_Left) << "b";
        QTest::newRow("rtl right goes back") << true << "b" << int(Qt::Key_Right) << "a";
    }
    void navigationKeysSelectNeighbouringItems()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, expected);
        // A fresh fixture per row, because the direction is fixed when the fixture is built.
        NavigationFixture f(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        showActive(f.window);
        f.bar->setCurrentItem(from);
        // The first item may hold the focus from the window's activation already.
        f.bar->item(from)->clearFocus();
        // Tab focus makes the ring show; the clearFocus before it makes this call a real focus
        // change.
        f.bar->item(from)->setFocus(Qt::TabFocusReason);
        QSignalSpy changed(f.bar, &TopNavigationBar::currentItemChanged);
        // The key goes to the focused item widget, not to the bar.
        QTest::keyClick(f.bar->item(from), Qt::Key(key));
        // value_or turns an empty optional into an empty string, so a bar with no selection fails
        // the comparison instead of throwing.
        QCOMPARE(f.bar->currentRouteKey().value_or(QString()), expected);
        // Focus follows the selection to the new item.
        QCOMPARE(QApplication::focusWidget(), f.bar->item(expected));
        // No signal when the key leaves the selection where it was, as Left does on the first
        // item.
        QCOMPARE(changed.size(), expected == from ? 0 : 1);
        // The newly focused item shows its ring, since focus moved by keyboard.
        QVERIFY(FocusRing::of(f.bar->item(expected))->isShown());
    }

    void navigationGroupsMirrorRightToLeft()
    {
        NavigationFixture ltr;
        NavigationFixture rtl(Qt::RightToLeft);
        for (NavigationFixture *f : {&ltr, &rtl}) {
            f->window.show();
            // Exposure lets both bars lay out their items before the geometries are read.
            QVERIFY(QTest::qWaitForWindowExposed(&f->window));
        }
        for (const char *key : {"a", "b", "cmd", "c", "z"}) {
            const QRect l = ltr.bar->item(key)->geometry();
            const QRect r = rtl.bar->item(key)->geometry();
            QCOMPARE(r.width(), l.width());
            // Mirrored x is the window width minus the item's right edge: an item at x = 10 with
            // width 50 must sit at 600 - 10 - 50 = 540.
            QCOMPARE(r.x(), 600 - l.x() - l.width());
        }
        // The indicator follows the mirrored item: 8 pixels left of its centre.
        rtl.bar->setCurrentItem("z");
        const QRect z = rtl.bar->item("z")->geometry();
        // For z at x = 20 with width 60, the indicator is expected at 20 - 8 + 30 = 42; the half
        // width uses integer division.
        QCOMPARE(rtl.bar->currentIndicatorGeometry().x(), qreal(z.x() - 8 + z.width() / 2));
    }

    void navigationBackArrowPointsBackRightToLeft()
    {
        NavigationFixture ltr;
        NavigationFixture rtl(Qt::RightToLeft);
        QImage images[2];
        int i = 0;
        for (NavigationFixture *f : {&ltr, &rtl}) {
            f->bar->setReturnButtonVisible(true);
            f->window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f->window));
            // Grabs only the return button, so the comparison is not affected by the rest of the
            // bar.
            images[i++] = f->bar->returnButton->grab().toImage();
        }
        // Right to left the button looks like the left-to-right one in a mirror, to rounding.
        // The arrow is not symmetric, so the mirror image differs from the plain one.
        const QImage mirrored = images[0].mirrored(true, false);
        // A channel tolerance of 2 allows for rounding while still telling the mirror image from
        // the plain one.
        QVERIFY(!sameWithin(images[0], mirrored, 2));
        QVERIFY(sameWithin(images[1], mirrored, 2));
    }

    void navigationIsAPageTabListWithTheSelectedTab()
    {
        NavigationFixture f;
        f.bar->setCurrentItem("a");
        QAccessibleInterface *bar = accessible(f.bar);
        QCOMPARE(bar->role(), QAccessible::PageTabList);
        QAccessibleInterface *a = accessible(f.bar->item("a"));
        QAccessibleInterface *b = accessible(f.bar->item("b"));
        QCOMPARE(a->role(), QAccessible::PageTab);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Alpha"));
        // The item's accessible parent is the bar itself, not an intermediate widget.
        QCOMPARE(a->parent()->object(), f.bar);
        // A non-negative index shows the bar lists the item among its accessible children.
        QVERIFY(bar->indexOfChild(a) >= 0);
        // The plain command reports Button, not PageTab.
        QCOMPARE(accessible(f.bar->item("cmd"))->role(), QAccessible::Button);
        QCOMPARE(accessible(f.bar->returnButton)->text(QAccessible::Name), QStringLiteral("Back"));
        QVERIFY(a->state().selected);
        QVERIFY(b->state().selectable);
        QVERIFY(!b->state().selected);

        // The same interface objects report the new selection, so their states are read live from
        // the items.
        f.bar->setCurrentItem("b");
        QVERIFY(b->state().selected);
        QVERIFY(!a->state().selected);

        // The press action clicks the item, which selects it.
        accessible(f.bar->item("c"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        // The press action on c ends with c as the current route.
        QCOMPARE(f.bar->currentRouteKey().value_or(QString()), QStringLiteral("c"));
    }

    // ---- tool box ---------------------------------------------------------------------------

    void toolBoxKeysOpenTheFocusedCard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
    }
    void toolBoxKeysOpenTheFocusedCard()
    {
        QFETCH(int, key);
        QWidget window;
        auto *box = new ToolBox(&window);
        // The box is sized before it is shown, so both card headers are laid out.
        box->resize(300, 400);
        box->addItem(new QWidget, "First");
        // The fourth argument becomes the card's accessible Description, as
        // toolBoxCardsAreExpandable checks.
        box->addItem(new QWidget, "Second", {}, "The second card");
        showActive(window);
        // The card's card member is the header widget that takes focus and keys.
        QWidget *header = box->card(1)->card;
        // StrongFocus lets the header be reached by both Tab and click.
        QCOMPARE(header->focusPolicy(), Qt::StrongFocus);
        header->setFocus(Qt::TabFocusReason);
        QVERIFY(FocusRing::of(header)->isShown());
        QSignalSpy changed(box, &ToolBox::currentChanged);
        // Each of Space, Return and Enter opens the focused card: it becomes current, expands, and
        // currentChanged fires once.
        QTest::keyClick(header, Qt::Key(key));
        QCOMPARE(box->currentIndex(), 1);
        QVERIFY(box->card(1)->isExpand());
        QCOMPARE(changed.size(), 1);
    }

    void toolBoxCardsAreExpandable()
    {
        ToolBox box;
        box.addItem(new QWidget, "First");
        box.addItem(new QWidget, "Second", {}, "The second card");
        QAccessibleInterface *first = accessible(box.card(0)->card);
        QAccessibleInterface *second = accessible(box.card(1)->card);
        QCOMPARE(second->role(), QAccessible::Button);
        QCOMPARE(second->text(QAccessible::Name), QStringLiteral("Second"));
        QCOMPARE(second->text(QAccessible::Description), QStringLiteral("The second card"));
        QVERIFY(second->state().expandable);
        // Before any selection change the second card reports collapsed and not expanded.
        QVERIFY(second->state().collapsed);
        QVERIFY(!second->state().expanded);

        // Setting 0 first makes the switch to 1 a real change, whatever index addItem left
        // current.
        box.setCurrentIndex(0);
        box.setCurrentIndex(1);
        QVERIFY(second->state().expanded);
        // Opening the second card leaves the first collapsed.
        QVERIFY(first->state().collapsed);
        // The toggle action works as a click on the header.
        first->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        // The toggle action on the first card's header makes it current again.
        QCOMPARE(box.currentIndex(), 0);
    }

    // ---- status label -----------------------------------------------------------------------

    void statusLabelAnnouncesLevelAndText_data()
    {
        // The level is stored as int and cast back to InfoLevel when used.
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
        StatusLabel status(QStringLiteral("Connected"));
        QAccessibleInterface *iface = accessible(&status);
        QCOMPARE(iface->role(), QAccessible::StatusBar);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Connected"));
        // Before any setLevel, the description is Information.
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("Information"));
        // The label exposes no accessible children, so the name and description carry all the
        // information.
        QCOMPARE(iface->childCount(), 0);

        status.setLevel(InfoLevel(level));
        status.setText(QStringLiteral("Lost"));
        // Setting the same text again must leave the name and description as they were after the
        // first call.
        status.setText(QStringLiteral("Lost"));
        // The description follows the level set above.
        QCOMPARE(iface->text(QAccessible::Description), description);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Lost"));
    }

    // ---- thumbnail strip and gallery --------------------------------------------------------

    void thumbnailKeysMoveTheCurrentTile_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        // 12 tiles; 5 whole tiles fit in the strip's 400 pixels.
        QTest::newRow("right") << false << 3 << int(Qt::Key_Right) << 4;
        QTest::newRow("left") << false << 3 << int(Qt::Key_Left) << 2;
        QTest::newRow("left stays on the first") << false << 0 << int(Qt::Key_Left) << 0;
        QTest::newRow("right stays on the last") << false << 11 << int(Qt::Key_Right) << 11;
        // Page Down moves one page of 5 tiles: 3 + 5 = 8.
        QTest::newRow("page down") << false << 3 << int(Qt::Key_PageDown) << 8;
        // 3 - 5 = -2, which clamps to the first tile.
        QTest::newRow("page up stops at the first") << false << 3 << int(Qt::Key_PageUp) << 0;
        QTest::newRow("end") << false << 3 << int(Qt::Key_End) << 11;
        QTest::newRow("home") << false << 3 << int(Qt::Key_Home) << 0;
        QTest::newRow("rtl left goes forward") << true << 3 << int(Qt::Key_Left) << 4;
        QTest::newRow("rtl right goes back") << true << 3 << int(Qt::Key_Right) << 2;
    }
    void thumbnailKeysMoveTheCurrentTile()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, expected);
        ThumbnailBar bar;
        // The strip is a top-level widget here, so the direction is set on it directly.
        bar.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        bar.resize(400, bar.height());
        bar.addImages(colours(12));
        bar.show();
        // Exposure lets the strip lay out its tiles before keys are sent and tile positions are
        // read.
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // Set before the spy, so only the key's change is counted.
        bar.setCurrentIndex(from);
        QSignalSpy changed(&bar, &ThumbnailBar::currentIndexChanged);
        QTest::keyClick(&bar, Qt::Key(key));
        QCOMPARE(bar.currentIndex(), expected);
        // No signal when the key leaves the index unchanged, as at either end.
        QCOMPARE(changed.size(), expected == from ? 0 : 1);
        if (rightToLeft) {
            // The row starts at the right, so the left key went to the tile on the left.
            QVERIFY(bar.thumbnails().at(1)->x() < bar.thumbnails().at(0)->x());
        }
    }

    void thumbnailTilesAreItemsOfAList()
    {
        ThumbnailBar bar;
        bar.addImages(colours(3));
        QAccessibleInterface *list = accessible(&bar);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 3);
        // Tiles are accessible children reached by index through the list interface.
        QAccessibleInterface *second = list->child(1);
        QCOMPARE(second->role(), QAccessible::ListItem);
        QCOMPARE(second->object(), bar.thumbnails().at(1));
        QCOMPARE(second->parent()->object(), &bar);
        QCOMPARE(list->indexOfChild(second), 1);
        // The name counts from one, so index 1 of 3 reads Image 2 of 3.
        QCOMPARE(second->text(QAccessible::Name), QStringLiteral("Image 2 of 3"));
        // After addImages the first tile is selected.
        QVERIFY(list->child(0)->state().selected);
        QVERIFY(!second->state().selected);

        bar.setCurrentIndex(1);
        QVERIFY(second->state().selected);
        // The press action on the third tile makes it current.
        list->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(bar.currentIndex(), 2);
    }

    void galleryArrowsAndCommandsAreNamed()
    {
        auto *gallery = new ImageGallery;
        // The unique_ptr deletes the gallery even when a failing QCOMPARE returns early.
        std::unique_ptr<ImageGallery> owner(gallery);
        QCOMPARE(accessible(gallery->preButton)->text(QAccessible::Name),
                 QStringLiteral("Previous image"));
        QCOMPARE(accessible(gallery->nextButton)->text(QAccessible::Name),
                 QStringLiteral("Next image"));
        QCOMPARE(accessible(gallery->preButton)->role(), QAccessible::Button);
        QStringList names;
        // Every button in the command bar must have a non-empty accessible name; the failure
        // message gives the class of the first button without one.
        for (QAbstractButton *b : gallery->commandBar->findChildren<QAbstractButton *>()) {
            const QString name = accessible(b)->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(b->metaObject()->className()));
            names << name;
        }
        // On failure the message lists all names found, to show what was there instead.
        QVERIFY2(names.contains(QStringLiteral("Zoom In")), qPrintable(names.join(", ")));
        QVERIFY(names.contains(QStringLiteral("Rotate")));
    }

    void galleryCommandsWorkFromTheKeyboard()
    {
        auto *gallery = new ImageGallery;
        std::unique_ptr<ImageGallery> owner(gallery);
        // With the attribute off, closing the window never deletes a widget the unique_ptr still
        // owns.
        gallery->setAttribute(Qt::WA_DeleteOnClose, false);
        gallery->addImages(colours(3));
        gallery->resize(600, 500);
        showActive(*gallery);
        // Finds a command button by its accessible name, returning nullptr if no button has that
        // name.
        const auto command = [gallery](const QString &name) -> QAbstractButton * {
            for (QAbstractButton *b : gallery->commandBar->findChildren<QAbstractButton *>()) {
                if (accessible(b)->text(QAccessible::Name) == name)
                    return b;
            }
            return nullptr;
        };
        QAbstractButton *rotate = command(QStringLiteral("Rotate"));
        QAbstractButton *flip = command(QStringLiteral("Flip"));
        QVERIFY(rotate && flip);
        // A click does not take the focus; Tab does, and shows the ring.
        QCOMPARE(rotate->focusPolicy(), Qt::TabFocus);
        rotate->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), rotate);
        QVERIFY(FocusRing::of(rotate)->isShown());
        // Tab from Rotate must reach Flip, so Flip comes next in the tab chain.
        QTest::keyClick(rotate, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), flip);
        // A positive horizontal scale before the flip; Space on Flip must make it negative.
        QVERIFY(gallery->imageViewer->transform().m11() > 0);
        QTest::keyClick(flip, Qt::Key_Space);
        QVERIFY(gallery->imageViewer->transform().m11() < 0);
    }

    void galleryMirrorsArrowsAndKeysRightToLeft_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void galleryMirrorsArrowsAndKeysRightToLeft()
    {
        QFETCH(bool, rightToLeft);
        auto *gallery = new ImageGallery;
        std::unique_ptr<ImageGallery> owner(gallery);
        gallery->setAttribute(Qt::WA_DeleteOnClose, false);
        gallery->addImages(colours(5));
        // Starting at the middle of 5 images leaves room to move both ways.
        gallery->setCurrentIndex(2);
        gallery->resize(500, 400);
        gallery->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        showActive(*gallery);
        // Right to left the previous button sits to the right of the next button.
        QCOMPARE(gallery->preButton->x() > gallery->nextButton->x(), rightToLeft);
        QTest::keyClick(gallery, Qt::Key_Left);
        // Left moves back (2 to 1) left to right, and forward (2 to 3) right to left.
        QCOMPARE(gallery->currentIndex(), rightToLeft ? 3 : 1);
        QTest::keyClick(gallery, Qt::Key_Right);
        QTest::keyClick(gallery, Qt::Key_Right);
        // Two Right presses from there give 3 left to right and 1 right to left.
        QCOMPARE(gallery->currentIndex(), rightToLeft ? 1 : 3);
    }

    // ---- keys and window-wide shortcuts -----------------------------------------------------

    void focusedWidgetsKeepTheirKeysFromTheGalleryShortcuts_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::newRow("waveform") << "waveform";
        QTest::newRow("navigation item") << "navigation";
        QTest::newRow("thumbnail strip") << "strip";
    }
    void focusedWidgetsKeepTheirKeysFromTheGalleryShortcuts()
    {
        QFETCH(QString, widget);
        QWidget window;
        // The layout reparents each added widget to the window, which then owns it.
        auto *layout = new QVBoxLayout(&window);
        auto *bar = new TopNavigationBar;
        bar->addItem("a", "Alpha");
        bar->addItem("b", "Beta");
        bar->setCurrentItem("a");
        auto *gallery = new ImageGallery;
        gallery->setAttribute(Qt::WA_DeleteOnClose, false);
        gallery->addImages(colours(5));
        gallery->setCurrentIndex(2);
        auto *strip = new ThumbnailBar;
        strip->addImages(colours(4));
        strip->setCurrentIndex(1);
        auto *waveform = new AudioWaveformWidget;
        waveform->setAudioData(QList<float>(4000, 0.5f), 1000);
        waveform->setPosition(500);
        // The casts give the initializer list a single element type.
        for (QWidget *w : {static_cast<QWidget *>(bar), static_cast<QWidget *>(gallery),
                           static_cast<QWidget *>(strip), static_cast<QWidget *>(waveform)})
            layout->addWidget(w);
        window.resize(700, 800);
        showActive(window);
        // Chooses the focused widget from the row name; the navigation row focuses item a, not the
        // bar.
        QWidget *target = widget == "waveform"     ? static_cast<QWidget *>(waveform)
                          : widget == "navigation" ? static_cast<QWidget *>(bar->item("a"))
                                                   : static_cast<QWidget *>(strip);
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);

        // Right goes to the focused widget; the gallery must stay at 2, because the focused widget
        // handles the key before the gallery's window-wide shortcut.
        QTest::keyClick(target, Qt::Key_Right);
        QCOMPARE(gallery->currentIndex(), 2);
        // Each widget moved by its own rule: the waveform by one step of 10, the bar from a to b,
        // and the strip from tile 1 to 2.
        if (widget == "waveform")
            QCOMPARE(waveform->position(), 510);
        else if (widget == "navigation")
            QCOMPARE(bar->currentRouteKey().value_or(QString()), QStringLiteral("b"));
        else
            QCOMPARE(strip->currentIndex(), 2);
    }
};

// QTEST_MAIN provides main() for this test class; the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestKeyboardAccessibility)
#include "tst_keyboard_accessibility.moc"
