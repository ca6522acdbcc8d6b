// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/components/widgets/splitter.h>
#include <larkspur/hostkit/theme.h>

#include "support/widgetleakcheck.h"
#include "support/widgets.h"

#include <QLabel>
#include <QtTest>

using namespace larkspur;

using larkspur::test::render;

namespace {

// A splitter of `orientation` holding two labels; its handle 1 sits between them.
struct Fixture
{
    // handle(1) is the handle between the two labels. Handle 0 comes before the first widget.
    // qobject_cast gives nullptr if the splitter made a handle of another class, and the test
    // checks for that with QVERIFY(f.handle).
    explicit Fixture(Qt::Orientation orientation)
        : splitter(orientation)
    {
        splitter.addWidget(new QLabel(QStringLiteral("left")));
        splitter.addWidget(new QLabel(QStringLiteral("right")));
        handle = qobject_cast<SplitterHandle *>(splitter.handle(1));
    }
    Splitter splitter;
    SplitterHandle *handle = nullptr;
};

// Sends a synthetic enter at local (2, 2) straight to the widget, so the hover state changes
// without a real pointer over it.
void sendEnter(QWidget *w)
{
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(w, &enter);
}

// A press reports the left button as held. A release reports no buttons held, because the button
// is already up once it is released.
void sendButton(QWidget *w, QEvent::Type type)
{
    const QPointF pos(2, 2);
    QMouseEvent e(type, pos, w->mapToGlobal(pos), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestSplitter : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

protected:
    // Each test function starts in the light theme, so a theme set by an earlier function does not
    // leak into the next.
    void initTestFunction() override { setTheme(Theme::LIGHT); }

private Q_SLOTS:
    void makesSixteenPixelHandlesWithCentredGrip_data();
    void makesSixteenPixelHandlesWithCentredGrip();
    void placesGripAtHalfPixelInOddHandle();
    void tintsOnHoverAndPressPerTheme();
    void keepsSixteenPixelsAcrossAfterTurning();
};

// Two rows cover both orientations and both themes without running all four combinations.
void TestSplitter::makesSixteenPixelHandlesWithCentredGrip_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<bool>("dark");
    QTest::newRow("horizontal, light") << Qt::Horizontal << false;
    QTest::newRow("vertical, dark") << Qt::Vertical << true;
}

void TestSplitter::makesSixteenPixelHandlesWithCentredGrip()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(bool, dark);
    setTheme(dark ? Theme::DARK : Theme::LIGHT);

    Fixture f(orientation);
    QVERIFY(f.handle);
    f.splitter.resize(400, 400);
    f.splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.splitter));
    const bool columns = orientation == Qt::Horizontal;
    // The thickness is measured across the handle. A horizontal splitter places its panes side by
    // side, so there the thickness is the handle's width.
    QCOMPARE(columns ? f.handle->width() : f.handle->height(), 16);
    // The neighbours leave the whole handle free, so the grip is never covered.
    const QRect before = f.splitter.widget(0)->geometry();
    // QRect::right() is x + width - 1, hence the +1 below: each pane ends exactly where the handle
    // begins or after it ends, with no overlap.
    const QRect after = f.splitter.widget(1)->geometry();
    const QRect handle = f.handle->geometry();
    QCOMPARE(columns ? before.right() + 1 : before.bottom() + 1, columns ? handle.x() : handle.y());
    QCOMPARE(columns ? handle.right() + 1 : handle.bottom() + 1, columns ? after.x() : after.y());

    const QImage image = render(f.handle);
    const QColor grip = dark ? QColor(161, 161, 161) : QColor(129, 129, 129);
    // Work in (along, across) the grip's long axis so one set of checks serves both orientations.
    const QPoint c(image.width() / 2, image.height() / 2);
    // A horizontal splitter has an upright handle, so its grip runs along y. `along` then maps to
    // y and `across` to x.
    auto at = [&](int along, int across) {
        return columns ? image.pixelColor(c.x() + across, c.y() + along)
                       : image.pixelColor(c.x() + along, c.y() + across);
    };
    // With the grip 4 thick and 24 long around the centre, it covers across -2..1 and along
    // -12..11. For a 16-pixel handle, c.x is 8, so across -2..1 is x 6..9. The probes at across -3
    // and 2, and at along -13 and 12, fall just outside it.
    QCOMPARE(at(0, 0), grip);
    QCOMPARE(at(-9, -2), grip);
    QCOMPARE(at(9, 1), grip);
    QCOMPARE(at(0, -3).alpha(), 0); // 4 thick
    QCOMPARE(at(0, 2).alpha(), 0);
    QCOMPARE(at(-13, 0).alpha(), 0); // 24 long
    QCOMPARE(at(12, 0).alpha(), 0);
    // The corner lies away from the grip. It must stay transparent, because an idle handle paints
    // nothing behind its grip.
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0); // no background while idle
}

void TestSplitter::placesGripAtHalfPixelInOddHandle()
{
    Fixture f(Qt::Horizontal);
    // An odd height of 301 puts the handle's centre at y = 150.5, between two pixel rows.
    f.splitter.resize(400, 301);
    f.splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.splitter));
    QCOMPARE(f.handle->size(), QSize(16, 301));
    const QImage image = render(f.handle);
    // Grip at x = 6 .. 10, y = 138.5 .. 162.5: its centre of coverage is (8, 150.5), which a grip
    // rounded to whole pixels would miss by half a pixel.
    QCOMPARE(image.pixelColor(7, 150), QColor(129, 129, 129));
    // Computes the alpha-weighted centroid, counting each pixel at its centre (+0.5). For example,
    // a grip covering x 6..10 evenly gives sx / sum = 8.
    double sum = 0, sx = 0, sy = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int a = image.pixelColor(x, y).alpha();
            sum += a;
            sx += a * (x + 0.5);
            sy += a * (y + 0.5);
        }
    }
    QVERIFY(sum > 0);
    QVERIFY2(qAbs(sx / sum - 8.0) < 0.1, qPrintable(QString::number(sx / sum)));
    QVERIFY2(qAbs(sy / sum - 150.5) < 0.1, qPrintable(QString::number(sy / sum)));
    // Pixel row 137 spans 137..138 and row 163 spans 163..164. Both lie wholly outside the grip's
    // span of 138.5..162.5.
    QCOMPARE(image.pixelColor(7, 137).alpha(), 0);
    QCOMPARE(image.pixelColor(7, 163).alpha(), 0);
}

void TestSplitter::tintsOnHoverAndPressPerTheme()
{
    Fixture f(Qt::Vertical);
    f.splitter.resize(200, 200);
    f.splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.splitter));
    // Pixel (1, 1) lies away from the grip, so it shows only the hover or press background.
    auto tint = [&] { return render(f.handle).pixelColor(1, 1); };

    QCOMPARE(tint().alpha(), 0);
    sendEnter(f.handle);
    QVERIFY(f.handle->isHover);
    QCOMPARE(tint(), QColor(0, 0, 0, 15));
    sendButton(f.handle, QEvent::MouseButtonPress);
    // Pressing while hovered gives a stronger tint than hovering alone.
    QCOMPARE(tint(), QColor(0, 0, 0, 23));
    // Switching the theme during a press repaints in the dark theme's colours without any new
    // mouse event. The pressed state is kept.
    setTheme(Theme::DARK);
    QCOMPARE(tint(), QColor(255, 255, 255, 18));
    // After the release the pointer is still over the handle, so the hover tint remains.
    sendButton(f.handle, QEvent::MouseButtonRelease);
    QCOMPARE(tint(), QColor(255, 255, 255, 11));
    setTheme(Theme::LIGHT);
    QCOMPARE(tint(), QColor(0, 0, 0, 15));
    // Leave clears the hover state, so the tint disappears.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.handle, &leave);
    QVERIFY(!f.handle->isHover);
    QCOMPARE(tint().alpha(), 0);
}

void TestSplitter::keepsSixteenPixelsAcrossAfterTurning()
{
    Fixture f(Qt::Horizontal);
    f.splitter.resize(300, 300);
    f.splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.splitter));
    // Turning a splitter that is already shown. QTRY_COMPARE waits, because the relayout may not
    // happen at once.
    f.splitter.setOrientation(Qt::Vertical);
    QTRY_COMPARE(f.handle->size(), QSize(300, 16));
    // The grip turns too: 24 wide, 4 high, in the centre of the handle.
    const QImage image = render(f.handle);
    // (150, 8) is the centre of the 300 × 16 handle. x = 140 is still inside the 24-long grip, and
    // y = 3 lies outside the 4-high band around y = 8.
    QCOMPARE(image.pixelColor(150, 8), QColor(129, 129, 129));
    QCOMPARE(image.pixelColor(140, 8), QColor(129, 129, 129));
    QCOMPARE(image.pixelColor(150, 3).alpha(), 0);
}

QTEST_MAIN(TestSplitter)
#include "tst_splitter.moc"
