// SPDX-License-Identifier: BSD-3-Clause
// The form that Qt Designer saved with every widget of the plugin: it names each widget, keeps
// enum values as names, and loaded through the plugin it gives the widgets the properties set in
// Designer. A form with a class, a level and a property that nobody knows still loads.
#include "support/widgetleakcheck.h"

#include <larkspur/components/navigation/bellmast.h>
#include <larkspur/components/widgets/corbel.h>
#include <larkspur/components/widgets/fennway.h>
#include <larkspur/components/widgets/label.h>
#include <larkspur/components/widgets/splitter.h>
#include <larkspur/components/widgets/tarnwick.h>
#include <larkspur/window/pellory.h>

#include <QBuffer>
#include <QFile>
#include <QMetaEnum>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QUiLoader>
#include <QtTest>

#include <memory>

using namespace larkspur;

// initTestCase reads the saved form into m_form once; the other tests parse it, load it through a
// buffer, or edit a copy.
class TestDesignerForm : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void formUsesEveryWidgetThePluginOffers();
    void enumValuesAreSavedAsNames();
    void loadedFormGivesTheWidgetsTheirProperties();
    void formWithUnknownValuesLoadsWithWarnings();

private:
    // Returns the owning root of the loaded form, or null when loading fails; when warnings is
    // given it receives the warning messages printed during the load.
    std::unique_ptr<QWidget> load(QIODevice *device, QStringList *warnings = nullptr);

    // The raw bytes of the saved form file.
    QByteArray m_form;
};

namespace {
// Target list for captured warnings; non-null only while load is running.
QStringList *g_warnings = nullptr;
// The handler that collect replaced, restored once the load is done.
QtMessageHandler g_previous = nullptr;

// Warnings go to the list only while g_warnings is set; every other message is passed on to the
// previous handler.
void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_warnings && type == QtWarningMsg)
        g_warnings->append(message);
    else
        g_previous(type, context, message);
}
} // namespace

void TestDesignerForm::initTestCase()
{
    QFile file(QStringLiteral(LARKSPUR_FORM));
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_form = file.readAll();
}

std::unique_ptr<QWidget> TestDesignerForm::load(QIODevice *device, QStringList *warnings)
{
    QUiLoader loader;
    // Only the build's plugin directory is searched, so no other installed copy of the plugin can
    // supply the widgets.
    loader.clearPluginPaths();
    loader.addPluginPath(QStringLiteral(LARKSPUR_DESIGNER_PLUGIN_DIR));
    g_warnings = warnings;
    // Installed just around the load so only its own messages are captured; the handler state is
    // global, so load must not be re-entered.
    g_previous = qInstallMessageHandler(collect);
    // The loader is given no parent, so the unique_ptr becomes the sole owner of the root widget.
    std::unique_ptr<QWidget> form(loader.load(device));
    qInstallMessageHandler(g_previous);
    g_warnings = nullptr;
    return form;
}

void TestDesignerForm::formUsesEveryWidgetThePluginOffers()
{
    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(QStringLiteral(LARKSPUR_DESIGNER_PLUGIN_DIR));
    QStringList offered;
    // availableWidgets also lists Qt's own classes, so only names in the larkspur namespace are
    // kept.
    for (const QString &name : loader.availableWidgets()) {
        if (name.startsWith(QLatin1String("larkspur::")))
            offered.append(name);
    }
    // The same count that tst_designer checks for the plugin's collection.
    QCOMPARE(offered.size(), 14);

    // Captures every larkspur class used by a widget element; duplicates are removed and both
    // lists sorted, so two StatusLabel instances count once and order does not matter.
    static const QRegularExpression widgetClass(
        QStringLiteral("<widget class=\"(larkspur::\\w+)\""));
    QStringList used;
    for (auto it = widgetClass.globalMatch(QString::fromUtf8(m_form)); it.hasNext();)
        used.append(it.next().captured(1));
    used.removeDuplicates();
    offered.sort();
    used.sort();
    QCOMPARE(used, offered);
    // Designer lists every custom widget with the header it comes from.
    for (const QString &name : std::as_const(offered))
        QVERIFY2(m_form.contains(QStringLiteral("<class>%1</class>").arg(name).toUtf8()),
                 qPrintable(name));
}

void TestDesignerForm::enumValuesAreSavedAsNames()
{
    // Designer writes the meta-object's scope (the namespace) and the value's name.
    QVERIFY(m_form.contains("<enum>larkspur::SUCCESS</enum>"));
    QVERIFY(m_form.contains("<enum>larkspur::WARNING</enum>"));

    // The level property is an enum whose values Qt knows by name.
    const QMetaProperty level = StatusLabel::staticMetaObject.property(
        StatusLabel::staticMetaObject.indexOfProperty("level"));
    // Only an enum-typed property can be saved by name rather than as a number.
    QVERIFY(level.isEnumType());
    // valueToKey maps the numeric value back to its key, showing the enumerator is registered with
    // the meta-object system.
    QCOMPARE(QByteArray(level.enumerator().valueToKey(int(InfoLevel::ATTENTION))),
             QByteArray("ATTENTION"));
    // A registered enum held in a QVariant converts to its key name.
    QCOMPARE(QVariant::fromValue(InfoLevel::ERROR).toString(), QStringLiteral("ERROR"));
}

void TestDesignerForm::loadedFormGivesTheWidgetsTheirProperties()
{
    QBuffer buffer(&m_form);
    QStringList warnings;
    std::unique_ptr<QWidget> form = load(&buffer, &warnings);
    QVERIFY(form);
    // Any warning fails the test, with all of them joined into the message.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    // isVisible is false for children of a hidden window, so the form is shown and exposed before
    // the visibility checks below.
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    auto *status = form->findChild<StatusLabel *>(QStringLiteral("statusLabel"));
    QVERIFY(status);
    QCOMPARE(status->getLevel(), InfoLevel::SUCCESS);
    QCOMPARE(status->getText(), QStringLiteral("Connected"));
    QCOMPARE(status->getSpacing(), 10);
    QVERIFY(status->label->isVisible());
    auto *dot = form->findChild<StatusDotBadge *>(QStringLiteral("statusDotBadge"));
    QVERIFY(dot);
    QCOMPARE(dot->level(), InfoLevel::WARNING);

    auto *bar = form->findChild<TopNavigationBar *>(QStringLiteral("topNavigationBar"));
    QVERIFY(bar);
    QCOMPARE(bar->getFlexSpacing(), 12);
    QCOMPARE(bar->getIndicatorWidth(), 20);
    QVERIFY(bar->returnButton->isVisible());
    // Unnamed lookup: findChild returns the first TopNavigationPushButton it finds.
    QCOMPARE(form->findChild<TopNavigationPushButton *>()->text(), QStringLiteral("Photos"));
    QVERIFY(form->findChild<TopNavigationToolButton *>(QStringLiteral("topNavigationToolButton")));
    QVERIFY(form->findChild<TopNavigationSeparator *>());

    auto *viewer = form->findChild<ImageViewer *>(QStringLiteral("imageViewer"));
    QVERIFY(viewer);
    QCOMPARE(viewer->getZoomFactor(), 1.25);
    QCOMPARE(viewer->getMaxZoomScale(), 4.0);
    auto *strip = form->findChild<ThumbnailBar *>(QStringLiteral("thumbnailBar"));
    QVERIFY(strip);
    QCOMPARE(strip->getThumbnailImageSize(), QSize(48, 48));
    auto *gallery = form->findChild<ImageGallery *>(QStringLiteral("imageGallery"));
    QVERIFY(gallery);
    QVERIFY(!gallery->isThumbnailVisible());
    // Turning the thumbnail property off hides the thumbnail bar child as well.
    QVERIFY(!gallery->thumbnailBar->isVisible());
    QVERIFY(gallery->isImageNameVisible());
    QVERIFY(form->findChild<ImageGalleryCommandBar *>(QStringLiteral("imageGalleryCommandBar")));

    auto *toolBox = form->findChild<ToolBox *>(QStringLiteral("toolBox"));
    QVERIFY(toolBox);
    QCOMPARE(toolBox->spacing(), 6);
    auto *waveform = form->findChild<AudioWaveformWidget *>(QStringLiteral("audioWaveformWidget"));
    QVERIFY(waveform);
    QCOMPARE(waveform->getBarWidth(), 3.5f);
    QCOMPARE(waveform->getGapWidth(), 2.0f);
    QCOMPARE(waveform->getLightPlayedBarColor(), QColor(0, 120, 212));
    auto *splitter = form->findChild<Splitter *>(QStringLiteral("splitter"));
    QVERIFY(splitter);
    QCOMPARE(splitter->orientation(), Qt::Vertical);
    auto *dialog = form->findChild<TopNavigationDialog *>(QStringLiteral("topNavigationDialog"));
    QVERIFY(dialog);
    // Loaded into a form, the dialog is embedded and shows with the form rather than as its own
    // window.
    QVERIFY(!dialog->isWindow());
    QVERIFY(dialog->isVisible());
}

void TestDesignerForm::formWithUnknownValuesLoadsWithWarnings()
{
    // A level that does not exist, a property the widget does not have, a class nobody offers.
    QByteArray bad = m_form;
    // replace does nothing when the text is absent, so the check below confirms each of the three
    // edits actually happened.
    bad.replace("<enum>larkspur::SUCCESS</enum>", "<enum>larkspur::PURPLE</enum>");
    bad.replace("<property name=\"gapWidth\">", "<property name=\"noSuchProperty\">");
    bad.replace("class=\"larkspur::ImageGalleryCommandBar\"", "class=\"larkspur::NoSuchWidget\"");
    QVERIFY(bad.contains("PURPLE") && bad.contains("noSuchProperty") &&
            bad.contains("NoSuchWidget"));

    QBuffer buffer(&bad);
    QStringList warnings;
    std::unique_ptr<QWidget> form = load(&buffer, &warnings);
    QVERIFY(form);
    // Only the unknown class is required to warn; warnings for the unknown level and property are
    // not checked.
    QVERIFY2(warnings.join(QLatin1Char('\n')).contains(QLatin1String("NoSuchWidget")),
             qPrintable(warnings.join(QLatin1Char('\n'))));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The unknown level and property leave the widgets at their defaults; the rest still applies.
    auto *status = form->findChild<StatusLabel *>(QStringLiteral("statusLabel"));
    QVERIFY(status);
    // The unparsable level leaves the widget's default, while the text from the same widget still
    // applies.
    QCOMPARE(status->getLevel(), InfoLevel::INFOAMTION);
    QCOMPARE(status->getText(), QStringLiteral("Connected"));
    auto *waveform = form->findChild<AudioWaveformWidget *>(QStringLiteral("audioWaveformWidget"));
    QVERIFY(waveform);
    // The renamed property never reaches gapWidth, so it keeps its default of 1.0 while barWidth
    // still gets the 3.5 set in Designer.
    QCOMPARE(waveform->getGapWidth(), 1.0f);
    QCOMPARE(waveform->getBarWidth(), 3.5f);
}

QTEST_MAIN(TestDesignerForm)
#include "tst_designer_form.moc"
