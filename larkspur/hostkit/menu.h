// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <larkspur/hostkit/icon.h>

#include <QAction>
#include <QListWidget>
#include <QPointer>
#include <QWidget>

#include <functional>

class QParallelAnimationGroup;

namespace larkspur {

/// How a menu opens: sliding down from below its anchor, or up from above it.
enum class MenuAnimationType { NONE, DROP_DOWN, PULL_UP };

/// A QAction that takes the host kit's icon arguments and, optionally, the slot that its
/// `triggered` signal runs.
class LARKSPUR_HOSTKIT_EXPORT Action : public QAction
{
    Q_OBJECT
public:
    /// An action without text.
    explicit Action(QObject *parent = nullptr);
    /// An action showing `text`; `triggered`, when given, runs each time the action is triggered.
    explicit Action(const QString &text, QObject *parent = nullptr,
                    std::function<void()> triggered = {});
    /// An action showing `icon` and `text`.
    Action(const IconArg &icon, const QString &text, QObject *parent = nullptr,
           std::function<void()> triggered = {});

    /// Sets the icon; themed artwork keeps following the theme.
    void setIcon(const IconArg &icon);
    /// The icon as it was given.
    IconArg iconArg() const { return _icon; }

private:
    IconArg _icon;
};

class RoundMenu;

/// The list of a RoundMenu: one row per action, each `itemHeight` high, hover highlight, icons and
/// greyed disabled rows. It grows to show every row, within the room the screen leaves.
class LARKSPUR_HOSTKIT_EXPORT MenuActionListWidget : public QListWidget
{
    Q_OBJECT
public:
    /// The list of `menu`'s actions.
    explicit MenuActionListWidget(RoundMenu *menu);

    ///@{
    /// Height of one row in pixels; 28 by default.
    void setItemHeight(int height);
    int itemHeight() const { return _itemHeight; }
    ///@}

    /// The height the list can have when the menu opens at `pos` (global coordinates of the list's
    /// top-left corner for DROP_DOWN, of its bottom-left corner for PULL_UP): every row, or as
    /// much as the screen leaves on that side, never negative.
    int heightForAnimation(const QPoint &pos, MenuAnimationType aniType) const;
    /// Sizes the list for opening at `pos` as `heightForAnimation` says, and the menu with it.
    void adjustSize(const QPoint &pos = QPoint(),
                    MenuAnimationType aniType = MenuAnimationType::NONE);

    /// The height that shows every row.
    int naturalHeight() const;
    /// The action shown in `row`, or none (also when it was deleted).
    QAction *actionAt(int row) const;
    /// True when some row shows an icon (rows then share a text column).
    bool hasIcons() const;

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    friend class RoundMenu;
    void _rebuild(const QList<QAction *> &actions);

    RoundMenu *_menu;
    QList<QPointer<QAction>> _actions;
    int _itemHeight = 28;
};

/// A popup menu with rounded corners, a soft shadow and the theme's colours. Where no compositing
/// manager runs (see isCompositingActive()), where transparent pixels would show black, it draws
/// itself opaque, without the shadow, its corners cut round by a window mask. Add actions with
/// `addAction`; `exec(pos, aniType)` shows the menu with a short slide-and-fade, moved so that it
/// stays on the screen, and returns at once. Choosing an enabled action closes the menu, then
/// triggers the action; a click outside closes it. Actions deleted while the menu is open simply
/// disappear from it. Set Qt::WA_DeleteOnClose to have the menu deleted once it closes.
class LARKSPUR_HOSTKIT_EXPORT RoundMenu : public QWidget
{
    Q_OBJECT
public:
    /// An empty menu.
    explicit RoundMenu(QWidget *parent = nullptr);

    ///@{
    /// Height of one row in pixels; 28 by default.
    void setItemHeight(int height);
    int itemHeight() const;
    ///@}

    /// Shows the menu with its list's corner at `pos` (global; see
    /// MenuActionListWidget::heightForAnimation), opening downwards or upwards as `aniType` says.
    void exec(const QPoint &pos, MenuAnimationType aniType = MenuAnimationType::DROP_DOWN);

    /// The list of actions.
    MenuActionListWidget *view;

Q_SIGNALS:
    /// The menu closed, whether an action was chosen or not. The `Signal` suffix is part of the
    /// name applications connect to.
    void closedSignal();

protected:
    void actionEvent(QActionEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void _onRowClicked(int row);
    void _refresh();
    void _updateMask();

    // True while shown where nothing composites: drawn opaque, cut by a mask.
    bool _opaque = false;

    QParallelAnimationGroup *_ani = nullptr;
    bool _choosing = false;
};

} // namespace larkspur
