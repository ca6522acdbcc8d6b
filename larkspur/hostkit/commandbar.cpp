// SPDX-License-Identifier: BSD-3-Clause
#include "commandbar.h"

#include <larkspur/hostkit/focusring.h>
#include <larkspur/hostkit/icon.h>
#include <larkspur/hostkit/menu.h>
#include <larkspur/hostkit/theme.h>
#include <larkspur/hostkit/tooltip.h>

#include <QAction>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QStyleOptionToolButton>

namespace larkspur {

namespace {

// Command bar colours, one row per theme: button fill under the mouse and pressed, button text,
// separator line, plate of a CommandBarView and its border.
struct CommandBarColors
{
    QColor buttonHover;
    QColor buttonPressed;
    QColor text;
    QColor separator;
    QColor plate;
    QColor plateBorder;
};

// Translucent black over the light plate and translucent white over the dark one; with alpha out
// of 255, the light hover fill of 10 darkens by about 4%.
const CommandBarColors kCommandBarLight{QColor(0, 0, 0, 10),   QColor(0, 0, 0, 6),
                                        QColor(0, 0, 0, 228),  QColor(0, 0, 0, 26),
                                        QColor(252, 252, 252), QColor(0, 0, 0, 18)};
const CommandBarColors kCommandBarDark{QColor(255, 255, 255, 15), QColor(255, 255, 255, 10),
                                       QColor(255, 255, 255),     QColor(255, 255, 255, 30),
                                       QColor(44, 44, 44),        QColor(0, 0, 0, 60)};

// Called at paint time, so every repaint picks the row of the theme then in force, and a theme
// switch shows on the next repaint.
CommandBarColors colors()
{
    return themed(kCommandBarLight, kCommandBarDark);
}

// Shared by every button and separator, the bar's fixed height and both of the bar's size hints,
// so items always fill the bar's height.
constexpr int kButtonHeight = 34;
// The same side sets the icon size in the constructor and the icon rectangle in paintEvent, so the
// icon is drawn at the size it was requested.
constexpr int kIconSide = 16;
// The height of one overflow menu row and the menu's own padding, used to tell whether the menu
// fits below the bar before it exists.
constexpr int kMenuItemHeight = 32;
// Frame padding and shadow below the rows.
constexpr int kMenuPadding = 28;
// The menu's list sits this far inside the menu's visible frame.
constexpr int kMenuFramePadding = 4;

} // namespace

// ---------------------------------------------------------------------------------------------
// CommandButton

CommandButton::CommandButton(QWidget *parent)
    : QToolButton(parent)
{
    setIconSize(QSize(kIconSide, kIconSide));
    setCursor(Qt::ArrowCursor);
    setAutoRaise(true);
    // Reached with Tab and pressed with Space, but a click leaves the focus where it was, so
    // that a view's own keys keep working after a command is clicked.
    setFocusPolicy(Qt::TabFocus);
    // Ring radius 4, the same corner radius paintEvent uses for the button's fill.
    FocusRing::attach(this, 4);
    // The kit's own tool tip, in the theme's colours, rather than the system's.
    installEventFilter(new ToolTipFilter(this));
}

// The text layout reserves 12 pixels left, the icon, an 8-pixel gap, the text and 12 pixels right;
// a text advance of 30 gives 12 + 16 + 8 + 30 + 12 = 78 by 34.
QSize CommandButton::sizeHint() const
{
    // Empty text counts as icon-only here and in paintEvent alike, so a text style without text
    // keeps the narrow 36-pixel button.
    if (toolButtonStyle() == Qt::ToolButtonIconOnly || text().isEmpty())
        return QSize(36, kButtonHeight);
    const int textWidth = fontMetrics().horizontalAdvance(text());
    return QSize(12 + kIconSide + 8 + textWidth + 12, kButtonHeight);
}

void CommandButton::paintEvent(QPaintEvent *)
{
    const CommandBarColors c = colors();
    const bool down = isDown();
    // A disabled button shows no hover fill.
    const bool hover = underMouse() && isEnabled();

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The fill appears only when pressed, hovered or checked; otherwise the translucent bar or its
    // plate shows through.
    if (down || hover || isChecked()) {
        painter.setPen(Qt::NoPen);
        QColor fill = down ? c.buttonPressed : c.buttonHover;
        // Checked wins over pressed and hover: the theme colour at alpha 40 replaces either fill.
        if (isChecked())
            fill = QColor(themeColor().red(), themeColor().green(), themeColor().blue(), 40);
        painter.setBrush(fill);
        // Inset by one pixel on each side with 4-pixel corners, matching the focus ring's radius.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }

    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const bool iconOnly = toolButtonStyle() == Qt::ToolButtonIconOnly || text().isEmpty();
    // Centred when icon-only (a 36-pixel button gives x = 10), else at the same 12-pixel left
    // padding sizeHint reserves.
    const double iconX = iconOnly ? (width() - kIconSide) / 2.0 : 12.0;
    const QRectF iconRect(iconX, (height() - kIconSide) / 2.0, kIconSide, kIconSide);
    // Set after the fill is drawn, so only the icon and text of a pressed button are dimmed.
    if (down)
        painter.setOpacity(0.63);
    icon().paint(&painter, iconRect.toRect(), Qt::AlignCenter, mode);
    if (!iconOnly) {
        // A disabled label keeps the text colour at alpha 92.
        painter.setPen(isEnabled() ? c.text
                                   : QColor(c.text.red(), c.text.green(), c.text.blue(), 92));
        painter.setFont(font());
        // The text box starts 8 pixels right of the icon and runs to the button's right edge.
        painter.drawText(QRectF(iconRect.right() + 8, 0, width() - iconRect.right() - 8, height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text());
    }
}

// ---------------------------------------------------------------------------------------------
// CommandSeparator

CommandSeparator::CommandSeparator(QWidget *parent)
    : QWidget(parent)
{
    // The separator's size never changes, so fixing it keeps a layout from stretching it; the bar
    // positions it at its size hint's width anyway.
    setFixedSize(sizeHint());
}

QSize CommandSeparator::sizeHint() const
{
    return QSize(9, kButtonHeight);
}

void CommandSeparator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(colors().separator);
    // A line at x = 4 in the middle of the 9-pixel width, 8 pixels short of each end: 8 to 26 in a
    // 34-pixel bar.
    painter.drawLine(4, 8, 4, height() - 8);
}

// ---------------------------------------------------------------------------------------------
// CommandBar

CommandBar::CommandBar(QWidget *parent)
    : QWidget(parent)
    , _moreButton(new CommandButton(this))
{
    // The more button is a child of the bar but not one of _items, so suitableWidth and the layout
    // loop ignore it; _updateGeometry places it separately.
    _moreButton->setIcon(toQIcon(SorrelIcon::MORE));
    _moreButton->setToolTip(tr("More options"));
    _moreButton->setAccessibleName(tr("More options"));
    _moreButton->hide();
    connect(_moreButton, &QToolButton::clicked, this, &CommandBar::showMoreActionsMenu);
    setFixedHeight(kButtonHeight);
    // Leaves the bar itself unpainted, so whatever carries it, such as a CommandBarView's plate,
    // shows between the buttons.
    setAttribute(Qt::WA_TranslucentBackground);
}

CommandBar::~CommandBar() = default;

// Only the tool tip is set again here; everything else passes to QWidget.
void CommandBar::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        _moreButton->setToolTip(tr("More options"));
    QWidget::changeEvent(e);
}

// A null action adds nothing and returns null. Through setDefaultAction the button takes its icon,
// text, tool tip and enabled and checked state from the action.
CommandButton *CommandBar::addAction(QAction *action)
{
    if (!action)
        return nullptr;
    auto *button = new CommandButton(this);
    button->setDefaultAction(action);
    button->setToolButtonStyle(_buttonStyle);
    button->show();
    _items.append(button);
    // The action also joins the bar's own action list, which the bar keeps while the button is
    // hidden in the overflow.
    QWidget::addAction(action);
    // Runs at once, so the new button is either placed at the end of the row or hidden again and
    // offered in the overflow menu.
    _updateGeometry();
    return button;
}

void CommandBar::addSeparator()
{
    auto *separator = new CommandSeparator(this);
    separator->show();
    _items.append(separator);
    _updateGeometry();
}

// In the order they were added; separators are skipped.
QList<QAction *> CommandBar::commandActions() const
{
    QList<QAction *> result;
    for (QWidget *item : _items) {
        if (auto *button = qobject_cast<CommandButton *>(item))
            result.append(button->defaultAction());
    }
    return result;
}

// Because _updateGeometry hides every item after the first that does not fit, these are always the
// tail of the command list, in order. isHidden reads each button's own flag, not whether the bar
// is on screen.
QList<QAction *> CommandBar::hiddenActions() const
{
    QList<QAction *> result;
    for (QWidget *item : _items) {
        auto *button = qobject_cast<CommandButton *>(item);
        if (button && button->isHidden())
            result.append(button->defaultAction());
    }
    return result;
}

void CommandBar::setToolButtonStyle(Qt::ToolButtonStyle style)
{
    // Setting the current style again changes nothing.
    if (style == _buttonStyle)
        return;
    _buttonStyle = style;
    for (QWidget *item : std::as_const(_items)) {
        if (auto *button = qobject_cast<CommandButton *>(item))
            button->setToolButtonStyle(style);
    }
    // updateGeometry tells the parent's layout the size hint changed; _updateGeometry then lays
    // out the wider or narrower buttons at the bar's current width.
    updateGeometry();
    _updateGeometry();
}

// Three icon-only buttons and one separator give 3 × 36 + 9 + 3 × 4 = 129. The more button is not
// counted.
int CommandBar::suitableWidth() const
{
    int width = 0;
    for (QWidget *item : _items)
        width += item->sizeHint().width();
    // Spacing goes only between items, so an empty bar is 0 wide and a single item is just its own
    // width.
    if (_items.size() > 1)
        width += _spacing * (int(_items.size()) - 1);
    return width;
}

void CommandBar::resizeToSuitableWidth()
{
    // Fixes both the minimum and the maximum width, so the bar stops following a layout.
    setFixedWidth(suitableWidth());
}

QSize CommandBar::sizeHint() const
{
    return QSize(suitableWidth(), kButtonHeight);
}

QSize CommandBar::minimumSizeHint() const
{
    // 36 pixels: the more button has no text, so it is always icon-only.
    return QSize(_moreButton->sizeHint().width(), kButtonHeight);
}

// An estimate made before the menu exists: three hidden commands give 3 × 32 + 28 = 124.
int CommandBar::_menuHeight() const
{
    return int(hiddenActions().size()) * kMenuItemHeight + kMenuPadding;
}

bool CommandBar::isMenuDropDown() const
{
    const QScreen *screen = this->screen();
    // Without a screen the menu drops down.
    if (!screen)
        return true;
    const QRect available = screen->availableGeometry();
    const QWidget *anchor = parentWidget() ? parentWidget() : this;
    const int top = anchor->mapToGlobal(QPoint(0, 0)).y();
    const int bottom = top + anchor->height();
    // QRect::bottom is the last pixel row, hence the + 1: for a screen 1080 high, bottom() is
    // 1079, and the menu fits when the anchor's bottom plus its height is at most 1080.
    if (bottom + _menuHeight() <= available.bottom() + 1)
        return true;
    // Pull up only where there is more room above than below.
    return top - available.top() <= available.bottom() + 1 - bottom;
}

void CommandBar::_setMenuVisible(bool visible)
{
    // Emits only on a real change, so repeated opens or closes signal once.
    if (visible == _menuVisible)
        return;
    _menuVisible = visible;
    Q_EMIT menuVisibilityChanged(visible);
}

RoundMenu *CommandBar::moreActionsMenu() const
{
    // A QPointer, which goes null once the menu is deleted on close.
    return _menu;
}

void CommandBar::showMoreActionsMenu()
{
    const QList<QAction *> actions = hiddenActions();
    // Nothing to offer, or a menu already open: a second click on the more button does nothing.
    if (actions.isEmpty() || _menu)
        return;
    auto *menu = new RoundMenu(this);
    // Deletion on close clears _menu, so the next click can build a fresh menu from the
    // then-hidden commands.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setItemHeight(kMenuItemHeight);
    // The menu holds the very actions of the hidden buttons, so choosing an entry triggers the
    // same action a click on its button would.
    for (QAction *action : actions)
        menu->addAction(action);
    _menu = menu;

    // The menu joins the widget that carries the bar (its plate), or the bar itself: as wide as
    // it at least, its frame overlapping the plate's edge by one pixel.
    const QWidget *anchor = parentWidget() ? parentWidget() : this;
    const QPoint topLeft = anchor->mapToGlobal(QPoint(0, 0));
    // Widened only, never narrowed: a 200-pixel anchor gives a 192-pixel list, which the frame's
    // 4-pixel padding on each side brings back to 200.
    const int listWidth = anchor->width() - 2 * kMenuFramePadding;
    if (menu->view->width() < listWidth)
        menu->view->setFixedWidth(listWidth);
    const bool dropDown = isMenuDropDown();
    connect(menu, &RoundMenu::closedSignal, this, [this] { _setMenuVisible(false); });
    // Signalled before the menu is shown, so a CommandBarView can join its plate to the menu as it
    // appears.
    _setMenuVisible(true);
    if (dropDown) {
        // With the anchor at (100, 50) and 46 high, the point is (104, 99): the frame's top edge,
        // 4 pixels above the list, then lies on the anchor's last row, 95.
        menu->exec(QPoint(topLeft.x() + kMenuFramePadding,
                          topLeft.y() + anchor->height() - 1 + kMenuFramePadding),
                   MenuAnimationType::DROP_DOWN);
    } else {
        // The mirror of the drop-down point at the anchor's top edge: one pixel inside the anchor,
        // then moved up by the frame padding.
        menu->exec(QPoint(topLeft.x() + kMenuFramePadding, topLeft.y() + 1 - kMenuFramePadding),
                   MenuAnimationType::PULL_UP);
    }
}

void CommandBar::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // Every width change lays the row out again, moving commands between the bar and the overflow
    // menu.
    _updateGeometry();
}

void CommandBar::_updateGeometry()
{
    const int available = width();
    // When everything does not fit, room is kept at the right for the more button and one gap.
    // Width 150 with items 36, 36, 9, 36, 36 needs 169; the limit is 150 − 36 − 4 = 110.
    const bool overflow = suitableWidth() > available;
    const int moreWidth = _moreButton->sizeHint().width();
    // Commands are laid out left to right while they fit; the rest go to the overflow menu.
    const int limit = overflow ? available - moreWidth - _spacing : available;
    int x = 0;
    // Once one item fails to fit, every later item is hidden too, even a narrower one, so the
    // visible commands keep their order. In the example, buttons land at 0 and 40 and the
    // separator at 80; the next button would end at 129 > 110, so it and the rest are hidden.
    bool full = false;
    for (QWidget *item : std::as_const(_items)) {
        const int w = item->sizeHint().width();
        if (!full && x + w <= limit) {
            item->setGeometry(x, 0, w, kButtonHeight);
            item->show();
            x += w + _spacing;
        } else {
            full = true;
            item->hide();
        }
    }
    // A separator left at the end of the visible row separates nothing.
    for (auto it = _items.crbegin(); it != _items.crend(); ++it) {
        if ((*it)->isHidden())
            continue;
        if (qobject_cast<CommandSeparator *>(*it)) {
            (*it)->hide();
            x = (*it)->x();
            continue;
        }
        break;
    }
    // Shown only while commands overflow.
    _moreButton->setVisible(overflow);
    if (overflow)
        _moreButton->setGeometry(qMax(0, available - moreWidth), 0, moreWidth, kButtonHeight);
}

// ---------------------------------------------------------------------------------------------
// CommandBarView

CommandBarView::CommandBarView(QWidget *parent)
    : QFrame(parent)
    , bar(new CommandBar(this))
    , _layout(new QHBoxLayout(this))
{
    // The bar sits 6 pixels inside the plate on every side, so the view is 34 + 12 = 46 pixels
    // high.
    _layout->setContentsMargins(6, 6, 6, 6);
    _layout->setSpacing(0);
    _layout->addWidget(bar);
    // The view's minimum and maximum size follow the layout, and so the bar's size limits plus the
    // margins.
    _layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    setAttribute(Qt::WA_TranslucentBackground);
    // Mirrors the bar's menu state for subclasses and repaints the plate at each change.
    connect(bar, &CommandBar::menuVisibilityChanged, this, [this](bool visible) {
        _isMenuVisible = visible;
        update();
    });
}

CommandBarView::~CommandBarView() = default;

CommandButton *CommandBarView::addAction(QAction *action)
{
    CommandButton *button = bar->addAction(action);
    // The action goes on the view's action list as well as the bar's.
    QWidget::addAction(action);
    return button;
}

void CommandBarView::addSeparator()
{
    bar->addSeparator();
}

void CommandBarView::setToolButtonStyle(Qt::ToolButtonStyle style)
{
    bar->setToolButtonStyle(style);
}

Qt::ToolButtonStyle CommandBarView::toolButtonStyle() const
{
    return bar->toolButtonStyle();
}

void CommandBarView::resizeToSuitableWidth()
{
    // The bar follows the view's width, so a view made narrower later moves commands to the menu.
    const QMargins m = _layout->contentsMargins();
    // A bar whose commands need 129 pixels gives a view 129 + 6 + 6 = 141 wide.
    setFixedWidth(bar->suitableWidth() + m.left() + m.right());
}

void CommandBarView::paintEvent(QPaintEvent *)
{
    const CommandBarColors c = colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(c.plateBorder);
    painter.setBrush(c.plate);
    // The half-pixel inset puts the one-pixel border on whole pixel rows instead of blurring it
    // across two; corners have radius 8.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

} // namespace larkspur
