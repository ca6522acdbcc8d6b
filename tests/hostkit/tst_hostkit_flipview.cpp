// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/hostkit/hostkit.h>

#include "support/decodes.h"
#include "support/widgetleakcheck.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace larkspur;

namespace {

// RGB32 makes every pixel opaque; the default 60x40 is smaller than the 240x160 view.
QImage filled(const QColor &color, const QSize &size = QSize(60, 40))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// These three colours are distinct enough that middle() tells which image is on screen.
const QColor colours[3] = {QColor(200, 30, 30), QColor(30, 200, 30), QColor(30, 30, 200)};

// The colour in the middle of the flip view as it is drawn now.
QColor middle(FlipView *view)
{
    // Grabs the viewport as it is drawn now, so a slide still in progress shows up in the result.
    const QImage image = view->viewport()->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

void wheel(QWidget *widget, int delta)
{
    // The event's position is the widget's centre, in local and global coordinates. The angle
    // delta is vertical only, and positive delta means wheel up.
    const QPointF pos(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers synchronously, so currentIndex can be checked straight after.
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestFlipView : public test::WidgetLeakCheck
{
    Q_OBJECT

protected:
    void initTestFunction() override
    {
        setTheme(Theme::LIGHT);
        // Each test gets a fresh, exposed view, which cleanupTestFunction deletes.
        view = std::make_unique<FlipView>();
        view->resize(240, 160);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
    void cleanupTestFunction() override { view.reset(); }

    void addColours()
    {
        // Adds red, green and blue at indexes 0, 1 and 2.
        view->addImages(QList<QImage>{filled(colours[0]), filled(colours[1]), filled(colours[2])});
    }

    std::unique_ptr<FlipView> view;

private Q_SLOTS:
    void countsAndCurrentIndexFollowTheImages()
    {
        QCOMPARE(view->count(), 0);
        QCOMPARE(view->currentIndex(), -1);
        // On an empty view, scrollNext and setCurrentIndex(0) do nothing, and the index stays at
        // -1.
        view->scrollNext(); // nothing to page to
        view->setCurrentIndex(0);
        QCOMPARE(view->currentIndex(), -1);

        QSignalSpy changed(view.get(), &FlipView::currentIndexChanged);
        view->addImage(filled(colours[0]));
        QCOMPARE(view->count(), 1);
        QCOMPARE(view->currentIndex(), 0); // the first image becomes current
        QCOMPARE(changed.size(), 1);
        view->addImages(QList<QImage>{filled(colours[1]), filled(colours[2])});
        QCOMPARE(view->count(), 3);
        QCOMPARE(view->currentIndex(), 0); // later images do not move it
        QCOMPARE(middle(view.get()), colours[0]);

        view->clear();
        QCOMPARE(view->count(), 0);
        QCOMPARE(view->currentIndex(), -1);
        // After clear, index 0 is out of range, so the result is null even when loading is asked
        // for.
        QVERIFY(view->itemImage(0, true).isNull());
    }

    void pagesByCallsKeysButtonsAndWheel()
    {
        addColours();
        QSignalSpy changed(view.get(), &FlipView::currentIndexChanged);
        // Waits until the running slide has finished.
        const auto settle = [this] { QTRY_VERIFY(!view->isScrolling()); };

        view->scrollPrevious(); // nothing before the first
        view->setCurrentIndex(7);
        view->setCurrentIndex(-2);
        view->setCurrentIndex(0); // already current
        // Scrolling back from the first image, out-of-range indexes and the current index all
        // leave the index as it was and emit nothing.
        QCOMPARE(changed.size(), 0);

        view->scrollNext();
        QCOMPARE(view->currentIndex(), 1);
        QVERIFY(view->isScrolling()); // a slide, not a jump
        settle();
        QCOMPARE(middle(view.get()), colours[1]);

        QTest::keyClick(view.get(), Qt::Key_Right);
        QCOMPARE(view->currentIndex(), 2);
        settle();
        QTest::keyClick(view.get(), Qt::Key_Right); // nothing after the last
        QCOMPARE(view->currentIndex(), 2);
        QCOMPARE(middle(view.get()), colours[2]);

        view->preButton->click();
        QCOMPARE(view->currentIndex(), 1);
        settle();
        view->nextButton->click();
        QCOMPARE(view->currentIndex(), 2);
        settle();

        wheel(view.get(), 120); // wheel up: back
        QCOMPARE(view->currentIndex(), 1);
        wheel(view.get(), 120); // during the slide: ignored
        QCOMPARE(view->currentIndex(), 1);
        settle();
        wheel(view.get(), -120);
        QCOMPARE(view->currentIndex(), 2);
        settle();

        // Six changes: scrollNext, the first Right key, preButton, nextButton, wheel up and wheel
        // down. The Right key on the last image and the wheel during a slide add none.
        QCOMPARE(changed.size(), 6);
        QCOMPARE(changed.last().at(0).toInt(), 2);

        // jumpToIndex changes the image without a slide.
        view->jumpToIndex(0);
        QVERIFY(!view->isScrolling());
        QCOMPARE(view->currentIndex(), 0);
        QCOMPARE(middle(view.get()), colours[0]);
    }

    void clickedOnlyForALeftClickOnTheImage_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<int>("expected");
        // The press is at (120, 80), the centre of the 240x160 viewport. Releasing at x = 400,
        // outside it, gives no click.
        QTest::newRow("left click") << int(Qt::LeftButton) << QPoint(120, 80) << 1;
        QTest::newRow("right click") << int(Qt::RightButton) << QPoint(120, 80) << 0;
        QTest::newRow("left, released outside") << int(Qt::LeftButton) << QPoint(400, 80) << 0;
    }
    void clickedOnlyForALeftClickOnTheImage()
    {
        QFETCH(int, button);
        QFETCH(QPoint, releaseAt);
        QFETCH(int, expected);
        addColours();
        QSignalSpy clicked(view.get(), &FlipView::clicked);
        const auto b = Qt::MouseButton(button);
        QTest::mousePress(view->viewport(), b, {}, QPoint(120, 80));
        QTest::mouseRelease(view->viewport(), b, {}, releaseAt);
        QCOMPARE(clicked.size(), expected);
        QCOMPARE(view->currentIndex(), 0); // a click does not page
    }

    void itemImageLoadsFilesOnlyWhenAsked()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("first.png"));
        const QString second = dir.filePath(QStringLiteral("second.png"));
        QVERIFY(filled(colours[0]).save(first));
        QVERIFY(filled(colours[1]).save(second));
        // A raw pointer is used for the calls and a unique_ptr for deletion. The view is never
        // shown, so no paint reads a file.
        auto *offscreen = new FlipView; // never shown, so nothing is read by painting
        std::unique_ptr<FlipView> owner(offscreen);
        // File paths are added without being read; gone.png is never written.
        offscreen->addImages(QStringList{first, second, dir.filePath(QStringLiteral("gone.png"))});
        offscreen->addImage(filled(colours[2]));
        QCOMPARE(offscreen->count(), 4);

        // With false, itemImage returns only what is already loaded.
        QVERIFY(offscreen->itemImage(1, false).isNull()); // not read yet
        QCOMPARE(offscreen->itemImage(1, true).pixelColor(3, 3), colours[1]);
        QCOMPARE(offscreen->itemImage(1, false).pixelColor(3, 3), colours[1]); // kept
        // The missing file gives a null image even when loading is asked for.
        QVERIFY(offscreen->itemImage(2, true).isNull());                       // unreadable
        QCOMPARE(offscreen->itemImage(3, false).pixelColor(3, 3), colours[2]); // given as image
        // Both 4 (with count 4) and -1 are out of range and give null images.
        QVERIFY(offscreen->itemImage(4, true).isNull());
        QVERIFY(offscreen->itemImage(-1, true).isNull());

        // Showing an image decodes its file on a worker, at the view's size: the full picture is
        // not kept.
        QVERIFY(offscreen->itemImage(0, false).isNull());
        // view is shown, so painting it requests a decode of the file.
        view->addImage(first);
        middle(view.get()); // the first paint asks for the picture
        // waits for the worker's decode to finish before painting again.
        QVERIFY(larkspur::test::waitForDecodes());
        QCOMPARE(middle(view.get()), colours[0]);
        // The image stays null after painting, so the decoded picture is not kept where itemImage
        // reads it.
        QVERIFY(view->itemImage(0, false).isNull());
    }
};

QTEST_MAIN(TestFlipView)
#include "tst_hostkit_flipview.moc"
