// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Records what assistive tools are told: the accessibility events that widgets send, in order,
// with the role, name and state of their node at the moment they are sent. Tests that use it link
// Qt6::GuiPrivate: the offscreen platform keeps accessibility off, and Qt drops every event while
// it is off, so the recorder switches it on through the platform's accessibility, as Qt's own
// accessibility tests do (and as a screen reader on the bus does).

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace larkspur::test {

/// Records the events sent while it lives; one recorder at a time.
class AccessibleEvents
{
public:
    /// One event as an assistive tool receives it.
    struct Entry
    {
        QAccessible::Event type;
        /// The node the event is about; 0 when it has none.
        QAccessible::Id id;
        /// The node's object (a child's, when the event names a child; none for a child without
        /// an object of its own).
        QPointer<QObject> object;
        QAccessible::Role role;
        QString name;
        /// For StateChanged, the states that changed.
        QAccessible::State changed;
        /// For ValueChanged, the new value.
        QVariant value;
    };

    AccessibleEvents()
    {
        _current() = this;
        _previous = QAccessible::installUpdateHandler(&AccessibleEvents::_record);
        if (QPlatformAccessibility *platform = _platform())
            platform->setActive(true);
    }
    ~AccessibleEvents()
    {
        if (QPlatformAccessibility *platform = _platform())
            platform->setActive(false);
        QAccessible::installUpdateHandler(_previous);
        _current() = nullptr;
    }
    AccessibleEvents(const AccessibleEvents &) = delete;
    AccessibleEvents &operator=(const AccessibleEvents &) = delete;

    /// True when accessibility is on, so that events are sent at all.
    static bool isActive() { return QAccessible::isActive(); }

    QList<Entry> entries;

    void clear() { entries.clear(); }

    /// The events of `type` about `object`.
    QList<Entry> of(const QObject *object, QAccessible::Event type) const
    {
        QList<Entry> out;
        for (const Entry &e : entries) {
            if (e.type == type && object && e.object == object)
                out.append(e);
        }
        return out;
    }
    int count(const QObject *object, QAccessible::Event type) const
    {
        return int(of(object, type).size());
    }
    /// The events of `type` about the node `iface` (also one without an object of its own).
    QList<Entry> of(QAccessibleInterface *iface, QAccessible::Event type) const
    {
        const QAccessible::Id id = iface ? QAccessible::uniqueId(iface) : 0;
        QList<Entry> out;
        for (const Entry &e : entries) {
            if (id && e.type == type && e.id == id)
                out.append(e);
        }
        return out;
    }
    int count(QAccessibleInterface *iface, QAccessible::Event type) const
    {
        return int(of(iface, type).size());
    }
    /// The node of the last event of `type`; 0 when there is none.
    QAccessible::Id lastOf(QAccessible::Event type) const
    {
        for (qsizetype i = entries.size() - 1; i >= 0; --i) {
            if (entries.at(i).type == type && entries.at(i).id)
                return entries.at(i).id;
        }
        return 0;
    }
    /// The name of the last node that got the focus, as it was announced.
    QString lastFocusName() const
    {
        for (qsizetype i = entries.size() - 1; i >= 0; --i) {
            if (entries.at(i).type == QAccessible::Focus && entries.at(i).id)
                return entries.at(i).name;
        }
        return QString();
    }
    /// Whether a state change of `iface` announced that `selected` changed.
    bool selectionChangeOf(QAccessibleInterface *iface) const
    {
        const QAccessible::Id id = iface ? QAccessible::uniqueId(iface) : 0;
        for (const Entry &e : entries) {
            if (id && e.type == QAccessible::StateChanged && e.id == id && e.changed.selected)
                return true;
        }
        return false;
    }

private:
    static AccessibleEvents *&_current()
    {
        static AccessibleEvents *recorder = nullptr;
        return recorder;
    }
    static QPlatformAccessibility *_platform()
    {
        QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
        return integration ? integration->accessibility() : nullptr;
    }
    static void _record(QAccessibleEvent *event)
    {
        AccessibleEvents *recorder = _current();
        if (!recorder)
            return;
        Entry e{event->type(), 0, event->object(), QAccessible::NoRole, QString(), {}, {}};
        // A node that is being destroyed is not asked anything: its widget is half gone.
        QAccessibleInterface *iface =
            event->type() == QAccessible::ObjectDestroyed ? nullptr : event->accessibleInterface();
        if (iface) {
            e.id = QAccessible::uniqueId(iface);
            e.object = iface->object();
            e.role = iface->role();
            e.name = iface->text(QAccessible::Name);
        }
        if (event->type() == QAccessible::StateChanged)
            e.changed = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
        if (event->type() == QAccessible::ValueChanged)
            e.value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
        recorder->entries.append(e);
    }

    QAccessible::UpdateHandler _previous = nullptr;
};

} // namespace larkspur::test
