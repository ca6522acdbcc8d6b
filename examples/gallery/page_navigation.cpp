// SPDX-License-Identifier: BSD-3-Clause
#include "pagekit.h"
#include "pages.h"
#include "samples.h"

#include <larkspur/components/navigation/bellmast.h>
#include <larkspur/hostkit/hostkit.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace larkspur;

namespace {

// Builds the gallery page for the top navigation bar, with two cards. In the first card a bar's
// left items and right group drive a QStackedWidget of photo pages. Selecting an item emits
// currentItemChanged; the handler switches to the page whose object name equals the item's key and
// pushes that key onto the router history. The stack's currentChanged then moves the bar's
// selection back to the shown page, so going back through history keeps the two in step. The
// second card holds a 420-pixel bar with more items than fit, and extraShots captures that bar's
// overflow menu while it is open.
const QString kPageLight = QStringLiteral(
    "QFrame#card { background: rgb(251, 251, 251); border: 1px solid rgba(0, 0, 0, 18);"
    " border-radius: 8px; }"
    "QLabel#caption { color: rgba(0, 0, 0, 158); font-size: 12px; }"
    "QLabel#title { color: rgba(0, 0, 0, 228); font-size: 14px; font-weight: 600; }"
    "QLabel#photo { border-radius: 6px; }");
const QString kPageDark = QStringLiteral(
    "QFrame#card { background: rgb(43, 43, 43); border: 1px solid rgba(255, 255, 255, 15);"
    " border-radius: 8px; }"
    "QLabel#caption { color: rgba(255, 255, 255, 158); font-size: 12px; }"
    "QLabel#title { color: rgba(255, 255, 255, 228); font-size: 14px; font-weight: 600; }"
    "QLabel#photo { border-radius: 6px; }");

// A page of the stacked widget: a photograph with its caption, named by its route key.
class PhotoPage : public QWidget
{
public:
    // Loads the 1200x800 sample image once; every later resize scales this copy, not the previous
    // pixmap, so repeated resizing does not lower the quality.
    PhotoPage(const QString &key, const QString &text, int photo, QWidget *parent)
        : QWidget(parent)
        , _image(samples::photo(photo, QSize(1200, 800)))
    {
        // The route key becomes the object name: the bar handler finds the page by it with
        // findChild, and the currentChanged handler reads it back to pick the bar item.
        setObjectName(key);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 8, 0, 0);
        layout->setSpacing(6);
        _photo = new QLabel(this);
        _photo->setObjectName(QStringLiteral("photo"));
        _photo->setMinimumSize(200, 120);
        _photo->setAlignment(Qt::AlignCenter);
        // Stretch 1 gives the photo all spare height, while the caption keeps its natural height.
        layout->addWidget(_photo, 1);
        layout->addWidget(caption(text, this));
    }

protected:
    // Fills the label completely: the image is scaled to cover it, then cropped from the top-left.
    // Example: a 400x200 label gives 1200x800 → 400x266, and copying rows 0–199 drops the bottom
    // 66 rows.
    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        const QSize room = _photo->size();
        // Before the first layout pass the label can have an empty size; the scaling is skipped
        // then.
        if (room.isEmpty() || _image.isNull())
            return;
        _photo->setPixmap(QPixmap::fromImage(
            _image.scaled(room, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
                .copy(QRect(QPoint(), room))));
    }

private:
    QImage _image;
    QLabel *_photo;
};

class NavigationPage : public GalleryPage
{
public:
    NavigationPage()
    {
        // A bar driving a stacked widget, with history for its return button.
        auto *main = card(this);
        auto *bar = new TopNavigationBar(main);
        auto *stack = new QStackedWidget(main);
        bar->setReturnButtonVisible(true);

        // One row per left-side item and its page; key is both the route key and the page's object
        // name, so the two must match.
        struct Entry
        {
            const char *key;
            QString text;
            IconArg icon;
            QString caption;
            int photo;
        };
        const QList<Entry> entries{
            {"home", tr("Home"), SorrelIcon::HOME, tr("Home: the landscape of the week"), 0},
            {"photos", tr("Photos"), SorrelIcon::PHOTO, tr("Photos: recently imported"), 1},
            {"music", tr("Music"), SorrelIcon::MUSIC, tr("Music: album art"), 2},
            {"folders", QString(), SorrelIcon::FOLDER, tr("Folders (an icon-only item)"), 3},
            {"library", tr("Library"), IconArg(), tr("Library (a text-only item)"), 4},
        };
        // An index loop rather than range-for, because the separator depends on the position.
        for (int i = 0; i < entries.size(); ++i) {
            const Entry &e = entries.at(i);
            stack->addWidget(new PhotoPage(QLatin1String(e.key), e.caption, e.photo, stack));
            bar->addItem(QLatin1String(e.key), e.text, e.icon);
            // Index 3 is "folders", so the separator sits between the folders item and the library
            // item.
            if (i == 3)
                bar->addSeparator();
        }
        // The settings page is added outside the loop because its item goes into the right group;
        // its key must still match the item key added below.
        stack->addWidget(new PhotoPage(QStringLiteral("settings"), tr("Settings"), 5, stack));

        // Right group: settings with a badge, a separator and a non-selectable help item.
        QAbstractButton *settings =
            bar->addItem(QStringLiteral("settings"), QString(), SorrelIcon::SETTING, {}, true,
                         TopNavigationPosition::RIGHT);
        // Separates the settings item from the help item within the right group.
        bar->addSeparator(TopNavigationPosition::RIGHT);
        // Created before the help item so that item's lambda can capture it; the main layout adds
        // it under the stack further down.
        auto *helpCaption =
            caption(tr("The help item is not selectable: it only runs its slot."), main);
        // Passes false where the settings item passes true. The caption says the help item is only
        // a trigger for its slot, so the selection and the page stay as they are.
        bar->addItem(
            QStringLiteral("help"), QString(), SorrelIcon::INFO,
            [helpCaption, count = 0]() mutable {
                // count is a mutable capture, so it persists across clicks; %n picks the plural
                // form, e.g. the third click shows 3.
                helpCaption->setText(
                    tr("Help clicked %n time(s); the selection stays.", "", ++count));
            },
            false, TopNavigationPosition::RIGHT);
        // A count of 3 at attention level, attached to the settings button under the name
        // "TopNav".
        auto *badge = new InfoBadge(3, bar, InfoLevel::ATTENTION);
        InfoBadgeManager::make(QStringLiteral("TopNav"), settings, badge);
        // Icon-only items are named by their tool tips, for the pointer and for screen readers.
        bar->item(QStringLiteral("folders"))->setToolTip(tr("Folders"));
        // settings, folders and help have no text, so these tool tips are their only names.
        settings->setToolTip(tr("Settings"));
        bar->item(QStringLiteral("help"))->setToolTip(tr("Help"));

        QObject::connect(bar, &TopNavigationBar::currentItemChanged, stack,
                         [stack](const QString &key) {
                             // Finds the page by object name anywhere under the stack; a key
                             // without a page (such as help) gives null.
                             auto *page = stack->findChild<QWidget *>(key);
                             // Skips unknown keys and the page already shown, so no history entry
                             // is pushed twice. When the currentChanged handler below calls
                             // setCurrentItem and that re-enters here, the page is already
                             // current.
                             if (!page || stack->currentWidget() == page)
                                 return;
                             stack->setCurrentWidget(page);
                             // Pushed only after a real switch, so each history entry corresponds
                             // to a page change.
                             qrouter().push(stack, key);
                         });
        // Going back through the history moves the selection with the page.
        QObject::connect(stack, &QStackedWidget::currentChanged, bar, [stack, bar] {
            // currentWidget is null only while the stack is empty.
            if (QWidget *page = stack->currentWidget())
                bar->setCurrentItem(page->objectName());
        });
        qrouter().setDefaultRouteKey(stack, QStringLiteral("home"));
        // The home page was added first, so it is already current and nothing is pushed. Selecting
        // photos and then music pushes two entries, so the return button goes back from music to
        // photos.
        bar->setCurrentItem(QStringLiteral("home"));
        // Some real history: the user went to the photos, then to the music.
        bar->setCurrentItem(QStringLiteral("photos"));
        bar->setCurrentItem(QStringLiteral("music"));

        auto *mainLayout = new QVBoxLayout(main);
        mainLayout->setContentsMargins(8, 4, 8, 8);
        mainLayout->setSpacing(0);
        mainLayout->addWidget(bar);
        mainLayout->addWidget(stack, 1);
        mainLayout->addWidget(helpCaption);

        // A narrow bar: the items that do not fit go into the overflow menu.
        auto *narrow = card(this);
        _narrow = new TopNavigationBar(narrow);
        // A fixed 420 px leaves too little room for seven labelled items plus the right group, so
        // some of them go to the overflow menu.
        _narrow->setFixedWidth(420);
        const QList<std::pair<const char *, IconArg>> many{
            {"Overview", SorrelIcon::HOME},     {"Gallery", SorrelIcon::PHOTO},
            {"Albums", SorrelIcon::MUSIC},      {"Folders", SorrelIcon::FOLDER},
            {"Archive", SorrelIcon::FOLDER},    {"Colours", SorrelIcon::PALETTE},
            {"Display", SorrelIcon::BRIGHTNESS}};
        for (const auto &[name, icon] : many)
            _narrow->addItem(QString::fromLatin1(name).toLower(), tr(name), icon);
        _narrow->item(QStringLiteral("archive"))->setEnabled(false);
        _narrow->addItem(QStringLiteral("more-settings"), QString(), SorrelIcon::SETTING, {}, true,
                         TopNavigationPosition::RIGHT);
        // An icon-only item: its tool tip names it, for the eye and for assistive tools.
        _narrow->item(QStringLiteral("more-settings"))->setToolTip(tr("Settings"));
        _narrow->setCurrentItem(QStringLiteral("gallery"));
        auto *narrowLayout = new QVBoxLayout(narrow);
        narrowLayout->setContentsMargins(8, 8, 8, 8);
        narrowLayout->setSpacing(4);
        narrowLayout->addWidget(caption(tr("A 420-pixel bar: the items that do not fit are in the "
                                           "menu behind the overflow button (a disabled one too)."),
                                        narrow));
        // AlignLeft keeps the fixed-width bar at the left edge of the wider card.
        narrowLayout->addWidget(_narrow, 0, Qt::AlignLeft);

        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        layout->addWidget(title(tr("Top navigation bar"), this));
        layout->addWidget(main, 1);
        layout->addWidget(narrow);
        larkspur::setStyleSheet(this, kPageLight, kPageDark);
    }

    // Adds a single extra screenshot, named "overflow-menu", of the narrow bar with its menu
    // opened.
    QList<ExtraShot> extraShots() override
    {
        return {{QStringLiteral("overflow-menu"), [this](QWidget *window) {
                     _narrow->elideButton->click();
                     // Let the opening slide and fade finish.
                     QElapsedTimer timer;
                     timer.start();
                     // Keeps processing events for 300 ms so the opening animation finishes before
                     // the grab.
                     while (timer.elapsed() < 300)
                         QApplication::processEvents();
                     // The menu is a separate top-level window, so this grab does not contain it.
                     QImage image = window->grab().toImage();
                     if (auto *menu = _narrow->findChild<RoundMenu *>()) {
                         // The menu is a window of its own: draw it where it stands.
                         QPainter painter(&image);
                         // Menu position relative to the window: e.g. window at global (100,50)
                         // and menu at (400,120) draws the menu at (300,70).
                         painter.drawImage(menu->pos() - window->mapToGlobal(QPoint(0, 0)),
                                           menu->grab().toImage());
                         // Ends painting before the menu is closed and the image is returned.
                         painter.end();
                         // Closes the menu so the page returns to its normal state after the shot.
                         menu->close();
                     }
                     return image;
                 }}};
    }

private:
    TopNavigationBar *_narrow;
};

} // namespace

// Returns a new page with no parent; the caller takes ownership.
GalleryPage *createNavigationPage()
{
    return new NavigationPage;
}
