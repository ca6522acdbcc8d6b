// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/bellmast_export.h>

#include <larkspur/hostkit/infobadge.h>

namespace larkspur {

/// Places an info badge at the top right of a navigation item: its centre 2 pixels left of the
/// item's right edge, its top at y = 1 of the bar. The badge follows the item's visibility, so an
/// item that overflows into the menu takes its badge along, and so does an item that is removed
/// or deleted: the badge is hidden then (it stays the application's to delete). Filed with the
/// badge-manager registry under "TopNav": `InfoBadgeManager::make("TopNav", item, badge)`.
class LARKSPUR_BELLMAST_EXPORT TopNavigationInfoBadgeManager : public InfoBadgeManager
{
    Q_OBJECT
public:
    /// Places `badge` (a child of the bar) for `target` (an item of the bar).
    TopNavigationInfoBadgeManager(QWidget *target, QWidget *badge);

    /// (right edge of the item − badge width / 2, rounded down − 2, 1), in the bar's coordinates.
    QPoint position() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool _hiddenWithTarget = false;
};

} // namespace larkspur
