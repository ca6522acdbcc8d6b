// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <stdexcept>

class QStackedWidget;

namespace larkspur {

/// The application's navigation history.
///
/// Each page switch of a stacked widget is recorded with `push(stackedWidget, routeKey)`, where the
/// route key is the object name of the page. `pop()` undoes the last switch: it shows the previous
/// page of the stacked widget that switched last (or that widget's default page). `emptyChanged`
/// tells when the history becomes empty or non-empty, which is what enables a return button.
/// Stacked widgets that are destroyed drop out of the history at once, and emptyChanged tells when
/// that empties it.
class LARKSPUR_HOSTKIT_EXPORT Router : public QObject
{
    Q_OBJECT
public:
    /// The application's history; the same object as qrouter().
    static Router *instance();

    /// Records a switch of `stackedWidget` to the page named `routeKey`. A push of the page that is
    /// already on top of that widget's history is not recorded twice.
    void push(QStackedWidget *stackedWidget, const QString &routeKey);

    /// The page that `stackedWidget` returns to when its history runs out.
    void setDefaultRouteKey(QStackedWidget *stackedWidget, const QString &routeKey);

    /// Forgets every history entry of `routeKey`, in the histories of all stacked widgets: for an
    /// application that knows no other widget routes a page of that name. A bar or a dialog
    /// forgets only the entries of its own stacked widget, with the overload below.
    void remove(const QString &routeKey);
    /// Forgets the entries of `routeKey` in the history of `stackedWidget` only; the other
    /// stacked widgets keep theirs. Nothing happens for none.
    void remove(QStackedWidget *stackedWidget, const QString &routeKey);

    /// Goes back one step. Does nothing when the history is empty.
    void pop();

    /// Forgets the whole history.
    void clear();

    /// True when nothing is recorded.
    bool isEmpty() const { return _history.isEmpty(); }
    /// The history, oldest first, as route keys.
    QStringList history() const;

Q_SIGNALS:
    /// The history became empty (true) or non-empty (false).
    void emptyChanged(bool empty);

private:
    explicit Router(QObject *parent = nullptr);

    // `object` is the same widget, compared with when it reports its destruction (it is no
    // longer a stacked widget then).
    struct Stack
    {
        QPointer<QStackedWidget> widget;
        QObject *object;
        QString defaultKey;
        QStringList keys; // the pages shown after the default one, oldest first
    };
    struct Step
    {
        QPointer<QStackedWidget> widget;
        QObject *object;
        QString key;
    };

    Stack *_stackFor(QStackedWidget *widget, bool create);
    void _dropDead();
    void _forget(QObject *object);
    void _remove(QStackedWidget *only, const QString &routeKey);
    void _notify(bool wasEmpty);

    QList<Stack> _stacks;
    QList<Step> _history;
};

/// The error that a lookup by an unknown route key raises; what() is the message it was made with.
class LARKSPUR_HOSTKIT_EXPORT RouteKeyError : public std::runtime_error
{
public:
    /// An error with `message`.
    explicit RouteKeyError(const QString &message);
    ~RouteKeyError() override;
};

/// The global navigation history.
LARKSPUR_HOSTKIT_EXPORT Router &qrouter();

} // namespace larkspur
