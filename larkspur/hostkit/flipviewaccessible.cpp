// SPDX-License-Identifier: BSD-3-Clause
#include "flipviewaccessible_p.h"

#include "accessible_p.h"
#include "flipview.h"
#include "scrollbutton.h"

#include <QAccessible>
#include <QEvent>
#include <QWidget>

namespace larkspur {

namespace {

// Sets the arrows' accessible names through FlipView::tr, so running it again after a language
// change gives them the new translation; the announcer's filter does exactly that.
void nameArrows(FlipView *view)
{
    view->preButton->setAccessibleName(FlipView::tr("Previous"));
    view->nextButton->setAccessibleName(FlipView::tr("Next"));
}

// Sends `event`-like announcements for picture `index`, when tools listen and the flip view's
// interface is ours.
FlipViewAccessible *accessibleOf(FlipView *view)
{
    // Returns null while no assistive tool listens, so the announce helpers then do nothing and
    // make no interfaces; the dynamic_cast also gives null when the view's interface is not a
    // FlipViewAccessible.
    if (!QAccessible::isActive())
        return nullptr;
    return dynamic_cast<FlipViewAccessible *>(QAccessible::queryAccessibleInterface(view));
}

// Does nothing when no tool listens or `index` is out of range, because item() then gives null.
void announceItem(FlipView *view, int index, QAccessible::Event type)
{
    FlipViewAccessible *list = accessibleOf(view);
    QAccessibleInterface *item = list ? list->item(index) : nullptr;
    if (!item)
        return;
    QAccessibleEvent event(item, type);
    QAccessible::updateAccessibility(&event);
}

// Marks only the selected flag as changed; tools then read the state again, and state() says
// selected only for the current picture, so one helper serves both the picture that loses the
// selection and the one that gains it.
void announceSelected(FlipView *view, int index)
{
    FlipViewAccessible *list = accessibleOf(view);
    QAccessibleInterface *item = list ? list->item(index) : nullptr;
    if (!item)
        return;
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(item, changed);
    QAccessible::updateAccessibility(&event);
}

// Follows what the flip view's own code does not tell assistive tools: the picture it pages to,
// the focus it takes, and the language it speaks.
class FlipViewAnnouncer : public QObject
{
public:
    // `_shown` starts at the current index so that the first paging can announce the picture that
    // lost its selection; the announcer is a child of the view and goes with it.
    explicit FlipViewAnnouncer(FlipView *view)
        : QObject(view)
        , _view(view)
        , _shown(view->currentIndex())
    {
        view->installEventFilter(this);
        connect(view, &FlipView::currentIndexChanged, this, &FlipViewAnnouncer::_paged);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != _view)
            return false;
        if (event->type() == QEvent::FocusIn && QAccessible::isActive()) {
            // Qt announces the flip view itself after its focus event: the current picture's
            // announcement follows once that is done.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // The focus may have moved on before the queued call runs; the picture is
                    // announced only if the view still holds it.
                    if (_view->hasFocus())
                        announceItem(_view, _view->currentIndex(), QAccessible::Focus);
                },
                Qt::QueuedConnection);
        } else if (event->type() == QEvent::LanguageChange) {
            nameArrows(_view); // sends their name changes
            if (QAccessible::isActive()) {
                // The view's name comes from text(), which gives the translated "Pictures" unless
                // the application named it, so it is announced as changed before each picture's
                // "Image n of m".
                QAccessibleEvent renamed(_view, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&renamed);
                for (int i = 0; i < _view->count(); ++i)
                    announceItem(_view, i, QAccessible::NameChanged);
            }
        }
        // The filter only observes: the view still receives every focus and language event.
        return false;
    }

private:
    // Paging from 2 to 3 sends a state change for 2 and for 3, a Selection event for 3 and, if the
    // view is focused, a Focus event for 3; with the same index before and after, only the new
    // picture's state change is sent.
    void _paged(int index)
    {
        const int before = _shown;
        _shown = index;
        if (!QAccessible::isActive())
            return;
        if (before != index)
            announceSelected(_view, before);
        announceSelected(_view, index);
        announceItem(_view, index, QAccessible::Selection);
        if (_view->hasFocus())
            announceItem(_view, index, QAccessible::Focus);
    }

    FlipView *_view;
    int _shown;
};

} // namespace

void followFlipViewAccessibility(FlipView *view)
{
    nameArrows(view);
    new FlipViewAnnouncer(view);
}

// ---------------------------------------------------------------------------------------------

FlipViewAccessible::FlipViewAccessible(FlipView *view)
    : QAccessibleWidget(view, QAccessible::List)
{}

// The picture interfaces were registered with Qt's cache in item(); deleting them by id ends them
// with the list's interface.
FlipViewAccessible::~FlipViewAccessible()
{
    for (QAccessible::Id id : std::as_const(_items))
        QAccessible::deleteAccessibleInterface(id);
}

FlipView *FlipViewAccessible::view() const
{
    // The static_cast relies on the factory below making this interface only for FlipView objects.
    return static_cast<FlipView *>(widget());
}

QString FlipViewAccessible::text(QAccessible::Text t) const
{
    QString text = QAccessibleWidget::text(t);
    // Falls back only for the name, and only when no accessible name is set; other texts pass
    // through unchanged.
    if (t == QAccessible::Name && text.isEmpty())
        return FlipView::tr("Pictures");
    return text;
}

// The children in reading order: the "Previous" arrow, the pictures, the "Next" arrow.
int FlipViewAccessible::childCount() const
{
    // An empty view still has two children: Previous at 0 and Next at 1.
    return view()->count() + 2;
}

// With 3 pictures, 0 is Previous, 1 to 3 are pictures 0 to 2 through item(index - 1), and 4 is
// Next; other indexes reach item() out of range and give null.
QAccessibleInterface *FlipViewAccessible::child(int index) const
{
    const int count = view()->count();
    if (index == 0)
        return QAccessible::queryAccessibleInterface(view()->preButton);
    if (index == count + 1)
        return QAccessible::queryAccessibleInterface(view()->nextButton);
    return item(index - 1);
}

int FlipViewAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    if (child->object() == view()->preButton)
        return 0;
    if (child->object() == view()->nextButton)
        return view()->count() + 1;
    // A picture counts only if it belongs to this list and its index is still below the count; one
    // made before images were removed gives -1.
    if (auto *picture = dynamic_cast<const FlipViewItemAccessible *>(child)) {
        if (picture->parent() == this && picture->index() < view()->count())
            return picture->index() + 1;
    }
    return -1;
}

QAccessibleInterface *FlipViewAccessible::childAt(int x, int y) const
{
    // The arrows lie over the picture.
    for (QWidget *arrow :
         {static_cast<QWidget *>(view()->preButton), static_cast<QWidget *>(view()->nextButton)}) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(arrow);
        // The arrows are tested first because they cover the picture; while hidden they are
        // skipped so the picture takes the hit.
        if (arrow->isVisible() && iface && iface->rect().contains(x, y))
            return iface;
    }
    // Only the current picture can be hit: rect() places the others outside the view.
    QAccessibleInterface *current = item(view()->currentIndex());
    return current && current->rect().contains(x, y) ? current : nullptr;
}

QAccessibleInterface *FlipViewAccessible::focusChild() const
{
    return view()->hasFocus() ? item(view()->currentIndex()) : nullptr;
}

QAccessibleInterface *FlipViewAccessible::item(int index) const
{
    if (index < 0 || index >= view()->count())
        return nullptr;
    // Interfaces are made in order up to `index`, so asking for picture 4 first makes 0 to 4 and
    // each one's position in `_items` equals its own index; ones past a reduced count stay and
    // report themselves invalid.
    while (_items.size() <= index) {
        auto *picture = new FlipViewItemAccessible(view(), int(_items.size()));
        _items.append(QAccessible::registerAccessibleInterface(picture));
    }
    return QAccessible::accessibleInterface(_items.at(index));
}

// ---------------------------------------------------------------------------------------------

FlipViewItemAccessible::FlipViewItemAccessible(FlipView *view, int index)
    : _view(view)
    , _index(index)
{}

bool FlipViewItemAccessible::isValid() const
{
    // `_view` reads null once the flip view is deleted; the index test makes interfaces of removed
    // pictures invalid.
    return _view && _index < _view->count();
}

QWindow *FlipViewItemAccessible::window() const
{
    QAccessibleInterface *list = parent();
    return list ? list->window() : nullptr;
}

QAccessibleInterface *FlipViewItemAccessible::parent() const
{
    return _view ? QAccessible::queryAccessibleInterface(_view) : nullptr;
}

QString FlipViewItemAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return QString();
    // With `_index` 1 and five images this gives "Image 2 of 5".
    return FlipView::tr("Image %1 of %2").arg(_index + 1).arg(_view->count());
}

QRect FlipViewItemAccessible::rect() const
{
    if (!isValid())
        return QRect();
    // The pictures lie side by side; the current one fills the view.
    const QRect shown(_view->mapToGlobal(QPoint(0, 0)), _view->size());
    // A 400-pixel-wide view showing picture 2 puts picture 0 800 pixels to its left and picture 3
    // 400 pixels to its right; the offset follows the current index only, not the position shown
    // during a slide.
    return shown.translated((_index - _view->currentIndex()) * _view->width(), 0);
}

QAccessible::State FlipViewItemAccessible::state() const
{
    QAccessible::State st;
    if (!isValid()) {
        st.invalid = true;
        return st;
    }
    const bool current = _index == _view->currentIndex();
    st.selectable = true;
    st.selected = current;
    st.focusable = true;
    st.focused = current && _view->hasFocus();
    st.offscreen = !current;
    st.invisible = !_view->isVisible();
    return st;
}

void *FlipViewItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList FlipViewItemAccessible::actionNames() const
{
    // The single action is press, handled by doAction().
    return QStringList(pressAction());
}

void FlipViewItemAccessible::doAction(const QString &actionName)
{
    if (actionName != pressAction() || !isValid())
        return;
    // setCurrentIndex ignores the present index, so pressing the current picture only emits
    // `clicked`; another picture slides in first.
    _view->setCurrentIndex(_index);
    Q_EMIT _view->clicked();
}

namespace {

QAccessibleInterface *flipViewAccessible(const QString &key, QObject *object)
{
    if (key == QLatin1String("larkspur::FlipView"))
        return new FlipViewAccessible(static_cast<FlipView *>(object));
    return nullptr;
}

// The bool exists only so the factory is installed while this file's statics are initialised.
const bool kFlipViewAccessibleInstalled = installAccessibleFactory(&flipViewAccessible);

} // namespace

} // namespace larkspur
