// SPDX-License-Identifier: BSD-3-Clause
#include "navigationaccessible_p.h"

#include "navigation_p.h"

#include <larkspur/components/navigation/bellmast/navigationbadge.h>
#include <larkspur/components/navigation/bellmast/navigationbar.h>
#include <larkspur/hostkit/accessible_p.h>
#include <larkspur/hostkit/infobadge.h>
#include <larkspur/hostkit/menu.h>

#include <QAbstractButton>

namespace larkspur {

namespace {

// The focus policy an item had when the bar took it, before the bar moved its Tab stop.
constexpr char kOwnFocusPolicyProperty[] = "larkspur_ownFocusPolicy";

// The visible badges placed on the bar's items, by the item they mark.
QList<TopNavigationInfoBadgeManager *> badgeManagers(const QWidget *bar)
{
    if (!bar)
        return {};
    return bar->findChildren<TopNavigationInfoBadgeManager *>();
}

} // namespace

// NavigationBarAccessible

NavigationBarAccessible::NavigationBarAccessible(TopNavigationBar *bar)
    : QAccessibleWidget(bar, QAccessible::PageTabList)
{}

QList<QObject *> NavigationBarAccessible::_children() const
{
    QList<QObject *> badges;
    for (TopNavigationInfoBadgeManager *manager : badgeManagers(widget())) {
        if (manager->target && manager->badge)
            badges.append(manager->badge);
    }
    QList<QObject *> out;
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
        QAccessibleInterface *c = QAccessibleWidget::child(i);
        if (c && !badges.contains(c->object()))
            out.append(c->object());
    }
    return out;
}

int NavigationBarAccessible::childCount() const
{
    return int(_children().size());
}

QAccessibleInterface *NavigationBarAccessible::child(int index) const
{
    const QList<QObject *> children = _children();
    if (index < 0 || index >= children.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(children.at(index));
}

int NavigationBarAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return child ? int(_children().indexOf(child->object())) : -1;
}

// NavigationItemAccessible

NavigationItemAccessible::NavigationItemAccessible(QAbstractButton *button)
    : QAccessibleWidget(button, button->isCheckable() ? QAccessible::PageTab : QAccessible::Button)
{}

QAbstractButton *NavigationItemAccessible::button() const
{
    return static_cast<QAbstractButton *>(widget());
}

QAccessible::Role NavigationItemAccessible::role() const
{
    return button()->isCheckable() ? QAccessible::PageTab : QAccessible::Button;
}

QString NavigationItemAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Description) {
        // The tool tip names an icon-only item already; it describes only an item with a text.
        QString own = button()->accessibleDescription();
        if (own.isEmpty() && !button()->text().isEmpty())
            own = button()->toolTip();
        const QString badge = navigationBadgeDescription(button());
        if (own.isEmpty() || badge.isEmpty())
            return own.isEmpty() ? badge : own;
        return own + QStringLiteral(", ") + badge;
    }
    QString text = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !text.isEmpty())
        return text;
    for (const QString &candidate : {button()->text(), button()->toolTip(),
                                     button()->property(kRouteKeyProperty).toString()}) {
        if (!candidate.isEmpty())
            return candidate;
    }
    return text;
}

QAccessible::State NavigationItemAccessible::state() const
{
    QAccessible::State st = QAccessibleWidget::state();
    if (button()->isCheckable()) {
        st.selectable = true;
        st.selected = button()->isChecked();
    }
    // An item out of the Tab chain is still reached with the arrow keys.
    if (button()->focusPolicy() != Qt::NoFocus && button()->isEnabled())
        st.focusable = true;
    return st;
}

QStringList NavigationItemAccessible::actionNames() const
{
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
}

void NavigationItemAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction())
        button()->click();
    else
        QAccessibleWidget::doAction(actionName);
}

// NavigationOverflowAccessible

NavigationOverflowAccessible::NavigationOverflowAccessible(QAbstractButton *button)
    : QAccessibleWidget(button, QAccessible::ButtonMenu)
{}

QWidget *NavigationOverflowAccessible::_openMenu() const
{
    const QWidget *bar = widget()->parentWidget();
    if (!bar)
        return nullptr;
    const auto menus = bar->findChildren<RoundMenu *>(Qt::FindDirectChildrenOnly);
    for (RoundMenu *menu : menus) {
        if (menu->isVisible())
            return menu;
    }
    return nullptr;
}

QAccessible::State NavigationOverflowAccessible::state() const
{
    QAccessible::State st = QAccessibleWidget::state();
    st.hasPopup = true;
    st.expandable = true;
    st.expanded = _openMenu() != nullptr;
    st.collapsed = !st.expanded;
    return st;
}

int NavigationOverflowAccessible::childCount() const
{
    return _openMenu() ? 1 : 0;
}

QAccessibleInterface *NavigationOverflowAccessible::child(int index) const
{
    QWidget *menu = index == 0 ? _openMenu() : nullptr;
    return menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
}

int NavigationOverflowAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    QWidget *menu = _openMenu();
    return menu && child && child->object() == menu ? 0 : -1;
}

QStringList NavigationOverflowAccessible::actionNames() const
{
    return QStringList{pressAction(), showMenuAction()} + QAccessibleWidget::actionNames();
}

void NavigationOverflowAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() || actionName == showMenuAction())
        static_cast<QAbstractButton *>(widget())->click();
    else
        QAccessibleWidget::doAction(actionName);
}

// Badges and Tab stops

QString navigationBadgeDescription(const QAbstractButton *item)
{
    for (TopNavigationInfoBadgeManager *manager :
         badgeManagers(item ? item->parentWidget() : nullptr)) {
        if (manager->target != item || !manager->badge || manager->badge->isHidden())
            continue;
        const auto *badge = qobject_cast<const InfoBadge *>(manager->badge);
        const QString text = badge ? badge->text().trimmed() : QString();
        if (text.isEmpty())
            return TopNavigationBar::tr("New notifications");
        if (text == QLatin1String("99+"))
            return TopNavigationBar::tr("More than 99 notifications");
        bool isCount = false;
        const int count = text.toInt(&isCount);
        if (!isCount || count < 0)
            return text;
        // Two entries, so that English reads "1 notification" and "3 notifications" without a
        // catalogue of its own; each translation gives its plural forms for both.
        return count == 1 ? TopNavigationBar::tr("%n notification", nullptr, count)
                          : TopNavigationBar::tr("%n notifications", nullptr, count);
    }
    return QString();
}

void updateNavigationTabStops(TopNavigationBar *bar)
{
    if (!bar)
        return;
    QList<QAbstractButton *> selectable;
    for (QWidget *w : bar->leftItems() + bar->rightItems()) {
        auto *button = qobject_cast<QAbstractButton *>(w);
        if (button && button->isCheckable() && !bar->routeKey(button).isEmpty())
            selectable.append(button);
    }
    // The bar's widgets follow the bar in the Tab chain in reading order, wherever the
    // application made them: items added after the window was laid out would come last.
    // The return button, made first, follows the bar already; Qt orders only widgets that take
    // focus.
    QWidget *previous = nullptr;
    for (QWidget *w : QList<QWidget *>{bar->returnButton} + bar->leftItems() +
                          QList<QWidget *>{bar->elideButton} + bar->rightItems()) {
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }

    QAbstractButton *stop = bar->currentItem();
    if (!stop || !selectable.contains(stop) || !stop->isEnabled()) {
        stop = nullptr;
        for (QAbstractButton *button : std::as_const(selectable)) {
            if (button->isEnabled()) {
                stop = button;
                break;
            }
        }
    }
    for (QAbstractButton *button : std::as_const(selectable)) {
        QVariant own = button->property(kOwnFocusPolicyProperty);
        if (!own.isValid()) {
            own = int(button->focusPolicy());
            button->setProperty(kOwnFocusPolicyProperty, own);
        }
        // The others keep taking focus from the arrow keys and clicks, not from Tab.
        const auto policy = Qt::FocusPolicy(own.toInt());
        button->setFocusPolicy(button == stop || policy == Qt::NoFocus ? policy : Qt::ClickFocus);
    }
}

// The factory

QAccessibleInterface *navigationAccessible(const QString &key, QObject *object)
{
    if (key == QLatin1String("larkspur::TopNavigationBar"))
        return new NavigationBarAccessible(static_cast<TopNavigationBar *>(object));
    if (key == QLatin1String("larkspur::TopNavigationSeparator"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Separator);
    if (key == QLatin1String("larkspur::TopNavigationPushButton") ||
        key == QLatin1String("larkspur::TopNavigationToolButton")) {
        auto *button = static_cast<QAbstractButton *>(object);
        auto *bar = qobject_cast<TopNavigationBar *>(button->parent());
        if (bar && button == bar->elideButton)
            return new NavigationOverflowAccessible(button);
        // The bar's return button has no route key and stays a plain button.
        if (bar && !button->property(kRouteKeyProperty).toString().isEmpty())
            return new NavigationItemAccessible(button);
    }
    return nullptr;
}

namespace {
const bool kNavigationAccessibleInstalled = installAccessibleFactory(&navigationAccessible);
} // namespace

} // namespace larkspur
