// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// How accessibility tools see the navigation bar. Not installed: applications do not use it.

#include <QAccessibleWidget>

class QAbstractButton;

namespace larkspur {

/// A routed item of a TopNavigationBar: a page tab when it can be selected (selected while it is
/// the current item), a button otherwise. Its name is the accessible name, else the text, the tool
/// tip, the route key. Pressing it clicks the button.
class NavigationItemAccessible : public QAccessibleWidget
{
public:
    explicit NavigationItemAccessible(QAbstractButton *button);

    QAbstractButton *button() const;

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
};

/// The accessibility factory of the module: the bar is a page tab list and its routed items are
/// NavigationItemAccessible; the bar's return and overflow buttons stay plain buttons. Installed
/// when the module is loaded.
QAccessibleInterface *navigationAccessible(const QString &key, QObject *object);

} // namespace larkspur
