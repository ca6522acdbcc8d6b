// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QIcon>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>

namespace larkspur::designer {

/// One widget of the pack as Designer sees it: its class, header, widget-box group, default size
/// and a factory.
class WidgetPlugin : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    using Factory = std::function<QWidget *(QWidget *parent)>;

    WidgetPlugin(const QString &className, const QString &header, const QString &group,
                 const QString &toolTip, QSize defaultSize, Factory factory,
                 QObject *parent = nullptr);

    // Returns the fully qualified name, which matches the class attribute that domXml writes.
    QString name() const override { return m_className; }
    QString group() const override { return m_group; }
    QString toolTip() const override { return m_toolTip; }
    // What's This reuses the tooltip text.
    QString whatsThis() const override { return m_toolTip; }
    QString includeFile() const override { return m_header; }
    // No icon is given, so the returned QIcon is empty.
    QIcon icon() const override { return {}; }
    // Returning false means Designer does not accept child widgets dropped onto these widgets.
    bool isContainer() const override { return false; }
    // Each call builds a new widget through the stored factory, under the parent Designer passes.
    QWidget *createWidget(QWidget *parent) override { return m_factory(parent); }
    bool isInitialized() const override { return m_initialized; }
    // Only records the call. No other setup is done, and the form editor is not kept.
    void initialize(QDesignerFormEditorInterface *) override { m_initialized = true; }
    QString domXml() const override;

private:
    QString m_className;
    QString m_header;
    QString m_group;
    QString m_toolTip;
    QSize m_defaultSize;
    Factory m_factory;
    // Stays false until initialize is called, then stays true.
    bool m_initialized = false;
};

/// The collection that Designer loads: every public widget of the pack.
class WidgetCollection : public QObject, public QDesignerCustomWidgetCollectionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit WidgetCollection(QObject *parent = nullptr);

    // Returns the plugin pointers. The collection owns them through QObject parenting.
    QList<QDesignerCustomWidgetInterface *> customWidgets() const override { return m_widgets; }

private:
    // Filled only by the constructor.
    QList<QDesignerCustomWidgetInterface *> m_widgets;
};

} // namespace larkspur::designer
