// SPDX-License-Identifier: BSD-3-Clause
#include "corbel.h"

#include <larkspur/hostkit/accessible_p.h>
#include <larkspur/hostkit/focusring.h>
#include <larkspur/hostkit/keys_p.h>
#include <larkspur/hostkit/tooltip.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QWheelEvent>

namespace larkspur {

namespace {

// Header row margins (left, top, right, bottom) with and without an icon.
const QMargins kMarginsWithIcon(16, 0, 0, 0);
const QMargins kMarginsWithoutIcon(4, 0, 0, 0);

// The focus ring follows the card's rounded corners.
constexpr qreal kFocusRingRadius = 6;

// Tells accessibility tools that `card` opened or closed, on its header and on its arrow button.
// Both are also toggles that are checked while the card is open: bridges that pass on no change
// of the expanded state (Qt 6.4's AT-SPI bridge among them) pass on the checked one.
void announceExpandState(ToolBoxCard *card)
{
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    changed.checked = true;
    for (QObject *node :
         {static_cast<QObject *>(card->card), static_cast<QObject *>(card->card->expandButton)}) {
        QAccessibleStateChangeEvent event(node, changed);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

// ToolBoxCard

ToolBoxCard::ToolBoxCard(const IconArg &icon, const QString &title, const QString &content,
                         QWidget *parent)
    : ExpandGroupSettingCard(icon, title, content, parent)
{
    // The header is the card's one stop in the focus chain; Space or Enter there acts as a click.
    card->setFocusPolicy(Qt::StrongFocus);
    card->expandButton->setFocusPolicy(Qt::NoFocus);
    card->installEventFilter(this);
    FocusRing::attach(card, kFocusRingRadius);
    // Connected after the card's own toggle, so the new state is announced.
    connect(card->expandButton, &QAbstractButton::clicked, this,
            [this] { announceExpandState(this); });
}

void ToolBoxCard::addWidget(QWidget *widget)
{
    ExpandGroupSettingCard::addWidget(widget);
    if (widget)
        widget->installEventFilter(this);
}

void ToolBoxCard::wheelEvent(QWheelEvent *event)
{
    // The tool box usually sits in a scroll area: the wheel scrolls it, not the card. The event
    // goes to the tool box as it is; when the tool box leaves it, on up to its ancestors, as Qt
    // passes on a wheel event nobody took. The card then takes it: left to Qt, a real wheel
    // event would be passed on to the tool box a second time.
    QWidget *target = parentWidget();
    if (!target) {
        event->ignore();
        return;
    }
    event->accept();
    QApplication::sendEvent(target, event);
    QWidget *from = target;
    bool taken = event->isAccepted();
    while (!taken && !from->isWindow() && !from->testAttribute(Qt::WA_NoMousePropagation)) {
        QWidget *up = from->parentWidget();
        if (!up)
            break;
        QWheelEvent onward(up->mapFromGlobal(event->globalPosition()), event->globalPosition(),
                           event->pixelDelta(), event->angleDelta(), event->buttons(),
                           event->modifiers(), event->phase(), event->inverted(), event->source(),
                           event->pointingDevice());
        onward.setTimestamp(event->timestamp());
        QApplication::sendEvent(up, &onward);
        taken = onward.isAccepted();
        from = up;
    }
    event->accept();
}

bool ToolBoxCard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == card && event->type() == QEvent::KeyPress) {
        const auto *press = static_cast<QKeyEvent *>(event);
        if (isPlainKey(press, {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) &&
            !press->isAutoRepeat()) {
            card->expandButton->click();
            return true;
        }
    }
    // The arrow's name holds a text of the pack: tell assistive tools that it changed language.
    if (watched == card && event->type() == QEvent::LanguageChange && QAccessible::isActive()) {
        QAccessibleEvent renamed(card->expandButton, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    if (event->type() == QEvent::Resize) {
        const auto *re = static_cast<QResizeEvent *>(event);
        if (re->oldSize().height() != re->size().height())
            _adjustViewSize();
    }
    return ExpandGroupSettingCard::eventFilter(watched, event);
}

// ToolBox

ToolBox::ToolBox(QWidget *parent)
    : QWidget(parent)
    , _expandLayout(new ExpandLayout(this))
{
    setSpacing(0);
    _expandLayout->setContentsMargins(0, 0, 0, 0);
    setStyleSheet(QStringLiteral("ToolBox{background:transparent}"));
    _currentIndex = -1;
}

ToolBox::~ToolBox()
{
    // The cards die with the widget after this body; their deaths are no removals to track.
    for (const QObject *card : std::as_const(_cardIds))
        disconnect(card, &QObject::destroyed, this, nullptr);
}

void ToolBox::setSpacing(int spacing)
{
    _expandLayout->setSpacing(spacing);
}

int ToolBox::spacing() const
{
    return _expandLayout->spacing();
}

ToolBoxCard *ToolBox::addItem(QWidget *widget, const QString &title, const IconArg &icon,
                              const QString &content)
{
    auto *card = new ToolBoxCard(icon, title, content, this);
    card->addGroupWidget(widget);
    connect(card->card->expandButton, &QAbstractButton::clicked, this,
            [this, card] { _onCardToggled(card); });
    card->card->installEventFilter(new ToolTipFilter(card->card));
    if (icon.isNull()) {
        card->card->iconLabel->hide();
        card->card->hBoxLayout->setContentsMargins(kMarginsWithoutIcon);
    }
    _expandLayout->addWidget(card);
    card->show();
    _cards.append(card);
    _widgets.append(widget);
    _cardIds.append(card);
    connect(card, &QObject::destroyed, this, &ToolBox::_onCardDestroyed);
    return card;
}

void ToolBox::_dropEntry(int index)
{
    if (index <= _currentIndex)
        --_currentIndex;
    _cards.removeAt(index);
    _widgets.removeAt(index);
    _cardIds.removeAt(index);
}

void ToolBox::removeItem(int index)
{
    checkIndex(*this, index, [&] {
        ToolBoxCard *card = _cards.at(index);
        _dropEntry(index);
        if (!card)
            return;
        disconnect(card, &QObject::destroyed, this, nullptr);
        _expandLayout->removeWidget(card);
        card->hide();
    });
}

void ToolBox::_onCardDestroyed(QObject *card)
{
    // An application deleted a card it got from addItem: forget the item as removeItem would.
    for (int i = 0; i < _cardIds.size(); ++i) {
        if (_cardIds.at(i) == card) {
            _dropEntry(i);
            return;
        }
    }
}

int ToolBox::count() const
{
    return int(_cards.size());
}

int ToolBox::currentIndex() const
{
    return _currentIndex;
}

void ToolBox::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == _currentIndex)
        return;
    if (_currentIndex >= 0) {
        if (ToolBoxCard *previous = _cards.at(_currentIndex)) {
            previous->setExpand(false);
            QPropertyAnimation *arrow = previous->card->expandButton->rotateAni;
            arrow->setEndValue(0.0f);
            arrow->start();
            announceExpandState(previous);
        }
    }
    _currentIndex = index;
    if (ToolBoxCard *current = _cards.at(index)) {
        current->setExpand(true);
        announceExpandState(current);
    }
    Q_EMIT currentChanged(index);
}

QWidget *ToolBox::currentWidget() const
{
    if (_currentIndex < 0)
        return nullptr;
    return widget(_currentIndex);
}

int ToolBox::indexOf(QWidget *widget) const
{
    if (!widget)
        return -1;
    for (int i = 0; i < _widgets.size(); ++i) {
        if (_widgets.at(i) == widget)
            return i;
    }
    return -1;
}

bool ToolBox::isItemEnabled(int index) const
{
    return checkIndex(
        *this, index, [&] { return _cards.at(index)->isEnabled(); }, false);
}

void ToolBox::setItemEnabled(int index, bool isEnable)
{
    checkIndex(*this, index, [&] { _cards.at(index)->setEnabled(isEnable); });
}

void ToolBox::setItemIcon(int index, const IconArg &icon)
{
    checkIndex(*this, index, [&] {
        ExpandCardHeader *header = _cards.at(index)->card;
        header->hBoxLayout->setContentsMargins(kMarginsWithIcon);
        header->iconLabel->setIcon(icon);
        header->iconLabel->show();
    });
}

QIcon ToolBox::itemIcon(int index) const
{
    return checkIndex(*this, index, [&] { return _cards.at(index)->card->iconLabel->getIcon(); });
}

void ToolBox::setItemText(int index, const QString &text)
{
    checkIndex(*this, index, [&] { _cards.at(index)->card->titleLabel->setText(text); });
}

QString ToolBox::itemText(int index) const
{
    return checkIndex(*this, index, [&] { return _cards.at(index)->card->titleLabel->text(); });
}

void ToolBox::setItemToolTip(int index, const QString &toolTip)
{
    checkIndex(*this, index, [&] { _cards.at(index)->card->setToolTip(toolTip); });
}

QString ToolBox::itemToolTip(int index) const
{
    return checkIndex(*this, index, [&] { return _cards.at(index)->card->toolTip(); });
}

QWidget *ToolBox::widget(int index) const
{
    return checkIndex(*this, index, [&]() -> QWidget * { return _widgets.at(index); });
}

ToolBoxCard *ToolBox::card(int index) const
{
    return checkIndex(*this, index, [&]() -> ToolBoxCard * { return _cards.at(index); });
}

void ToolBox::_onCardToggled(ToolBoxCard *card)
{
    for (int i = 0; i < _cards.size(); ++i) {
        if (_cards.at(i) == card) {
            setCurrentIndex(i);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Accessibility

namespace {

// A card's header: a button named by the card's title and described by its description, that
// expands and collapses the card; checked while the card is open.
class ToolBoxHeaderAccessible : public QAccessibleWidget
{
public:
    ToolBoxHeaderAccessible(ExpandCardHeader *header, ToolBoxCard *card)
        : QAccessibleWidget(header, QAccessible::Button)
        , _card(card)
    {}

    ExpandCardHeader *header() const { return static_cast<ExpandCardHeader *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (!text.isEmpty())
            return text;
        if (t == QAccessible::Name)
            return header()->titleLabel->text();
        if (t == QAccessible::Description)
            return header()->contentLabel->text();
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        st.expandable = true;
        const bool open = _card && _card->isExpand();
        st.expanded = open;
        st.collapsed = !open;
        st.checkable = true;
        st.checked = open;
        return st;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() || actionName == toggleAction())
            header()->expandButton->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    QPointer<ToolBoxCard> _card;
};

// A card's arrow button: a button that expands and collapses the card, named for that by the
// card's title ("Expand or collapse General"), with the same states as the header. It takes no
// focus (the header does), but pointer-driven tools and screen review reach it.
class ToolBoxArrowAccessible : public QAccessibleWidget
{
public:
    ToolBoxArrowAccessible(ExpandButton *button, ToolBoxCard *card)
        : QAccessibleWidget(button, QAccessible::Button)
        , _card(card)
    {}

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !text.isEmpty() || !_card)
            return text;
        return ToolBoxCard::tr("Expand or collapse %1").arg(_card->card->titleLabel->text());
    }

    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        st.expandable = true;
        const bool open = _card && _card->isExpand();
        st.expanded = open;
        st.collapsed = !open;
        st.checkable = true;
        st.checked = open;
        return st;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() || actionName == toggleAction())
            static_cast<ExpandButton *>(widget())->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    QPointer<ToolBoxCard> _card;
};

// A card: a group named by the title it shows now (an application may retranslate the title).
class ToolBoxCardAccessible : public QAccessibleWidget
{
public:
    explicit ToolBoxCardAccessible(ToolBoxCard *card)
        : QAccessibleWidget(card, QAccessible::Grouping)
    {}

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !text.isEmpty())
            return text;
        return static_cast<ToolBoxCard *>(widget())->card->titleLabel->text();
    }
};

QAccessibleInterface *toolBoxAccessible(const QString &key, QObject *object)
{
    if (key == QLatin1String("larkspur::ExpandButton")) {
        QObject *header = object->parent();
        if (auto *card = qobject_cast<ToolBoxCard *>(header ? header->parent() : nullptr))
            return new ToolBoxArrowAccessible(static_cast<ExpandButton *>(object), card);
    }
    if (key == QLatin1String("larkspur::ExpandCardHeader")) {
        if (auto *card = qobject_cast<ToolBoxCard *>(object->parent()))
            return new ToolBoxHeaderAccessible(static_cast<ExpandCardHeader *>(object), card);
    }
    if (key == QLatin1String("larkspur::ToolBoxCard"))
        return new ToolBoxCardAccessible(static_cast<ToolBoxCard *>(object));
    return nullptr;
}

const bool kToolBoxAccessibleInstalled = installAccessibleFactory(&toolBoxAccessible);

} // namespace

} // namespace larkspur
