// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// How assistive tools see a RoundMenu. Not installed: applications do not use it.

#include <QAccessibleWidget>
#include <QPointer>

class QAction;

namespace larkspur {

class RoundMenu;

/// The dynamic property of a RoundMenu that names the widget which opened it (a QObject *). Its
/// accessible interface then counts as the menu's parent, so that assistive tools find the menu
/// under the button that opened it instead of loose among the application's windows.
inline constexpr char kMenuOpenerProperty[] = "larkspur_menuOpener";

/// An open RoundMenu: a popup menu whose children are its rows as menu items.
class RoundMenuAccessible : public QAccessibleWidget
{
public:
    explicit RoundMenuAccessible(QWidget *widget);

    /// The menu: the widget itself, or the menu that holds the widget (its list of rows).
    RoundMenu *menu() const;

    QAccessibleInterface *parent() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;
    /// Not focused while one of its rows holds the focus: that row is the focused node.
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
};

/// One row of a RoundMenu: a menu item named by its action's text. Pressing it chooses the row as
/// a click would.
class RoundMenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    RoundMenuItemAccessible(RoundMenu *menu, QAction *action);

    /// The interface of `action`'s row in `menu`, made and registered with Qt on first use.
    static QAccessibleInterface *of(RoundMenu *menu, QAction *action);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    int _row() const;

    QPointer<RoundMenu> _menu;
    QPointer<QAction> _action;
};

} // namespace larkspur
