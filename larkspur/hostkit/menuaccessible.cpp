// SPDX-License-Identifier: BSD-3-Clause
#include "menuaccessible_p.h"

#include "accessible_p.h"
#include "menu.h"

#include <QAction>

namespace larkspur {

// RoundMenuAccessible

RoundMenuAccessible::RoundMenuAccessible(QWidget *widget)
    : QAccessibleWidget(widget, QAccessible::PopupMenu)
{}

RoundMenu *RoundMenuAccessible::menu() const
{
    if (auto *menu = qobject_cast<RoundMenu *>(object()))
        return menu;
    return qobject_cast<RoundMenu *>(object()->parent());
}

QAccessibleInterface *RoundMenuAccessible::parent() const
{
    RoundMenu *m = menu();
    // The list of rows only carries the focus events of the rows; the menu stands for it.
    if (m && m != object())
        return QAccessible::queryAccessibleInterface(m);
    if (m) {
        if (auto *opener = m->property(kMenuOpenerProperty).value<QObject *>())
            return QAccessible::queryAccessibleInterface(opener);
    }
    return QAccessibleWidget::parent();
}

int RoundMenuAccessible::childCount() const
{
    RoundMenu *m = menu();
    return m ? m->view->count() : 0;
}

QAccessibleInterface *RoundMenuAccessible::child(int index) const
{
    RoundMenu *m = menu();
    QAction *action = m ? m->view->actionAt(index) : nullptr;
    return action ? RoundMenuItemAccessible::of(m, action) : nullptr;
}

int RoundMenuAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    RoundMenu *m = menu();
    if (!m || !child || child->role() != QAccessible::MenuItem)
        return -1;
    for (int row = 0; row < m->view->count(); ++row) {
        if (m->view->actionAt(row) == child->object())
            return row;
    }
    return -1;
}

QAccessibleInterface *RoundMenuAccessible::focusChild() const
{
    RoundMenu *m = menu();
    if (!m || !m->view->hasFocus())
        return nullptr;
    return child(m->view->currentRow());
}

QAccessible::State RoundMenuAccessible::state() const
{
    QAccessible::State st = QAccessibleWidget::state();
    if (st.focused && focusChild())
        st.focused = false;
    return st;
}

QString RoundMenuAccessible::text(QAccessible::Text t) const
{
    RoundMenu *m = menu();
    if (m && m != object())
        return QAccessible::queryAccessibleInterface(m)->text(t);
    return QAccessibleWidget::text(t);
}

// RoundMenuItemAccessible

RoundMenuItemAccessible::RoundMenuItemAccessible(RoundMenu *menu, QAction *action)
    : _menu(menu)
    , _action(action)
{}

QAccessibleInterface *RoundMenuItemAccessible::of(RoundMenu *menu, QAction *action)
{
    // Registered under the action, so Qt hands out the same interface for it (in events too) and
    // drops it when the action dies. An action outlives the menus that show it (a command bar
    // makes a new overflow menu each time it opens): a row left by another menu, closed and gone
    // or not, is replaced by a row of this one.
    if (QAccessibleInterface *known = QAccessible::queryAccessibleInterface(action)) {
        auto *row = dynamic_cast<RoundMenuItemAccessible *>(known);
        if (!row || row->_menu == menu)
            return known;
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    }
    auto *iface = new RoundMenuItemAccessible(menu, action);
    QAccessible::registerAccessibleInterface(iface);
    return iface;
}

bool RoundMenuItemAccessible::isValid() const
{
    return _menu && _action;
}

QObject *RoundMenuItemAccessible::object() const
{
    return _action;
}

QWindow *RoundMenuItemAccessible::window() const
{
    return _menu ? _menu->windowHandle() : nullptr;
}

QAccessibleInterface *RoundMenuItemAccessible::parent() const
{
    return _menu ? QAccessible::queryAccessibleInterface(_menu.data()) : nullptr;
}

int RoundMenuItemAccessible::_row() const
{
    if (!_menu)
        return -1;
    for (int row = 0; row < _menu->view->count(); ++row) {
        if (_menu->view->actionAt(row) == _action)
            return row;
    }
    return -1;
}

QString RoundMenuItemAccessible::text(QAccessible::Text t) const
{
    if (!_action)
        return QString();
    switch (t) {
    case QAccessible::Name: {
        // Mnemonic markers are not read out; a doubled one stands for the character itself.
        QString name = _action->text();
        name.replace(QLatin1String("&&"), QStringLiteral("\x1f"));
        name.remove(QLatin1Char('&'));
        name.replace(QLatin1Char('\x1f'), QLatin1Char('&'));
        return name;
    }
    case QAccessible::Description:
        return _action->statusTip();
    default:
        return QString();
    }
}

QRect RoundMenuItemAccessible::rect() const
{
    const int row = _row();
    if (row < 0)
        return QRect();
    QListWidget *view = _menu->view;
    const QRect r = view->visualItemRect(view->item(row));
    return QRect(view->viewport()->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::State RoundMenuItemAccessible::state() const
{
    QAccessible::State st;
    const int row = _row();
    if (!_action || row < 0) {
        st.invalid = true;
        return st;
    }
    st.disabled = !_action->isEnabled();
    st.focusable = _action->isEnabled();
    st.focused = _menu->view->hasFocus() && _menu->view->currentRow() == row;
    st.invisible = !_menu->isVisible();
    return st;
}

void *RoundMenuItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList RoundMenuItemAccessible::actionNames() const
{
    return _action && _action->isEnabled() ? QStringList(pressAction()) : QStringList();
}

void RoundMenuItemAccessible::doAction(const QString &actionName)
{
    const int row = _row();
    if (actionName != pressAction() || row < 0)
        return;
    // The same road as a row activated from the keyboard, so the menu closes as it would then.
    QListWidget *view = _menu->view;
    Q_EMIT view->itemActivated(view->item(row));
}

namespace {

QAccessibleInterface *menuAccessible(const QString &key, QObject *object)
{
    if (key == QLatin1String("larkspur::RoundMenu") ||
        key == QLatin1String("larkspur::MenuActionListWidget"))
        return new RoundMenuAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

const bool kMenuAccessibleInstalled = installAccessibleFactory(&menuAccessible);

} // namespace

} // namespace larkspur
