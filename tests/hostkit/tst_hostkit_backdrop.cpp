// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/hostkit/hostkit.h>

#include "support/widgetleakcheck.h"
#include "support/widgets.h"

#include <QPainter>
#include <QtTest>

#include <memory>

using namespace larkspur;

using larkspur::test::near;

namespace {

// A widget that fills itself with one colour.
QWidget *plate(QWidget *parent, const QColor &color, const QRect &geometry)
{
    // A Window colour in the palette plus autoFillBackground make the widget paint a solid
    // rectangle without its own paintEvent.
    auto *widget = new QWidget(parent);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    widget->setGeometry(geometry);
    return widget;
}

QRect globalRect(const QWidget *widget)
{
    // Gives the widget's top-left in screen coordinates with the widget's own size, the form that
    // grabImage takes.
    return QRect(widget->mapToGlobal(QPoint()), widget->size());
}

} // namespace

class TestBackdrop : public test::WidgetLeakCheck
{
    Q_OBJECT

protected:
    // A window whose left half is red and right half blue, covered by a green widget that owns
    // the brush: the snapshot must show the halves and never the cover itself.
    void initTestFunction() override
    {
        // The plates are children of the window, so cleanupTestFunction's reset deletes them all,
        // cover included. The plate created last is on top, which puts cover over both halves.
        window = std::make_unique<QWidget>();
        window->resize(200, 100);
        plate(window.get(), QColor(220, 0, 0), QRect(0, 0, 100, 100));
        plate(window.get(), QColor(0, 0, 220), QRect(100, 0, 100, 100));
        cover = plate(window.get(), QColor(0, 220, 0), QRect(0, 0, 200, 100));
        window->show();
        // Waiting for exposure means the window has been painted before any grab reads it.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanupTestFunction() override { window.reset(); }

    // A brush on the cover that leaves the snapshot's colours as they are.
    std::unique_ptr<AcrylicBrush> clearBrush(int radius)
    {
        // The brush is returned as a unique_ptr, so one brush can be reused for several grabs.
        // Being local to the test function, it is destroyed before cleanup resets the window.
        auto brush =
            std::make_unique<AcrylicBrush>(cover, radius, Qt::transparent, Qt::transparent, 0.0);
        return brush;
    }

    std::unique_ptr<QWidget> window;
    // Not owned here: the window owns it. The test that deletes it sets it back to null.
    QWidget *cover = nullptr;

private Q_SLOTS:
    void availableOnlyWithASnapshot_data()
    {
        // The how column names the step that availableOnlyWithASnapshot runs. grab, clear and
        // window grab the cover's rectangle. empty grabs a zero-width one, outside one moved 5000
        // pixels away, and deleted grabs after deleting the owner. image and nullImage set an
        // image directly.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("available");
        QTest::newRow("never grabbed") << "none" << false;
        QTest::newRow("grabbed") << "grab" << true;
        QTest::newRow("empty rectangle") << "empty" << false;
        QTest::newRow("outside the window") << "outside" << false;
        QTest::newRow("grabbed then cleared") << "clear" << false;
        QTest::newRow("widget deleted before the grab") << "deleted" << false;
        QTest::newRow("widget is a window") << "window" << false;
        QTest::newRow("image given") << "image" << true;
        QTest::newRow("null image given") << "nullImage" << false;
    }
    void availableOnlyWithASnapshot()
    {
        QFETCH(QString, how);
        QFETCH(bool, available);
        const QRect rect = globalRect(cover);
        // Only the window row gives the brush the top-level window as its owner.
        QWidget *owner = how == "window" ? window.get() : cover;
        AcrylicBrush brush(owner, 30);
        if (how == "grab" || how == "clear" || how == "window")
            brush.grabImage(rect);
        else if (how == "empty")
            brush.grabImage(QRect(rect.topLeft(), QSize(0, 50)));
        else if (how == "outside")
            brush.grabImage(rect.translated(5000, 5000));
        else if (how == "image")
            brush.setImage(QImage(64, 32, QImage::Format_RGB32));
        else if (how == "nullImage")
            brush.setImage(QImage());
        if (how == "clear")
            brush.clear();
        if (how == "deleted") {
            delete cover;
            // cover is cleared because the widget is gone.
            cover = nullptr;
            brush.grabImage(rect);
        }
        // In every row, availability and a non-null backdrop go together.
        QCOMPARE(brush.isAvailable(), available);
        QCOMPARE(brush.backdrop().isNull(), !available);

        // Painting without a snapshot paints nothing; with one it covers the target.
        QImage target(40, 20, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::transparent);
        QPainter painter(&target);
        brush.paint(&painter, target.rect());
        painter.end();
        // The centre pixel is fully opaque only when there was a snapshot to paint.
        QCOMPARE(target.pixelColor(20, 10).alpha(), available ? 255 : 0);
    }

    void snapshotShowsWhatLiesBeneathBlurred()
    {
        auto brush = clearBrush(30);
        brush->grabImage(globalRect(cover));
        QVERIFY(brush->isAvailable());
        const QImage image = brush->backdrop();
        const int w = image.width();
        const int h = image.height();
        // Only a range is checked for the width, which leaves room for the snapshot to be smaller
        // than the cover's 200 pixels.
        QVERIFY(w >= 20 && w <= 200);
        // Far from the seam each half keeps its colour; the green cover is left out.
        QVERIFY2(near(image.pixelColor(1, h / 2), QColor(220, 0, 0), 12),
                 qPrintable(image.pixelColor(1, h / 2).name()));
        QVERIFY2(near(image.pixelColor(w - 2, h / 2), QColor(0, 0, 220), 12),
                 qPrintable(image.pixelColor(w - 2, h / 2).name()));
        // Green stays below 12 across the whole middle row, which shows the cover never reaches
        // the snapshot.
        for (int x = 0; x < w; ++x)
            QVERIFY(image.pixelColor(x, h / 2).green() < 12);
        // At the seam the halves run into each other: that is the blur.
        const QColor seam = image.pixelColor(w / 2, h / 2);
        // Both channels above 60 at the centre show red and blue mixing across the seam at window
        // x = 100.
        QVERIFY2(seam.red() > 60 && seam.blue() > 60, qPrintable(seam.name()));

        // A rectangle over the right half alone sees only blue.
        brush->grabImage(QRect(cover->mapToGlobal(QPoint(120, 0)), QSize(80, 100)));
        // The rectangle starts 20 pixels right of the seam and ends at the window edge. Even its
        // left border must stay blue under a radius of 30, so the blur brings in no colour from
        // outside the grabbed area.
        const QImage right = brush->backdrop();
        QVERIFY(near(right.pixelColor(0, right.height() / 2), QColor(0, 0, 220), 12));
        QVERIFY(near(right.pixelColor(right.width() - 1, 0), QColor(0, 0, 220), 12));
    }

    void hiddenSiblingsAreLeftOut()
    {
        // This yellow plate, created after cover, lies on top of it. It is hidden at once, and
        // cover is raised so it stays uppermost when the plate is shown later.
        auto *top = plate(window.get(), QColor(250, 250, 0), QRect(0, 0, 200, 100));
        top->hide();
        cover->raise();
        // Radius 0 means no blur, so a tolerance of 2 is enough.
        auto brush = clearBrush(0);
        brush->grabImage(globalRect(cover));
        QVERIFY(near(brush->backdrop().pixelColor(1, 50), QColor(220, 0, 0), 2));
        top->show();
        cover->raise();
        brush->grabImage(globalRect(cover));
        // Once shown, the yellow sibling lies under the cover and replaces the red.
        QVERIFY(near(brush->backdrop().pixelColor(1, 50), QColor(250, 250, 0), 2));
    }

    void tintAppliesToTheSnapshotAtOnce()
    {
        // Tint is white at alpha 160; the luminosity colour has alpha 0 and so adds nothing.
        AcrylicBrush brush(cover, 30, QColor(255, 255, 255, 160), QColor(255, 255, 255, 0), 0);
        QImage red(100, 60, QImage::Format_RGB32);
        red.fill(QColor(200, 30, 30));
        brush.setImage(red);
        // Worked out for the (200, 30, 30) image: 200 + 55·160/255 ≈ 234 and 30 + 225·160/255 ≈
        // 171.
        QVERIFY(near(brush.backdrop().pixelColor(5, 5), QColor(234, 171, 171), 2));
        // A new tint re-tints the same snapshot; no new grab is needed.
        brush.setTintColor(QColor(32, 32, 32, 200));
        // (32, 32, 32, 200) over the same red gives 200·55/255 + 32·200/255 ≈ 43 + 25 = 68, and
        // 30·55/255 + 25 ≈ 32.
        QVERIFY(near(brush.backdrop().pixelColor(5, 5), QColor(68, 32, 32), 2));
        brush.setLuminosityColor(QColor(0, 0, 0, 255));
        // The expected 25 fits opaque black replacing the snapshot beneath the tint: 0·55/255 +
        // 32·200/255 ≈ 25.
        QVERIFY(near(brush.backdrop().pixelColor(5, 5), QColor(25, 25, 25), 2));
    }

    void blurSpreadsEvenlyAndStaysInside_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("radius");
        QTest::newRow("wide line") << QSize(61, 1) << 12;
        QTest::newRow("radius larger than the image") << QSize(3, 2) << 200;
        QTest::newRow("single pixel") << QSize(1, 1) << 40;
    }
    void blurSpreadsEvenlyAndStaysInside()
    {
        QFETCH(QSize, size);
        QFETCH(int, radius);
        // A uniform image keeps its colour everywhere, edges included.
        QImage uniform(size, QImage::Format_RGB32);
        uniform.fill(QColor(90, 140, 190));
        // blur is static and works on the image in place.
        AcrylicBrush::blur(uniform, radius);
        for (int x = 0; x < size.width(); ++x)
            QCOMPARE(uniform.pixelColor(x, 0), QColor(90, 140, 190));

        // One bright pixel in the middle spreads symmetrically and fades with distance.
        QImage dot(size, QImage::Format_RGB32);
        dot.fill(Qt::black);
        const int c = size.width() / 2;
        dot.setPixelColor(c, 0, Qt::white);
        AcrylicBrush::blur(dot, radius);
        // The spread checks run only when the width is at least twice the radius. That holds for
        // the wide line (61 ≥ 24). The 3x2 image with radius 200 and the single pixel with radius
        // 40 check only the uniform colour and radius 0.
        if (size.width() >= 2 * radius) {
            QVERIFY(dot.pixelColor(c, 0).red() < 255);
            // For width 61, c is 30. The pixels 3 either side must match exactly, while pixel 0,
            // 30 away with radius 12, must stay black.
            QVERIFY(dot.pixelColor(c, 0).red() >= dot.pixelColor(c + 3, 0).red());
            QVERIFY(dot.pixelColor(c + 3, 0).red() > 0);
            QCOMPARE(dot.pixelColor(c - 3, 0), dot.pixelColor(c + 3, 0));
            QCOMPARE(dot.pixelColor(0, 0).red(), 0);
        }
        // Radius 0 changes nothing.
        QImage sharp = dot.copy();
        // sharp is a separate copy, so dot stays as the reference to compare with.
        AcrylicBrush::blur(sharp, 0);
        QCOMPARE(sharp, dot);
    }
};

QTEST_MAIN(TestBackdrop)
#include "tst_hostkit_backdrop.moc"
