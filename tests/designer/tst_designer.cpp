// SPDX-License-Identifier: BSD-3-Clause
// Loads the Qt Designer plugin as Designer does and creates every widget it offers.
#include "support/widgetleakcheck.h"

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QDialog>
#include <QFile>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QtTest>

// Qt Test runs each private slot as a test function in declaration order, so initTestCase fills
// m_widgets once before the other slots read it.
class TestDesignerPlugin : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void offersEveryPublicWidgetInItsModuleGroup_data();
    void offersEveryPublicWidgetInItsModuleGroup();
    void createsEachWidgetWithItsDefaultSize();

private:
    // Linear search of m_widgets by name(); returns the first match, or nullptr when no widget has
    // that name.
    QDesignerCustomWidgetInterface *find(const QString &name) const;

    // Interfaces from the plugin's collection; destroying a QPluginLoader does not unload its
    // plugin, so these pointers stay usable after initTestCase returns.
    QList<QDesignerCustomWidgetInterface *> m_widgets;
};

void TestDesignerPlugin::initTestCase()
{
    // The plugin file comes from a build-supplied macro; errorString goes into the failure message
    // so a missing or unloadable file says why.
    QPluginLoader loader(QStringLiteral(LARKSPUR_DESIGNER_PLUGIN));
    QVERIFY2(loader.load(), qPrintable(loader.errorString()));
    // qobject_cast yields null when the plugin's root object does not implement the collection
    // interface, which the next check catches.
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
    QVERIFY(collection);
    m_widgets = collection->customWidgets();
}

QDesignerCustomWidgetInterface *TestDesignerPlugin::find(const QString &name) const
{
    for (QDesignerCustomWidgetInterface *w : m_widgets) {
        if (w->name() == name)
            return w;
    }
    return nullptr;
}

// The row tag is the widget's class name, which the test reads back through currentDataTag; the
// columns give the expected group and include file. The 14 rows match the count checked in
// createsEachWidgetWithItsDefaultSize.
void TestDesignerPlugin::offersEveryPublicWidgetInItsModuleGroup_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("header");
    // Shared strings for widgets that come from the same header or group.
    const QString tarnwick = QStringLiteral("larkspur/components/widgets/tarnwick.h");
    const QString bellmast = QStringLiteral("larkspur/components/navigation/bellmast.h");
    const QString images = QStringLiteral("Larkspur: Image viewing");
    const QString navigation = QStringLiteral("Larkspur: Navigation");
    const QString label = QStringLiteral("larkspur/components/widgets/label.h");
    QTest::newRow("larkspur::ImageViewer") << images << tarnwick;
    QTest::newRow("larkspur::ThumbnailBar") << images << tarnwick;
    QTest::newRow("larkspur::ImageGallery") << images << tarnwick;
    QTest::newRow("larkspur::ImageGalleryCommandBar") << images << tarnwick;
    QTest::newRow("larkspur::TopNavigationBar") << navigation << bellmast;
    QTest::newRow("larkspur::TopNavigationPushButton") << navigation << bellmast;
    QTest::newRow("larkspur::TopNavigationToolButton") << navigation << bellmast;
    QTest::newRow("larkspur::TopNavigationSeparator") << navigation << bellmast;
    QTest::newRow("larkspur::TopNavigationDialog") << QStringLiteral("Larkspur: Navigation dialog")
                                                   << QStringLiteral("larkspur/window/pellory.h");
    QTest::newRow("larkspur::ToolBox") << QStringLiteral("Larkspur: Tool box")
                                       << QStringLiteral("larkspur/components/widgets/corbel.h");
    QTest::newRow("larkspur::AudioWaveformWidget")
        << QStringLiteral("Larkspur: Audio waveform")
        << QStringLiteral("larkspur/components/widgets/fennway.h");
    QTest::newRow("larkspur::StatusLabel") << QStringLiteral("Larkspur: Status label") << label;
    QTest::newRow("larkspur::StatusDotBadge") << QStringLiteral("Larkspur: Status label") << label;
    QTest::newRow("larkspur::Splitter") << QStringLiteral("Larkspur: Splitter")
                                        << QStringLiteral("larkspur/components/widgets/splitter.h");
}

void TestDesignerPlugin::offersEveryPublicWidgetInItsModuleGroup()
{
    QFETCH(QString, group);
    QFETCH(QString, header);
    // The data tag doubles as the widget name, so renaming a row changes which widget it looks up.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QDesignerCustomWidgetInterface *w = find(name);
    QVERIFY2(w, qPrintable(name + QStringLiteral(" is not offered")));
    QCOMPARE(w->group(), group);
    QCOMPARE(w->includeFile(), header);
    // The header is one the installation provides (the repository root is the include root).
    QVERIFY(QFile::exists(QStringLiteral(LARKSPUR_SOURCE_DIR "/") + header));
    // Designer shows the tooltip in its widget box, so an empty one fails here.
    QVERIFY(!w->toolTip().isEmpty());
}

void TestDesignerPlugin::createsEachWidgetWithItsDefaultSize()
{
    // Must equal the number of data rows above; a widget added to the plugin needs both updated.
    QCOMPARE(m_widgets.size(), 14);
    // Expects width and height written next to each other with no whitespace between the tags;
    // compiled once.
    static const QRegularExpression geometry(
        QStringLiteral("<width>(\\d+)</width><height>(\\d+)</height>"));
    for (QDesignerCustomWidgetInterface *w : m_widgets) {
        // A fresh form per widget; the created widget is its child and is destroyed with it at the
        // end of the iteration.
        QWidget form;
        QWidget *widget = w->createWidget(&form);
        QVERIFY2(widget, qPrintable(w->name()));
        // The meta-object class name must equal name() including the namespace, e.g.
        // "larkspur::ImageViewer".
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), w->name());
        QCOMPARE(widget->parentWidget(), &form);
        // Placed on a form, every widget (the dialog too) is embedded rather than a window.
        QVERIFY2(!widget->isWindow(), qPrintable(w->name()));

        // domXml must name the widget's class and carry a default geometry.
        const QString xml = w->domXml();
        QVERIFY(xml.contains(QStringLiteral("class=\"%1\"").arg(w->name())));
        const QRegularExpressionMatch m = geometry.match(xml);
        QVERIFY2(m.hasMatch(), qPrintable(w->name()));
        // Only the first width/height pair in the XML is read.
        const QSize size(m.captured(1).toInt(), m.captured(2).toInt());
        // isEmpty is true when either dimension is zero or negative.
        QVERIFY(!size.isEmpty());
        // The size is checked after show, so a minimum size or layout that overrides the Designer
        // default fails, with the actual size in the message.
        widget->resize(size);
        form.resize(size);
        form.show();
        QVERIFY2(widget->size() == size, qPrintable(QStringLiteral("%1 takes %2 x %3")
                                                        .arg(w->name())
                                                        .arg(widget->width())
                                                        .arg(widget->height())));
    }
}

QTEST_MAIN(TestDesignerPlugin)
#include "tst_designer.moc"
