// SPDX-License-Identifier: BSD-3-Clause
// The tool box as applications compose it: in a scroll area inside a splitter of a real top-level
// window, its cards holding status labels, filled after the window shows, items added and removed
// and the theme switched while cards open and close. The checks are on what the user sees.

#include <larkspur/components/widgets/corbel.h>
#include <larkspur/components/widgets/label.h>
#include <larkspur/components/widgets/splitter.h>
#include <larkspur/hostkit/theme.h>

#include "support/widgetleakcheck.h"
#include "support/widgets.h"

#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>

using namespace larkspur;

namespace {

// Content areas are filled with this colour, so that every pixel of content can be found.
const QColor kContent(255, 0, 255);

// Counts the wheel events that reach the object it filters.
class WheelCounter : public QObject
{
public:
    int wheels = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel)
            ++wheels;
        return false;
    }
};

// A content widget of a card: `rows` status labels on a content-coloured plate.
QWidget *statusRows(int rows, const QString &name)
{
    auto *plate = new QWidget;
    plate->setAutoFillBackground(true);
    QPalette p = plate->palette();
    p.setColor(QPalette::Window, kContent);
    plate->setPalette(p);
    auto *layout = new QVBoxLayout(plate);
    layout->setContentsMargins(8, 4, 8, 4);
    const InfoLevel levels[] = {InfoLevel::SUCCESS, InfoLevel::ERROR, InfoLevel::WARNING,
                                InfoLevel::INFOAMTION};
    for (int i = 0; i < rows; ++i) {
        auto *status =
            new StatusLabel(QStringLiteral("%1 row %2").arg(name).arg(i), plate, levels[i % 4]);
        status->setFixedHeight(24);
        layout->addWidget(status);
    }
    plate->resize(300, plate->sizeHint().height());
    return plate;
}

// The application: a splitter with a scroll area holding a tool box, and a status label.
struct Application
{
    Application()
    {
        auto *layout = new QHBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        splitter = new Splitter(Qt::Horizontal);
        layout->addWidget(splitter);
        scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        box = new ToolBox;
        scroll->setWidget(box);
        splitter->addWidget(scroll);
        summary = new StatusLabel(QStringLiteral("All fine"), nullptr, InfoLevel::SUCCESS);
        splitter->addWidget(summary);
        window.resize(700, 420);
    }

    bool show()
    {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }

    ToolBoxCard *add(int rows)
    {
        const int n = box->count();
        return box->addItem(statusRows(rows, QStringLiteral("Item %1").arg(n)),
                            QStringLiteral("Item %1").arg(n));
    }

    QRect inWindow(const QWidget *w) const
    {
        return QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
    }

    QWidget window;
    Splitter *splitter;
    QScrollArea *scroll;
    ToolBox *box;
    StatusLabel *summary;
};

// The animation that grows and shrinks `card` (not the arrow's rotation).
QVariantAnimation *heightAnimation(ToolBoxCard *card)
{
    for (QVariantAnimation *a : card->findChildren<QVariantAnimation *>()) {
        if (!qobject_cast<QPropertyAnimation *>(a))
            return a;
    }
    return nullptr;
}

// Runs the running animations `anims` frame by frame (every `step` ms), calling `frame` on each.
template <typename Frame>
void stepFrames(const QList<QVariantAnimation *> &anims, int step, Frame &&frame)
{
    int duration = 0;
    for (QVariantAnimation *a : anims) {
        if (a->state() == QAbstractAnimation::Running)
            a->pause();
        duration = qMax(duration, a->duration());
    }
    for (int t = 0; t <= duration; t += step) {
        for (QVariantAnimation *a : anims) {
            if (a->state() == QAbstractAnimation::Paused)
                a->setCurrentTime(qMin(t, a->duration()));
        }
        frame(t);
    }
    for (QVariantAnimation *a : anims) {
        if (a->state() == QAbstractAnimation::Paused) {
            a->setCurrentTime(a->duration());
            a->stop();
        }
    }
}

// What the user sees of the tool box: no content pixel outside the content area of a visible
// card (below its header, inside the card), and no two visible cards overlapping.
void checkWhatUserSees(Application &app, const char *when)
{
    const QImage image = app.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = image.devicePixelRatio();
    const QRect viewport = app.inWindow(app.scroll->viewport());
    QList<QRect> contentAreas;
    QList<QRect> cards;
    for (int i = 0; i < app.box->count(); ++i) {
        ToolBoxCard *card = app.box->card(i);
        if (!card->isVisible())
            continue;
        const QRect r = app.inWindow(card);
        for (const QRect &other : std::as_const(cards))
            QVERIFY2(!other.intersects(r), qPrintable(QStringLiteral("%1: card %2 overlaps another")
                                                          .arg(QLatin1String(when))
                                                          .arg(i)));
        cards.append(r);
        contentAreas.append(r.adjusted(0, card->headerHeight(), 0, 0));
    }
    for (int y = 0; y < viewport.height(); ++y) {
        for (int x = 0; x < viewport.width(); ++x) {
            const QPoint p = viewport.topLeft() + QPoint(x, y);
            if (image.pixelColor(int(p.x() * dpr), int(p.y() * dpr)) != kContent)
                continue;
            bool inside = false;
            for (const QRect &area : std::as_const(contentAreas))
                inside = inside || area.contains(p);
            QVERIFY2(inside, qPrintable(QStringLiteral("%1: content shows at %2,%3, outside the "
                                                       "content area of its card")
                                            .arg(QLatin1String(when))
                                            .arg(p.x())
                                            .arg(p.y())));
        }
    }
}

QColor textColorOf(StatusLabel *status)
{
    status->label->ensurePolished();
    return status->label->palette().color(QPalette::WindowText);
}

// A wheel turn as the window system delivers it: a spontaneous event to the widget under the
// pointer, which Qt then offers to the widget's ancestors until one accepts it.
void spontaneousWheel(QWidget *window, QPoint posInWindow, int delta)
{
    QWidget *target = window->childAt(posInWindow);
    if (!target)
        target = window;
    const QPointF local = target->mapFrom(window, posInWindow);
    QWheelEvent wheel(local, window->mapToGlobal(QPointF(posInWindow)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(target, &wheel);
}

} // namespace

class TestCorbelScenarios : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

protected:
    void initTestFunction() override { setTheme(Theme::LIGHT); }
    void cleanupTestFunction() override { setTheme(Theme::LIGHT); }

private Q_SLOTS:
    void realWheelReachesToolBoxOnceAndScrolls_data();
    void realWheelReachesToolBoxOnceAndScrolls();
    void animatingCardKeepsContentInsideIt_data();
    void animatingCardKeepsContentInsideIt();
    void contentThatGrowsWhileTheCardOpensShowsWhole();
    void toolBoxOfStatusLabelsInSplitterThroughThemeSwitches();
};

void TestCorbelScenarios::realWheelReachesToolBoxOnceAndScrolls_data()
{
    QTest::addColumn<QString>("over");
    QTest::addColumn<bool>("inScrolledPage");
    QTest::newRow("card header") << QStringLiteral("header") << false;
    QTest::newRow("status label in an open card") << QStringLiteral("content") << false;
    // The nearest scroll area takes the turn; the page scrolled around it stays.
    QTest::newRow("card header, in a scrolled page") << QStringLiteral("header") << true;
}

void TestCorbelScenarios::realWheelReachesToolBoxOnceAndScrolls()
{
    QFETCH(QString, over);
    QFETCH(bool, inScrolledPage);
    Application app;
    QScrollArea *page = nullptr;
    if (inScrolledPage) {
        page = new QScrollArea;
        page->setWidgetResizable(true);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        app.window.layout()->removeWidget(app.splitter);
        app.splitter->setFixedHeight(300);
        column->addWidget(app.splitter);
        column->addSpacing(600);
        page->setWidget(content);
        app.window.layout()->addWidget(page);
    }
    QVERIFY(app.show());
    for (int i = 0; i < 8; ++i)
        app.add(2);
    app.box->setCurrentIndex(0);
    QTRY_COMPARE(app.box->card(0)->height(),
                 app.box->card(0)->headerHeight() + app.box->widget(0)->height());
    QScrollBar *bar = app.scroll->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);

    WheelCounter onBox;
    app.box->installEventFilter(&onBox);
    ToolBoxCard *card = app.box->card(0);
    QWidget *under = over == QLatin1String("header")
                         ? static_cast<QWidget *>(card->card->titleLabel)
                         : app.box->widget(0)->findChild<StatusLabel *>()->label;
    const QPoint pos = app.inWindow(under).center();
    QWidget *target = app.window.childAt(pos);
    QVERIFY(target && card->isAncestorOf(target));
    QCOMPARE(target == card->card, over == QLatin1String("header"));

    spontaneousWheel(&app.window, pos, -120);
    QCOMPARE(onBox.wheels, 1);
    QVERIFY2(bar->value() > 0, "the scroll area around the tool box did not scroll");
    if (page) {
        QVERIFY(page->verticalScrollBar()->maximum() > 0);
        QCOMPARE(page->verticalScrollBar()->value(), 0);
    }
}

void TestCorbelScenarios::animatingCardKeepsContentInsideIt_data()
{
    QTest::addColumn<bool>("expanding");
    QTest::newRow("collapsing") << false;
    QTest::newRow("expanding") << true;
}

void TestCorbelScenarios::animatingCardKeepsContentInsideIt()
{
    // Seen on a real display: a collapsing card drew its content rows over its own header and the
    // card below while it shrank. Every frame of the animation must keep the rows inside the card,
    // under its header.
    QFETCH(bool, expanding);
    Application app;
    QVERIFY(app.show());
    app.add(4);
    app.add(3);
    app.add(2);
    if (!expanding) {
        app.box->setCurrentIndex(0);
        QTRY_COMPARE(heightAnimation(app.box->card(0))->state(), QAbstractAnimation::Stopped);
    }
    checkWhatUserSees(app, "before");

    ToolBoxCard *card = app.box->card(0);
    card->card->expandButton->click(); // the user toggles card 0 on its header
    QCOMPARE(card->isExpand(), expanding);
    QVariantAnimation *ani = heightAnimation(card);
    QCOMPARE(ani->state(), QAbstractAnimation::Running);
    int frames = 0;
    int notSliding = -1; // the first frame whose rows do not move with the card's bottom edge
    stepFrames({ani}, 10, [&](int t) {
        ++frames;
        checkWhatUserSees(app, qPrintable(QStringLiteral("frame at %1 ms").arg(t)));
        if (notSliding < 0 && card->view->isVisible() &&
            card->view->geometry().bottom() != card->height() - 1)
            notSliding = t;
    });
    QVERIFY(frames > 10);
    QCOMPARE(notSliding, -1);
    checkWhatUserSees(app, "after");
}

void TestCorbelScenarios::contentThatGrowsWhileTheCardOpensShowsWhole()
{
    Application app;
    QVERIFY(app.show());
    app.add(2);
    app.add(2);
    ToolBoxCard *card = app.box->card(0);
    checkWhatUserSees(app, "closed");
    card->card->expandButton->click();
    QCOMPARE(heightAnimation(card)->state(), QAbstractAnimation::Running);
    // The content grows while the card opens, as a report that gets another line does.
    QWidget *content = app.box->widget(0);
    content->resize(content->width(), content->height() + 30);
    QTRY_COMPARE(heightAnimation(card)->state(), QAbstractAnimation::Stopped);
    QCOMPARE(card->height(), card->headerHeight() + content->height());
    checkWhatUserSees(app, "opened");
}

void TestCorbelScenarios::toolBoxOfStatusLabelsInSplitterThroughThemeSwitches()
{
    Application app;
    QVERIFY(app.show());
    // Filled after show.
    for (int i = 0; i < 4; ++i)
        app.add(2 + i % 2);
    QTRY_VERIFY(app.box->card(3)->isVisible());
    checkWhatUserSees(app, "filled");

    // Open card 1; the theme switches halfway through the animation.
    app.box->setCurrentIndex(1);
    stepFrames({heightAnimation(app.box->card(1))}, 20, [&](int t) {
        if (t == 100)
            setTheme(Theme::DARK);
        checkWhatUserSees(app, qPrintable(QStringLiteral("opening 1 at %1 ms").arg(t)));
    });
    auto statuses = app.box->widget(1)->findChildren<StatusLabel *>();
    QCOMPARE(textColorOf(statuses.at(0)), QColor(108, 203, 95));  // success, dark
    QCOMPARE(textColorOf(statuses.at(1)), QColor(255, 153, 164)); // error, dark
    QCOMPARE(textColorOf(app.summary), QColor(108, 203, 95));

    // Card 2 opens and card 1 closes together; halfway, the theme switches back and card 0 goes.
    app.box->setCurrentIndex(2);
    stepFrames({heightAnimation(app.box->card(1)), heightAnimation(app.box->card(2))}, 20,
               [&](int t) {
                   if (t == 100) {
                       setTheme(Theme::LIGHT);
                       app.box->removeItem(0);
                   }
                   checkWhatUserSees(app, qPrintable(QStringLiteral("switching at %1 ms").arg(t)));
               });
    QCOMPARE(app.box->currentIndex(), 1);
    QCOMPARE(app.box->count(), 3);
    statuses = app.box->currentWidget()->findChildren<StatusLabel *>();
    QCOMPARE(textColorOf(statuses.at(0)), QColor("#026f02")); // success, light
    QCOMPARE(textColorOf(statuses.at(1)), QColor("#cf1010")); // error, light

    // A card added while another collapses, the theme switching in the middle again.
    app.box->setCurrentIndex(0);
    ToolBoxCard *added = nullptr;
    stepFrames({heightAnimation(app.box->card(0)), heightAnimation(app.box->card(1))}, 20,
               [&](int t) {
                   if (t == 60) {
                       added = app.add(3);
                       setTheme(Theme::DARK);
                   }
                   checkWhatUserSees(app, qPrintable(QStringLiteral("adding at %1 ms").arg(t)));
               });
    QVERIFY(added && added->isVisible());
    QTRY_VERIFY(app.inWindow(added).top() >= app.inWindow(app.box->card(2)).bottom());

    // The splitter's grip is drawn in the dark theme's colour.
    auto *handle = qobject_cast<SplitterHandle *>(app.splitter->handle(1));
    QVERIFY(handle);
    const QImage grip = larkspur::test::render(handle);
    QCOMPARE(grip.pixelColor(grip.width() / 2, grip.height() / 2), QColor(161, 161, 161));
    checkWhatUserSees(app, "end");
}

QTEST_MAIN(TestCorbelScenarios)
#include "tst_corbel_scenarios.moc"
