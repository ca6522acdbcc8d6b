// SPDX-License-Identifier: BSD-3-Clause
#include "navigationaccessible_p.h"

#include "navigation_p.h"

#include <larkspur/components/navigation/bellmast/navigationbar.h>
#include <larkspur/hostkit/accessible_p.h>

#include <QAbstractButton>

namespace larkspur {

// The role given here matches role(); role() reads checkability again at every call, so an item
// made selectable later reports as a page tab.
NavigationItemAccessible::NavigationItemAccessible(QAbstractButton *button)
    : QAccessibleWidget(button, button->isCheckable() ? QAccessible::PageTab : QAccessible::Button)
{}

QAbstractButton *NavigationItemAccessible::button() const
{
    // The factory builds this only for QAbstractButton objects, so the cast holds.
    return static_cast<QAbstractButton *>(widget());
}

QAccessible::Role NavigationItemAccessible::role() const
{
    return button()->isCheckable() ? QAccessible::PageTab : QAccessible::Button;
}

QString NavigationItemAccessible::text(QAccessible::Text t) const
{
    QString text = QAccessibleWidget::text(t);
    // Only an empty Name falls back; other texts, and a name the application set, pass through
    // unchanged.
    if (t != QAccessible::Name || !text.isEmpty())
        return text;
    // For example, a tool button with no text and no tool tip is named by its route key.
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
    // An item that cannot be selected reports no selected state at all.
    if (button()->isCheckable()) {
        st.selectable = true;
        st.selected = button()->isChecked();
    }
    return st;
}

QStringList NavigationItemAccessible::actionNames() const
{
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
}

void NavigationItemAccessible::doAction(const QString &actionName)
{
    // Pressing goes through click(), so the item's slots run as they would for the mouse.
    if (actionName == pressAction())
        button()->click();
    else
        QAccessibleWidget::doAction(actionName);
}

QAccessibleInterface *navigationAccessible(const QString &key, QObject *object)
{
    if (key == QLatin1String("larkspur::TopNavigationBar"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::PageTabList);
    if (key == QLatin1String("larkspur::TopNavigationPushButton") ||
        key == QLatin1String("larkspur::TopNavigationToolButton")) {
        auto *button = static_cast<QAbstractButton *>(object);
        // The bar's return and overflow buttons have no route key and stay plain buttons.
        if (qobject_cast<TopNavigationBar *>(button->parent()) &&
            !button->property(kRouteKeyProperty).toString().isEmpty())
            return new NavigationItemAccessible(button);
    }
    // Any other object gets no interface from this factory.
    return nullptr;
}

namespace {
// Runs during static initialisation when the module loads; the bool only forces the call.
const bool kNavigationAccessibleInstalled = installAccessibleFactory(&navigationAccessible);
} // namespace

} // namespace larkspur
