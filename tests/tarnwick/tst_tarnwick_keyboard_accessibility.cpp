// SPDX-License-Identifier: BSD-3-Clause
// The thumbnail strip and the gallery from the keyboard, right to left and to assistive
// tools; and the gallery's window-wide shortcuts beside focused widgets that use the same keys.
#include <larkspur/components/navigation/bellmast.h>
#include <larkspur/components/widgets/fennway.h>
#include <larkspur/components/widgets/tarnwick.h>
#include <larkspur/hostkit/focusring.h>
#include <larkspur/hostkit/theme.h>

#include <QVBoxLayout>

#include "support/widgetleakcheck.h"
#include "support/widgets.h"

#include <QAccessible>
#include <QtTest>

#include <memory>

using namespace larkspur;
using larkspur::test::accessible;
using larkspur::test::showActive;

namespace {

// Builds n plain 32×32 images whose hue steps by 30 degrees and wraps at 360, so neighbouring
// tiles differ in colour. For example, i = 13 gives hue 390 % 360 = 30, the same as i = 1.
QList<ImageSource> colours(int n)
{
    QList<ImageSource> out;
    for (int i = 0; i < n; ++i) {
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 30 % 360, 200, 200));
        out.append(image);
    }
    return out;
}

} // namespace

class TestTarnwickKeyboardAccessibility : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private:
    // Every test function starts from the light theme, set through the base class's per-test hook.
    void initTestFunction() override { setTheme(Theme::LIGHT); }

private Q_SLOTS:
    // ---- thumbnail strip and gallery --------------------------------------------------------

    void thumbnailKeysMoveTheCurrentTile_data()
    {
        // Each row gives the layout direction, the tile that is current before the key, the key
        // sent and the tile expected to be current after it.
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        // 12 tiles; 5 whole tiles fit in the strip's 400 pixels.
        QTest::newRow("right") << false << 3 << int(Qt::Key_Right) << 4;
        QTest::newRow("left") << false << 3 << int(Qt::Key_Left) << 2;
        QTest::newRow("left stays on the first") << false << 0 << int(Qt::Key_Left) << 0;
        QTest::newRow("right stays on the last") << false << 11 << int(Qt::Key_Right) << 11;
        // Page Down moves by the five whole tiles that fit, so 3 + 5 = 8. Page Up from 3 would
        // reach -2 and is held at the first tile.
        QTest::newRow("page down") << false << 3 << int(Qt::Key_PageDown) << 8;
        QTest::newRow("page up stops at the first") << false << 3 << int(Qt::Key_PageUp) << 0;
        QTest::newRow("end") << false << 3 << int(Qt::Key_End) << 11;
        QTest::newRow("home") << false << 3 << int(Qt::Key_Home) << 0;
        // In right to left the arrows swap meaning: Left moves forward and Right moves back,
        // mirroring the "right" and "left" rows.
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
        bar.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        // The 400-pixel width sets the page size that the Page Up and Page Down rows rely on. The
        // height is left as the bar chose it.
        bar.resize(400, bar.height());
        bar.addImages(colours(12));
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        // The start index is set before the spy is made, so the spy counts only the change caused
        // by the key.
        bar.setCurrentIndex(from);
        QSignalSpy changed(&bar, &ThumbnailBar::currentIndexChanged);
        QTest::keyClick(&bar, Qt::Key(key));
        QCOMPARE(bar.currentIndex(), expected);
        // A key that leaves the index where it was must emit no change signal, and a move emits
        // exactly one.
        QCOMPARE(changed.size(), expected == from ? 0 : 1);
        if (rightToLeft) {
            // The row starts at the right, so the left key went to the tile on the left.
            QVERIFY(bar.thumbnails().at(1)->x() < bar.thumbnails().at(0)->x());
        }
    }

    // The strip shows itself to assistive tools as a List whose children are the tile widgets.
    // Each tile is named "Image k of n" with a one-based k, the current tile is marked selected,
    // and a tile's press action makes it current.
    void thumbnailTilesAreItemsOfAList()
    {
        ThumbnailBar bar;
        bar.addImages(colours(3));
        QAccessibleInterface *list = accessible(&bar);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 3);
        QAccessibleInterface *second = list->child(1);
        QCOMPARE(second->role(), QAccessible::ListItem);
        QCOMPARE(second->object(), bar.thumbnails().at(1));
        QCOMPARE(second->parent()->object(), &bar);
        QCOMPARE(list->indexOfChild(second), 1);
        QCOMPARE(second->text(QAccessible::Name), QStringLiteral("Image 2 of 3"));
        // Adding images leaves the first tile current, so it starts out selected.
        QVERIFY(list->child(0)->state().selected);
        QVERIFY(!second->state().selected);

        bar.setCurrentIndex(1);
        QVERIFY(second->state().selected);
        // Running the press action on the third tile through the accessibility interface sets the
        // current index to 2, as a click would.
        list->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(bar.currentIndex(), 2);
    }

    void galleryArrowsAndCommandsAreNamed()
    {
        auto *gallery = new ImageGallery;
        // The unique_ptr deletes the gallery when the test ends, so the leak check finds nothing
        // left behind.
        std::unique_ptr<ImageGallery> owner(gallery);
        QCOMPARE(accessible(gallery->preButton)->text(QAccessible::Name),
                 QStringLiteral("Previous image"));
        QCOMPARE(accessible(gallery->nextButton)->text(QAccessible::Name),
                 QStringLiteral("Next image"));
        QCOMPARE(accessible(gallery->preButton)->role(), QAccessible::Button);
        QStringList names;
        // Every button in the command bar must have an accessible name. The class name in the
        // failure message shows which one lacks it.
        for (QAbstractButton *b : gallery->commandBar->findChildren<QAbstractButton *>()) {
            const QString name = accessible(b)->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(b->metaObject()->className()));
            names << name;
        }
        QVERIFY2(names.contains(QStringLiteral("Zoom In")), qPrintable(names.join(", ")));
        QVERIFY(names.contains(QStringLiteral("Rotate")));
    }

    void galleryCommandsWorkFromTheKeyboard()
    {
        auto *gallery = new ImageGallery;
        std::unique_ptr<ImageGallery> owner(gallery);
        // Delete on close is turned off so that closing the window cannot delete the gallery out
        // from under the unique_ptr that owns it.
        gallery->setAttribute(Qt::WA_DeleteOnClose, false);
        gallery->addImages(colours(3));
        gallery->resize(600, 500);
        showActive(*gallery);
        // Finds a command button by its accessible name, or returns null when none matches, so the
        // test does not depend on the order or class of the buttons.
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
        // Focus is given with the Tab reason, as keyboard navigation would give it, and that is
        // what must show the focus ring.
        rotate->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), rotate);
        QVERIFY(FocusRing::of(rotate)->isShown());
        QTest::keyClick(rotate, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), flip);
        // A positive m11 means the viewer's picture is not mirrored horizontally. Space on the
        // focused Flip button must flip it and make m11 negative.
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
    // Starting from index 2: in left to right, Left goes to 1 and two Rights then reach 3. In
    // right to left the previous button sits to the right of the next one, and the keys swap,
    // giving 3 and then 1.
    void galleryMirrorsArrowsAndKeysRightToLeft()
    {
        QFETCH(bool, rightToLeft);
        auto *gallery = new ImageGallery;
        std::unique_ptr<ImageGallery> owner(gallery);
        gallery->setAttribute(Qt::WA_DeleteOnClose, false);
        gallery->addImages(colours(5));
        gallery->setCurrentIndex(2);
        gallery->resize(500, 400);
        gallery->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        showActive(*gallery);
        QCOMPARE(gallery->preButton->x() > gallery->nextButton->x(), rightToLeft);
        QTest::keyClick(gallery, Qt::Key_Left);
        QCOMPARE(gallery->currentIndex(), rightToLeft ? 3 : 1);
        QTest::keyClick(gallery, Qt::Key_Right);
        QTest::keyClick(gallery, Qt::Key_Right);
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
    // The gallery has window-wide shortcuts on the arrow keys. When the focused widget uses Right
    // itself, the gallery must stay at index 2 while the focused widget moves.
    void focusedWidgetsKeepTheirKeysFromTheGalleryShortcuts()
    {
        QFETCH(QString, widget);
        QWidget window;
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
        // The waveform gets 4000 samples and is placed at 500, so one Right step shows up as the
        // position 510 checked below.
        waveform->setAudioData(QList<float>(4000, 0.5f), 1000);
        waveform->setPosition(500);
        // All four widgets share one window, so the gallery's shortcuts are live while another
        // widget holds the focus.
        for (QWidget *w : {static_cast<QWidget *>(bar), static_cast<QWidget *>(gallery),
                           static_cast<QWidget *>(strip), static_cast<QWidget *>(waveform)})
            layout->addWidget(w);
        window.resize(700, 800);
        showActive(window);
        // Picks the widget to focus from the row: the waveform, the navigation item "a", or the
        // strip.
        QWidget *target = widget == "waveform"     ? static_cast<QWidget *>(waveform)
                          : widget == "navigation" ? static_cast<QWidget *>(bar->item("a"))
                                                   : static_cast<QWidget *>(strip);
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), target);

        QTest::keyClick(target, Qt::Key_Right);
        QCOMPARE(gallery->currentIndex(), 2);
        // Each widget must show that it handled Right: the waveform moves 10 on, the navigation
        // goes to "b", and the strip goes from 1 to 2.
        if (widget == "waveform")
            QCOMPARE(waveform->position(), 510);
        else if (widget == "navigation")
            QCOMPARE(bar->currentRouteKey().value_or(QString()), QStringLiteral("b"));
        else
            QCOMPARE(strip->currentIndex(), 2);
    }
};

QTEST_MAIN(TestTarnwickKeyboardAccessibility)
#include "tst_tarnwick_keyboard_accessibility.moc"
