// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Records what assistive tools are told: the accessibility events that widgets send, with the
// role, name and state of their node at the moment they are sent. Tests that use it link
// Qt6::GuiPrivate: the offscreen platform keeps accessibility off, and Qt drops every event while
// it is off, so the recorder switches it on through the platform's accessibility, as Qt's own
// accessibility tests do.

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace larkspur::test {

/// One event as an assistive tool receives it.
struct AccessibleEvent
{
    QAccessible::Event type;
    /// The node the event is about.
    QAccessible::Id id;
    QAccessible::Role role;
    QString name;
    /// For a state change, the states that changed.
    QAccessible::State changed;
};

/// Records the events sent while it lives; one at a time.
class AccessibleEventRecorder
{
public:
    AccessibleEventRecorder()
    {
        _current() = this;
        _previous = QAccessible::installUpdateHandler(&AccessibleEventRecorder::_record);
        if (QPlatformAccessibility *platform = _platform())
            platform->setActive(true);
    }
    ~AccessibleEventRecorder()
    {
        if (QPlatformAccessibility *platform = _platform())
            platform->setActive(false);
        QAccessible::installUpdateHandler(_previous);
        _current() = nullptr;
    }
    AccessibleEventRecorder(const AccessibleEventRecorder &) = delete;
    AccessibleEventRecorder &operator=(const AccessibleEventRecorder &) = delete;

    /// True when accessibility is on, so that events are sent at all.
    static bool isActive() { return QAccessible::isActive(); }

    QList<AccessibleEvent> events;

    void clear() { events.clear(); }

    /// The events of `type` about `iface`.
    int count(QAccessible::Event type, QAccessibleInterface *iface) const
    {
        const QAccessible::Id id = iface ? QAccessible::uniqueId(iface) : 0;
        int n = 0;
        for (const AccessibleEvent &event : events)
            n += event.type == type && event.id == id;
        return n;
    }
    /// The node of the last event of `type`; 0 when there is none.
    QAccessible::Id lastOf(QAccessible::Event type) const
    {
        for (qsizetype i = events.size() - 1; i >= 0; --i) {
            if (events.at(i).type == type)
                return events.at(i).id;
        }
        return 0;
    }
    /// The name of the last node that got the focus, as it was announced.
    QString lastFocusName() const
    {
        for (qsizetype i = events.size() - 1; i >= 0; --i) {
            if (events.at(i).type == QAccessible::Focus)
                return events.at(i).name;
        }
        return QString();
    }
    /// Whether a state change of `iface` announced that `selected` changed.
    bool selectionChangeOf(QAccessibleInterface *iface) const
    {
        const QAccessible::Id id = QAccessible::uniqueId(iface);
        for (const AccessibleEvent &event : events) {
            if (event.type == QAccessible::StateChanged && event.id == id && event.changed.selected)
                return true;
        }
        return false;
    }

private:
    static AccessibleEventRecorder *&_current()
    {
        static AccessibleEventRecorder *recorder = nullptr;
        return recorder;
    }
    static QPlatformAccessibility *_platform()
    {
        QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
        return integration ? integration->accessibility() : nullptr;
    }
    static void _record(QAccessibleEvent *event)
    {
        AccessibleEventRecorder *recorder = _current();
        QAccessibleInterface *iface = event->accessibleInterface();
        if (!recorder || !iface)
            return;
        AccessibleEvent recorded{event->type(), QAccessible::uniqueId(iface), iface->role(),
                                 iface->text(QAccessible::Name), QAccessible::State()};
        if (event->type() == QAccessible::StateChanged)
            recorded.changed = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
        recorder->events.append(recorded);
    }

    QAccessible::UpdateHandler _previous = nullptr;
};

} // namespace larkspur::test
