// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/components/widgets/tarnwick.h>
#include <larkspur/hostkit/hostkit.h>

#include "support/widgetleakcheck.h"
#include "tarnwick_files.h"

#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QtTest>

using namespace larkspur;
using namespace tarnwick_files;

namespace {

// A widget that records the keys and mouse releases that reach it.
class Recorder : public QLabel
{
public:
    using QLabel::QLabel;
    // Key codes of every key press that reaches this widget, in order, recorded before the base
    // handler runs.
    QList<int> keys;
    // Buttons of every mouse release that reaches this widget. The manager tests use it to tell a
    // release the manager consumed from one it passed on.
    QList<Qt::MouseButton> releases;

protected:
    // Records the key and then hands the event to QLabel, so the event carries on as it would
    // without the recording.
    void keyPressEvent(QKeyEvent *e) override
    {
        keys.append(e->key());
        QLabel::keyPressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        releases.append(e->button());
        QLabel::mouseReleaseEvent(e);
    }
};

// Colour of the centre pixel of the viewer's pixmap, or an invalid QColor when no pixmap is set.
// The tests use it to tell which of the filled images is on show.
QColor shownColour(const ImageGallery *gallery)
{
    const QPixmap &p = gallery->imageViewer->pixmap;
    return p.isNull() ? QColor() : p.toImage().pixelColor(p.width() / 2, p.height() / 2);
}

// Only direct children are returned, so a light box parented to a child widget such as a dialog is
// not counted as the window's.
QList<ImageLightBox *> lightBoxesOf(QWidget *parent)
{
    return parent->findChildren<ImageLightBox *>(Qt::FindDirectChildrenOnly);
}

// A group name of its own for each registration: the manager is shared by all tests.
QString freshGroup()
{
    // The counter is static, so names keep rising across all test functions (group-1, group-2, and
    // so on), and no test reuses a group that an earlier test registered.
    static int n = 0;
    return QStringLiteral("group-%1").arg(++n);
}

} // namespace

// Each test function runs on a fresh 480×360 Recorder window holding three 40×30 labels, each
// filled with one of the three colours. The window is built in the per-test hook and deleted
// afterwards.
class TestLightBox : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

protected:
    void initTestFunction() override
    {
        setTheme(Theme::LIGHT);
        // The window is a Recorder so that keys and releases passed on by a light box or a label
        // can be checked on it.
        window = new Recorder;
        window->resize(480, 360);
        for (int i = 0; i < 3; ++i) {
            auto *label = new Recorder(window);
            label->setPixmap(QPixmap::fromImage(filled(QSize(40, 30), colours[i])));
            // The labels sit at x = 10, 70 and 130, so they do not overlap and each click reaches
            // only one of them.
            label->setGeometry(10 + i * 60, 10, 40, 30);
            labels.append(label);
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanupTestFunction() override
    {
        // Deleting the window also deletes its labels and any light boxes parented to it. The list
        // holds only pointers, so it is cleared afterwards. The theme is reset so a dark row does
        // not carry over to the next test.
        delete window;
        labels.clear();
        setTheme(Theme::LIGHT);
    }

    // Registers the three labels in one fresh group and returns its name.
    QString registerLabels(const LightBoxKind &kind = ImageLightBoxType::STANDARD)
    {
        // Each label is registered with an empty source and an empty name, so the light box shows
        // the label's own pixmap, which is what shownColour is compared against.
        const QString group = freshGroup();
        for (QLabel *label : std::as_const(labels))
            ImageLightBoxManager::instance()->registerImage(label, window, {}, QString(), group,
                                                            kind);
        return group;
    }

    Recorder *window = nullptr;
    QList<Recorder *> labels;
    // colours[i] is the fill of labels[i], and the tests compare shown pixels against it.
    const QColor colours[3] = {QColor(200, 30, 30), QColor(30, 200, 30), QColor(30, 30, 200)};

private Q_SLOTS:
    // --- the light box itself

    void followsParentResizeAndPassesEventsOn_data()
    {
        QTest::addColumn<bool>("fromParent");
        QTest::addColumn<int>("type");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("parent resize") << true << int(QEvent::Resize) << QSize(300, 200);
        QTest::newRow("other widget resize") << false << int(QEvent::Resize) << QSize(480, 360);
        QTest::newRow("parent move") << true << int(QEvent::Move) << QSize(480, 360);
    }
    // A new light box covers its parent exactly from (0, 0). Its event filter follows only a
    // resize of its parent: a resize of another object, or a move of the parent, leaves it at
    // 480×360. The filter returns false every time, so the event still reaches its target.
    void followsParentResizeAndPassesEventsOn()
    {
        QFETCH(bool, fromParent);
        QFETCH(int, type);
        QFETCH(QSize, expected);
        auto *box = new ImageLightBox(window);
        QCOMPARE(box->size(), window->size());
        QCOMPARE(box->pos(), QPoint(0, 0));

        QObject *watched = fromParent ? static_cast<QObject *>(window) : labels[0];
        // The events are built by hand and given straight to the filter without being sent, so
        // only the filter's reaction is measured.
        QResizeEvent resize(QSize(300, 200), QSize(480, 360));
        QMoveEvent move(QPoint(5, 5), QPoint(0, 0));
        QEvent *event = type == QEvent::Resize ? static_cast<QEvent *>(&resize) : &move;
        QVERIFY(!box->eventFilter(watched, event)); // never consumed
        QCOMPARE(box->size(), expected);

        // A real resize of the parent goes through the filter too.
        window->resize(520, 410);
        QCOMPARE(box->size(), QSize(520, 410));
    }

    void escapeFadesOutReachesBaseHandlerThenDestroys()
    {
        auto *box = new ImageLightBox(window);
        box->addImage(filled(QSize(40, 30), Qt::red));
        QPointer<ImageLightBox> guard = box;
        box->fadeIn();
        QVERIFY(box->isVisible());
        // fadeIn runs the opacity animation toward 1. Once that animation stops, the box must
        // still exist.
        QCOMPARE(box->opacityAni->endValue().toDouble(), 1.0);
        QTRY_COMPARE(box->opacityAni->state(), QAbstractAnimation::Stopped);
        QVERIFY(guard); // a finished fade in closes nothing

        // Keys the light box has no use for go through the base handler on to the parent.
        QTest::keyClick(box, Qt::Key_A);
        QCOMPARE(window->keys, QList<int>{Qt::Key_A});
        QTest::keyClick(box, Qt::Key_Escape);
        // The light box uses the Escape itself: it does not travel on to the parent.
        QCOMPARE(window->keys, QList<int>{Qt::Key_A});
        // Escape starts a fade out, so the animation now runs toward 0.
        QCOMPARE(box->opacityAni->endValue().toDouble(), 0.0);
        QTest::keyClick(box, Qt::Key_Escape); // a second Escape during the fade out
        // QTRY waits until the fade out ends and the box is deleted, at which point the QPointer
        // turns null.
        QTRY_VERIFY(!guard);

        // The parent is as it was, with the filter gone.
        QCOMPARE(window->size(), QSize(480, 360));
        QVERIFY(lightBoxesOf(window).isEmpty());
        window->resize(300, 300);
        QCOMPARE(window->size(), QSize(300, 300));
    }

    // Escape in a light box over a QDialog is used up by the box: the dialog never emits rejected
    // and stays visible after the box is gone.
    void escapeClosesTheLightBoxButNotTheDialogBeneath()
    {
        auto *dialog = new QDialog(window);
        dialog->resize(300, 200);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QSignalSpy rejected(dialog, &QDialog::rejected);
        QPointer<ImageLightBox> box = new SimpleImageLightBox(dialog);
        box->fadeIn();
        QTest::keyClick(box, Qt::Key_Escape);
        QTRY_VERIFY(!box);
        QCOMPARE(rejected.size(), 0);
        QVERIFY(dialog->isVisible());
    }

    // Calling fadeIn after fadeOut turns the fade around. When the animation stops, the box still
    // exists at full opacity, so the close that the fade out would have led to never happens.
    void fadeInDuringFadeOutKeepsTheLightBox()
    {
        QPointer<ImageLightBox> box = new ImageLightBox(window);
        box->fadeIn();
        box->fadeOut();
        box->fadeIn();
        QTRY_COMPARE(box->opacityAni->state(), QAbstractAnimation::Stopped);
        QVERIFY(box);
        QCOMPARE(box->opacityEffect->opacity(), 1.0);
    }

    void parentDeletedDuringFadeLeavesNothingBehind_data()
    {
        QTest::addColumn<bool>("fadingOut");
        QTest::newRow("fade in") << false;
        QTest::newRow("fade out") << true;
    }
    // Deleting the parent deletes the light box with it at once, whether it is fading in or out.
    // The wait past the animation's end then lets anything still tied to the box run; the test
    // passes only if nothing runs against the deleted box.
    void parentDeletedDuringFadeLeavesNothingBehind()
    {
        QFETCH(bool, fadingOut);
        auto *parent = new QWidget(window);
        parent->resize(200, 100);
        parent->show();
        QPointer<ImageLightBox> box = new SimpleImageLightBox(parent);
        box->fadeIn();
        if (fadingOut)
            box->fadeOut();
        delete parent;
        QVERIFY(!box);
        QTest::qWait(200); // the animation's end would have come now
    }

    void plainBackdropWithoutSnapshot_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("light") << false << QColor(240, 244, 249);
        QTest::newRow("dark") << true << QColor(0, 0, 0, 150);
    }
    // A box shown without fadeIn has no snapshot, so the acrylic brush is unavailable and the
    // backdrop is a plain fill. That fill is opaque (240, 244, 249) in light and black at alpha
    // 150 in dark, checked near the top-left corner and at the middle of the right edge.
    void plainBackdropWithoutSnapshot()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, expected);
        setTheme(dark ? Theme::DARK : Theme::LIGHT);
        auto *box = new ImageLightBox(window);
        box->show(); // shown without fadeIn: no snapshot
        QVERIFY(!box->acrylicBrush.isAvailable());
        QImage image(box->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Rendering into a transparent image keeps the alpha, so the dark fill's alpha of 150 can
        // be compared exactly.
        box->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        for (const QPoint p : {QPoint(2, 2), QPoint(box->width() - 3, box->height() / 2)})
            QCOMPARE(image.pixelColor(p), expected);
    }

    void acrylicBackdropShowsTheParentBlurredAndTinted_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("expected");
        // Red (200, 30, 30) under the light tint (255, 255, 255, 160) and the dark one
        // (32, 32, 32, 200).
        QTest::newRow("light") << false << QColor(234, 171, 171);
        // Tint alpha 160/255 ≈ 0.63 gives a red channel of 200 + 55 × 0.63 ≈ 234 and a green of 30
        // + 225 × 0.63 ≈ 171. For dark, alpha 200/255 ≈ 0.78 gives 200 × 0.22 + 32 × 0.78 ≈ 68 and
        // 30 × 0.22 + 32 × 0.78 ≈ 32.
        QTest::newRow("dark") << true << QColor(68, 32, 32);
    }
    void acrylicBackdropShowsTheParentBlurredAndTinted()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, expected);
        setTheme(dark ? Theme::DARK : Theme::LIGHT);
        // The window is one even red and the labels are hidden, so blurring the snapshot leaves
        // the same red and only the tint changes it.
        window->setStyleSheet(QStringLiteral("background: rgb(200, 30, 30);"));
        for (QLabel *label : std::as_const(labels))
            label->hide();
        auto *box = new ImageLightBox(window);
        box->fadeIn();
        QVERIFY(box->acrylicBrush.isAvailable());
        // Noise is switched off so the pixel is just the blurred parent under the tint, which is
        // compared within 3 per channel.
        box->acrylicBrush.setNoiseOpacity(0);
        QTRY_COMPARE(box->opacityAni->state(), QAbstractAnimation::Stopped);
        // The middle of the box, away from the command bar, the viewer's picture and the strip.
        const QColor got = box->grab().toImage().pixelColor(20, box->height() / 2);
        QVERIFY2(qAbs(got.red() - expected.red()) <= 3 &&
                     qAbs(got.green() - expected.green()) <= 3 &&
                     qAbs(got.blue() - expected.blue()) <= 3,
                 qPrintable(got.name()));
    }

    // A simple light box ignores requests to show the thumbnail strip and the command bar. It does
    // show a 32×32 close button and a name label holding the current image's name.
    void simpleLightBoxKeepsStripAndCommandBarHidden()
    {
        auto *box = new SimpleImageLightBox(window);
        // The second image has an empty name, while the first, which stays current, is named
        // "red".
        box->addImages({filled(QSize(20, 20), Qt::red), filled(QSize(20, 20), Qt::blue)},
                       {QStringLiteral("red"), QString()});
        box->fadeIn();
        box->setThumbnailVisible(true);
        box->setCommandBarVisible(true);
        QVERIFY(!box->isThumbnailVisible());
        QVERIFY(!box->isCommandBarVisible());
        QVERIFY(box->closeButton->isVisible());
        QCOMPARE(box->closeButton->size(), QSize(32, 32));
        QVERIFY(box->imageNameLabel->isVisible());
        QCOMPARE(box->imageNameLabel->text(), QStringLiteral("red"));
        // The close button sits top right, the page number below the name.
        QVERIFY(box->closeButton->geometry().right() > box->width() - 40);
        QVERIFY(box->pageNumberButton->y() > box->imageNameLabel->y());

        QPointer<SimpleImageLightBox> guard = box;
        QTest::mouseClick(box->closeButton, Qt::LeftButton);
        QTRY_VERIFY(!guard);
    }

    // Each row gives the image count, the index made current, a formatter (null keeps the default
    // "current/count") and the text expected. The placeholders take the one-based index and then
    // the count: "{} of {}{}" gives "2 of 4" with the third left empty, and a formatter with no
    // placeholder is shown as it is. With no images, index -1 shows as "0/0".
    void simpleLightBoxShowsThePageNumber_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("formatter");
        QTest::addColumn<QString>("expected");
        QTest::newRow("third of ten") << 10 << 2 << QString() << QStringLiteral("3/10");
        QTest::newRow("empty") << 0 << -1 << QString() << QStringLiteral("0/0");
        QTest::newRow("one placeholder")
            << 10 << 2 << QStringLiteral("Photo {}") << QStringLiteral("Photo 3");
        QTest::newRow("three placeholders")
            << 4 << 1 << QStringLiteral("{} of {}{}") << QStringLiteral("2 of 4");
        QTest::newRow("none") << 4 << 1 << QStringLiteral("Photos") << QStringLiteral("Photos");
    }
    void simpleLightBoxShowsThePageNumber()
    {
        QFETCH(int, count);
        QFETCH(int, current);
        QFETCH(QString, formatter);
        QFETCH(QString, expected);
        auto *box = new SimpleImageLightBox(window);
        QList<ImageSource> images;
        for (int i = 0; i < count; ++i)
            images.append(filled(QSize(8, 8), QColor::fromHsv(i * 30, 200, 200)));
        box->addImages(images);
        box->setCurrentIndex(current);
        if (!formatter.isNull())
            box->setPageNumberFormatter(formatter);
        QCOMPARE(box->pageNumberButton->text(), expected);
    }

    // Paging with goNext and goPrevious updates the page label as well, going 1/2, then 2/2, then
    // back to 1/2.
    void simpleLightBoxFollowsPagingByKeys()
    {
        auto *box = new SimpleImageLightBox(window);
        box->addImages({filled(QSize(8, 8), Qt::red), filled(QSize(8, 8), Qt::blue)});
        box->fadeIn();
        box->goNext();
        QCOMPARE(box->pageNumberButton->text(), QStringLiteral("2/2"));
        box->goPrevious();
        QCOMPARE(box->pageNumberButton->text(), QStringLiteral("1/2"));
    }

    // --- the manager

    void clickOpensTheClickedImageOfItsGroup_data()
    {
        QTest::addColumn<int>("clicked");
        QTest::addColumn<bool>("simple");
        QTest::newRow("second, standard") << 1 << false;
        QTest::newRow("third, simple") << 2 << true;
    }
    // A left click on a registered label opens the light box kind it was registered with, parented
    // to the window. lightBoxCreated is emitted once with the box and the group name. The box
    // holds all three images, with the clicked one current and shown, and is deleted on close. The
    // click's release is consumed and never reaches the label.
    void clickOpensTheClickedImageOfItsGroup()
    {
        QFETCH(int, clicked);
        QFETCH(bool, simple);
        auto *manager = ImageLightBoxManager::instance();
        const QString group =
            registerLabels(simple ? ImageLightBoxType::SIMPLE : ImageLightBoxType::STANDARD);
        // Registration alone gives the label a pointing-hand cursor.
        QCOMPARE(labels[0]->cursor().shape(), Qt::PointingHandCursor);
        QSignalSpy created(manager, &ImageLightBoxManager::lightBoxCreated);

        QTest::mouseClick(labels[clicked], Qt::LeftButton);
        QCOMPARE(created.size(), 1);
        QCOMPARE(created[0][1].toString(), group);
        // The signal's first argument is the light box and its second is the group name.
        auto *box = created[0][0].value<ImageLightBox *>();
        QCOMPARE(lightBoxesOf(window), QList<ImageLightBox *>{box});
        QCOMPARE(bool(qobject_cast<SimpleImageLightBox *>(box)), simple);
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->currentIndex(), clicked);
        QCOMPARE(shownColour(box), colours[clicked]);
        QVERIFY(box->isVisible());
        QVERIFY(box->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(labels[clicked]->releases.isEmpty()); // the release was consumed
    }

    // labels[1] is in both groups, and a click opens the first group it joined. That group holds
    // only labels[1], so the box has one image.
    void widgetInTwoGroupsOpensTheFirstRegistered()
    {
        auto *manager = ImageLightBoxManager::instance();
        const QString first = freshGroup();
        const QString second = freshGroup();
        manager->registerImage(labels[1], window, {}, QString(), first);
        manager->registerImage(labels[0], window, {}, QString(), second);
        manager->registerImage(labels[1], window, {}, QString(), second);
        QSignalSpy created(manager, &ImageLightBoxManager::lightBoxCreated);
        QTest::mouseClick(labels[1], Qt::LeftButton);
        QCOMPARE(created.size(), 1);
        QCOMPARE(created[0][1].toString(), first);
        QCOMPARE(created[0][0].value<ImageLightBox *>()->count(), 1);
    }

    // The explicit yellow source and the name "sun" take the place of the label's own red pixmap.
    void explicitSourceWinsOverTheWidgetsPixmap()
    {
        auto *manager = ImageLightBoxManager::instance();
        const QString group = freshGroup();
        manager->registerImage(labels[0], window, filled(QSize(30, 20), Qt::yellow),
                               QStringLiteral("sun"), group, ImageLightBoxType::SIMPLE);
        QSignalSpy created(manager, &ImageLightBoxManager::lightBoxCreated);
        QTest::mouseClick(labels[0], Qt::LeftButton);
        QCOMPARE(created.size(), 1);
        auto *box = created[0][0].value<ImageLightBox *>();
        QCOMPARE(shownColour(box), QColor(Qt::yellow));
        QCOMPARE(box->imageNameLabel->text(), QStringLiteral("sun"));
    }

    // The manager acts only on the left button. A right click opens nothing and its release is
    // passed on to the label.
    void rightClickOpensNothingAndReachesTheWidget()
    {
        registerLabels();
        QSignalSpy created(ImageLightBoxManager::instance(),
                           &ImageLightBoxManager::lightBoxCreated);
        QTest::mouseClick(labels[0], Qt::RightButton);
        QCOMPARE(created.size(), 0);
        QVERIFY(lightBoxesOf(window).isEmpty());
        QCOMPARE(labels[0]->releases, QList<Qt::MouseButton>{Qt::RightButton});
    }

    // Once the first box has faded out and been deleted, a new click creates a new box, so the spy
    // has two and the window has exactly one child box.
    void secondClickAfterCloseOpensANewLightBox()
    {
        registerLabels();
        QSignalSpy created(ImageLightBoxManager::instance(),
                           &ImageLightBoxManager::lightBoxCreated);
        QTest::mouseClick(labels[0], Qt::LeftButton);
        QPointer<ImageLightBox> first = created[0][0].value<ImageLightBox *>();
        first->fadeOut();
        QTRY_VERIFY(!first);
        QTest::mouseClick(labels[0], Qt::LeftButton);
        QCOMPARE(created.size(), 2);
        QCOMPARE(lightBoxesOf(window).size(), 1);
    }

    // A second click while the first box is still opening opens a second box, current at index 1.
    // Each closes with its own Escape and deletes itself.
    void clickWhileOpeningOpensASecondWithoutHarm()
    {
        registerLabels();
        QTest::mouseClick(labels[0], Qt::LeftButton);
        QTest::mouseClick(labels[1], Qt::LeftButton);
        const auto boxes = lightBoxesOf(window);
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[1]->currentIndex(), 1);
        // Both close and go away on their own.
        QTest::keyClick(boxes[1], Qt::Key_Escape);
        QTest::keyClick(boxes[0], Qt::Key_Escape);
        QTRY_VERIFY(lightBoxesOf(window).isEmpty());
    }

    // A click on a label registered with an unknown kind opens nothing, and no exception escapes
    // the event filter. Calling createLightBox directly throws std::invalid_argument with a
    // message naming the key, and creates no box.
    void unknownKindOpensNothingAndReportsTheKey()
    {
        auto *manager = ImageLightBoxManager::instance();
        const QString group = freshGroup();
        manager->registerImage(labels[0], window, {}, QString(), group,
                               QStringLiteral("no-such-kind"));
        QSignalSpy created(manager, &ImageLightBoxManager::lightBoxCreated);
        QTest::mouseClick(labels[0], Qt::LeftButton); // no exception leaves the filter
        QCOMPARE(created.size(), 0);
        QVERIFY(lightBoxesOf(window).isEmpty());

        QString message;
        try {
            manager->createLightBox(QStringLiteral("no-such-kind"), window);
        } catch (const std::invalid_argument &e) {
            message = QString::fromUtf8(e.what());
        }
        QCOMPARE(message, QStringLiteral("Unknown light box type: no-such-kind"));
        QVERIFY(lightBoxesOf(window).isEmpty());
    }

    // Registering a kind that already has a factory keeps the first one. So SIMPLE still builds a
    // SimpleImageLightBox, and "compact" keeps its first SimpleImageLightBox factory. An empty
    // factory makes createLightBox throw. These registrations are static, so they stay in place
    // for later tests.
    void registeredKindsKeepTheFirstFactory()
    {
        auto *manager = ImageLightBoxManager::instance();
        ImageLightBoxManager::registerLightBox<ImageLightBox>(ImageLightBoxType::SIMPLE);
        ImageLightBoxManager::registerLightBox<SimpleImageLightBox>(QStringLiteral("compact"));
        ImageLightBoxManager::registerLightBox<ImageLightBox>(QStringLiteral("compact"));
        ImageLightBoxManager::registerLightBox(QStringLiteral("empty"), {});

        QVERIFY(qobject_cast<SimpleImageLightBox *>(
            manager->createLightBox(ImageLightBoxType::SIMPLE, window)));
        const QString group = freshGroup();
        manager->registerImage(labels[0], window, {}, QString(), group, QStringLiteral("compact"));
        QSignalSpy created(manager, &ImageLightBoxManager::lightBoxCreated);
        QTest::mouseClick(labels[0], Qt::LeftButton);
        QCOMPARE(created.size(), 1);
        QVERIFY(qobject_cast<SimpleImageLightBox *>(created[0][0].value<ImageLightBox *>()));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 manager->createLightBox(QStringLiteral("empty"), window));
    }

    // registerFlipView returns a new 32-character lowercase hex group on every call. After two
    // registrations of the same view, a click still creates a single box, for the first group.
    // That box holds all three images at the view's current index, and the view still emits its
    // own clicked.
    void flipViewOpensAllItsImagesAtItsCurrentOne()
    {
        auto *manager = ImageLightBoxManager::instance();
        auto *flip = new FlipView(window);
        flip->setGeometry(10, 60, 200, 120);
        flip->show();
        flip->addImages(QList<QImage>{filled(QSize(30, 20), colours[0]),
                                      filled(QSize(30, 20), colours[1]),
                                      filled(QSize(30, 20), colours[2])});
        flip->setCurrentIndex(2);
        QCOMPARE(flip->currentIndex(), 2);

        const QString group = manager->registerFlipView(flip, window, ImageLightBoxType::SIMPLE);
        const QString again = ImageLightBox::registerFlipView(flip, window);
        const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
        QVERIFY(hex.match(group).hasMatch());
        QVERIFY(hex.match(again).hasMatch());
        QVERIFY(group != again);

        QSignalSpy created(manager, &ImageLightBoxManager::lightBoxCreated);
        QSignalSpy clicked(flip, &FlipView::clicked);
        QTest::mouseClick(flip->viewport(), Qt::LeftButton);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(created.size(), 1); // registered twice, opened once
        QCOMPARE(created[0][1].toString(), group);
        auto *box = created[0][0].value<ImageLightBox *>();
        QVERIFY(qobject_cast<SimpleImageLightBox *>(box));
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->currentIndex(), 2);
        QCOMPARE(shownColour(box), colours[2]);
    }

    // Adding by path counts the file even when it is missing. itemImage(i, false) loads nothing
    // and returns null, while itemImage(i, true) reads the file. A missing file and out-of-range
    // indices such as 2 and -1 both return null.
    void flipViewLoadsFilesOnlyWhenAsked()
    {
        QTemporaryDir dir;
        const QString path =
            write(QDir(dir.path()), QStringLiteral("a.png"), filled(QSize(12, 10), Qt::green));
        FlipView flip;
        flip.addImage(path);
        flip.addImage(QStringLiteral("/no/such/file.png"));
        QCOMPARE(flip.count(), 2);
        QCOMPARE(flip.currentIndex(), 0);
        QVERIFY(flip.itemImage(0, false).isNull());
        QCOMPARE(flip.itemImage(0, true).pixelColor(5, 5), QColor(Qt::green));
        QVERIFY(flip.itemImage(1, true).isNull());
        QVERIFY(flip.itemImage(2, true).isNull());
        QVERIFY(flip.itemImage(-1, true).isNull());
    }

    // --- bad input and faults

    void deletedWidgetsAndParentsOpenNothing()
    {
        auto *manager = ImageLightBoxManager::instance();
        QSignalSpy created(manager, &ImageLightBoxManager::lightBoxCreated);

        // The cover parent deleted before the click.
        auto *cover = new QWidget(window);
        const QString group = freshGroup();
        manager->registerImage(labels[0], cover, {}, QString(), group);
        delete cover;
        // The cover parent is gone, so the click opens nothing and emits no signal.
        QTest::mouseClick(labels[0], Qt::LeftButton);
        QCOMPARE(created.size(), 0);

        // A member of the group deleted before the click: it adds nothing, the rest open.
        const QString other = freshGroup();
        auto *gone = new QLabel(window);
        gone->setPixmap(QPixmap::fromImage(filled(QSize(10, 10), Qt::black)));
        manager->registerImage(gone, window, {}, QString(), other);
        manager->registerImage(labels[1], window, {}, QString(), other);
        delete gone;
        QTest::mouseClick(labels[1], Qt::LeftButton);
        QCOMPARE(created.size(), 1);
        auto *box = created[0][0].value<ImageLightBox *>();
        // The deleted label contributes nothing, so only labels[1]'s image is in the box.
        QCOMPARE(box->count(), 1);
        QCOMPARE(shownColour(box), colours[1]);
    }

    // Four entries give three images: the box has three because the label without a picture is
    // left out, while the entry with the unsupported QVariant(42) source still yields one.
    // Clicking the empty label opens at the position it would have had, index 1, which now holds
    // labels[2].
    void entryWithoutImageOpensTheNextOne()
    {
        auto *manager = ImageLightBoxManager::instance();
        const QString group = freshGroup();
        auto *empty = new QLabel(QStringLiteral("no picture"), window);
        manager->registerImage(labels[0], window, {}, QString(), group);
        manager->registerImage(empty, window, {}, QString(), group);
        manager->registerImage(labels[2], window, {}, QString(), group);
        manager->registerImage(labels[1], window, QVariant(42), QString(), group); // unsupported
        QSignalSpy created(manager, &ImageLightBoxManager::lightBoxCreated);
        QTest::mouseClick(empty, Qt::LeftButton);
        QCOMPARE(created.size(), 1);
        auto *box = created[0][0].value<ImageLightBox *>();
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->currentIndex(), 1);
        QCOMPARE(shownColour(box), colours[2]);
    }

    // A factory that throws something other than std::exception must also be contained: nothing
    // opens and nothing leaves the manager's event filter.
    void factoryThrowingAnythingOpensNothing()
    {
        auto *manager = ImageLightBoxManager::instance();
        ImageLightBoxManager::registerLightBox(QStringLiteral("throws-int"),
                                               [](QWidget *) -> ImageLightBox * { throw 42; });
        manager->registerImage(labels[0], window, {}, QString(), freshGroup(),
                               QStringLiteral("throws-int"));
        QSignalSpy created(manager, &ImageLightBoxManager::lightBoxCreated);
        QTest::mouseClick(labels[0], Qt::LeftButton); // nothing leaves the filter
        QCOMPARE(created.size(), 0);
        QVERIFY(lightBoxesOf(window).isEmpty());
    }

    // A receiver that deletes the box inside its lightBoxCreated slot must cause no harm, and no
    // box is left under the window.
    void receiverDeletingTheLightBoxIsHarmless()
    {
        auto *manager = ImageLightBoxManager::instance();
        registerLabels();
        // The connection is kept so it can be removed straight after the click. The manager is a
        // singleton shared by all tests, and a lingering lambda would delete boxes opened by later
        // ones.
        const auto connection = connect(manager, &ImageLightBoxManager::lightBoxCreated, this,
                                        [](ImageLightBox *box, const QString &) { delete box; });
        QTest::mouseClick(labels[0], Qt::LeftButton);
        disconnect(connection);
        QVERIFY(lightBoxesOf(window).isEmpty());
    }
};

QTEST_MAIN(TestLightBox)
#include "tst_tarnwick_lightbox.moc"
