// SPDX-License-Identifier: BSD-3-Clause
#include "navigationbar.h"

#include "navigation_p.h"
#include "navigationaccessible_p.h"

#include <larkspur/hostkit/accessible_p.h>
#include <larkspur/hostkit/animation.h>
#include <larkspur/hostkit/focusring.h>
#include <larkspur/hostkit/keys_p.h>
#include <larkspur/hostkit/languageannouncer_p.h>
#include <larkspur/hostkit/menu.h>
#include <larkspur/hostkit/menuaccessible_p.h>
#include <larkspur/hostkit/router.h>
#include <larkspur/hostkit/theme.h>

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStackedWidget>

#include <algorithm>

namespace larkspur {

namespace {

constexpr int kBarHeight = 39;
constexpr int kIndicatorHeight = 3;
constexpr int kIndicatorCentreOffset = 8;
constexpr qreal kIndicatorRadius = 1.5;
constexpr int kMenuItemHeight = 32;

// On the buttons the bar makes: the size hint they were last fitted to.
constexpr char kFittedHintProperty[] = "larkspur_fittedHint";

// Integer half rounded down, also for negative values.
int floorHalf(int v)
{
    return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

// Widths and spacings are summed in 64 bits, so that no spacing value can overflow the sums; a
// position is then clamped into the range a widget can be moved to.
qint64 clampCoordinate(qint64 v)
{
    return qBound(-qint64(QWIDGETSIZE_MAX), v, qint64(QWIDGETSIZE_MAX));
}

} // namespace

TopNavigationBar::TopNavigationBar(QWidget *parent)
    : QWidget(parent)
    , returnButton(new TopNavigationToolButton(SorrelIcon::RETURN, this))
    , elideButton(new TopNavigationToolButton(SorrelIcon::MORE, this))
    , buttonGroup(new QButtonGroup(this))
    , slideAni(new ScaleSlideAnimation(this))
{
    _initWidgets();
}

TopNavigationBar::~TopNavigationBar()
{
    // The children die after this body, when the bar's own members are gone: no handler of the
    // bar may run for them.
    disconnect(buttonGroup, nullptr, this, nullptr);
    for (const auto &item : std::as_const(_items)) {
        if (item)
            disconnect(item, nullptr, this, nullptr);
    }
}

void TopNavigationBar::_initWidgets()
{
    setFixedHeight(kBarHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    returnButton->hide();
    elideButton->hide();
    // Disabled while the history is empty; a bar made while another page has history starts
    // enabled, as the history says.
    returnButton->setDisabled(qrouter().isEmpty());

    connect(returnButton, &QAbstractButton::clicked, this, [] { qrouter().pop(); });
    connect(elideButton, &QAbstractButton::clicked, this, &TopNavigationBar::_onElideButtonClicked);
    connect(buttonGroup, &QButtonGroup::buttonToggled, this, &TopNavigationBar::_onButtonToggled);
    connect(&qrouter(), &Router::emptyChanged, returnButton, &QWidget::setDisabled);
    connect(slideAni, &ScaleSlideAnimation::valueChanged, this, [this] { update(); });

    returnButton->setAccessibleName(tr("Back"));
    returnButton->setProperty(kMirroredIconProperty, true);
    elideButton->setAccessibleName(tr("More"));
    FocusRing::attach(returnButton, kFocusRingRadius);
    FocusRing::attach(elideButton, kFocusRingRadius);
    // A button of an exclusive group takes its group's Tab stop when it gains focus (Qt moves it
    // in the button's focus-in handler); the bar keeps it on the selected item.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        connect(app, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now && now->parentWidget() == this)
                updateNavigationTabStops(this);
        });
    }
    // Both the item that loses the selection and the one that gains it are announced, also as a
    // selection event: AT-SPI bridges (Qt 6.4's) pass on the selected state only from those.
    connect(buttonGroup, &QButtonGroup::buttonToggled, this,
            [](QAbstractButton *button, bool checked) {
                QAccessible::State selected;
                selected.selected = true;
                QAccessibleStateChangeEvent changed(button, selected);
                QAccessible::updateAccessibility(&changed);
                QAccessibleEvent selection(button, checked ? QAccessible::Selection
                                                           : QAccessible::SelectionRemove);
                QAccessible::updateAccessibility(&selection);
            });
}

QAbstractButton *TopNavigationBar::addItem(const QString &routeKey, const QString &text,
                                           const IconArg &icon, const ClickSlot &onClick,
                                           bool selectable, Position position)
{
    return insertItem(-1, routeKey, text, icon, onClick, selectable, position);
}

QAbstractButton *TopNavigationBar::insertItem(int index, const QString &routeKey,
                                              const QString &text, const IconArg &icon,
                                              const ClickSlot &onClick, bool selectable,
                                              Position position)
{
    if (_items.contains(routeKey))
        return nullptr;
    QAbstractButton *button = nullptr;
    if (!text.isEmpty())
        button = new TopNavigationPushButton(text, this, icon);
    else
        button = new TopNavigationToolButton(icon, this);
    button->setCheckable(selectable);
    button->setProperty(kFittedHintProperty, button->sizeHint());
    insertWidget(index, routeKey, button, onClick, position);
    return button;
}

void TopNavigationBar::addWidget(const QString &routeKey, QAbstractButton *widget,
                                 const ClickSlot &onClick, Position position)
{
    insertWidget(-1, routeKey, widget, onClick, position);
}

void TopNavigationBar::insertWidget(int index, const QString &routeKey, QAbstractButton *widget,
                                    const ClickSlot &onClick, Position position)
{
    if (!widget || _items.contains(routeKey))
        return;
    // A widget already placed (an item under another key, or a separator) would sit twice in the
    // lists, and the bar's own return and overflow buttons must never be deleted as items.
    if (widget == returnButton || widget == elideButton || _leftItems.contains(widget) ||
        _rightItems.contains(widget))
        return;
    _items.insert(routeKey, widget);
    widget->setProperty(kRouteKeyProperty, routeKey);
    buttonGroup->addButton(widget);
    if (onClick)
        connect(widget, &QAbstractButton::clicked, widget, [onClick] { onClick(); });
    // An item deleted by the application drops out of the bar.
    connect(widget, &QObject::destroyed, this, &TopNavigationBar::_onWidgetDestroyed);
    widget->installEventFilter(this);
    FocusRing::attach(widget, kFocusRingRadius);
    // Its name may be a translated tool tip, its description tells its badge in words.
    LanguageChangeAnnouncer::attach(widget,
                                    {QAccessible::NameChanged, QAccessible::DescriptionChanged});
    _insertWidgetToLayout(index, widget, position);
    updateNavigationTabStops(this);
}

void TopNavigationBar::_insertWidgetToLayout(int index, QWidget *widget, Position position)
{
    QList<QPointer<QWidget>> &side = position == Position::LEFT ? _leftItems : _rightItems;
    if (index < 0 || index > side.size())
        index = int(side.size());
    side.insert(index, widget);
    widget->show();
    updateGeometry();
}

void TopNavigationBar::insertSeparator(int index, Position position)
{
    _insertWidgetToLayout(index, new TopNavigationSeparator(this), position);
}

void TopNavigationBar::addSeparator(Position position)
{
    insertSeparator(-1, position);
}

void TopNavigationBar::_forgetWidget(const QString &routeKey, bool dying)
{
    if (_currentRouteKey && *_currentRouteKey == routeKey)
        _currentRouteKey.reset();
    QWidget *widget = _items.take(routeKey);
    if (widget) {
        // A dying button has left the group already and is no longer a button.
        if (!dying) {
            buttonGroup->removeButton(static_cast<QAbstractButton *>(widget));
            disconnect(widget, &QObject::destroyed, this, &TopNavigationBar::_onWidgetDestroyed);
        }
        const auto same = [widget](const QPointer<QWidget> &w) { return w.data() == widget; };
        _leftItems.removeIf(same);
        _rightItems.removeIf(same);
        _hiddenItems.removeIf(same);
    }
    // Only this bar's own history: another bar or dialog may route a page of the same name.
    if (_stackedWidget)
        qrouter().remove(_stackedWidget, routeKey);
    _removeMenuAction(routeKey);
}

void TopNavigationBar::_removeMenuAction(const QString &routeKey)
{
    // An open overflow menu must not offer the item any more.
    if (!_menu)
        return;
    const auto actions = _menu->actions();
    for (QAction *action : actions) {
        if (action->property(kRouteKeyProperty).toString() == routeKey) {
            action->setVisible(false);
            action->deleteLater();
        }
    }
}

void TopNavigationBar::removeWidget(const QString &routeKey)
{
    if (!_items.contains(routeKey))
        return;
    QPointer<QWidget> widget = _items.value(routeKey);
    _forgetWidget(routeKey);
    // Out of sight at once: the items that follow move into its place now, and a badge that
    // marks it leaves with it.
    if (widget) {
        widget->hide();
        widget->deleteLater();
    }
    _resetWhenEmpty();
    updateGeometry();
    updateNavigationTabStops(this);
}

void TopNavigationBar::_onWidgetDestroyed(QObject *object)
{
    QStringList dead;
    for (auto it = _items.cbegin(); it != _items.cend(); ++it) {
        if (it.value().data() == object)
            dead.append(it.key());
    }
    for (const QString &key : std::as_const(dead))
        _forgetWidget(key, true);
    _resetWhenEmpty();
    updateGeometry();
    updateNavigationTabStops(this);
}

void TopNavigationBar::_resetWhenEmpty()
{
    // The geometry pass leaves an empty bar alone; nothing may keep pointing at removed items.
    if (!_items.isEmpty())
        return;
    _hiddenItems.clear();
    elideButton->hide();
    if (_menu)
        _menu->close();
}

void TopNavigationBar::clear()
{
    const QList<QAbstractButton *> buttons = buttonGroup->buttons();
    _leftItems.clear();
    _rightItems.clear();
    const auto separators = findChildren<TopNavigationSeparator *>();
    for (TopNavigationSeparator *separator : separators) {
        separator->hide();
        separator->deleteLater();
    }
    for (QAbstractButton *button : buttons)
        removeWidget(routeKey(button));
}

void TopNavigationBar::setCurrentItem(const QString &routeKey)
{
    if (!_items.contains(routeKey) || (_currentRouteKey && *_currentRouteKey == routeKey))
        return;
    QAbstractButton *target = _findItem(routeKey);
    if (!target)
        return;
    _updateIndicator();
    _currentRouteKey = routeKey;
    QPointer<TopNavigationBar> self = this;
    _updateItemState(target);
    if (self)
        Q_EMIT currentItemChanged(routeKey);
}

void TopNavigationBar::_updateItemState(QAbstractButton *item)
{
    QPointer<TopNavigationBar> self = this;
    item->setChecked(true);
    // A slot of the toggle may have deleted the bar.
    if (!self)
        return;
    updateNavigationTabStops(this);
    _layoutItems();
    _slideTarget = currentIndicatorGeometry();
    slideAni->startAnimation(_slideTarget);
}

void TopNavigationBar::_onButtonToggled(QAbstractButton *button, bool checked)
{
    if (checked)
        setCurrentItem(routeKey(button));
}

QAbstractButton *TopNavigationBar::_findItem(const QString &routeKey) const
{
    // Only buttons are entered, and dead ones leave at once.
    return static_cast<QAbstractButton *>(_items.value(routeKey).data());
}

QAbstractButton *TopNavigationBar::currentItem() const
{
    if (!_currentRouteKey || _currentRouteKey->isEmpty())
        return nullptr;
    // The current key always names an item (removal clears it), so this is item() without the
    // exception, which must not leave the paint and event handlers that ask.
    return _findItem(*_currentRouteKey);
}

QString TopNavigationBar::routeKey(const QWidget *item) const
{
    if (!item)
        return QString();
    return item->property(kRouteKeyProperty).toString();
}

QAbstractButton *TopNavigationBar::item(const QString &routeKey) const
{
    QAbstractButton *found = _findItem(routeKey);
    if (!found)
        throw RouteKeyError(QStringLiteral("`") + routeKey + QStringLiteral("` is illegal."));
    return found;
}

QMap<QString, QAbstractButton *> TopNavigationBar::items() const
{
    QMap<QString, QAbstractButton *> out;
    for (auto it = _items.cbegin(); it != _items.cend(); ++it) {
        if (it.value())
            out.insert(it.key(), static_cast<QAbstractButton *>(it.value().data()));
    }
    return out;
}

namespace {
QList<QWidget *> live(const QList<QPointer<QWidget>> &list)
{
    QList<QWidget *> out;
    out.reserve(list.size());
    for (const QPointer<QWidget> &w : list) {
        if (w)
            out.append(w);
    }
    return out;
}
} // namespace

QList<QWidget *> TopNavigationBar::leftItems() const
{
    return live(_leftItems);
}

QList<QWidget *> TopNavigationBar::rightItems() const
{
    return live(_rightItems);
}

QList<QWidget *> TopNavigationBar::hiddenItems() const
{
    return live(_hiddenItems);
}

void TopNavigationBar::setStackedWidget(QStackedWidget *stackedWidget)
{
    _stackedWidget = stackedWidget;
}

QStackedWidget *TopNavigationBar::stackedWidget() const
{
    return _stackedWidget;
}

void TopNavigationBar::setReturnButtonVisible(bool isVisible)
{
    returnButton->setVisible(isVisible);
}

bool TopNavigationBar::isReturnButtonVisible() const
{
    // Visible as far as the bar is concerned, also before the bar itself is shown.
    return !returnButton->isHidden();
}

void TopNavigationBar::setFlexSpacing(int spacing)
{
    _flexSpacing = spacing;
    updateGeometry();
}

void TopNavigationBar::setSpacing(int spacing)
{
    _spacing = spacing;
    updateGeometry();
}

void TopNavigationBar::setIndicatorWidth(int width)
{
    _indicatorWidth = width;
    update();
}

qint64 TopNavigationBar::_extent(const QList<QPointer<QWidget>> &widgets) const
{
    qint64 total = 0;
    for (const QPointer<QWidget> &w : widgets) {
        if (w)
            total += qint64(w->width()) + _spacing;
    }
    return total;
}

int TopNavigationBar::_returnWidth() const
{
    return isReturnButtonVisible() ? returnButton->width() : 0;
}

bool TopNavigationBar::isElideVisible() const
{
    return _extent(_leftItems) + _extent(_rightItems) + _flexSpacing + _returnWidth() > width();
}

void TopNavigationBar::updateGeometry()
{
    _layoutItems();
    _followCurrentItem();
}

void TopNavigationBar::_followCurrentItem()
{
    if (!currentItem())
        return;
    const QRectF target = currentIndicatorGeometry();
    if (slideAni->isRunning()) {
        if (target != _slideTarget) {
            _slideTarget = target;
            slideAni->startAnimation(target);
        }
    } else if (slideAni->geometry != target) {
        slideAni->setValue(target);
    }
}

void TopNavigationBar::_layoutItems()
{
    if (_items.isEmpty())
        return;
    // Showing an item may deliver its pending resize, which asks for a pass; this one already
    // reads the new width.
    if (_placing)
        return;
    const QScopedValueRollback<bool> placing(_placing, true);
    _fitOwnItems();
    const int h = height();
    returnButton->move(0, h / 2 - returnButton->height() / 2);
    qint64 x = _returnWidth();
    elideButton->hide();

    QList<QWidget *> hidden = live(_leftItems);
    const qint64 rw = _extent(_rightItems);
    const qint64 mw = qint64(width()) - _flexSpacing - rw;
    QList<QWidget *> visible;

    if (isElideVisible()) {
        visible = {elideButton};
        qint64 s = elideButton->width() + x;
        for (QWidget *w : live(_leftItems)) {
            if (s + w->width() > mw)
                break;
            s += w->width();
            visible.insert(visible.size() - 1, w);
            hidden.removeOne(w);
        }
        for (QWidget *w : std::as_const(hidden))
            w->hide();

        // Bring the current item back into view, dropping the widgets before it until it fits.
        QWidget *current = _currentRouteKey ? _findItem(*_currentRouteKey) : nullptr;
        if (current && hidden.contains(current)) {
            visible.insert(visible.size() - 1, current);
            hidden.removeOne(current);
            s += current->width();
            QList<QWidget *> dropped;
            for (int i = int(visible.indexOf(current)) - 1; i >= 0; --i) {
                QWidget *w = visible.at(i);
                s -= w->width();
                w->hide();
                visible.removeAt(i);
                dropped.prepend(w);
                if (s <= mw)
                    break;
            }
            hidden.append(dropped);
        }
        // Separators and items that cannot be selected are not offered: a menu without rows
        // is no use, and neither is its button.
        const bool offers = std::any_of(hidden.cbegin(), hidden.cend(), [](QWidget *w) {
            auto *button = qobject_cast<QAbstractButton *>(w);
            return button && button->isCheckable();
        });
        if (!offers)
            visible.removeOne(elideButton);
    } else {
        visible = live(_leftItems);
        hidden.clear();
    }

    _hiddenItems.clear();
    for (QWidget *w : std::as_const(hidden))
        _hiddenItems.append(w);

    for (QWidget *w : std::as_const(visible)) {
        w->move(int(clampCoordinate(x)), floorHalf(h - w->height()));
        w->show();
        x = clampCoordinate(x + w->width() + _spacing);
    }
    x = width() - rw;
    for (QWidget *w : live(_rightItems)) {
        w->move(int(clampCoordinate(x)), floorHalf(h - w->height()));
        w->show();
        x = clampCoordinate(x + w->width() + _spacing);
    }

    // Right to left, the bar reads from the right: every place is mirrored, so the return button
    // and the left group start at the right edge and the right group sits against the left one.
    if (isRightToLeft()) {
        QList<QWidget *> placed = visible + live(_rightItems);
        placed.append(returnButton);
        for (QWidget *w : std::as_const(placed))
            w->move(int(clampCoordinate(qint64(width()) - w->x() - w->width())), w->y());
    }
}

QRectF TopNavigationBar::currentIndicatorGeometry() const
{
    const QAbstractButton *current = currentItem();
    if (!current)
        return QRectF(0, height() - kIndicatorHeight, _indicatorWidth, kIndicatorHeight);
    const QRect r = current->geometry();
    return QRectF(r.x() - kIndicatorCentreOffset + floorHalf(r.width()),
                  height() - kIndicatorHeight, _indicatorWidth, kIndicatorHeight);
}

void TopNavigationBar::_updateIndicator()
{
    if (!currentItem())
        return;
    slideAni->stop();
    slideAni->setValue(currentIndicatorGeometry());
}

void TopNavigationBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _layoutItems();
    _updateIndicator();
}

void TopNavigationBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _fitOwnItems();
    _layoutItems();
    _updateIndicator();
}

bool TopNavigationBar::event(QEvent *event)
{
    // Posted to the bar when the size hint of one of its children changes.
    if (event->type() == QEvent::LayoutRequest)
        _fitOwnItems();
    return QWidget::event(event);
}

void TopNavigationBar::_fitOwnItems()
{
    // The buttons the bar made fit their content, as they do on their own for the changes they
    // see (a text set through QAbstractButton is not one of them). A size the application gave
    // such a button stays until its content changes. Also run by every pass: an item out of sight
    // (in the overflow) tells nobody that its text changed.
    for (QWidget *w : live(_leftItems) + live(_rightItems)) {
        const QVariant fitted = w->property(kFittedHintProperty);
        if (!fitted.isValid())
            continue;
        const QSize hint = w->sizeHint();
        if (hint == fitted.toSize())
            continue;
        w->setProperty(kFittedHintProperty, hint);
        w->resize(hint);
    }
}

void TopNavigationBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        returnButton->setAccessibleName(tr("Back"));
        elideButton->setAccessibleName(tr("More"));
        // An open overflow menu is named as its button.
        if (_menu)
            _menu->setAccessibleName(elideButton->accessibleName());
    }
    if (event->type() == QEvent::LayoutDirectionChange) {
        _layoutItems();
        _updateIndicator();
    }
}

namespace {

// The items that the keyboard can select, in reading order: the left group, then the right one.
QList<QAbstractButton *> selectableItems(const TopNavigationBar *bar)
{
    QList<QAbstractButton *> out;
    for (QWidget *w : bar->leftItems() + bar->rightItems()) {
        auto *button = qobject_cast<QAbstractButton *>(w);
        if (button && button->isCheckable() && button->isEnabled() &&
            !bar->routeKey(button).isEmpty())
            out.append(button);
    }
    return out;
}

} // namespace

bool TopNavigationBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        // An item that grew or shrank (a new text, a language or font change) pushes the others.
        // An item that is being shown gets its pending resize before it counts as visible: the
        // pass that shows it reads its width already, and hiding it from a pass here would leave
        // it painted although hidden (Qt then ignores every later hide()).
        const auto placed = [watched](const QPointer<QWidget> &w) { return w.data() == watched; };
        const auto *item = qobject_cast<QWidget *>(watched);
        if (!item || !item->isVisible())
            return QWidget::eventFilter(watched, event);
        if (std::any_of(_leftItems.cbegin(), _leftItems.cend(), placed) ||
            std::any_of(_rightItems.cbegin(), _rightItems.cend(), placed))
            updateGeometry();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::EnabledChange) {
        // A disabled item takes no focus: the bar's Tab stop moves to an item that does, and
        // back to the selected item once it is enabled again.
        updateNavigationTabStops(this);
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QWidget::eventFilter(watched, event);
    auto *from = qobject_cast<QAbstractButton *>(watched);
    if (!from || _findItem(routeKey(from)) != from)
        return QWidget::eventFilter(watched, event);
    // A focused item keeps its keys from a window-wide shortcut on the same key.
    if (claimShortcutOverride(event, {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End}))
        return true;
    const auto *press = static_cast<QKeyEvent *>(event);
    if (event->type() != QEvent::KeyPress || (press->modifiers() & ~Qt::KeypadModifier))
        return QWidget::eventFilter(watched, event);

    const QList<QAbstractButton *> items = selectableItems(this);
    const int at = int(items.indexOf(from));
    const int forward = isRightToLeft() ? -1 : 1;
    int to = -1;
    switch (press->key()) {
    case Qt::Key_Left:
        to = at < 0 ? 0 : at - forward;
        break;
    case Qt::Key_Right:
        to = at < 0 ? 0 : at + forward;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = int(items.size()) - 1;
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    // At either end the key is used up and the focus stays.
    if (to < 0 || to >= items.size() || items.at(to) == from)
        return true;
    QPointer<QAbstractButton> target = items.at(to);
    // A click selects the item and runs its slot, as the mouse would; the current item is only
    // focused.
    if (target != currentItem())
        target->click();
    if (target)
        target->setFocus(Qt::TabFocusReason);
    return true;
}

void TopNavigationBar::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!currentItem())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(themeColor());
    painter.drawRoundedRect(slideAni->geometry, kIndicatorRadius, kIndicatorRadius);
}

void TopNavigationBar::_onElideButtonClicked()
{
    elideButton->clearHoverState();
    if (_menu)
        _menu->close();

    auto *menu = new RoundMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setItemHeight(kMenuItemHeight);
    // Assistive tools find the menu under the button that opened it, named as the button.
    menu->setProperty(kMenuOpenerProperty, QVariant::fromValue<QObject *>(elideButton));
    menu->setAccessibleName(elideButton->accessibleName());
    _menu = menu;

    for (QWidget *w : hiddenItems()) {
        auto *button = qobject_cast<QAbstractButton *>(w);
        if (!button || !button->isCheckable())
            continue;
        // The action holds the key, never the widget: the item may be removed while the menu is
        // open, and choosing a key that is gone does nothing.
        const QString key = routeKey(button);
        QPointer<TopNavigationBar> self = this;
        auto *action = new Action(button->icon(), button->text(), menu, [self, key] {
            if (self)
                self->setCurrentItem(key);
        });
        if (auto *push = qobject_cast<PushButton *>(button))
            action->setIcon(push->iconArg());
        else if (auto *tool = qobject_cast<ToolButton *>(button))
            action->setIcon(tool->iconArg());
        action->setProperty(kRouteKeyProperty, key);
        action->setEnabled(button->isEnabled());
        menu->addAction(action);
    }

    const int x = elideButton->width() - menu->width() + menu->layout()->contentsMargins().left();
    const QPoint pd = elideButton->mapToGlobal(QPoint(x, height()));
    const int hd = menu->view->heightForAnimation(pd, MenuAnimationType::DROP_DOWN);
    const QPoint pu = elideButton->mapToGlobal(QPoint(x, 0));
    const int hu = menu->view->heightForAnimation(pu, MenuAnimationType::PULL_UP);
    if (hd >= hu) {
        menu->view->adjustSize(pd, MenuAnimationType::DROP_DOWN);
        menu->exec(pd, MenuAnimationType::DROP_DOWN);
    } else {
        menu->view->adjustSize(pu, MenuAnimationType::PULL_UP);
        menu->exec(pu, MenuAnimationType::PULL_UP);
    }
}

} // namespace larkspur
