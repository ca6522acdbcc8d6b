// SPDX-License-Identifier: BSD-3-Clause
#include "navigationbadge.h"

#include <QEvent>
#include <QWidget>

namespace larkspur {

namespace {
// Filed when the module is loaded, so that the host kit can create it by name.
const bool kTopNavRegistered = [] {
    InfoBadgeManager::registerManager<TopNavigationInfoBadgeManager>(QStringLiteral("TopNav"));
    return true;
}();
} // namespace

TopNavigationInfoBadgeManager::TopNavigationInfoBadgeManager(QWidget *target, QWidget *badge)
    : InfoBadgeManager(target, badge)
{
    // A badge marks its item; once the item is gone it would mark whatever moves into its place.
    if (target) {
        connect(target, &QObject::destroyed, this, [this] {
            if (this->badge)
                this->badge->hide();
        });
    }
}

QPoint TopNavigationInfoBadgeManager::position() const
{
    if (!target || !badge)
        return badge ? badge->pos() : QPoint();
    const QRect r = target->geometry();
    return QPoint(r.right() - badge->width() / 2 - 2, 1);
}

bool TopNavigationInfoBadgeManager::eventFilter(QObject *watched, QEvent *event)
{
    // The badge goes and comes back with its item; a badge that the application hid itself stays
    // hidden.
    if (watched == target && badge) {
        if (event->type() == QEvent::Hide && !badge->isHidden()) {
            badge->hide();
            _hiddenWithTarget = true;
        } else if (event->type() == QEvent::Show && _hiddenWithTarget) {
            _hiddenWithTarget = false;
            badge->show();
        }
    }
    return InfoBadgeManager::eventFilter(watched, event);
}

} // namespace larkspur
