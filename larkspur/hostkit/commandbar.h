// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QToolButton>

class QAction;
class QHBoxLayout;

namespace larkspur {

class RoundMenu;

/// A flat button of a command bar, showing its action's icon (and text, by the bar's tool button
/// style). Its tool tip is the action's text.
class LARKSPUR_HOSTKIT_EXPORT CommandButton : public QToolButton
{
    Q_OBJECT

public:
    /// A command button without action.
    explicit CommandButton(QWidget *parent = nullptr);

    /// Fits the icon, and the text when it is shown.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
};

/// A thin vertical line between groups of commands.
class LARKSPUR_HOSTKIT_EXPORT CommandSeparator : public QWidget
{
    Q_OBJECT

public:
    /// A thin vertical line between commands.
    explicit CommandSeparator(QWidget *parent = nullptr);

    /// Nine pixels wide, as high as a command button.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
};

/// A row of command buttons and separators. Commands that do not fit in the bar's width move to an
/// overflow menu, opened by a "more" button at the end of the row; the menu drops down when there
/// is room below the bar on its screen and pulls up otherwise.
class LARKSPUR_HOSTKIT_EXPORT CommandBar : public QWidget
{
    Q_OBJECT

public:
    /// An empty command bar; its "more" button is hidden until commands overflow.
    explicit CommandBar(QWidget *parent = nullptr);
    ~CommandBar() override;

    /// Appends a button for `action` and returns it. The bar does not take ownership of the action.
    CommandButton *addAction(QAction *action);
    /// Appends a separator.
    void addSeparator();
    /// The actions of the bar's buttons, in order.
    QList<QAction *> commandActions() const;
    /// The actions whose buttons did not fit and are offered in the overflow menu.
    QList<QAction *> hiddenActions() const;

    ///@{
    /// Icon only, or icon with text beside it; Qt::ToolButtonIconOnly by default.
    Qt::ToolButtonStyle toolButtonStyle() const { return _buttonStyle; }
    void setToolButtonStyle(Qt::ToolButtonStyle style);
    ///@}

    /// The width that shows every command.
    int suitableWidth() const;
    /// Resizes the bar to its suitable width.
    void resizeToSuitableWidth();

    /// True when the overflow menu opens below the bar (the default where there is room).
    bool isMenuDropDown() const;
    /// True while the overflow menu is open.
    bool isMenuVisible() const { return _menuVisible; }
    /// Opens the overflow menu (what the "more" button does) below or above the bar's parent
    /// widget, joined to it. Does nothing without hidden commands.
    void showMoreActionsMenu();
    /// The overflow menu while it is open, otherwise none.
    RoundMenu *moreActionsMenu() const;

    /// The button that opens the overflow menu; hidden while every command fits.
    CommandButton *moreButton() const { return _moreButton; }

    /// Wide enough for every command.
    QSize sizeHint() const override;
    /// Wide enough for the "more" button alone.
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /// The overflow menu was opened (true) or closed (false).
    void menuVisibilityChanged(bool visible);

protected:
    void resizeEvent(QResizeEvent *e) override;
    /// Translates the "more" button's tool tip again when the application's language changes.
    void changeEvent(QEvent *e) override;

private:
    void _updateGeometry();
    void _setMenuVisible(bool visible);
    int _menuHeight() const;

    QList<QWidget *> _items;
    CommandButton *_moreButton;
    QPointer<RoundMenu> _menu;
    Qt::ToolButtonStyle _buttonStyle = Qt::ToolButtonIconOnly;
    bool _menuVisible = false;
    int _spacing = 4;
};

/// A command bar on a rounded plate, for commands that float over content (an image's zoom and
/// rotate commands, say). The plate follows the theme; subclasses may paint their own.
class LARKSPUR_HOSTKIT_EXPORT CommandBarView : public QFrame
{
    Q_OBJECT

public:
    /// An empty command bar on its plate.
    explicit CommandBarView(QWidget *parent = nullptr);
    ~CommandBarView() override;

    /// Appends a button for `action` and returns it.
    CommandButton *addAction(QAction *action);
    /// Appends a separator.
    void addSeparator();
    ///@{
    /// Icon only (the default) or icon with text.
    void setToolButtonStyle(Qt::ToolButtonStyle style);
    Qt::ToolButtonStyle toolButtonStyle() const;
    ///@}
    /// Resizes the view (and its bar) to the width that shows every command.
    void resizeToSuitableWidth();

    /// The inner command bar.
    CommandBar *bar;

protected:
    void paintEvent(QPaintEvent *e) override;

    /// True while the bar's overflow menu is open; subclasses join their plate to the menu.
    bool _isMenuVisible = false;

private:
    QHBoxLayout *_layout;
};

} // namespace larkspur
