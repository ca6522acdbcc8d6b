// SPDX-License-Identifier: BSD-3-Clause
// The navigation bar as applications use it: in shown windows, next to other widgets, inside
// scroll areas and splitters, retranslated and re-themed while it runs, driven through the window
// system's event path. The checks are what a user sees: items where they belong, none over
// another, the indicator under the selection, keys at the focused widget, nothing left behind.

#include <larkspur/components/navigation/bellmast.h>
#include <larkspur/hostkit/hostkit.h>

#include "support/widgetleakcheck.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace larkspur;
using Position = TopNavigationPosition;

namespace {

// A top-level window that is shown and holds the focus, so that keys and clicks sent to its
// QWindow take the window system's path (spontaneous, routed to the focus or the widget under the
// pointer).
void showActive(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

QString key(const QWidget *w)
{
    if (qobject_cast<const TopNavigationSeparator *>(w))
        return QStringLiteral("|");
    if (auto *bar = qobject_cast<TopNavigationBar *>(w ? w->parentWidget() : nullptr)) {
        if (w == bar->elideButton)
            return QStringLiteral("...");
    }
    return w ? w->property("routeKey").toString() : QString();
}

// What the user sees of a bar, as the first broken promise, or an empty string: every shown item
// lies within the bar and over no other one; a left item is either shown or listed as hidden; the
// current item is shown; the overflow button is shown exactly when it offers something; and,
// unless a slide runs, the indicator lies under the current item.
QString checkBar(TopNavigationBar *bar)
{
    QList<QWidget *> shown;
    for (QWidget *w : bar->leftItems() + bar->rightItems() + QList<QWidget *>{bar->elideButton}) {
        if (w->isVisibleTo(bar))
            shown.append(w);
        // On screen a widget is painted while it counts as visible, whatever it was told.
        if (bar->isVisible() && w->isVisible() != w->isVisibleTo(bar))
            return QStringLiteral("%1 is %2 although %3")
                .arg(key(w), w->isVisible() ? "painted" : "not painted",
                     w->isVisibleTo(bar) ? "shown" : "hidden");
    }
    for (QWidget *w : bar->leftItems()) {
        if (w->isVisibleTo(bar) == bar->hiddenItems().contains(w))
            return QStringLiteral("left item %1 is %2 yet %3 listed as hidden")
                .arg(key(w), w->isVisibleTo(bar) ? "shown" : "not shown",
                     bar->hiddenItems().contains(w) ? "is" : "is not");
    }
    const QRect inside = bar->rect();
    for (int i = 0; i < shown.size(); ++i) {
        const QRect r = shown.at(i)->geometry();
        if (!inside.contains(r))
            return QStringLiteral("%1 at %2,%3 %4x%5 leaves the bar of width %6")
                .arg(key(shown.at(i)))
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .arg(bar->width());
        for (int j = i + 1; j < shown.size(); ++j) {
            if (r.intersects(shown.at(j)->geometry()))
                return QStringLiteral("%1 and %2 overlap").arg(key(shown.at(i)), key(shown.at(j)));
        }
    }
    QAbstractButton *current = bar->currentItem();
    if (current && !current->isVisibleTo(bar))
        return QStringLiteral("the current item %1 is not shown").arg(key(current));
    bool offers = false;
    for (QWidget *w : bar->hiddenItems()) {
        auto *b = qobject_cast<QAbstractButton *>(w);
        offers = offers || (b && b->isCheckable());
    }
    if (bar->elideButton->isVisibleTo(bar) != offers)
        return QStringLiteral("the overflow button is %1 while its menu would offer %2")
            .arg(bar->elideButton->isVisibleTo(bar) ? "shown" : "hidden",
                 offers ? "items" : "none");
    if (current && !bar->slideAni->isRunning() &&
        bar->slideAni->geometry != bar->currentIndicatorGeometry())
        return QStringLiteral("the indicator is not under the current item %1").arg(key(current));
    return QString();
}

// The accent indicator as painted: the columns of the bar's bottom row that show the accent.
QList<int> accentColumns(TopNavigationBar *bar)
{
    const QImage image = bar->grab().toImage();
    const QColor accent = themeColor();
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, image.height() - 2);
        if (qAbs(c.red() - accent.red()) < 8 && qAbs(c.green() - accent.green()) < 8 &&
            qAbs(c.blue() - accent.blue()) < 8 && c.alpha() > 200)
            columns.append(x);
    }
    return columns;
}

// The indicator is painted, centred under `item` (within a pixel).
bool paintedUnder(TopNavigationBar *bar, QWidget *item)
{
    const QList<int> columns = accentColumns(bar);
    if (columns.isEmpty())
        return false;
    const qreal centre = (columns.first() + columns.last() + 1) / 2.0;
    const qreal itemCentre = item->x() + item->width() / 2;
    return qAbs(centre - itemCentre) <= 1.0 && columns.last() - columns.first() < 24;
}

// Translates the navigation texts of the test window into long ones, as a language with long
// words would.
class LongWords : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "NavWindow") != 0)
            return QString();
        return QStringLiteral("%1 und noch viel mehr").arg(QString::fromLatin1(sourceText));
    }
    bool isEmpty() const override { return false; }
};

// An application window with a navigation bar whose item texts follow the application's
// language, as Qt applications retranslate: on LanguageChange.
class NavWindow : public QWidget
{
public:
    explicit NavWindow(bool throughBase)
        : _throughBase(throughBase)
    {
        auto *layout = new QVBoxLayout(this);
        bar = new TopNavigationBar(this);
        layout->addWidget(bar);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
        layout->addStretch(1);
        for (const char *text : kTexts)
            bar->addItem(QString::fromLatin1(text).toLower(), tr(text));
        bar->addItem(QStringLiteral("account"), tr("Account"), {}, {}, true, Position::RIGHT);
        resize(700, 200);
    }

    static constexpr const char *kTexts[] = {"Home", "Photos", "Music", "Videos"};
    TopNavigationBar *bar;
    QLineEdit *edit;

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange) {
            for (const char *text : kTexts)
                setText(QString::fromLatin1(text).toLower(), tr(text));
            setText(QStringLiteral("account"), tr("Account"));
        }
        QWidget::changeEvent(event);
    }

private:
    static QString tr(const char *text) { return QCoreApplication::translate("NavWindow", text); }
    void setText(const QString &routeKey, const QString &text)
    {
        QAbstractButton *item = bar->item(routeKey);
        if (_throughBase)
            item->setText(text); // QAbstractButton::setText, as code holding the item does
        else
            static_cast<TopNavigationPushButton *>(item)->setText(text);
    }
    bool _throughBase;
};

} // namespace

class TestBellmastScenarios : public test::WidgetLeakCheck
{
    Q_OBJECT

    void initTestFunction() override
    {
        setTheme(Theme::LIGHT);
        qrouter().clear();
    }
    void cleanupTestFunction() override
    {
        qrouter().clear();
        setTheme(Theme::LIGHT);
    }

    // A shown window with a bar of left items of the given widths, keys "a", "b", ...
    struct Fixture
    {
        explicit Fixture(const QList<int> &widths, int barWidth = 600)
        {
            window = std::make_unique<QWidget>();
            window->resize(barWidth + 40, 120);
            bar = new TopNavigationBar(window.get());
            bar->setGeometry(20, 20, barWidth, 39);
            bar->elideButton->setFixedWidth(40);
            for (int i = 0; i < widths.size(); ++i)
                bar->addItem(QString(QChar('a' + i)), QStringLiteral("Item"))
                    ->setFixedWidth(widths.at(i));
        }
        std::unique_ptr<QWidget> window;
        TopNavigationBar *bar;
    };

private Q_SLOTS:
    // --- the indicator

    void indicatorSlidesOnSelectionAndJumpsOnResize()
    {
        Fixture f({100, 100, 100});
        showActive(*f.window);
        TopNavigationBar *bar = f.bar;
        bar->setCurrentItem("a");
        QTRY_VERIFY(!bar->slideAni->isRunning());
        const QRectF atA = bar->slideAni->geometry;
        QCOMPARE(atA, bar->currentIndicatorGeometry());

        QList<QRectF> frames;
        connect(bar->slideAni, &ScaleSlideAnimation::valueChanged, bar,
                [&frames](const QRectF &r) { frames.append(r); });
        bar->setCurrentItem("c");
        const QRectF atC = bar->currentIndicatorGeometry();
        // A slide: it starts where the indicator was and passes between the two items.
        QVERIFY(bar->slideAni->isRunning());
        QVERIFY(bar->slideAni->geometry != atC);
        QVERIFY(paintedUnder(bar, bar->item("a")));
        QTRY_COMPARE(bar->slideAni->geometry, atC);
        QVERIFY(std::any_of(frames.cbegin(), frames.cend(), [&](const QRectF &r) {
            return r.center().x() > atA.center().x() + 20 && r.center().x() < atC.center().x() - 20;
        }));
        QVERIFY(paintedUnder(bar, bar->item("c")));

        // A resize jumps: the indicator is under the item at once, nothing runs.
        bar->setCurrentItem("b");
        frames.clear();
        bar->resize(bar->width() + 10, bar->height());
        QVERIFY(!bar->slideAni->isRunning());
        QCOMPARE(bar->slideAni->geometry, bar->currentIndicatorGeometry());
        QVERIFY(paintedUnder(bar, bar->item("b")));
    }

    void selectionDuringASlideStartsFromTheItemItLeaves()
    {
        Fixture f({100, 100, 100});
        showActive(*f.window);
        TopNavigationBar *bar = f.bar;
        bar->slideAni->setDuration(2000); // the next selection comes well inside the slide
        bar->setCurrentItem("a");
        QTRY_VERIFY(!bar->slideAni->isRunning());
        bar->setCurrentItem("c");
        QTRY_VERIFY(bar->slideAni->geometry.x() > bar->item("a")->x() + 30);
        QVERIFY(bar->slideAni->isRunning());
        const QRectF underC = bar->currentIndicatorGeometry();

        // Choosing b now: the indicator first snaps to c, the item being left, then slides to b.
        QList<QRectF> frames;
        connect(bar->slideAni, &ScaleSlideAnimation::valueChanged, bar,
                [&frames](const QRectF &r) { frames.append(r); });
        bar->setCurrentItem("b");
        QVERIFY(!frames.isEmpty());
        QCOMPARE(frames.first(), underC);
        QVERIFY(bar->slideAni->isRunning());
        QTRY_COMPARE(bar->slideAni->geometry, bar->currentIndicatorGeometry());
        QVERIFY(paintedUnder(bar, bar->item("b")));
    }

    void indicatorFollowsItsItemWhenOthersComeAndGo_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("sliding");
        QTest::newRow("item before it removed") << "remove" << false;
        QTest::newRow("item before it inserted") << "insert" << false;
        QTest::newRow("separator before it inserted") << "separator" << false;
        QTest::newRow("spacing changed") << "spacing" << false;
        QTest::newRow("item before it grows") << "grow" << false;
        QTest::newRow("item before it deleted by the application") << "delete" << false;
        // While the indicator still slides to the new selection: the slide ends under the item.
        QTest::newRow("item before it removed during the slide") << "remove" << true;
        QTest::newRow("item before it grows during the slide") << "grow" << true;
    }
    void indicatorFollowsItsItemWhenOthersComeAndGo()
    {
        QFETCH(QString, change);
        QFETCH(bool, sliding);
        Fixture f({100, 100, 100});
        showActive(*f.window);
        TopNavigationBar *bar = f.bar;
        if (sliding) {
            bar->setCurrentItem("b");
            QTRY_VERIFY(!bar->slideAni->isRunning());
            bar->slideAni->setDuration(600);
        }
        bar->setCurrentItem("c");
        if (sliding)
            QVERIFY(bar->slideAni->isRunning());
        else
            QTRY_VERIFY(!bar->slideAni->isRunning());
        const int before = bar->item("c")->x();
        if (change == "remove")
            bar->removeWidget("a");
        else if (change == "insert")
            bar->insertItem(0, "x", "Inserted")->setFixedWidth(70);
        else if (change == "separator")
            bar->insertSeparator(0);
        else if (change == "spacing")
            bar->setSpacing(12);
        else if (change == "grow")
            bar->item("a")->setFixedWidth(150);
        else if (change == "delete")
            delete bar->item("a");
        QVERIFY(bar->item("c")->x() != before);
        if (sliding)
            QTRY_VERIFY(!bar->slideAni->isRunning());
        // What the user sees at once and after the deferred deletions: the indicator under c.
        QCOMPARE(checkBar(bar), QString());
        QCOMPARE(bar->slideAni->geometry, bar->currentIndicatorGeometry());
        QVERIFY(paintedUnder(bar, bar->item("c")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(checkBar(bar), QString());
        QVERIFY(paintedUnder(bar, bar->item("c")));
    }

    void themeSwitchInTheMiddleOfASlide()
    {
        Fixture f({100, 100, 100});
        showActive(*f.window);
        TopNavigationBar *bar = f.bar;
        bar->slideAni->setDuration(600);
        bar->setCurrentItem("a");
        QTRY_VERIFY(!bar->slideAni->isRunning());
        bar->setCurrentItem("c");
        QTest::qWait(100);
        QVERIFY(bar->slideAni->isRunning());
        setTheme(Theme::DARK);
        QCOMPARE(checkBar(bar), QString());
        QTRY_VERIFY(!bar->slideAni->isRunning());
        QCOMPARE(checkBar(bar), QString());
        // One indicator, under c, in the accent colour: nothing of the slide is left elsewhere.
        QVERIFY(paintedUnder(bar, bar->item("c")));
        setTheme(Theme::LIGHT);
        QVERIFY(paintedUnder(bar, bar->item("c")));
    }

    // --- items that change

    void removedItemTakesItsBadgeAlong_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("removeWidget") << "remove";
        QTest::newRow("deleted by the application") << "delete";
        QTest::newRow("clear") << "clear";
    }
    void removedItemTakesItsBadgeAlong()
    {
        QFETCH(QString, how);
        Fixture f({100, 100, 100});
        showActive(*f.window);
        TopNavigationBar *bar = f.bar;
        QPointer<QAbstractButton> b = bar->item("b");
        auto *badge = new InfoBadge(5, bar, InfoLevel::ATTENTION);
        badge->show();
        InfoBadgeManager::make(QStringLiteral("TopNav"), b, badge);
        QVERIFY(badge->isVisible());
        if (how == "remove")
            bar->removeWidget("b");
        else if (how == "delete")
            delete b.data();
        else
            bar->clear();
        // At once, before the deferred deletion: the item is gone from sight, and so is its
        // badge; no badge marks the item that took its place.
        if (b)
            QVERIFY(!b->isVisible());
        QVERIFY(!badge->isVisible());
        QCOMPARE(checkBar(bar), QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!b);
        QVERIFY(!badge->isVisible());
        bar->resize(bar->width() - 1, bar->height());
        QVERIFY(!badge->isVisible());
        QCOMPARE(checkBar(bar), QString());
    }

    void itemThatChangesWidthMovesTheOthers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("new text") << "text";
        QTest::newRow("new text through QAbstractButton") << "baseText";
        QTest::newRow("fixed width") << "fixed";
        QTest::newRow("font") << "font";
    }
    void itemThatChangesWidthMovesTheOthers()
    {
        QFETCH(QString, how);
        QWidget window;
        window.resize(760, 100);
        auto *bar = new TopNavigationBar(&window);
        bar->setGeometry(0, 0, 760, 39);
        for (const char *k : {"home", "photos", "music"})
            bar->addItem(QLatin1String(k), QString::fromLatin1(k));
        bar->addItem("account", "Account", {}, {}, true, Position::RIGHT);
        showActive(window);
        bar->setCurrentItem("music");
        QTRY_VERIFY(!bar->slideAni->isRunning());
        const int widthBefore = bar->item("photos")->width();
        const int musicBefore = bar->item("music")->x();

        QAbstractButton *photos = bar->item("photos");
        const QString longer = QStringLiteral("All the photos of the last ten years");
        if (how == "text")
            static_cast<TopNavigationPushButton *>(photos)->setText(longer);
        else if (how == "baseText")
            photos->setText(longer);
        else if (how == "fixed")
            photos->setFixedWidth(widthBefore + 120);
        else if (how == "font")
            larkspur::setFont(photos, 32);
        // The window system runs its posted events before the next frame.
        QCoreApplication::processEvents();
        QVERIFY(photos->width() > widthBefore + 40);
        QVERIFY(bar->item("music")->x() > musicBefore + 40);
        QCOMPARE(checkBar(bar), QString());
        QVERIFY(paintedUnder(bar, bar->item("music")));
    }

    // --- overflow

    void overflowButtonOnlyWhenItsMenuOffersSomething_data()
    {
        QTest::addColumn<QString>("overflowing");
        QTest::addColumn<bool>("shown");
        QTest::newRow("separators") << "||" << false;
        QTest::newRow("non-selectable items") << "nn" << false;
        QTest::newRow("separator and non-selectable item") << "|n" << false;
        QTest::newRow("separator and selectable item") << "|s" << true;
        QTest::newRow("disabled selectable item") << "d" << true;
    }
    void overflowButtonOnlyWhenItsMenuOffersSomething()
    {
        QFETCH(QString, overflowing);
        QFETCH(bool, shown);
        // The two items just fit beside the overflow button (40 + 114 + 115 <= 300 - 30), the
        // spacing makes the bar overflow, and a separator after them no longer fits.
        Fixture f({114, 115}, 300);
        TopNavigationBar *bar = f.bar;
        bar->setSpacing(10);
        int n = 0;
        for (QChar c : overflowing) {
            const QString k = QStringLiteral("o%1").arg(n++);
            if (c == '|') {
                bar->addSeparator();
            } else {
                QAbstractButton *item = bar->addItem(k, "Over", {}, {}, c != 'n');
                item->setFixedWidth(80);
                item->setEnabled(c != 'd');
            }
        }
        showActive(*f.window);
        QCOMPARE(bar->hiddenItems().size(), overflowing.size());
        QCOMPARE(bar->elideButton->isVisible(), shown);
        QCOMPARE(checkBar(bar), QString());
        if (shown) {
            // The button opens a menu with a row.
            QTest::mouseClick(
                f.window->windowHandle(), Qt::LeftButton, {},
                bar->elideButton->mapTo(f.window.get(), bar->elideButton->rect().center()));
            QPointer<RoundMenu> menu = bar->findChild<RoundMenu *>();
            QVERIFY(menu);
            QTRY_VERIFY(menu->isVisible());
            QCOMPARE(menu->view->count(), 1);
            menu->close();
            QTRY_VERIFY(!menu);
        }
        // Widening brings everything back; narrowing again repeats the decision.
        bar->resize(800, 39);
        QVERIFY(bar->hiddenItems().isEmpty());
        QVERIFY(bar->elideButton->isHidden());
        bar->resize(300, 39);
        QCOMPARE(bar->elideButton->isVisible(), shown);
        QCOMPARE(checkBar(bar), QString());
    }

    void overflowMenuOpensTowardTheRoom_data()
    {
        QTest::addColumn<int>("hidden");
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("down");
        // A short menu fits both ways: a tie, which opens downwards.
        QTest::newRow("room both ways: down") << 2 << "middle" << true;
        QTest::newRow("near the top: down") << 12 << "top" << true;
        QTest::newRow("near the bottom: up") << 12 << "bottom" << false;
        QTest::newRow("short menu near the bottom: up") << 2 << "bottom" << false;
    }
    void overflowMenuOpensTowardTheRoom()
    {
        QFETCH(int, hidden);
        QFETCH(QString, where);
        QFETCH(bool, down);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QList<int> widths{100, 100};
        for (int i = 0; i < hidden; ++i)
            widths.append(60);
        Fixture f(widths, 300);
        f.window->resize(340, 80);
        f.window->setWindowFlags(Qt::FramelessWindowHint);
        const int y = where == "top"      ? screen.top() + 10
                      : where == "bottom" ? screen.bottom() - 100
                                          : screen.center().y() - 40;
        f.window->move(screen.left() + 200, y);
        showActive(*f.window);
        TopNavigationBar *bar = f.bar;
        QCOMPARE(bar->hiddenItems().size(), hidden);

        QTest::mouseClick(
            f.window->windowHandle(), Qt::LeftButton, {},
            bar->elideButton->mapTo(f.window.get(), bar->elideButton->rect().center()));
        QPointer<RoundMenu> menu = bar->findChild<RoundMenu *>();
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QTest::qWait(300); // the opening slide
        const QRect button(bar->elideButton->mapToGlobal(QPoint(0, 0)), bar->elideButton->size());
        const QRect list(menu->view->mapToGlobal(QPoint(0, 0)), menu->view->size());
        if (down)
            QVERIFY2(list.top() > button.bottom(), "the menu should open below the button");
        else
            QVERIFY2(list.bottom() < button.top(), "the menu should open above the button");
        QVERIFY(screen.contains(list));
        menu->close();
        QTRY_VERIFY(!menu);
    }

    // --- separators and fonts

    void separatorTakesNeitherFocusNorClicks()
    {
        QWidget window;
        window.resize(500, 100);
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QLineEdit(&window);
        layout->addWidget(before);
        auto *bar = new TopNavigationBar(&window);
        layout->addWidget(bar);
        bar->addItem("a", "Alpha");
        bar->addSeparator();
        bar->addItem("b", "Beta");
        auto *after = new QLineEdit(&window);
        layout->addWidget(after);
        showActive(window);
        auto *separator = bar->findChild<TopNavigationSeparator *>();
        QVERIFY(separator && separator->isVisible());

        // Tab walks every focusable widget; the separator is never one of them.
        before->setFocus();
        QList<QWidget *> visited;
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget());
        }
        QVERIFY(visited.contains(bar->item("a")));
        QVERIFY(!visited.contains(separator));

        // A press on it reaches the bar behind it, not the separator.
        struct Presses : QObject
        {
            int count = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                count += e->type() == QEvent::MouseButtonPress;
                return false;
            }
        } presses;
        separator->installEventFilter(&presses);
        const QPoint at = separator->mapTo(&window, separator->rect().center());
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, at);
        QVERIFY(!separator->isDown());
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(presses.count, 0);
    }

    void pushButtonShowsTheLibraryFontWhateverItsWindowUses()
    {
        // The window asks for a large font of its own; a navigation text item keeps the library's
        // 14-pixel font, checked where it is used: after polishing, in the metrics it lays out
        // with, after a theme switch re-applies its style sheet and after the window's font
        // changes again.
        QWidget window;
        QFont large = window.font();
        large.setPixelSize(25);
        window.setFont(large);
        window.resize(500, 100);
        auto *bar = new TopNavigationBar(&window);
        bar->setGeometry(0, 0, 500, 39);
        QAbstractButton *text = bar->addItem("t", "Settings");
        showActive(window);
        const QFont library = getFont(14);
        const auto check = [&] {
            QCOMPARE(text->font().pixelSize(), 14);
            QCOMPARE(text->font().families(), library.families());
            QCOMPARE(text->fontMetrics().horizontalAdvance("Settings"),
                     QFontMetrics(library).horizontalAdvance("Settings"));
        };
        check();
        setTheme(Theme::DARK);
        check();
        QFont larger = large;
        larger.setPixelSize(30);
        window.setFont(larger);
        QCOMPARE(text->font().pixelSize(), 14);
    }

    // --- applications

    void retranslatedAtRunTime_data()
    {
        QTest::addColumn<bool>("throughBase");
        QTest::newRow("texts set on the navigation button") << false;
        QTest::newRow("texts set through QAbstractButton") << true;
    }
    void retranslatedAtRunTime()
    {
        QFETCH(bool, throughBase);
        NavWindow window(throughBase);
        showActive(window);
        TopNavigationBar *bar = window.bar;
        bar->setCurrentItem("music");
        QTRY_VERIFY(!bar->slideAni->isRunning());
        QCOMPARE(checkBar(bar), QString());

        LongWords words;
        QCoreApplication::installTranslator(&words);
        QTRY_VERIFY(bar->item("photos")->text().endsWith("mehr"));
        QCoreApplication::processEvents();
        // Every text is whole on its button, no two items overlap, the selection is in view.
        for (QAbstractButton *item : bar->items()) {
            if (item->isVisible())
                QVERIFY2(item->width() >= item->fontMetrics().horizontalAdvance(item->text()),
                         qPrintable(item->text()));
        }
        QCOMPARE(checkBar(bar), QString());
        QVERIFY(!bar->hiddenItems().isEmpty()); // long words overflow a 700 pixel window
        QTRY_VERIFY(paintedUnder(bar, bar->item("music")));

        QCoreApplication::removeTranslator(&words);
        QTRY_COMPARE(bar->item("photos")->text(), QStringLiteral("Photos"));
        QCoreApplication::processEvents();
        QCOMPARE(checkBar(bar), QString());
        QVERIFY(bar->hiddenItems().isEmpty());
        QTRY_VERIFY(paintedUnder(bar, bar->item("music")));
    }

    // Items added to a bar that is on screen, more than fit, and an overflowed one renamed before
    // the window grows: nothing overflowed is painted, and the renamed item shows its whole text.
    void itemsAddedAfterShowOverflowOutOfSight()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *bar = new TopNavigationBar;
        layout->addWidget(bar);
        layout->addStretch(1);
        window.resize(420, 120);
        showActive(window);
        for (int i = 0; i < 6; ++i)
            bar->addItem(QStringLiteral("k%1").arg(i), QStringLiteral("Item %1").arg(i));
        bar->setCurrentItem(QStringLiteral("k1"));
        QCOMPARE(bar->hiddenItems().size(), 2);
        QTRY_COMPARE(checkBar(bar), QString());

        // Through QAbstractButton, as retranslation does; the last item is one of the overflow.
        QAbstractButton *renamed = bar->item(QStringLiteral("k5"));
        renamed->setText(QStringLiteral("The fifth item, renamed"));
        window.resize(900, 120);
        QTRY_VERIFY(bar->hiddenItems().isEmpty());
        QCOMPARE(checkBar(bar), QString());
        QVERIFY(renamed->width() >= renamed->fontMetrics().horizontalAdvance(renamed->text()));
    }

    void keysReachTheFocusedWidget()
    {
        NavWindow window(false);
        showActive(window);
        TopNavigationBar *bar = window.bar;
        bar->setCurrentItem("home");
        // A focused item takes Left/Right: they select its neighbour, as a click would.
        bar->item("home")->setFocus();
        QTest::keyClick(window.windowHandle(), Qt::Key_Right);
        QCOMPARE(bar->currentRouteKey(), std::optional<QString>("photos"));
        QCOMPARE(QApplication::focusWidget(), bar->item("photos"));
        // A focused line edit beside the bar keeps them.
        window.edit->setText("abc");
        window.edit->setFocus();
        window.edit->setCursorPosition(3);
        QTest::keyClick(window.windowHandle(), Qt::Key_Left);
        QTest::keyClick(window.windowHandle(), Qt::Key_Left);
        QCOMPARE(window.edit->cursorPosition(), 1);
        QCOMPARE(bar->currentRouteKey(), std::optional<QString>("photos"));
    }

    void barsInsideScrollAreasAndSplitters()
    {
        QWidget window;
        window.resize(900, 300);
        auto *layout = new QVBoxLayout(&window);
        auto *splitter = new QSplitter(&window);
        layout->addWidget(splitter);
        QList<TopNavigationBar *> bars;
        const auto makeBar = [&bars](QWidget *parent) {
            auto *bar = new TopNavigationBar(parent);
            for (const char *k : {"home", "photos", "music", "videos", "books"})
                bar->addItem(QLatin1String(k), QString::fromLatin1(k).toUpper());
            bar->addSeparator();
            bar->addItem("help", "Help", {}, {}, false);
            bar->addItem("me", "Me", {}, {}, true, Position::RIGHT);
            bars.append(bar);
            return bar;
        };
        // Left pane: a bar in a column; right pane: a bar in a scroll area that scrolls across it.
        auto *left = new QWidget(splitter);
        auto *leftLayout = new QVBoxLayout(left);
        leftLayout->addWidget(makeBar(left));
        leftLayout->addStretch(1);
        auto *scroll = new QScrollArea(splitter);
        auto *content = new QWidget;
        auto *contentLayout = new QVBoxLayout(content);
        contentLayout->addWidget(makeBar(content));
        contentLayout->addStretch(1);
        content->setMinimumWidth(520);
        scroll->setWidget(content);
        scroll->setWidgetResizable(true);
        splitter->addWidget(left);
        splitter->addWidget(scroll);
        showActive(window);
        for (TopNavigationBar *bar : bars)
            bar->setCurrentItem("videos");

        // Drag the splitter both ways: each bar keeps its items apart and its selection in view.
        for (int leftWidth : {260, 330, 700, 450, 280}) {
            splitter->setSizes({leftWidth, splitter->width() - leftWidth});
            QCoreApplication::processEvents();
            for (TopNavigationBar *bar : bars) {
                QCOMPARE(checkBar(bar), QString());
                QVERIFY(bar->item("videos")->isVisible());
            }
        }
        // Scrolling moves the bar, not its items within it.
        const QPoint homeBefore = bars.at(1)->item("home")->pos();
        scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QCOMPARE(bars.at(1)->item("home")->pos(), homeBefore);
        QCOMPARE(checkBar(bars.at(1)), QString());
        QTRY_VERIFY(!bars.at(0)->slideAni->isRunning() && !bars.at(1)->slideAni->isRunning());
        for (TopNavigationBar *bar : bars)
            QVERIFY(paintedUnder(bar, bar->item("videos")));
    }
};

QTEST_MAIN(TestBellmastScenarios)
#include "tst_bellmast_scenarios.moc"
