#include "corbel.h"

#include <larkspur/hostkit/tooltip.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QWheelEvent>

namespace larkspur {

namespace {

// Header row margins (left, top, right, bottom) with and without an icon.
const QMargins kMarginsWithIcon(16, 0, 0, 0);
const QMargins kMarginsWithoutIcon(4, 0, 0, 0);

} // namespace

// ToolBoxCard

ToolBoxCard::ToolBoxCard(const IconArg &icon, const QString &title, const QString &content,
                         QWidget *parent)
    : ExpandGroupSettingCard(icon, title, content, parent)
{}

void ToolBoxCard::addWidget(QWidget *widget)
{
    ExpandGroupSettingCard::addWidget(widget);
    if (widget)
        widget->installEventFilter(this);
}

void ToolBoxCard::wheelEvent(QWheelEvent *event)
{
    // The tool box usually sits in a scroll area: the wheel scrolls it, not the card.
    if (QObject *target = parent())
        QApplication::sendEvent(target, event);
}

bool ToolBoxCard::eventFilter(QObject *watched, QEvent *event)
{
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
    , expandLayout(new ExpandLayout(this))
{
    setSpacing(0);
    expandLayout->setContentsMargins(0, 0, 0, 0);
    setStyleSheet(QStringLiteral("ToolBox{background:transparent}"));
    _currentIndex = -1;
}

ToolBox::~ToolBox()
{
    // The cards die with the widget after this body; their deaths are no removals to track.
    for (const QObject *card : std::as_const(cardIds))
        disconnect(card, &QObject::destroyed, this, nullptr);
}

void ToolBox::setSpacing(int spacing)
{
    expandLayout->setSpacing(spacing);
}

int ToolBox::spacing() const
{
    return expandLayout->spacing();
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
    expandLayout->addWidget(card);
    card->show();
    cards.append(card);
    widgets.append(widget);
    cardIds.append(card);
    connect(card, &QObject::destroyed, this, &ToolBox::_onCardDestroyed);
    return card;
}

void ToolBox::dropEntry(int index)
{
    if (index <= _currentIndex)
        --_currentIndex;
    cards.removeAt(index);
    widgets.removeAt(index);
    cardIds.removeAt(index);
}

void ToolBox::removeItem(int index)
{
    checkIndex(*this, index, [&] {
        ToolBoxCard *card = cards.at(index);
        dropEntry(index);
        if (!card)
            return;
        disconnect(card, &QObject::destroyed, this, nullptr);
        expandLayout->removeWidget(card);
        card->hide();
    });
}

void ToolBox::_onCardDestroyed(QObject *card)
{
    // An application deleted a card it got from addItem: forget the item as removeItem would.
    for (int i = 0; i < cardIds.size(); ++i) {
        if (cardIds.at(i) == card) {
            dropEntry(i);
            return;
        }
    }
}

int ToolBox::count() const
{
    return int(cards.size());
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
        if (ToolBoxCard *previous = cards.at(_currentIndex)) {
            previous->setExpand(false);
            QPropertyAnimation *arrow = previous->card->expandButton->rotateAni;
            arrow->setEndValue(0.0f);
            arrow->start();
        }
    }
    _currentIndex = index;
    if (ToolBoxCard *current = cards.at(index))
        current->setExpand(true);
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
    for (int i = 0; i < widgets.size(); ++i) {
        if (widgets.at(i) == widget)
            return i;
    }
    return -1;
}

bool ToolBox::isItemEnabled(int index) const
{
    return checkIndex(
        *this, index, [&] { return cards.at(index)->isEnabled(); }, false);
}

void ToolBox::setItemEnabled(int index, bool isEnable)
{
    checkIndex(*this, index, [&] { cards.at(index)->setEnabled(isEnable); });
}

void ToolBox::setItemIcon(int index, const IconArg &icon)
{
    checkIndex(*this, index, [&] {
        ExpandCardHeader *header = cards.at(index)->card;
        header->hBoxLayout->setContentsMargins(kMarginsWithIcon);
        header->iconLabel->setIcon(icon);
        header->iconLabel->show();
    });
}

QIcon ToolBox::itemIcon(int index) const
{
    return checkIndex(*this, index, [&] { return cards.at(index)->card->iconLabel->getIcon(); });
}

void ToolBox::setItemText(int index, const QString &text)
{
    checkIndex(*this, index, [&] { cards.at(index)->card->titleLabel->setText(text); });
}

QString ToolBox::itemText(int index) const
{
    return checkIndex(*this, index, [&] { return cards.at(index)->card->titleLabel->text(); });
}

void ToolBox::setItemToolTip(int index, const QString &toolTip)
{
    checkIndex(*this, index, [&] { cards.at(index)->card->setToolTip(toolTip); });
}

QString ToolBox::itemToolTip(int index) const
{
    return checkIndex(*this, index, [&] { return cards.at(index)->card->toolTip(); });
}

QWidget *ToolBox::widget(int index) const
{
    return checkIndex(*this, index, [&]() -> QWidget * { return widgets.at(index); });
}

ToolBoxCard *ToolBox::card(int index) const
{
    return checkIndex(*this, index, [&]() -> ToolBoxCard * { return cards.at(index); });
}

void ToolBox::_onCardToggled(ToolBoxCard *card)
{
    for (int i = 0; i < cards.size(); ++i) {
        if (cards.at(i) == card) {
            setCurrentIndex(i);
            return;
        }
    }
}

} // namespace larkspur
