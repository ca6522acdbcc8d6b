// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/hostkit/hostkit.h>

#include "support/widgetleakcheck.h"

#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

using namespace larkspur;

class TestHostKit : public test::WidgetLeakCheck
{
    Q_OBJECT

protected:
    // Runs before every test function, so each one starts in the light theme, with the default
    // accent and an empty router history. The tests below change all three, and without this reset
    // that state would carry into the next test.
    void initTestFunction() override
    {
        setTheme(Theme::LIGHT);
        setThemeColor(QColor::fromRgba(defaultThemeColor));
        qrouter().clear();
    }

private Q_SLOTS:
    void themeSwitchNotifiesOnlyOnChange()
    {
        // Setting the theme that is already in force must not emit themeChanged. The one emission,
        // for the switch to dark, carries true as its first argument.
        QSignalSpy spy(ThemeNotifier::instance(), &ThemeNotifier::themeChanged);
        setTheme(Theme::LIGHT);
        QCOMPARE(spy.count(), 0);
        setTheme(Theme::DARK);
        QVERIFY(isDarkTheme());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        setTheme(Theme::DARK);
        QCOMPARE(spy.count(), 1);
    }

    void accentColourIgnoresInvalidColours()
    {
        // The invalid QColor is ignored: the accent stays at the default and nothing is emitted.
        // The spy therefore counts only the one valid change.
        QSignalSpy spy(ThemeNotifier::instance(), &ThemeNotifier::themeColorChanged);
        setThemeColor(QColor());
        QCOMPARE(themeColor(), QColor::fromRgba(defaultThemeColor));
        setThemeColor(QColor(0, 120, 212));
        QCOMPARE(themeColor(), QColor(0, 120, 212));
        QCOMPARE(spy.count(), 1);
    }

    void fontHelperSetsPixelSize()
    {
        QWidget w;
        larkspur::setFont(&w, 14);
        QCOMPARE(w.font().pixelSize(), 14);
        larkspur::setFont(&w, 0); // nonsense sizes still give a usable font
        QVERIFY(w.font().pixelSize() >= 1);
    }

    void themeSwitchReappliesStyleSheets()
    {
        QWidget w;
        // apply sets the sheet for the current theme and also registers the widget, so later
        // setTheme calls swap in the other theme's content. Checking that the two contents differ
        // keeps the test from passing when nothing is swapped.
        VesperStyleSheet::SORREL_WINDOW.apply(&w);
        const QString light = VesperStyleSheet::SORREL_WINDOW.content(Theme::LIGHT);
        const QString dark = VesperStyleSheet::SORREL_WINDOW.content(Theme::DARK);
        QVERIFY(!light.isEmpty());
        QVERIFY(light != dark);
        QCOMPARE(w.styleSheet(), light);
        setTheme(Theme::DARK);
        QCOMPARE(w.styleSheet(), dark);
        setTheme(Theme::LIGHT);
        QCOMPARE(w.styleSheet(), light);
    }

    void accentChangeReappliesPlaceholders()
    {
        QWidget w;
        // The first sheet serves the light theme and the second the dark one. The placeholder
        // --ThemeColorPrimary is replaced by the accent's colour name when the sheet is applied.
        larkspur::setStyleSheet(&w, QStringLiteral("QWidget { color: --ThemeColorPrimary; }"),
                                QStringLiteral("QWidget { color: --ThemeColorLight1; }"));
        QCOMPARE(w.styleSheet(), QStringLiteral("QWidget { color: %1; }").arg(themeColor().name()));
        // Changing the accent rewrites the registered sheet at once: QColor(202, 80, 16) names as
        // #ca5010.
        setThemeColor(QColor(202, 80, 16));
        QCOMPARE(w.styleSheet(), QStringLiteral("QWidget { color: #ca5010; }"));
        // In the dark theme the second sheet is used, and its --ThemeColorLight1 is expected to
        // resolve to themeColorShade(1).
        setTheme(Theme::DARK);
        QCOMPARE(w.styleSheet(),
                 QStringLiteral("QWidget { color: %1; }").arg(themeColorShade(1).name()));
    }

    void destroyedWidgetIsDroppedFromTheRegister()
    {
        // The register size is compared with its value before this test, not with zero, so entries
        // left by earlier code do not matter.
        const int before = styleSheetRegisterSize();
        auto *w = new QWidget;
        VesperStyleSheet::TARNWICK.apply(w);
        VesperStyleSheet::BELLMAST.apply(w); // a second sheet replaces the first entry
        QCOMPARE(styleSheetRegisterSize(), before + 1);
        // Deleting the widget must remove its single entry.
        delete w;
        QCOMPARE(styleSheetRegisterSize(), before);
        // A theme switch after the deletion must not reach the dead widget (ASan would say so).
        setTheme(Theme::DARK);
        setTheme(Theme::LIGHT);
    }

    void iconsRender_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<qreal>("dpr");
        // SorrelIcon and VesperIcon values go into one list of their common base type, so a single
        // loop can build the rows. There is one row per icon, theme and ratio; for example, a path
        // ending in close.svg gives the row "close-dark-2x".
        QList<SorrelIconBase> icons;
        for (const SorrelIcon &i : SorrelIcon::all())
            icons.append(i);
        for (const VesperIcon &i : VesperIcon::all())
            icons.append(i);
        for (const SorrelIconBase &icon : icons) {
            const QString name = QFileInfo(icon.path()).baseName();
            for (const bool dark : {false, true}) {
                for (const qreal dpr : {1.0, 2.0}) {
                    QTest::addRow("%s-%s-%gx", qPrintable(name), dark ? "dark" : "light", dpr)
                        << icon.path() << dark << dpr;
                }
            }
        }
    }

    // Every icon draws something, in the theme's colour, at the device pixel ratio asked for.
    void iconsRender()
    {
        QFETCH(QString, path);
        QFETCH(bool, dark);
        QFETCH(qreal, dpr);
        setTheme(dark ? Theme::DARK : Theme::LIGHT);
        const QIcon icon = SorrelIconBase(path).icon();
        const QPixmap pixmap = icon.pixmap(QSize(20, 20), dpr);
        QCOMPARE(pixmap.devicePixelRatio(), dpr);
        // Converting to ARGB32 lets pixelColor read straight alpha whatever format the pixmap came
        // in.
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(20, 20) * dpr);
        int opaque = 0;
        int lightness = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Only pixels with alpha above 200 count, so antialiased edges do not pull the
                // mean lightness toward the transparent background.
                if (c.alpha() > 200) {
                    ++opaque;
                    lightness += c.lightness();
                }
            }
        }
        // The required opaque count scales with pixel area: more than 4 pixels at 1x (a 20x20
        // image) and more than 16 at 2x (40x40).
        QVERIFY2(opaque > 4 * dpr * dpr, "the icon drew (almost) nothing");
        // opaque is above zero here, because QVERIFY2 returns from the test when the check above
        // fails.
        const int mean = lightness / opaque;
        if (dark)
            QVERIFY2(mean > 200, "a dark-theme icon must be drawn light");
        else
            QVERIFY2(mean < 60, "a light-theme icon must be drawn dark");
    }

    void iconArgumentAcceptsEveryKind()
    {
        // Both a default IconArg and one made from a null QIcon are null. The comparisons show
        // that IconArgs compare by the icon value they hold.
        QVERIFY(IconArg().isNull());
        QVERIFY(IconArg(QIcon()).isNull());
        QVERIFY(!IconArg(SorrelIcon::CLOSE).toQIcon().isNull());
        QVERIFY(IconArg(SorrelIcon::CLOSE) == IconArg(SorrelIcon::CLOSE));
        QVERIFY(IconArg(SorrelIcon::CLOSE) != IconArg(SorrelIcon::MORE));
        QCOMPARE(IconArg(QStringLiteral(":/larkspur/icons/sorrel/close.svg")).toQIcon().isNull(),
                 false);
        const QIcon qicon = SorrelIcon::MORE.icon();
        // A plain QIcon passes through unchanged, so its cacheKey is the same.
        QCOMPARE(IconArg(qicon).toQIcon().cacheKey(), qicon.cacheKey());
    }

    void themedIconFollowsThemeSwitch()
    {
        const QIcon icon = SorrelIcon::CLOSE.icon();
        // Gives the mean lightness of the opaque pixels in a fresh 16x16 pixmap, or -1 when no
        // pixel is opaque. The same QIcon object is drawn both times, so a change shows that the
        // icon reads the theme when it paints.
        const auto meanLightness = [&] {
            const QImage img = icon.pixmap(16, 16).toImage();
            int sum = 0, n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (img.pixelColor(x, y).alpha() > 200) {
                        sum += img.pixelColor(x, y).lightness();
                        ++n;
                    }
            return n ? sum / n : -1;
        };
        const int light = meanLightness();
        setTheme(Theme::DARK);
        const int dark = meanLightness();
        QVERIFY(light >= 0 && dark >= 0);
        // The dark-theme drawing must be more than 100 lightness units (out of 255) lighter.
        QVERIFY(dark > light + 100);
    }

    void routerRecordsHistoryAndPopsBack()
    {
        QStackedWidget stack;
        // The three pages sit at indexes 0, 1 and 2, named home, photos and music.
        for (const char *name : {"home", "photos", "music"}) {
            auto *page = new QWidget(&stack);
            page->setObjectName(QLatin1String(name));
            stack.addWidget(page);
        }
        QSignalSpy empty(&qrouter(), &Router::emptyChanged);
        // Because "home" is the default key, pushing it records nothing and emptyChanged stays
        // silent.
        qrouter().setDefaultRouteKey(&stack, QStringLiteral("home"));
        qrouter().push(&stack, QStringLiteral("home")); // the default page adds no step
        QVERIFY(qrouter().isEmpty());
        QCOMPARE(empty.count(), 0);

        stack.setCurrentIndex(1);
        qrouter().push(&stack, QStringLiteral("photos"));
        qrouter().push(&stack, QStringLiteral("photos")); // the same page twice is one step
        stack.setCurrentIndex(2);
        qrouter().push(&stack, QStringLiteral("music"));
        // The repeated push of photos collapses into one entry, so history holds two keys.
        // emptyChanged fired once, with false, when the first step was recorded.
        QCOMPARE(qrouter().history(), QStringList({"photos", "music"}));
        QCOMPARE(empty.count(), 1);
        QCOMPARE(empty.at(0).at(0).toBool(), false);

        // Each pop shows the page of the previous key. The second pop empties the history, returns
        // to the default page home and emits emptyChanged(true).
        qrouter().pop();
        QCOMPARE(stack.currentWidget()->objectName(), QStringLiteral("photos"));
        QCOMPARE(empty.count(), 1);
        qrouter().pop();
        QCOMPARE(stack.currentWidget()->objectName(), QStringLiteral("home"));
        QCOMPARE(empty.count(), 2);
        QCOMPARE(empty.at(1).at(0).toBool(), true);
        qrouter().pop(); // nothing left: no change, no signal
        QCOMPARE(stack.currentWidget()->objectName(), QStringLiteral("home"));
        QCOMPARE(empty.count(), 2);
    }

    void routerInterleavesStackedWidgetsAndForgetsRemovedKeys()
    {
        QStackedWidget a, b;
        // The stacks have no object name, so the appended suffix is empty and both stacks hold
        // pages named one, two and three.
        for (QStackedWidget *s : {&a, &b}) {
            for (const char *name : {"one", "two", "three"}) {
                auto *page = new QWidget(s);
                page->setObjectName(QLatin1String(name) + s->objectName());
                s->addWidget(page);
            }
        }
        qrouter().setDefaultRouteKey(&a, QStringLiteral("one"));
        qrouter().setDefaultRouteKey(&b, QStringLiteral("one"));
        qrouter().push(&a, QStringLiteral("two"));
        qrouter().push(&b, QStringLiteral("three"));
        qrouter().push(&a, QStringLiteral("three"));
        // One history is shared by both stacks, in push order.
        QCOMPARE(qrouter().history(), QStringList({"two", "three", "three"}));

        // Forgetting "three" drops it from both widgets' histories.
        qrouter().remove(QStringLiteral("three"));
        QCOMPARE(qrouter().history(), QStringList({"two"}));
        // a is moved by hand first. Popping "two" then sends a back to its default key "one" at
        // index 0 and leaves the history empty.
        a.setCurrentIndex(1);
        qrouter().pop();
        QCOMPARE(a.currentIndex(), 0);
        QVERIFY(qrouter().isEmpty());
    }

    void routerDropsDestroyedStackedWidgets()
    {
        QSignalSpy empty(&qrouter(), &Router::emptyChanged);
        // The stack is created with new and deleted by hand, so the router outlives it.
        auto *stack = new QStackedWidget;
        auto *page = new QWidget(stack);
        page->setObjectName(QStringLiteral("page"));
        stack->addWidget(page);
        qrouter().push(stack, QStringLiteral("page"));
        QVERIFY(!qrouter().isEmpty());
        delete stack;
        qrouter().pop(); // must not touch the dead widget
        QVERIFY(qrouter().isEmpty());
        // Two emissions are expected: false when the push made the history non-empty, and true
        // when it became empty again.
        QCOMPARE(empty.count(), 2);
    }
};

QTEST_MAIN(TestHostKit)
#include "tst_hostkit.moc"
