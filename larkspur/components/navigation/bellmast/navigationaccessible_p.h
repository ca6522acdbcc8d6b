// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// How accessibility tools see the navigation bar. Not installed: applications do not use it.

#include <QAccessibleWidget>

class QAbstractButton;

namespace larkspur {

class TopNavigationBar;

/// The bar: a page tab list. The info badges that mark its items are told as part of their item's
/// description, so they are not listed as children of their own.
class NavigationBarAccessible : public QAccessibleWidget
{
public:
    explicit NavigationBarAccessible(TopNavigationBar *bar);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QList<QObject *> _children() const;
};

/// A routed item of a TopNavigationBar: a page tab when it can be selected (selected while it is
/// the current item), a button otherwise. Its name is the accessible name, else the text, the tool
/// tip, the route key; its description is the accessible description, else the tool tip when it
/// has a text, followed by what its info badge says ("3 notifications"). Pressing it clicks the
/// button.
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

/// The bar's overflow button: a button with a popup menu, which lists the open overflow menu as
/// its child.
class NavigationOverflowAccessible : public QAccessibleWidget
{
public:
    explicit NavigationOverflowAccessible(QAbstractButton *button);

    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QWidget *_openMenu() const;
};

/// What the info badge of `item` says, for its description: "3 notifications", "More than 99
/// notifications", the badge's own text when it is not a count, "New notifications" for a badge
/// without text. Empty when no visible badge marks the item.
QString navigationBadgeDescription(const QAbstractButton *item);

/// Makes the current item of `bar` the bar's one stop in the Tab chain among its selectable items
/// (the first one while none is current), so that Tab enters the bar on the selected item and
/// leaves it from there; the arrow keys move between the items. Items that cannot be selected and
/// the bar's own buttons stay stops of their own.
void updateNavigationTabStops(TopNavigationBar *bar);

/// The accessibility factory of the module: the bar, its routed items, its overflow button and
/// its separators. Installed when the module is loaded.
QAccessibleInterface *navigationAccessible(const QString &key, QObject *object);

} // namespace larkspur
