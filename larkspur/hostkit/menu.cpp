// SPDX-License-Identifier: BSD-3-Clause
#include "menu.h"

#include <larkspur/hostkit/compositing_p.h>
#include <larkspur/hostkit/theme.h>

#include <QAccessible>
#include <QActionEvent>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

namespace larkspur {

namespace {

// Colours of the menu, one row per theme: its plate and border, the rows' text (enabled and
// disabled), the row under the mouse, and the shadow.
struct MenuColors
{
    QColor background;
    QColor border;
    QColor text;
    QColor disabledText;
    QColor hover;
    QColor shadow;
};
const MenuColors kMenuLight{QColor(249, 249, 249), QColor(0, 0, 0, 26), QColor(0, 0, 0, 228),
                            QColor(0, 0, 0, 92),   QColor(0, 0, 0, 12), QColor(0, 0, 0, 30)};
const MenuColors kMenuDark{QColor(44, 44, 44),        QColor(255, 255, 255, 24),
                           QColor(255, 255, 255),     QColor(255, 255, 255, 92),
                           QColor(255, 255, 255, 16), QColor(0, 0, 0, 80)};

// Picks the row of the current theme at every call. The delegate and paintEvent() call it on each
// paint, so a theme switch shows at the next repaint.
MenuColors menuColors()
{
    return themed(kMenuLight, kMenuDark);
}

// Room around the list for the frame's padding and the shadow.
constexpr QMargins kMenuMargins(12, 8, 12, 20);
// Padding between the frame and the list.
constexpr int kFramePadding = 4;
// Corner radius shared by the painted frame and the window mask, so both round the same way.
constexpr int kFrameRadius = 8;
// Icons are drawn at 16 x 16. When any row has an icon, every row reserves this width plus
// kRowPadding before its text.
constexpr int kIconSize = 16;
constexpr int kRowPadding = 12;
// The menu opens this many pixels away from its final place and slides in.
constexpr int kSlideDistance = 10;
// Duration in milliseconds of both the slide and the fade.
constexpr int kOpenDuration = 170;

QRect screenRectAt(const QPoint &pos)
{
    // The available geometry of the screen under pos is used. With no screen at pos it falls back
    // to the primary screen, and with no screen at all to a fixed rectangle, so the placement
    // still has bounds.
    QScreen *screen = QGuiApplication::screenAt(pos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
}

class MenuItemDelegate : public QStyledItemDelegate
{
public:
    explicit MenuItemDelegate(MenuActionListWidget *view)
        : QStyledItemDelegate(view)
        , _view(view)
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const MenuColors c = menuColors();
        // The action is looked up by the list's row index, so rows and _actions must stay in step.
        // A deleted action reads as null and paints as disabled.
        QAction *action = _view->actionAt(index.row());
        const bool enabled = action && action->isEnabled();
        // Hover and keyboard selection both highlight a row, but only when the row is enabled.
        const bool hot =
            enabled && (option.state & (QStyle::State_MouseOver | QStyle::State_Selected));

        painter->save();
        painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // Inset 1.5 px at the top and bottom so that the highlights of neighbouring rows do not
        // touch.
        const QRectF row = QRectF(option.rect).adjusted(0.5, 1.5, -0.5, -1.5);
        if (hot) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(c.hover);
            painter->drawRoundedRect(row, 5, 5);
        }
        int x = option.rect.left() + kRowPadding;
        const auto *typed = qobject_cast<Action *>(action);
        // An Action keeps its IconArg for drawIcon(); a plain QAction's QIcon is wrapped instead.
        // A null action gives a null icon, so nothing is drawn.
        const IconArg icon = typed ? typed->iconArg() : IconArg(action ? action->icon() : QIcon());
        if (!icon.isNull()) {
            // Centred vertically: in a 32 px row the 16 px icon starts 8 px below the row's top.
            const QRectF iconRect(x, option.rect.top() + (option.rect.height() - kIconSize) / 2,
                                  kIconSize, kIconSize);
            drawIcon(icon, painter, iconRect, QIcon::Off,
                     enabled ? QIcon::Normal : QIcon::Disabled);
        }
        // Rows keep a common text column whether or not they have an icon.
        if (_view->hasIcons())
            x += kIconSize + kRowPadding;
        painter->setPen(enabled ? c.text : c.disabledText);
        painter->setFont(option.font);
        // The text's width stops kRowPadding short of the row's right edge.
        const QRect textRect(x, option.rect.top(), option.rect.right() - x - kRowPadding,
                             option.rect.height());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The width is the left padding, the icon column when any row has icons, the text, and two
        // more paddings; the height is always the view's item height. Example: 80 px of text with
        // icons gives 12 + 28 + 80 + 24 = 144.
        const int textWidth =
            option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
        const int iconPart = _view->hasIcons() ? kIconSize + kRowPadding : 0;
        return {kRowPadding + iconPart + textWidth + 2 * kRowPadding, _view->itemHeight()};
    }

private:
    MenuActionListWidget *_view;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Action

Action::Action(QObject *parent)
    : QAction(parent)
{}

Action::Action(const QString &text, QObject *parent, std::function<void()> triggered)
    : QAction(text, parent)
{
    if (triggered)
        connect(this, &QAction::triggered, this, [fn = std::move(triggered)] { fn(); });
}

Action::Action(const IconArg &icon, const QString &text, QObject *parent,
               std::function<void()> triggered)
    : Action(text, parent, std::move(triggered))
{
    // Resolves to Action::setIcon, so _icon is kept for painting as well as the QIcon.
    setIcon(icon);
}

void Action::setIcon(const IconArg &icon)
{
    _icon = icon;
    // Both forms are stored: _icon for the delegate, and the QIcon for anything that reads
    // QAction::icon(), hasIcons() included.
    QAction::setIcon(icon.toQIcon());
}

// ---------------------------------------------------------------------------------------------
// MenuActionListWidget

MenuActionListWidget::MenuActionListWidget(RoundMenu *menu)
    : QListWidget(menu)
    , _menu(menu)
{
    setItemDelegate(new MenuItemDelegate(this));
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Uniform sizes spare the list from asking each row for its size; every row is _itemHeight
    // tall anyway.
    setUniformItemSizes(true);
    setFocusPolicy(Qt::StrongFocus);
    // The list, its viewport and its style sheet draw no background, so the menu's painted plate
    // shows behind the rows.
    setAttribute(Qt::WA_TranslucentBackground);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; }"));
    larkspur::setFont(this, 14);
}

void MenuActionListWidget::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    // Qt tells assistive tools that the list has the focus once this event is handled, after the
    // row it made current: the current row is told again then, so that the row, not the list,
    // is what they read as focused when the menu opens.
    if (!QAccessible::isActive())
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // These are checked again when the queued call runs, because the list may have lost
            // the focus or been emptied in between.
            if (!hasFocus() || currentRow() < 0 || !actionAt(currentRow()))
                return;
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(currentRow());
            QAccessible::updateAccessibility(&focus);
        },
        Qt::QueuedConnection);
}

void MenuActionListWidget::setItemHeight(int height)
{
    // Heights below 1 become 1, and an unchanged height skips the rebuild.
    height = qMax(1, height);
    if (height == _itemHeight)
        return;
    _itemHeight = height;
    // The rows' size hints carry the height, so the list is rebuilt from the menu's current
    // actions.
    _rebuild(_menu->actions());
}

QAction *MenuActionListWidget::actionAt(int row) const
{
    if (row < 0 || row >= _actions.size())
        return nullptr;
    return _actions.at(row).data();
}

bool MenuActionListWidget::hasIcons() const
{
    // Scans every action on each call; the rebuild, and each row's paint and size hint, call it.
    for (const QPointer<QAction> &a : _actions) {
        if (a && !a->icon().isNull())
            return true;
    }
    return false;
}

int MenuActionListWidget::naturalHeight() const
{
    // An empty menu is still one row tall, so the list never collapses to zero height.
    return qMax(1, count()) * _itemHeight;
}

void MenuActionListWidget::_rebuild(const QList<QAction *> &actions)
{
    // Rows and _actions are rebuilt together, so row n always maps to _actions[n].
    clear();
    _actions.clear();
    int width = 120;
    const QFontMetrics fm(font());
    for (QAction *action : actions) {
        // Null, separator and hidden actions get no row.
        if (!action || action->isSeparator() || !action->isVisible())
            continue;
        _actions.append(action);
        auto *item = new QListWidgetItem(action->text(), this);
        item->setSizeHint(QSize(0, _itemHeight));
        // A disabled row can be neither selected nor clicked; _onRowClicked() also checks that the
        // action is enabled.
        if (!action->isEnabled())
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    }
    // The width pass runs after every row exists, because hasIcons() needs the full list.
    const int iconPart = hasIcons() ? kIconSize + kRowPadding : 0;
    for (const QPointer<QAction> &a : std::as_const(_actions))
        width = qMax(width, 3 * kRowPadding + iconPart + fm.horizontalAdvance(a->text()));
    // The list is at least 120 and at most 480 px wide, however long a text is.
    setFixedWidth(qMin(width, 480));
    setFixedHeight(naturalHeight());
}

int MenuActionListWidget::heightForAnimation(const QPoint &pos, MenuAnimationType aniType) const
{
    // Works out how much of the list fits on the screen: below pos for DROP_DOWN, above it for
    // PULL_UP, or the whole screen height for NONE. Each case takes off the frame padding and the
    // shadow margins.
    const QRect screen = screenRectAt(pos);
    const int natural = naturalHeight();
    int room = natural;
    switch (aniType) {
    case MenuAnimationType::DROP_DOWN:
        // Example: a screen whose bottom row is 1079 and a pos.y of 900 give 1080 - 900 - 4 - 20 =
        // 156, then bounded to 0..natural.
        room = screen.bottom() + 1 - pos.y() - kFramePadding - kMenuMargins.bottom();
        break;
    case MenuAnimationType::PULL_UP:
        room = pos.y() - screen.top() - kFramePadding - kMenuMargins.top();
        break;
    case MenuAnimationType::NONE:
        room = screen.height() - kMenuMargins.top() - kMenuMargins.bottom() - 2 * kFramePadding;
        break;
    }
    return qBound(0, room, natural);
}

void MenuActionListWidget::adjustSize(const QPoint &pos, MenuAnimationType aniType)
{
    // Never smaller than one row, so that a menu squeezed against the screen edge still works.
    const int h = qMax(qMin(_itemHeight, naturalHeight()), heightForAnimation(pos, aniType));
    setFixedHeight(h);
    // The menu's fixed-size layout takes the list's new height into the window size.
    _menu->adjustSize();
}

// ---------------------------------------------------------------------------------------------
// RoundMenu

RoundMenu::RoundMenu(QWidget *parent)
    : QWidget(parent)
{
    // As a popup, the menu closes on a click outside it. The window system's shadow is turned off
    // because paintEvent() draws its own.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QHBoxLayout(this);
    // The layout margins are the shadow margins plus the frame padding, so the list sits inside
    // the painted plate: 16 px left and right, 12 px at the top, 24 px at the bottom.
    layout->setContentsMargins(
        kMenuMargins + QMargins(kFramePadding, kFramePadding, kFramePadding, kFramePadding));
    layout->setSpacing(0);
    // The window follows the list's fixed size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    view = new MenuActionListWidget(this);
    layout->addWidget(view);
    // A click and an activation both choose the row. _onRowClicked() ignores a second call while
    // one choice is pending.
    connect(view, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { _onRowClicked(view->row(item)); });
    connect(view, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { _onRowClicked(view->row(item)); });
    // An empty build gives the list its minimum width and one-row height before any action is
    // added.
    view->_rebuild({});
    QWidget::adjustSize();
}

void RoundMenu::setItemHeight(int height)
{
    view->setItemHeight(height);
    QWidget::adjustSize();
}

int RoundMenu::itemHeight() const
{
    return view->itemHeight();
}

void RoundMenu::_refresh()
{
    view->_rebuild(actions());
    // An open menu fits itself again to the screen from where its list now is; a hidden one only
    // takes the list's new size.
    if (isVisible()) {
        // Keep the list's top-left corner where it is.
        const QPoint anchor = view->mapToGlobal(QPoint(0, 0));
        view->adjustSize(anchor, MenuAnimationType::DROP_DOWN);
    } else {
        QWidget::adjustSize();
    }
    update();
}

void RoundMenu::actionEvent(QActionEvent *event)
{
    QWidget::actionEvent(event);
    // Added, changed or removed (also on deletion): show what the actions are now.
    _refresh();
}

void RoundMenu::exec(const QPoint &pos, MenuAnimationType aniType)
{
    // Sizes the window to the current list, because the positions below are worked out from
    // width() and height().
    QWidget::adjustSize();
    const QMargins m = layout()->contentsMargins();
    const QRect screen = screenRectAt(pos);
    // Shifted by the layout margins so that the list's top-left corner, not the shadow's, lands at
    // pos.
    QPoint target(pos.x() - m.left(), pos.y() - m.top());
    // For PULL_UP the window is raised so that the list's bottom edge lands at pos.
    if (aniType == MenuAnimationType::PULL_UP)
        target.setY(pos.y() - height() + m.bottom());

    // Keep the visible frame on the screen; the shadow margins may hang over its edge.
    const int minX = screen.left() - kMenuMargins.left();
    const int maxX = screen.right() + 1 - width() + kMenuMargins.right();
    // qMax keeps the bounds in order when the menu is wider than the screen; the menu then sits at
    // the left bound.
    target.setX(qBound(minX, target.x(), qMax(minX, maxX)));
    const int minY = screen.top() - kMenuMargins.top();
    const int maxY = screen.bottom() + 1 - height() + kMenuMargins.bottom();
    target.setY(qBound(minY, target.y(), qMax(minY, maxY)));

    // The previous opening's animation is stopped and deleted, so two animations never move the
    // window at once.
    if (_ani) {
        _ani->stop();
        delete _ani;
    }
    _ani = new QParallelAnimationGroup(this);
    // DROP_DOWN starts 10 px higher and slides down, PULL_UP starts 10 px lower and slides up, and
    // NONE starts at the target.
    QPoint from = target;
    if (aniType == MenuAnimationType::DROP_DOWN)
        from.ry() -= kSlideDistance;
    else if (aniType == MenuAnimationType::PULL_UP)
        from.ry() += kSlideDistance;
    auto *slide = new QPropertyAnimation(this, "pos", _ani);
    slide->setStartValue(from);
    slide->setEndValue(target);
    slide->setDuration(kOpenDuration);
    slide->setEasingCurve(QEasingCurve::OutQuad);
    auto *fade = new QPropertyAnimation(this, "windowOpacity", _ani);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setDuration(kOpenDuration);
    fade->setEasingCurve(QEasingCurve::OutQuad);

    // A new opening accepts a choice again.
    _choosing = false;
    // The start state is set before show(), so the first frame does not appear at the end
    // position.
    move(aniType == MenuAnimationType::NONE ? target : from);
    setWindowOpacity(aniType == MenuAnimationType::NONE ? 1.0 : 0.0);
    show();
    view->setFocus();
    // With no animation the menu is shown in place at full opacity; the group is built but never
    // started.
    if (aniType == MenuAnimationType::NONE)
        return;
    _ani->start();
}

void RoundMenu::_onRowClicked(int row)
{
    // Held as a QPointer so that the deferred trigger can tell whether the action was deleted in
    // the meantime.
    QPointer<QAction> action = view->actionAt(row);
    if (!action || !action->isEnabled() || _choosing)
        return;
    // Blocks a second click or activation until the next exec().
    _choosing = true;
    hide();
    // Trigger from the event loop, not from inside the list's signal: the action's slot may
    // delete this menu or its parent, and nothing of the menu may run after that.
    QPointer<RoundMenu> self = this;
    // qApp is the context object, so the queued call still runs after this menu has been deleted.
    QTimer::singleShot(0, qApp, [action, self] {
        if (action)
            action->trigger();
        if (self)
            self->close();
    });
}

void RoundMenu::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the menu.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RoundMenu::showEvent(QShowEvent *event)
{
    // Asked at every show, before the window maps: a compositor may have started or stopped.
    _opaque = !isCompositingActive();
    // The mask is set before the window maps, so it never appears with black margins.
    _updateMask();
    QWidget::showEvent(event);
}

void RoundMenu::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The mask is built from rect(), so it must follow every new size.
    _updateMask();
}

void RoundMenu::_updateMask()
{
    if (!_opaque) {
        clearMask();
        return;
    }
    // Only the plate shows, its corners rounded by the mask (a window shape, which works without
    // a compositor): the shadow margins would otherwise be a black band.
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect().marginsRemoved(kMenuMargins)), kFrameRadius, kFrameRadius);
    // The path is flattened to a polygon, so the mask's corners are stepped, not antialiased.
    setMask(QRegion(plate.toFillPolygon().toPolygon()));
}

void RoundMenu::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (_ani)
        _ani->stop();
    // Emitted on every hide, including the one in _onRowClicked(), so listeners learn of the close
    // before the chosen action triggers.
    Q_EMIT closedSignal();
}

void RoundMenu::paintEvent(QPaintEvent *)
{
    const MenuColors c = menuColors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The plate is the window minus the shadow margins, inset half a pixel so the 1 px border
    // falls on whole pixels.
    const QRectF frame = QRectF(rect().marginsRemoved(kMenuMargins)).adjusted(0.5, 0.5, -0.5, -0.5);
    if (_opaque) {
        // Every pixel the mask lets through is opaque, the border's soft edge included.
        painter.fillRect(rect(), c.background);
        painter.setPen(c.border);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(frame, kFrameRadius, kFrameRadius);
        return;
    }
    // A soft shadow: translucent rounded rectangles growing outwards and downwards.
    painter.setPen(Qt::NoPen);
    const int layers = 8;
    // Layers are drawn from the widest inwards. Layer i's top edge moves i - 3 px up and its
    // bottom i + 4 px down, with an alpha of shadow x (1 - i/9) / 3. The outer layers are fainter
    // (layer 8 gets a 27th of the alpha), and the overlaps darken towards the plate.
    for (int i = layers; i >= 1; --i) {
        QColor s = c.shadow;
        s.setAlphaF(s.alphaF() * (1.0 - qreal(i) / (layers + 1)) / 3.0);
        painter.setBrush(s);
        painter.drawRoundedRect(frame.adjusted(-i, -i + 3, i, i + 4), kFrameRadius + i,
                                kFrameRadius + i);
    }
    // The plate goes last, over the shadow, so no shadow layer shows through it.
    painter.setPen(c.border);
    painter.setBrush(c.background);
    painter.drawRoundedRect(frame, kFrameRadius, kFrameRadius);
}

} // namespace larkspur
