// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/pellory_export.h>

#include <larkspur/components/navigation/bellmast.h>
#include <larkspur/hostkit/button.h>
#include <larkspur/hostkit/dialog.h>
#include <larkspur/hostkit/icon.h>
#include <larkspur/hostkit/stackedwidget.h>

#include <QList>
#include <QPointer>

class QAbstractButton;
class QHBoxLayout;
class QVBoxLayout;

namespace larkspur {

/// A dialog whose pages are switched by a navigation bar across its top, with OK, Cancel and
/// Apply buttons along its bottom.
///
/// Add pages with addSubInterface(); each page's object name is its route key. The bar's
/// selection and the shown page follow each other whichever side starts a switch, and every
/// switch is recorded in the navigation history (qrouter()). OK emits applySignal and closes the
/// dialog with accept() when validate() agrees; Apply only emits applySignal; Cancel rejects.
/// By default, the dialog has no pages and no current item.
class LARKSPUR_PELLORY_EXPORT TopNavigationDialog : public SorrelDialog
{
    Q_OBJECT
public:
    /// An empty dialog with its navigation bar, page stack and OK, Cancel and Apply buttons.
    explicit TopNavigationDialog(QWidget *parent = nullptr);
    ~TopNavigationDialog() override;

    /// Adds the page `interface` with a navigation item showing `icon` and `text` (an empty text
    /// makes an icon-only item) on the side `position` (LEFT by default). A transparent page
    /// (`isTransparent`, false by default) is shown without the page panel behind it. The first
    /// page added becomes the current one. Returns the item, or none when the page's object name
    /// is already a route key of the bar (the page is still added). A page that is already in the
    /// dialog changes nothing and gives none. Throws std::invalid_argument
    /// ("The object name of `interface` can't be empty string.") for a page without object name,
    /// and changes nothing then.
    QAbstractButton *addSubInterface(QWidget *interface, const IconArg &icon, const QString &text,
                                     TopNavigationPosition position = TopNavigationPosition::LEFT,
                                     bool isTransparent = false);

    /// Shows the page `interface` and records the switch in the navigation history. A widget that
    /// is not a page of this dialog is ignored.
    void switchTo(QWidget *interface);

    /// The check that OK runs after emitting applySignal: the dialog closes only when it returns
    /// true. Returns true; override it to keep the dialog open.
    virtual bool validate();

    /// The dialog's column: the bar, the pages and the buttons.
    QVBoxLayout *vBoxLayout;
    /// The row holding the navigation bar.
    QHBoxLayout *topLayout;
    /// The row of buttons, right-aligned.
    QHBoxLayout *bottomLayout;
    /// The pages; they slide in 400 ms.
    SlideAniStackedWidget *stackedWidget;
    /// The bar that switches the pages; no return button.
    TopNavigationBar *navigationInterface;
    /// OK: emits applySignal() and accepts the dialog.
    PrimaryPushButton *yesButton;
    /// Cancel: rejects the dialog.
    PushButton *cancelButton;
    /// Apply: emits applySignal() and keeps the dialog open.
    PushButton *applyButton;

Q_SIGNALS:
    /// OK or Apply was clicked: the application should apply the pages' settings.
    void applySignal();

protected:
    /// Translates the buttons' texts again when the application's language changes.
    void changeEvent(QEvent *e) override;

private:
    void _onYesButtonClicked();
    void _onCancelButtonClicked();
    void _onCurrentInterfaceChanged(int index);
    void _onCurrentItemChanged(const QString &routeKey);
    void _updateStackedBackground();
    void _onPageRemoved();

    struct Page
    {
        QPointer<QWidget> widget;
        QString routeKey;
    };
    QList<Page> _pages;
};

} // namespace larkspur
