// SPDX-License-Identifier: BSD-3-Clause
#include "splitteraccessible_p.h"

#include "splitter.h"

#include <larkspur/hostkit/accessible_p.h>

namespace larkspur {

SplitterHandleAccessible::SplitterHandleAccessible(SplitterHandle *handle)
    : QAccessibleWidget(handle, QAccessible::Separator)
{}

SplitterHandle *SplitterHandleAccessible::handle() const
{
    // The interface is only made for a SplitterHandle (see the factory below), so the widget it
    // wraps is always one.
    return static_cast<SplitterHandle *>(widget());
}

void *SplitterHandleAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Assistive tools reach the value methods through this object itself; every other interface
    // type is left to QAccessibleWidget.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString SplitterHandleAccessible::_neighbourName(int index) const
{
    const QSplitter *splitter = handle()->splitter();
    // No splitter, or an index with no widget, gives an empty name.
    QWidget *neighbour = splitter ? splitter->widget(index) : nullptr;
    if (!neighbour)
        return QString();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(neighbour);
    return iface ? iface->text(QAccessible::Name).simplified() : QString();
}

QString SplitterHandleAccessible::text(QAccessible::Text t) const
{
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Value)
        return QString::number(handle()->_position());
    // A name set on the handle itself wins; only an empty Name is composed here.
    if (t != QAccessible::Name || !text.isEmpty())
        return text;
    // Handle i sits between the splitter's widgets i - 1 and i.
    const QSplitter *splitter = handle()->splitter();
    const int index = splitter ? splitter->indexOf(handle()) : -1;
    // Handle 0 has no widget before it, so it gets the direction name; for index 2 the names of
    // widgets 1 and 2 are joined.
    const QString before = index > 0 ? _neighbourName(index - 1) : QString();
    const QString after = index > 0 ? _neighbourName(index) : QString();
    if (!before.isEmpty() && !after.isEmpty())
        return SplitterHandle::tr("Resize %1 and %2").arg(before, after);
    return handle()->orientation() == Qt::Horizontal ? SplitterHandle::tr("Resize horizontally")
                                                     : SplitterHandle::tr("Resize vertically");
}

QVariant SplitterHandleAccessible::currentValue() const
{
    return handle()->_position();
}

void SplitterHandleAccessible::setCurrentValue(const QVariant &value)
{
    bool ok = false;
    // A value that does not convert to int leaves the handle where it is.
    const int position = value.toInt(&ok);
    if (ok)
        handle()->_moveTo(position);
}

QVariant SplitterHandleAccessible::maximumValue() const
{
    return handle()->_maximumPosition();
}

QVariant SplitterHandleAccessible::minimumValue() const
{
    return handle()->_minimumPosition();
}

QVariant SplitterHandleAccessible::minimumStepSize() const
{
    return 1;
}

namespace {

QAccessibleInterface *splitterAccessible(const QString &key, QObject *object)
{
    // Any other class name gets null: only splitter handles are described here.
    if (key == QLatin1String("larkspur::SplitterHandle"))
        return new SplitterHandleAccessible(static_cast<SplitterHandle *>(object));
    return nullptr;
}

// The factory is registered while this file's statics are initialised; the flag only keeps the
// call.
const bool kSplitterAccessibleInstalled = installAccessibleFactory(&splitterAccessible);

} // namespace

} // namespace larkspur
