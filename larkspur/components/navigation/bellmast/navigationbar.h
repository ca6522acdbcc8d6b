// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/bellmast_export.h>

#include <larkspur/components/navigation/bellmast/navigationbuttons.h>
#include <larkspur/hostkit/icon.h>

#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QStackedWidget;

namespace larkspur {

class RoundMenu;
class ScaleSlideAnimation;

/// The side of a TopNavigationBar an item goes to. Every value other than LEFT counts as the
/// right side.
enum class TopNavigationPosition { LEFT = 0, RIGHT = 1 };
/// A horizontal navigation strip, 39 pixels high, of routed items in two groups: a left group
/// after an optional return button, and a right group against the right edge. At most one item is
/// selected; it is checked and an accent-coloured indicator slides under it. Left items that do not
/// fit are hidden and offered in a menu behind an overflow button.
///
/// Each item is a button named by a route key (also its "routeKey" property). Items are added with
/// addItem()/insertItem() (the bar creates the button) or addWidget()/insertWidget() (a button of
/// the caller's, which must be a child of the bar). Separators can divide the groups.
///
/// From the keyboard, Left/Right on a focused item select the neighbouring selectable item (as a
/// click would) and move the focus there, Home/End the first and the last; in a right-to-left
/// layout the groups and the arrows are mirrored. Accessibility tools see a page tab list whose
/// selectable items are page tabs, the current one selected.
class LARKSPUR_BELLMAST_EXPORT TopNavigationBar : public QWidget
{
    Q_OBJECT
    /// Whether the return button is shown; false by default.
    Q_PROPERTY(bool returnButtonVisible READ isReturnButtonVisible WRITE setReturnButtonVisible)
    /// Least free space before left items overflow; 30 pixels by default.
    Q_PROPERTY(int flexSpacing READ getFlexSpacing WRITE setFlexSpacing)
    /// Gap after every item of both groups; 0 pixels by default.
    Q_PROPERTY(int spacing READ getSpacing WRITE setSpacing)
    /// Width of the selection indicator; 16 pixels by default.
    Q_PROPERTY(int indicatorWidth READ getIndicatorWidth WRITE setIndicatorWidth)

public:
    /// A slot run when an item is clicked; empty for none.
    using ClickSlot = std::function<void()>;
    /// The side of the bar an item sits on.
    using Position = TopNavigationPosition;

    /// An empty bar: no items, no current item, the return and overflow buttons hidden.
    explicit TopNavigationBar(QWidget *parent = nullptr);
    ~TopNavigationBar() override;

    /// Appends an item to the side `position`; see insertItem().
    QAbstractButton *addItem(const QString &routeKey, const QString &text, const IconArg &icon = {},
                             const ClickSlot &onClick = {}, bool selectable = true,
                             Position position = Position::LEFT);
    /// Creates an item and inserts it at `index` of its side (negative or past the end: last;
    /// separators count). A non-empty `text` makes a TopNavigationPushButton, an empty one an
    /// icon-only TopNavigationToolButton; `selectable` makes it checkable. `onClick` runs on each
    /// click. Returns the new button, or none when `routeKey` is already in use.
    QAbstractButton *insertItem(int index, const QString &routeKey, const QString &text,
                                const IconArg &icon = {}, const ClickSlot &onClick = {},
                                bool selectable = true, Position position = Position::LEFT);
    /// Appends a caller-made button as an item; see insertWidget().
    void addWidget(const QString &routeKey, QAbstractButton *widget, const ClickSlot &onClick = {},
                   Position position = Position::LEFT);
    /// Registers `widget` (a child of the bar, not reparented) as the item `routeKey` at `index`
    /// of its side. Does nothing when the key is in use, or `widget` is none, already an item or
    /// separator of the bar, or the bar's return or overflow button. If the application deletes
    /// the widget later, the bar drops the item as removeWidget() would.
    void insertWidget(int index, const QString &routeKey, QAbstractButton *widget,
                      const ClickSlot &onClick = {}, Position position = Position::LEFT);
    /// Removes the item `routeKey` from sight at once and deletes it later; unknown keys are
    /// ignored. Removing the current item leaves no current item and emits nothing. The history
    /// of stackedWidget() forgets the key; other widgets' histories keep theirs.
    void removeWidget(const QString &routeKey);
    /// Removes every item and every separator; the keys may be used again.
    void clear();
    /// Appends a separator to the side `position`.
    void addSeparator(Position position = Position::LEFT);
    /// Inserts a separator at `index` of the side `position` (negative: last).
    void insertSeparator(int index, Position position = Position::LEFT);

    /// Selects the item `routeKey`: checks it, brings it into view, slides the indicator to it and
    /// emits currentItemChanged. Unknown keys and the current key are ignored.
    void setCurrentItem(const QString &routeKey);
    /// The selected item, or none (also when the current key is the empty string).
    QAbstractButton *currentItem() const;
    /// The route key of the selected item; none when nothing is selected.
    std::optional<QString> currentRouteKey() const { return _currentRouteKey; }
    /// The "routeKey" property of `item` as a string; "" when missing (or `item` is none).
    QString routeKey(const QWidget *item) const;
    /// The item `routeKey`. Throws RouteKeyError ("`key` is illegal.") for an unknown key.
    QAbstractButton *item(const QString &routeKey) const;

    /// Every item by route key.
    QMap<QString, QAbstractButton *> items() const;
    /// The left group in display order, separators included.
    QList<QWidget *> leftItems() const;
    /// The right group in display order, separators included.
    QList<QWidget *> rightItems() const;
    /// The left widgets that the last geometry pass hid, in the order it hid them.
    QList<QWidget *> hiddenItems() const;

    ///@{
    /// The stacked widget whose pages the items stand for, whose navigation history (qrouter())
    /// is the bar's own: removing an item forgets its key there and nowhere else. None by
    /// default, and then removing an item leaves every history alone (the bar records nothing
    /// itself; whoever pushes the switches knows the widget). TopNavigationDialog sets its stack.
    void setStackedWidget(QStackedWidget *stackedWidget);
    QStackedWidget *stackedWidget() const;
    ///@}

    ///@{
    /// Shows or hides the return button (hidden by default). The items make room for it at the
    /// next geometry pass.
    void setReturnButtonVisible(bool isVisible);
    bool isReturnButtonVisible() const;
    ///@}

    ///@{
    /// Least free space kept between the left part and the right group before left items overflow;
    /// 30 pixels by default.
    int getFlexSpacing() const { return _flexSpacing; }
    void setFlexSpacing(int spacing);
    ///@}
    ///@{
    /// Gap after every item of both groups; 0 pixels by default.
    int getSpacing() const { return _spacing; }
    void setSpacing(int spacing);
    ///@}
    ///@{
    /// Width of the selection indicator; 16 pixels by default. Takes effect at the next selection
    /// change, resize or show.
    int getIndicatorWidth() const { return _indicatorWidth; }
    void setIndicatorWidth(int width);
    ///@}

    /// Places the return button, the groups and the overflow button, and decides which left items
    /// overflow; the overflow button shows only when its menu has an item to offer. Runs on every
    /// change of items, selection or spacing, when an item changes its size, and on resize and
    /// show. Outside a selection change the indicator then follows its item at once (or a running
    /// slide heads for the item's new place).
    ///
    /// The name is the bar's public API, and it hides QWidget::updateGeometry(), which is not
    /// virtual: called on a TopNavigationBar (pointer, reference or object) it runs this geometry
    /// pass; called through a QWidget pointer, as Qt's layouts do, it is Qt's own, which only
    /// tells the layout that the size hint changed. The bar's height is fixed and its items are
    /// placed by hand, so Qt's layouts need nothing from this pass, and the bar never calls it
    /// through a QWidget pointer.
    void updateGeometry();
    /// True when the items need more width than the bar has (equality fits).
    bool isElideVisible() const;
    /// The indicator rectangle for the present selection: 3 pixels high at the bar's bottom,
    /// `indicatorWidth` wide, its left edge 8 pixels left of the current item's centre.
    QRectF currentIndicatorGeometry() const;

    /// The back button at the left end; clicking it goes back in the router's history, and it is
    /// enabled while that history is not empty.
    TopNavigationToolButton *returnButton;
    /// The overflow button; shown when left items overflow, it opens the menu of hidden items.
    TopNavigationToolButton *elideButton;
    /// Every item that has a route key; exclusive.
    QButtonGroup *buttonGroup;
    /// Holds and animates the indicator rectangle.
    ScaleSlideAnimation *slideAni;

Q_SIGNALS:
    /// The selection changed to `routeKey`; emitted after the change.
    void currentItemChanged(const QString &routeKey);

protected:
    /// Jumps the indicator to currentIndicatorGeometry() (nothing when there is no current item).
    void _updateIndicator();
    /// Opens the menu of the hidden selectable items, below or above the overflow button.
    void _onElideButtonClicked();

    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    /// Fits the bar's own buttons to a changed content (a text set through QAbstractButton).
    bool event(QEvent *event) override;
    /// Moves the selection with the arrow, Home and End keys pressed on an item, and places the
    /// items again when one changes its size.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _initWidgets();
    void _onButtonToggled(QAbstractButton *button, bool checked);
    void _updateItemState(QAbstractButton *item);
    void _insertWidgetToLayout(int index, QWidget *widget, Position position = Position::LEFT);
    QAbstractButton *_findItem(const QString &routeKey) const;
    void _forgetWidget(const QString &routeKey, bool dying = false);
    void _removeMenuAction(const QString &routeKey);
    void _onWidgetDestroyed(QObject *object);
    void _resetWhenEmpty();
    void _layoutItems();
    void _followCurrentItem();
    void _fitOwnItems();
    qint64 _extent(const QList<QPointer<QWidget>> &widgets) const;
    int _returnWidth() const;

    // Held as widgets: QWidget's destructor reports `destroyed` while the pointers are still set,
    // when the object is no longer a button.
    QMap<QString, QPointer<QWidget>> _items;
    QList<QPointer<QWidget>> _leftItems;
    QList<QPointer<QWidget>> _rightItems;
    QList<QPointer<QWidget>> _hiddenItems;
    std::optional<QString> _currentRouteKey;
    int _flexSpacing = 30;
    int _spacing = 0;
    int _indicatorWidth = 16;
    QPointer<RoundMenu> _menu;
    QPointer<QStackedWidget> _stackedWidget;
    QRectF _slideTarget;
    bool _placing = false;
};

} // namespace larkspur
