// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The accessibility events that the application sends, recorded as assistive tools would get
// them. Tests that include this link Qt6::GuiPrivate.

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QVariant>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace larkspur::test {

/// While it lives, switches Qt's accessibility on (as a screen reader on the bus does; without it
/// Qt drops every event) and records each event sent, in order.
class AccessibleEvents
{
public:
    struct Entry
    {
        QAccessible::Event type;
        QPointer<QObject> object;   // the interface's object (a child's, when one is named)
        QAccessible::State changed; // for StateChanged
        QVariant value;             // for ValueChanged
    };

    AccessibleEvents()
    {
        QPlatformIntegration *platform = QGuiApplicationPrivate::platformIntegration();
        if (platform && platform->accessibility())
            platform->accessibility()->setActive(true);
        s_current = this;
        _previous = QAccessible::installUpdateHandler(&AccessibleEvents::record);
    }
    ~AccessibleEvents()
    {
        QAccessible::installUpdateHandler(_previous);
        s_current = nullptr;
        QPlatformIntegration *platform = QGuiApplicationPrivate::platformIntegration();
        if (platform && platform->accessibility())
            platform->accessibility()->setActive(false);
    }
    AccessibleEvents(const AccessibleEvents &) = delete;
    AccessibleEvents &operator=(const AccessibleEvents &) = delete;

    /// Whether events reach the recorder at all.
    static bool isActive() { return QAccessible::isActive(); }

    QList<Entry> entries;

    /// The events of `type` about `object`.
    QList<Entry> of(const QObject *object, QAccessible::Event type) const
    {
        QList<Entry> out;
        for (const Entry &e : entries) {
            if (e.type == type && e.object == object)
                out.append(e);
        }
        return out;
    }
    int count(const QObject *object, QAccessible::Event type) const
    {
        return int(of(object, type).size());
    }
    void clear() { entries.clear(); }

private:
    static void record(QAccessibleEvent *event)
    {
        if (!s_current)
            return;
        Entry e{event->type(), nullptr, {}, {}};
        QAccessibleInterface *iface = event->accessibleInterface();
        e.object = iface ? iface->object() : event->object();
        if (event->type() == QAccessible::StateChanged)
            e.changed = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
        if (event->type() == QAccessible::ValueChanged)
            e.value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
        s_current->entries.append(e);
    }

    static inline AccessibleEvents *s_current = nullptr;
    QAccessible::UpdateHandler _previous = nullptr;
};

} // namespace larkspur::test
