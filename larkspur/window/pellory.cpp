// SPDX-License-Identifier: BSD-3-Clause
#include "pellory.h"

#include <larkspur/hostkit/router.h>
#include <larkspur/hostkit/stylesheet.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace larkspur {

TopNavigationDialog::TopNavigationDialog(QWidget *parent)
    : SorrelDialog(parent)
    , vBoxLayout(new QVBoxLayout(this))
    , topLayout(new QHBoxLayout)
    , bottomLayout(new QHBoxLayout)
    , stackedWidget(new SlideAniStackedWidget(this))
    , navigationInterface(new TopNavigationBar(this))
    , yesButton(new PrimaryPushButton(tr("OK"), this))
    , cancelButton(new PushButton(tr("Cancel"), this))
    , applyButton(new PushButton(tr("Apply"), this))
{
    stackedWidget->setTransitionDuration(400);
    navigationInterface->setReturnButtonVisible(false);
    navigationInterface->setFlexSpacing(120);
    // The history that the bar's removals touch is this dialog's, never another's.
    navigationInterface->setStackedWidget(stackedWidget);
    vBoxLayout->setSpacing(3);
    topLayout->setContentsMargins(3, 0, 3, 0);
    vBoxLayout->setContentsMargins(10, 32, 10, 10);
    topLayout->addWidget(navigationInterface, 1);
    vBoxLayout->addLayout(topLayout);
    vBoxLayout->addWidget(stackedWidget, 1);
    vBoxLayout->addLayout(bottomLayout);
    bottomLayout->setSpacing(10);
    bottomLayout->setContentsMargins(0, 7, 0, 0);
    bottomLayout->addStretch(1);
    bottomLayout->addWidget(yesButton);
    bottomLayout->addWidget(cancelButton);
    bottomLayout->addWidget(applyButton);
    yesButton->setMinimumWidth(80);
    applyButton->setMinimumWidth(80);
    cancelButton->setMinimumWidth(80);
    VesperStyleSheet::SORREL_WINDOW.apply(stackedWidget);
    setMicaEffectEnabled(true);

    connect(yesButton, &QAbstractButton::clicked, this, &TopNavigationDialog::_onYesButtonClicked);
    connect(cancelButton, &QAbstractButton::clicked, this,
            &TopNavigationDialog::_onCancelButtonClicked);
    connect(applyButton, &QAbstractButton::clicked, this, &TopNavigationDialog::applySignal);
    connect(navigationInterface, &TopNavigationBar::currentItemChanged, this,
            &TopNavigationDialog::_onCurrentItemChanged);
    // Pages that the application deletes or takes away leave the stack; their items go too.
    connect(stackedWidget, &QStackedWidget::widgetRemoved, this,
            &TopNavigationDialog::_onPageRemoved);
}

TopNavigationDialog::~TopNavigationDialog()
{
    // The children die after this body: their removals and signals must not reach a dialog that
    // is no longer one.
    disconnect(stackedWidget, nullptr, this, nullptr);
    disconnect(navigationInterface, nullptr, this, nullptr);
}

QAbstractButton *TopNavigationDialog::addSubInterface(QWidget *interface, const IconArg &icon,
                                                      const QString &text,
                                                      TopNavigationPosition position,
                                                      bool isTransparent)
{
    if (!interface || interface->objectName().isEmpty())
        throw std::invalid_argument("The object name of `interface` can't be empty string.");
    // A page that is here already: adding it again would move it to the end, and take its item
    // and history away through the removal.
    if (stackedWidget->indexOf(interface) >= 0)
        return nullptr;

    interface->setProperty("isStackedTransparent", isTransparent);
    stackedWidget->addWidget(interface);

    const QString routeKey = interface->objectName();
    _pages.append(Page{interface, routeKey});
    QAbstractButton *item = navigationInterface->addItem(routeKey, text, icon, {}, true, position);

    if (stackedWidget->count() == 1) {
        // Unique: once every page has been deleted, the next page added is a first one again.
        connect(stackedWidget, &SlideAniStackedWidget::currentAboutToChanged, this,
                &TopNavigationDialog::_onCurrentInterfaceChanged, Qt::UniqueConnection);
        navigationInterface->setCurrentItem(routeKey);
        qrouter().setDefaultRouteKey(stackedWidget, routeKey);
    }

    _updateStackedBackground();
    return item;
}

void TopNavigationDialog::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange) {
        yesButton->setText(tr("OK"));
        cancelButton->setText(tr("Cancel"));
        applyButton->setText(tr("Apply"));
    }
    SorrelDialog::changeEvent(e);
}

void TopNavigationDialog::switchTo(QWidget *interface)
{
    if (!interface || stackedWidget->indexOf(interface) < 0)
        return;
    stackedWidget->setCurrentWidget(interface);
    qrouter().push(stackedWidget, interface->objectName());
}

bool TopNavigationDialog::validate()
{
    return true;
}

void TopNavigationDialog::_onYesButtonClicked()
{
    Q_EMIT applySignal();
    if (validate())
        accept();
}

void TopNavigationDialog::_onCancelButtonClicked()
{
    reject();
}

void TopNavigationDialog::_onCurrentInterfaceChanged(int index)
{
    QWidget *page = stackedWidget->widget(index);
    if (!page)
        return;
    navigationInterface->setCurrentItem(page->objectName());
    _updateStackedBackground();
}

void TopNavigationDialog::_onCurrentItemChanged(const QString &routeKey)
{
    // The first page in page order under that name. (A search of the stack's children would
    // depend on their stacking order, which every switch changes by raising the incoming page.)
    for (int i = 0; i < stackedWidget->count(); ++i) {
        QWidget *page = stackedWidget->widget(i);
        if (page && page->objectName() == routeKey) {
            switchTo(page);
            return;
        }
    }
}

void TopNavigationDialog::_updateStackedBackground()
{
    QWidget *page = stackedWidget->currentWidget();
    if (!page)
        return;
    const bool isTransparent = page->property("isStackedTransparent").toBool();
    if (stackedWidget->property("isTransparent").toBool() == isTransparent)
        return;
    stackedWidget->setProperty("isTransparent", isTransparent);
    // Evaluate the style sheet again against the new property value.
    stackedWidget->setStyle(QApplication::style());
}

void TopNavigationDialog::_onPageRemoved()
{
    // Forget the pages that are no longer in the stack; a route key whose last page went away
    // loses its item (and, through the bar, its history entries).
    QStringList gone;
    for (qsizetype i = _pages.size() - 1; i >= 0; --i) {
        const Page &page = _pages.at(i);
        if (page.widget && stackedWidget->indexOf(page.widget) >= 0)
            continue;
        gone.append(page.routeKey);
        _pages.removeAt(i);
    }
    for (const QString &key : std::as_const(gone)) {
        const bool stillShown = std::any_of(_pages.cbegin(), _pages.cend(),
                                            [&](const Page &p) { return p.routeKey == key; });
        if (!stillShown)
            navigationInterface->removeWidget(key);
    }
    // The stack shows another page now when the current one went: select it in the bar, which
    // records the switch. The bar may still hold the old key when another page shares its name.
    QWidget *current = stackedWidget->currentWidget();
    if (current && navigationInterface->currentRouteKey() != current->objectName())
        navigationInterface->setCurrentItem(current->objectName());
    _updateStackedBackground();
}

} // namespace larkspur
