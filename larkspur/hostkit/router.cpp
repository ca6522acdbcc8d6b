// SPDX-License-Identifier: BSD-3-Clause
#include "router.h"

#include <QCoreApplication>
#include <QStackedWidget>

namespace larkspur {

namespace {

// Shows the page of `widget` named `routeKey`; nothing when there is none.
void showPage(QStackedWidget *widget, const QString &routeKey)
{
    if (!widget)
        return;
    QWidget *page = nullptr;
    for (int i = 0; i < widget->count(); ++i) {
        if (widget->widget(i)->objectName() == routeKey) {
            page = widget->widget(i);
            break;
        }
    }
    if (!page)
        return;
    // A stacked widget that animates its switches declares its own setCurrentWidget slot; call it
    // through the meta-object so that the most derived one runs.
    QMetaObject::invokeMethod(widget, "setCurrentWidget", Qt::DirectConnection,
                              Q_ARG(QWidget *, page));
}

} // namespace

RouteKeyError::RouteKeyError(const QString &message)
    : std::runtime_error(message.toStdString())
{}

// Out of line, so that the type's identity lives in this library and a catch in an application
// matches what a module throws.
RouteKeyError::~RouteKeyError() = default;

Router::Router(QObject *parent)
    : QObject(parent)
{}

Router *Router::instance()
{
    static QPointer<Router> router;
    if (!router)
        router = new Router(QCoreApplication::instance());
    return router;
}

Router &qrouter()
{
    return *Router::instance();
}

Router::Stack *Router::_stackFor(QStackedWidget *widget, bool create)
{
    for (Stack &stack : _stacks) {
        if (stack.widget == widget)
            return &stack;
    }
    if (!create)
        return nullptr;
    // A widget that goes leaves the history at once, so that isEmpty() and the return buttons
    // that follow emptyChanged never count steps that lead nowhere.
    connect(widget, &QObject::destroyed, this, &Router::_forget, Qt::UniqueConnection);
    _stacks.append(Stack{widget, widget, QString(), {}});
    return &_stacks.last();
}

void Router::_dropDead()
{
    _stacks.removeIf([](const Stack &s) { return s.widget.isNull(); });
    _history.removeIf([](const Step &s) { return s.widget.isNull(); });
}

void Router::_forget(QObject *object)
{
    const bool wasEmpty = _history.isEmpty();
    _stacks.removeIf([object](const Stack &s) { return s.object == object; });
    _history.removeIf([object](const Step &s) { return s.object == object; });
    _notify(wasEmpty);
}

void Router::_notify(bool wasEmpty)
{
    if (wasEmpty != _history.isEmpty())
        Q_EMIT emptyChanged(_history.isEmpty());
}

void Router::push(QStackedWidget *stackedWidget, const QString &routeKey)
{
    if (!stackedWidget)
        return;
    const bool wasEmpty = _history.isEmpty();
    _dropDead();
    Stack *stack = _stackFor(stackedWidget, true);
    const QString top = stack->keys.isEmpty() ? stack->defaultKey : stack->keys.last();
    if (top == routeKey) {
        _notify(wasEmpty);
        return;
    }
    stack->keys.append(routeKey);
    _history.append(Step{stackedWidget, stackedWidget, routeKey});
    _notify(wasEmpty);
}

void Router::setDefaultRouteKey(QStackedWidget *stackedWidget, const QString &routeKey)
{
    if (!stackedWidget)
        return;
    _dropDead();
    _stackFor(stackedWidget, true)->defaultKey = routeKey;
}

void Router::remove(const QString &routeKey)
{
    _remove(nullptr, routeKey);
}

void Router::remove(QStackedWidget *stackedWidget, const QString &routeKey)
{
    if (stackedWidget)
        _remove(stackedWidget, routeKey);
}

void Router::_remove(QStackedWidget *only, const QString &routeKey)
{
    const bool wasEmpty = _history.isEmpty();
    _dropDead();
    const auto concerned = [only](QStackedWidget *w) { return !only || w == only; };
    for (Stack &stack : _stacks) {
        if (!concerned(stack.widget))
            continue;
        stack.keys.removeAll(routeKey);
        // Two equal neighbours left by the removal would make one step do nothing.
        for (qsizetype i = stack.keys.size() - 1; i > 0; --i) {
            if (stack.keys[i] == stack.keys[i - 1])
                stack.keys.removeAt(i);
        }
        while (!stack.keys.isEmpty() && stack.keys.first() == stack.defaultKey)
            stack.keys.removeFirst();
    }
    // Rebuild the global order from the per-widget histories that are left: the latest steps of
    // each widget keep their places and take that widget's keys, so that the steps of a widget
    // name, oldest first, exactly its keys (the merging above may have dropped other steps than
    // those of the removed key).
    QList<Step> history;
    QHash<QStackedWidget *, const Stack *> stacks;
    QHash<QStackedWidget *, qsizetype> remaining;
    for (const Stack &stack : _stacks) {
        stacks.insert(stack.widget, &stack);
        remaining.insert(stack.widget, stack.keys.size());
    }
    for (qsizetype i = _history.size() - 1; i >= 0; --i) {
        QStackedWidget *w = _history[i].widget;
        if ((_history[i].key == routeKey && concerned(w)) || remaining.value(w) == 0)
            continue;
        const qsizetype k = --remaining[w];
        history.prepend(Step{_history[i].widget, _history[i].object, stacks.value(w)->keys.at(k)});
    }
    _history = history;
    _notify(wasEmpty);
}

void Router::pop()
{
    const bool wasEmpty = _history.isEmpty();
    _dropDead();
    if (_history.isEmpty()) {
        _notify(wasEmpty);
        return;
    }
    const Step step = _history.takeLast();
    Stack *stack = _stackFor(step.widget, false);
    QString target;
    if (stack) {
        if (!stack->keys.isEmpty())
            stack->keys.removeLast();
        target = stack->keys.isEmpty() ? stack->defaultKey : stack->keys.last();
    }
    // Copied out: a listener of emptyChanged may push or remove, which can move the stacks.
    const QPointer<QStackedWidget> widget = step.widget;
    // Say that the history changed before the page changes, so that a listener that pushes the
    // page it is shown (a navigation bar following its stacked widget) finds the top already
    // equal to that page and records nothing.
    _notify(wasEmpty);
    if (widget && !target.isEmpty())
        showPage(widget, target);
}

void Router::clear()
{
    const bool wasEmpty = _history.isEmpty();
    _history.clear();
    _stacks.clear();
    _notify(wasEmpty);
}

QStringList Router::history() const
{
    QStringList keys;
    for (const Step &step : _history)
        keys.append(step.key);
    return keys;
}

} // namespace larkspur
