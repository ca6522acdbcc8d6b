// SPDX-License-Identifier: BSD-3-Clause
// Orders of deletion and re-entrant calls that the light boxes must survive: widgets destroyed
// while a light box shows them or fades, a light box closed twice, two clicks before the event
// loop runs, and the application's widgets destroyed before and after the light-box manager's
// registrations.

#include <larkspur/components/widgets/tarnwick.h>
#include <larkspur/hostkit/hostkit.h>

#include "support/widgetleakcheck.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QtTest>

using namespace larkspur;

namespace {

QPixmap filledPixmap(const QSize &size, const QColor &colour)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

QString freshGroup()
{
    static int n = 0;
    return QStringLiteral("faults-%1").arg(++n);
}

QList<ImageLightBox *> lightBoxesOver(QWidget *parent)
{
    return parent->findChildren<ImageLightBox *>(Qt::FindDirectChildrenOnly);
}

void releaseLeft(QWidget *w)
{
    QTest::mousePress(w, Qt::LeftButton);
    QTest::mouseRelease(w, Qt::LeftButton);
}

// Lets running fades end and the closed light boxes over `parent` be destroyed. Waits for the
// outcome, not for a fixed time, so that a loaded machine does not turn into a failure.
bool fadesEnd(QWidget *parent)
{
    return QTest::qWaitFor([parent] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return parent->findChildren<ImageLightBox *>().isEmpty();
    });
}

// Waits until the light box's fade in has ended.
bool fadeInEnds(ImageLightBox *box)
{
    return QTest::qWaitFor(
        [box] { return box->opacityAni->state() == QAbstractAnimation::Stopped; });
}

} // namespace

class TestTarnwickFaults : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

protected:
    void initTestFunction() override
    {
        qrouter().clear();
        window = new QWidget;
        window->resize(400, 300);
        panel = new QWidget(window);
        panel->setGeometry(0, 0, 300, 250);
        for (int i = 0; i < 3; ++i) {
            auto *label = new QLabel(panel);
            label->setPixmap(filledPixmap(QSize(20 + i, 20), QColor(40 * i, 80, 120)));
            label->setGeometry(10 + 40 * i, 10, 30, 30);
            labels.append(label);
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanupTestFunction() override
    {
        delete window.data();
        labels.clear();
        qrouter().clear();
    }

    // Registers every label in one fresh group over `parent`.
    QString registerAll(QWidget *parent, ImageLightBoxType kind = ImageLightBoxType::STANDARD)
    {
        const QString group = freshGroup();
        for (const QPointer<QLabel> &label : std::as_const(labels))
            ImageLightBoxManager::instance()->registerImage(label, parent, {}, QString(), group,
                                                            kind);
        return group;
    }

private Q_SLOTS:
    // ---- light boxes ------------------------------------------------------------------------

    void lightBoxOutlivesItsSourceWidget_data()
    {
        QTest::addColumn<ImageLightBoxType>("kind");
        QTest::newRow("standard") << ImageLightBoxType::STANDARD;
        QTest::newRow("simple") << ImageLightBoxType::SIMPLE;
    }
    void lightBoxOutlivesItsSourceWidget()
    {
        QFETCH(ImageLightBoxType, kind);
        registerAll(window, kind);
        releaseLeft(labels.at(1));
        QCOMPARE(lightBoxesOver(window).size(), 1);
        QPointer<ImageLightBox> box = lightBoxesOver(window).first();
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->currentIndex(), 1);

        delete labels.at(1).data();
        delete labels.at(0).data();
        QTest::qWait(20);
        // The light box keeps its own copies: paging and painting still work.
        box->goNext();
        QCOMPARE(box->currentIndex(), 2);
        box->goPrevious();
        box->goPrevious();
        QCOMPARE(box->currentIndex(), 0);
        QVERIFY(!box->grab().isNull());
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(fadesEnd(window));
        QVERIFY(box.isNull());

        // The group now offers only the label that is left.
        releaseLeft(labels.at(2));
        QCOMPARE(lightBoxesOver(window).size(), 1);
        QCOMPARE(lightBoxesOver(window).first()->count(), 1);
    }

    void coverParentDestroyedDuringFade_data()
    {
        QTest::addColumn<bool>("fadingOut");
        QTest::addColumn<bool>("halfWay");
        QTest::newRow("fading in, at once") << false << false;
        QTest::newRow("fading in, half way") << false << true;
        QTest::newRow("fading out, at once") << true << false;
        QTest::newRow("fading out, half way") << true << true;
    }
    void coverParentDestroyedDuringFade()
    {
        QFETCH(bool, fadingOut);
        QFETCH(bool, halfWay);
        registerAll(panel);
        releaseLeft(labels.at(0));
        QPointer<ImageLightBox> box = lightBoxesOver(panel).value(0);
        QVERIFY(box);
        if (fadingOut) {
            QVERIFY(fadeInEnds(box));
            QTest::keyClick(box, Qt::Key_Escape);
        }
        // Half way is set, not waited for: a wait may outlast the whole fade on a busy machine.
        if (halfWay)
            box->opacityAni->setCurrentTime(box->opacityAni->duration() / 2);
        QCoreApplication::processEvents();
        QCOMPARE(box->opacityAni->state(), QAbstractAnimation::Running);
        delete panel.data();
        QVERIFY(box.isNull());
        QVERIFY(fadesEnd(window));
        // The window is still usable and nothing else was opened.
        QVERIFY(lightBoxesOver(window).isEmpty());
        QVERIFY(!window->grab().isNull());
    }

    void closingTwiceDestroysOnce_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("close, close") << "cc";
        QTest::newRow("fade out, fade out") << "ff";
        QTest::newRow("fade out, close, close") << "fcc";
        QTest::newRow("close, fade out") << "cf";
        QTest::newRow("escape, escape, close button") << "eeb";
    }
    void closingTwiceDestroysOnce()
    {
        QFETCH(QString, order);
        registerAll(window, ImageLightBoxType::SIMPLE);
        releaseLeft(labels.at(0));
        QPointer<ImageLightBox> box = lightBoxesOver(window).value(0);
        QVERIFY(box);
        QVERIFY(fadeInEnds(box));
        for (const QChar step : order) {
            if (step == u'c')
                box->close();
            else if (step == u'f')
                box->fadeOut();
            else if (step == u'e')
                QTest::keyClick(box, Qt::Key_Escape);
            else
                static_cast<SimpleImageLightBox *>(box.data())->closeButton->click();
            QVERIFY(box);
        }
        QVERIFY(fadesEnd(window));
        QVERIFY(box.isNull());
        QVERIFY(lightBoxesOver(window).isEmpty());
    }

    void twoClicksInOneTurnOpenTwoLightBoxes()
    {
        registerAll(window);
        QSignalSpy created(ImageLightBoxManager::instance(),
                           &ImageLightBoxManager::lightBoxCreated);
        releaseLeft(labels.at(0));
        releaseLeft(labels.at(2));
        QCOMPARE(created.size(), 2);
        const auto boxes = lightBoxesOver(window);
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(0)->currentIndex(), 0);
        QCOMPARE(boxes.at(1)->currentIndex(), 2);
        // Both close and go, whichever order the fades end in.
        QTest::keyClick(boxes.at(1), Qt::Key_Escape);
        QTest::keyClick(boxes.at(0), Qt::Key_Escape);
        QVERIFY(fadesEnd(window));
    }

    void receiverDeletesCoverParentWhenLightBoxIsCreated()
    {
        registerAll(panel);
        QPointer<QWidget> cover = panel;
        auto connection =
            connect(ImageLightBoxManager::instance(), &ImageLightBoxManager::lightBoxCreated, this,
                    [cover](ImageLightBox *, const QString &) { delete cover.data(); });
        releaseLeft(labels.at(0));
        disconnect(connection);
        QVERIFY(cover.isNull());
        QVERIFY(lightBoxesOver(window).isEmpty());
    }

    void widgetsDestroyedBeforeAndAfterRegistration()
    {
        // Registered over a parent that no longer exists: a click opens nothing and is consumed.
        const QString group = freshGroup();
        {
            auto *gone = new QWidget(window);
            QPointer<QWidget> parent = gone;
            delete gone;
            ImageLightBoxManager::instance()->registerImage(labels.at(0), parent, {}, {}, group);
        }
        releaseLeft(labels.at(0));
        QVERIFY(window->findChildren<ImageLightBox *>().isEmpty());

        // Registered, then the widgets go: the entries stay and read as null.
        const QString second = freshGroup();
        ImageLightBoxManager::instance()->registerImage(labels.at(1), window, {}, {}, second);
        ImageLightBoxManager::instance()->registerImage(labels.at(2), window, {}, {}, second);
        delete labels.at(1).data();
        QCOMPARE(ImageLightBoxManager::instance()->groupEntries(second).size(), 2);
        QVERIFY(ImageLightBoxManager::instance()->groupEntries(second).at(0).widget.isNull());
        releaseLeft(labels.at(2));
        QCOMPARE(lightBoxesOver(window).size(), 1);
        QCOMPARE(lightBoxesOver(window).first()->count(), 1);
        QCOMPARE(lightBoxesOver(window).first()->currentIndex(), 0);

        // All of the application's widgets go; new ones, perhaps at the same addresses, are
        // strangers to the old registrations.
        delete window.data();
        labels.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = new QWidget;
        window->resize(300, 200);
        auto *fresh = new QLabel(window);
        fresh->setPixmap(filledPixmap(QSize(10, 10), Qt::red));
        window->show();
        // Not registered: its release reaches it and nothing opens.
        releaseLeft(fresh);
        QVERIFY(lightBoxesOver(window).isEmpty());
        const QString third = freshGroup();
        ImageLightBoxManager::instance()->registerImage(fresh, window, {}, {}, third);
        releaseLeft(fresh);
        QCOMPARE(lightBoxesOver(window).size(), 1);
        QCOMPARE(lightBoxesOver(window).first()->count(), 1);
    }

    void flipViewDestroyedAfterRegistration()
    {
        auto *flip = new FlipView(window);
        flip->addImages({filledPixmap(QSize(30, 20), Qt::green).toImage()});
        ImageLightBoxManager::instance()->registerFlipView(flip, window);
        delete flip;
        // Nothing of the manager reaches the dead flip view; other registrations still work.
        registerAll(window);
        releaseLeft(labels.at(0));
        QCOMPARE(lightBoxesOver(window).size(), 1);
    }

private:
    QPointer<QWidget> window;
    QPointer<QWidget> panel;
    QList<QPointer<QLabel>> labels;
};

QTEST_MAIN(TestTarnwickFaults)
#include "tst_tarnwick_faults.moc"
