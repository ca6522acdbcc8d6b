// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/corbel_export.h>

#include <larkspur/hostkit/card.h>
#include <larkspur/hostkit/icon.h>

#include <QList>
#include <QPointer>
#include <QWidget>

#include <type_traits>
#include <utility>

namespace larkspur {

/// One card of a ToolBox: an expandable group card whose header shows the item's title, icon
/// and description, and whose content area holds the item's widget.
///
/// The card never consumes wheel scrolling (it hands wheel events to its parent), and it re-fits
/// its content area as soon as a widget added to it changes its height. Its header takes the
/// keyboard focus (with a focus ring); Space or Enter there act as a click, and accessibility tools
/// see an expandable button named by the title.
class LARKSPUR_CORBEL_EXPORT ToolBoxCard : public ExpandGroupSettingCard
{
    Q_OBJECT
public:
    /// A collapsed card with `icon` (none hides it), `title` and the description `content`.
    ToolBoxCard(const IconArg &icon, const QString &title, const QString &content = QString(),
                QWidget *parent = nullptr);

    /// Adds `widget` to the content area and watches its height.
    void addWidget(QWidget *widget) override;

protected:
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

/// A vertical stack of collapsible cards, one per item, addressed by index.
///
/// Each item pairs a content widget with a card header (title, optional icon and description).
/// Clicking a card's expand button makes it the current item: the previous current card closes
/// and the clicked one opens, so at most one card is open through the tool box's own actions.
/// Operations that take an index ignore a bad one and answer with their default (see each).
/// By default, for a new tool box, there are no items and the current index is -1.
class LARKSPUR_CORBEL_EXPORT ToolBox : public QWidget
{
    Q_OBJECT
    /// Index of the current card; -1 while none is current.
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex)
    /// Vertical space between cards in pixels; 0 by default.
    Q_PROPERTY(int spacing READ spacing WRITE setSpacing)
public:
    /// An empty tool box; no card is current (index -1).
    explicit ToolBox(QWidget *parent = nullptr);
    ~ToolBox() override;

    ///@{
    /// Vertical space between cards in pixels; 0 by default.
    void setSpacing(int spacing);
    int spacing() const;
    ///@}

    /// Appends an item: a card titled `title` with `icon` (none by default) and the description
    /// `content` (none by default), holding `widget`. The current index does not change.
    /// Returns the new card.
    ToolBoxCard *addItem(QWidget *widget, const QString &title, const IconArg &icon = IconArg(),
                         const QString &content = QString());
    /// Takes item `index` out of the stack and hides its card; the card and its widget stay
    /// children of the tool box. Removing the current item or one before it moves the current
    /// index down by one. Emits nothing. A bad index does nothing.
    void removeItem(int index);

    /// Number of items.
    int count() const;
    /// Index of the current item; -1 for none.
    int currentIndex() const;
    /// Makes item `index` current: closes the previous current card (turning its arrow back),
    /// opens this one and emits currentChanged. A bad index or the current one does nothing.
    void setCurrentIndex(int index);
    /// The content widget of the current item; null while there is none.
    QWidget *currentWidget() const;
    /// Position of `widget` among the content widgets; -1 when it is not one.
    int indexOf(QWidget *widget) const;

    /// Whether card `index` is enabled; false for a bad index.
    bool isItemEnabled(int index) const;
    /// Enables or disables the whole card `index`. A bad index does nothing.
    void setItemEnabled(int index, bool isEnable);
    /// Shows `icon` in the header of card `index` (header margins 16, 0, 0, 0).
    void setItemIcon(int index, const IconArg &icon);
    /// The header icon of card `index`; a null icon for none or a bad index.
    QIcon itemIcon(int index) const;
    /// Sets the title of card `index`.
    void setItemText(int index, const QString &text);
    /// The title of card `index`; a null string for a bad index.
    QString itemText(int index) const;
    /// Sets the tool tip of the header of card `index` (shown in the host kit's style).
    void setItemToolTip(int index, const QString &toolTip);
    /// The tool tip of the header of card `index`; a null string for a bad index.
    QString itemToolTip(int index) const;
    /// The content widget of item `index`; null for a bad index or a widget that was deleted.
    QWidget *widget(int index) const;
    /// The card of item `index`; null for a bad index.
    ToolBoxCard *card(int index) const;

Q_SIGNALS:
    /// The current item changed to `index`.
    void currentChanged(int index);

private:
    void _onCardToggled(ToolBoxCard *card);
    void _onCardDestroyed(QObject *card);
    void _dropEntry(int index);

    ExpandLayout *_expandLayout;
    QList<QPointer<ToolBoxCard>> _cards;
    QList<QPointer<QWidget>> _widgets;
    // The cards' addresses, parallel to `_cards`: a card that is being destroyed is recognised by
    // its address, before or after its guarded pointer has been cleared.
    QList<const QObject *> _cardIds;
    int _currentIndex = -1;
};

/// The index guard of ToolBox's item operations: runs `call` when 0 <= `index` < `box.count()`
/// and returns its result; otherwise does not run it and returns a default-constructed result
/// (nothing for a call without result).
template <typename Call>
auto checkIndex(const ToolBox &box, int index, Call &&call) -> std::invoke_result_t<Call>
{
    using Result = std::invoke_result_t<Call>;
    if (index < 0 || index >= box.count()) {
        if constexpr (std::is_void_v<Result>)
            return;
        else
            return Result();
    }
    return std::forward<Call>(call)();
}

/// The same guard with an explicit default: returns a copy of `defaultResult` for a bad index.
template <typename Call, typename Result>
Result checkIndex(const ToolBox &box, int index, Call &&call, const Result &defaultResult)
{
    if (index < 0 || index >= box.count())
        return defaultResult;
    return std::forward<Call>(call)();
}

} // namespace larkspur
