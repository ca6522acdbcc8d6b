// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Retranslated texts told to assistive tools. Not installed: applications do not use it.

#include <QAccessible>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <initializer_list>

namespace larkspur {

/// Watches a widget whose accessible name or description is translated text, and tells assistive
/// tools to read it again when the application's language changes: for each language change the
/// widget receives, it sends the given events (NameChanged, DescriptionChanged) for the widget.
/// Qt renames buttons and labels on its own when their text is set again, but a text that the
/// accessible interface translates when asked changes silently otherwise.
class LanguageChangeAnnouncer : public QObject
{
public:
    /// Makes the announcer of `widget` (a child of it, dying with it).
    static void attach(QWidget *widget, std::initializer_list<QAccessible::Event> events)
    {
        if (widget)
            new LanguageChangeAnnouncer(widget, events);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == _widget && event->type() == QEvent::LanguageChange) {
            for (QAccessible::Event type : std::as_const(_events)) {
                QAccessibleEvent changed(_widget.data(), type);
                QAccessible::updateAccessibility(&changed);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    LanguageChangeAnnouncer(QWidget *widget, std::initializer_list<QAccessible::Event> events)
        : QObject(widget)
        , _widget(widget)
        , _events(events)
    {
        widget->installEventFilter(this);
    }

    QPointer<QWidget> _widget;
    QList<QAccessible::Event> _events;
};

} // namespace larkspur
