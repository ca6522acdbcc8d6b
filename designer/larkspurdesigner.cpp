// SPDX-License-Identifier: BSD-3-Clause
#include "larkspurdesigner.h"

#include <larkspur/components/navigation/bellmast.h>
#include <larkspur/components/widgets/corbel.h>
#include <larkspur/components/widgets/fennway.h>
#include <larkspur/components/widgets/label.h>
#include <larkspur/components/widgets/splitter.h>
#include <larkspur/components/widgets/tarnwick.h>
#include <larkspur/window/pellory.h>

namespace larkspur::designer {

// Stores the values that Designer later reads back through the interface getters. The factory is
// moved in, and the parent passed by the collection owns the plugin.
WidgetPlugin::WidgetPlugin(const QString &className, const QString &header, const QString &group,
                           const QString &toolTip, QSize defaultSize, Factory factory,
                           QObject *parent)
    : QObject(parent)
    , m_className(className)
    , m_header(header)
    , m_group(group)
    , m_toolTip(toolTip)
    , m_defaultSize(defaultSize)
    , m_factory(std::move(factory))
{}

// Builds the widget-box entry Designer uses when the widget is dropped on a form: the class, an
// object name and a default geometry. For "larkspur::ImageViewer" at {400, 300} this gives class
// "larkspur::ImageViewer", name "imageViewer", width 400 and height 300.
QString WidgetPlugin::domXml() const
{
    // The object name is the class name without its namespace, lower-cased at the front, as
    // Designer does for its own widgets.
    QString objectName = m_className.section(QLatin1String("::"), -1);
    // section with index -1 keeps the text after the last "::", and only the first character is
    // lower-cased: "TopNavigationBar" becomes "topNavigationBar".
    objectName[0] = objectName[0].toLower();
    // The two-string arg fills %1 and %2 in one pass, and the two chained int args then fill %3
    // and %4 in turn.
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"%1\" name=\"%2\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>\n"
                          "  </property>\n"
                          " </widget>\n"
                          "</ui>\n")
        .arg(m_className, objectName)
        .arg(m_defaultSize.width())
        .arg(m_defaultSize.height());
}

namespace {

// Turns a widget type into a factory, so each widget is registered in one line. W needs a
// constructor that takes the parent QWidget pointer.
template <typename W>
WidgetPlugin::Factory make()
{
    // The lambda captures nothing, so the Factory does not depend on this collection's lifetime.
    return [](QWidget *parent) -> QWidget * { return new W(parent); };
}

} // namespace

// Registers each widget once at construction, so the list that customWidgets returns never changes
// afterwards.
WidgetCollection::WidgetCollection(QObject *parent)
    : QObject(parent)
{
    // These strings are the widget-box groups. Plugins given the same string appear together under
    // that heading.
    const QString images = QStringLiteral("Larkspur: Image viewing");
    const QString navigation = QStringLiteral("Larkspur: Navigation");
    const QString dialog = QStringLiteral("Larkspur: Navigation dialog");
    const QString toolBox = QStringLiteral("Larkspur: Tool box");
    const QString waveform = QStringLiteral("Larkspur: Audio waveform");
    const QString status = QStringLiteral("Larkspur: Status label");
    const QString splitter = QStringLiteral("Larkspur: Splitter");

    const QString tarnwick = QStringLiteral("larkspur/components/widgets/tarnwick.h");
    const QString bellmast = QStringLiteral("larkspur/components/navigation/bellmast.h");

    // Wraps plugin creation so each entry takes literal C strings. Every plugin gets this
    // collection as its QObject parent, which ties their lifetimes to it.
    const auto add = [this](const char *className, const QString &header, const QString &group,
                            const char *toolTip, QSize size, WidgetPlugin::Factory factory) {
        m_widgets.append(new WidgetPlugin(QLatin1String(className), header, group,
                                          QLatin1String(toolTip), size, std::move(factory), this));
    };

    // The four image widgets share one header, which Designer writes into the generated code's
    // includes.
    add("larkspur::ImageViewer", tarnwick, images, "A zoomable, rotatable image viewer", {400, 300},
        make<ImageViewer>());
    add("larkspur::ThumbnailBar", tarnwick, images, "A horizontal strip of image thumbnails",
        {480, 86}, make<ThumbnailBar>());
    add("larkspur::ImageGallery", tarnwick, images,
        "Viewer, commands and thumbnail strip for paging through images", {640, 480},
        make<ImageGallery>());
    add("larkspur::ImageGalleryCommandBar", tarnwick, images, "The command bar of an image gallery",
        {240, 46}, make<ImageGalleryCommandBar>());

    add("larkspur::TopNavigationBar", bellmast, navigation,
        "A top navigation bar with a sliding indicator and an overflow menu", {480, 39},
        make<TopNavigationBar>());
    add("larkspur::TopNavigationPushButton", bellmast, navigation,
        "A navigation item with text and an optional icon", {100, 40},
        make<TopNavigationPushButton>());
    add("larkspur::TopNavigationToolButton", bellmast, navigation,
        "A navigation item showing only an icon", {40, 40}, make<TopNavigationToolButton>());
    // The small default size matches a thin separator between navigation items.
    add("larkspur::TopNavigationSeparator", bellmast, navigation,
        "A separator between navigation items", {3, 24}, make<TopNavigationSeparator>());

    // A dialog is a window of its own; placed on a form it is embedded so that it can be laid out.
    add("larkspur::TopNavigationDialog", QStringLiteral("larkspur/window/pellory.h"), dialog,
        "A dialog with OK, Cancel and Apply whose pages a top navigation bar switches", {520, 400},
        [](QWidget *parent) -> QWidget * {
            // A parent is present when the dialog is placed on a form. Resetting the flags to
            // Qt::Widget makes it a child of that form instead of a separate top-level window.
            // Without a parent it keeps its window flags.
            auto *w = new TopNavigationDialog(parent);
            if (parent)
                w->setWindowFlags(Qt::Widget);
            return w;
        });

    add("larkspur::ToolBox", QStringLiteral("larkspur/components/widgets/corbel.h"), toolBox,
        "A vertical stack of collapsible cards", {320, 400}, make<ToolBox>());

    add("larkspur::AudioWaveformWidget", QStringLiteral("larkspur/components/widgets/fennway.h"),
        waveform, "An audio waveform with played and unplayed bars and click-to-seek", {400, 80},
        make<AudioWaveformWidget>());

    const QString label = QStringLiteral("larkspur/components/widgets/label.h");
    add("larkspur::StatusLabel", label, status, "A text with a level-coloured dot", {160, 24},
        [](QWidget *parent) -> QWidget * { return new StatusLabel(parent); });
    // The dot is offered as a widget of its own, beside the label that shows it.
    add("larkspur::StatusDotBadge", label, status, "The level-coloured dot of a status label",
        {6, 6}, make<StatusDotBadge>());

    add("larkspur::Splitter", QStringLiteral("larkspur/components/widgets/splitter.h"), splitter,
        "A splitter with themed handles", {400, 300},
        [](QWidget *parent) -> QWidget * { return new Splitter(parent); });
}

} // namespace larkspur::designer
