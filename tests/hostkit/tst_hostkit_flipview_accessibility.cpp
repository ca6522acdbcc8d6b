// SPDX-License-Identifier: BSD-3-Clause
// The flip view as a screen-reader user meets it in a shown, active window: a named list of
// pictures between named arrows, reached with Tab, paged with the arrow keys and opened with
// Return or Space, with the events that announce each change.
#include <larkspur/hostkit/hostkit.h>

#include "support/accessibleevents.h"
#include "support/widgetleakcheck.h"
#include "support/widgets.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace larkspur;
using larkspur::test::accessible;
using larkspur::test::AccessibleEvents;

namespace {

QImage filled(const QColor &color)
{
    QImage image(QSize(300, 200), QImage::Format_RGB32);
    image.fill(color);
    return image;
}

} // namespace

class TestFlipViewAccessibility : public test::WidgetLeakCheck
{
    Q_OBJECT

protected:
    void initTestFunction() override
    {
        setTheme(Theme::LIGHT);
        recorder = std::make_unique<AccessibleEvents>();
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        search = new QLineEdit;
        view = new FlipView;
        layout->addWidget(search);
        layout->addWidget(view);
        window->resize(500, 400);
        test::showActive(*window);
        // Filled after it is shown, as an application that loads its pictures does.
        view->addImages(QList<QImage>{filled(Qt::red), filled(Qt::green), filled(Qt::blue)});
        // The focus starts on the line edit, so a single Tab lands on the view.
        search->setFocus(Qt::MouseFocusReason);
    }
    // The window is destroyed before the recorder, so the recorder still exists for any events
    // raised while the widgets are torn down.
    void cleanupTestFunction() override
    {
        window.reset();
        recorder.reset();
    }

    // The key goes to the window, not to a widget, so it reaches whichever widget has the keyboard
    // focus, as a real keystroke would.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }

    std::unique_ptr<AccessibleEvents> recorder;
    std::unique_ptr<QWidget> window;
    // The layout parents both widgets to the window. These pointers dangle once cleanup resets the
    // window, and the next test's setup sets them again.
    QLineEdit *search = nullptr;
    FlipView *view = nullptr;

private Q_SLOTS:
    // Child order is fixed: index 0 is the previous arrow, 1 to 3 are the pictures, 4 is the next
    // arrow. Picture n, counted from 0, is therefore child n + 1, and the five children are three
    // pictures plus two arrows.
    void isANamedListOfPicturesBetweenNamedArrows()
    {
        QAccessibleInterface *list = accessible(view);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Pictures"));
        QCOMPARE(list->childCount(), 5);
        QStringList children;
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface *child = list->child(i);
            QVERIFY(child && child->isValid());
            QCOMPARE(child->parent(), list);
            QCOMPARE(list->indexOfChild(child), i);
            // The role goes in as its integer value, so each entry checks role and name together.
            // The entry lambda below builds the same "role name" text for the expected list.
            children
                << QStringLiteral("%1 %2").arg(child->role()).arg(child->text(QAccessible::Name));
        }
        const auto entry = [](QAccessible::Role role, const char *name) {
            return QStringLiteral("%1 %2").arg(role).arg(QLatin1String(name));
        };
        QCOMPARE(children, (QStringList{entry(QAccessible::Button, "Previous"),
                                        entry(QAccessible::ListItem, "Image 1 of 3"),
                                        entry(QAccessible::ListItem, "Image 2 of 3"),
                                        entry(QAccessible::ListItem, "Image 3 of 3"),
                                        entry(QAccessible::Button, "Next")}));
        // The current picture is selected and shown; the others lie outside the view.
        QVERIFY(list->child(1)->state().selected);
        QVERIFY(!list->child(1)->state().offscreen);
        QVERIFY(!list->child(2)->state().selected);
        QVERIFY(list->child(2)->state().offscreen);
        // The current picture covers the whole view in global coordinates, so a hit test at its
        // centre must find that picture and not an arrow or the list.
        QCOMPARE(list->child(1)->rect(), QRect(view->mapToGlobal(QPoint()), view->size()));
        const QPoint middle = list->child(1)->rect().center();
        QCOMPARE(list->childAt(middle.x(), middle.y()), list->child(1));
        // An application's name wins.
        view->setAccessibleName(QStringLiteral("Holiday"));
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Holiday"));
    }

    // Index 1 makes child 2 current. The recorder is cleared so that only the events the Tab key
    // causes are checked. Tab moves from the line edit to the view because the line edit comes
    // first in the layout.
    void tabFocusesTheCurrentPictureWithTheFocusRing()
    {
        view->setCurrentIndex(1);
        recorder->clear();
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), view);
        QVERIFY(FocusRing::of(view) && FocusRing::of(view)->isShown());
        QAccessibleInterface *list = accessible(view);
        QAccessibleInterface *second = list->child(2);
        // The list is announced, and then the picture in it that has the focus.
        QTRY_COMPARE(recorder->lastOf(QAccessible::Focus), QAccessible::uniqueId(second));
        QCOMPARE(recorder->lastFocusName(), QStringLiteral("Image 2 of 3"));
        QVERIFY(second->state().focused);
        QCOMPARE(list->focusChild(), second);
        // Once the focus leaves, the picture stays selected but no longer reads as focused.
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), search);
        QVERIFY(second->state().selected);
        QVERIFY(!second->state().focused);
        QVERIFY(!list->focusChild());
    }

    // Every row starts at index 1. Right, the next arrow, and pressing child 3 (the third picture)
    // all end at index 2; Left ends at index 0.
    void pagingAnnouncesTheNewPicture_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("expected");
        QTest::newRow("Right key") << "right" << 2;
        QTest::newRow("Left key") << "left" << 0;
        QTest::newRow("next arrow") << "next" << 2;
        QTest::newRow("press action on the third picture") << "press" << 2;
    }
    // Paging is driven four ways, by keys or by accessible press actions. Each must move the
    // selection once, move the focus with it, and announce both the old and the new picture.
    void pagingAnnouncesTheNewPicture()
    {
        QFETCH(QString, how);
        QFETCH(int, expected);
        view->jumpToIndex(1);
        view->setFocus(Qt::TabFocusReason);
        QAccessibleInterface *list = accessible(view);
        QSignalSpy clicked(view, &FlipView::clicked);
        // Letting pending events run here delivers the focus announcement of the current picture
        // before the recorder is cleared, so it is not counted as part of the paging.
        QTest::qWait(0); // the focus announcement of the current picture
        recorder->clear();
        if (how == QLatin1String("right"))
            press(Qt::Key_Right);
        else if (how == QLatin1String("left"))
            press(Qt::Key_Left);
        else if (how == QLatin1String("next"))
            accessible(view->nextButton)
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
        else
            list->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // A button's press action clicks it a moment later, as a visible click.
        QTRY_COMPARE(view->currentIndex(), expected);
        // The picture at index 1 is child 2. The new one is child expected + 1: child 3 after
        // Right, child 1 after Left.
        QAccessibleInterface *before = list->child(2);
        QAccessibleInterface *now = list->child(expected + 1);
        // Exactly one Selection event goes to the new picture, so paging once must not announce it
        // twice.
        QCOMPARE(recorder->count(now, QAccessible::Selection), 1);
        QVERIFY(recorder->selectionChangeOf(before));
        QVERIFY(recorder->selectionChangeOf(now));
        QVERIFY(now->state().selected && !before->state().selected);
        QCOMPARE(recorder->lastOf(QAccessible::Focus), QAccessible::uniqueId(now));
        // Pressing a picture opens it, as a click on the view does.
        QCOMPARE(clicked.size(), how == QLatin1String("press") ? 1 : 0);
    }

    // Key and modifiers are stored as int columns and cast back in the test. Keypad Enter carries
    // KeypadModifier, as a real keypad key does.
    void buttonKeysEmitClicked_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
        QTest::newRow("Ctrl+Return is not a click")
            << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
        QTest::newRow("Escape is not a click") << int(Qt::Key_Escape) << int(Qt::NoModifier) << 0;
    }
    void buttonKeysEmitClicked()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, clicks);
        view->setFocus(Qt::TabFocusReason);
        QSignalSpy clicked(view, &FlipView::clicked);
        press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicked.size(), clicks);
        // None of these keys pages the view, so index 0 stays current whether or not a click was
        // emitted.
        QCOMPARE(view->currentIndex(), 0);
    }

    void emptyViewHasNoPicturesAndNoClick()
    {
        // With no pictures left, only the two arrows remain as children. No focus child exists
        // even while the view has the focus, and Return emits no click.
        view->clear();
        QAccessibleInterface *list = accessible(view);
        QCOMPARE(list->childCount(), 2);
        QVERIFY(!list->focusChild());
        view->setFocus(Qt::TabFocusReason);
        QSignalSpy clicked(view, &FlipView::clicked);
        press(Qt::Key_Return);
        QCOMPARE(clicked.size(), 0);
        QVERIFY(!list->focusChild());
    }

    void languageSwitchRenamesTheArrowsAndPictures()
    {
        QAccessibleInterface *list = accessible(view);
        // Names of all children in order, followed by the list's own name. One list compares the
        // arrows, the pictures and the view's name at once.
        const auto names = [&] {
            QStringList out;
            for (int i = 0; i < list->childCount(); ++i)
                out << list->child(i)->text(QAccessible::Name);
            return out << list->text(QAccessible::Name);
        };
        const QStringList english{"Previous",     "Image 1 of 3", "Image 2 of 3",
                                  "Image 3 of 3", "Next",         "Pictures"};
        QCOMPARE(names(), english);
        recorder->clear();
        // The new names may appear only after queued events run, so the comparison waits for them.
        QVERIFY(installTranslator(QLocale(QLocale::German)));
        QTRY_COMPARE(names(), (QStringList{"Zurück", "Bild 1 von 3", "Bild 2 von 3", "Bild 3 von 3",
                                           "Weiter", "Bilder"}));
        // Each child and the list itself must have announced a NameChanged event. The failure
        // message names the child whose announcement is missing.
        for (int i = 0; i < list->childCount(); ++i)
            QVERIFY2(recorder->count(list->child(i), QAccessible::NameChanged) > 0,
                     qPrintable(list->child(i)->text(QAccessible::Name)));
        QVERIFY(recorder->count(list, QAccessible::NameChanged) > 0);
        // For English the install call reports false, and the comparison still waits for the names
        // to return to the English ones.
        QVERIFY(!installTranslator(QLocale(QLocale::English)));
        QTRY_COMPARE(names(), english);
    }
};

QTEST_MAIN(TestFlipViewAccessibility)
#include "tst_hostkit_flipview_accessibility.moc"
