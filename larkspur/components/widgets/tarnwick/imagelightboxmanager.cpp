// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/components/widgets/tarnwick/imagelightboxmanager.h>

#include "tarnwickaccessible_p.h"

#include <larkspur/hostkit/keys_p.h>

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

namespace larkspur {

LightBoxGroupInfo::LightBoxGroupInfo(QWidget *widget, QWidget *parent,
                                     const ImageSource &imageSource, const QString &name,
                                     const QString &group, const LightBoxKind &lightBoxType)
    : widget(widget)
    , parent(parent)
    , imageSource(imageSource)
    , name(name)
    , group(group)
    , lightBoxType(lightBoxType)
{}

namespace {

struct FiledLightBox
{
    LightBoxKind kind;
    ImageLightBoxManager::Factory factory;
};

QList<FiledLightBox> &filedLightBoxes()
{
    static QList<FiledLightBox> filed = {
        {ImageLightBoxType::STANDARD,
         [](QWidget *parent) -> ImageLightBox * { return new ImageLightBox(parent); }},
        {ImageLightBoxType::SIMPLE,
         [](QWidget *parent) -> ImageLightBox * { return new SimpleImageLightBox(parent); }},
    };
    return filed;
}

// The image that a registration contributes: its own source, else its widget's pixmap; none when
// it has neither (or its source cannot be shown).
ImageSource registeredImage(const LightBoxGroupInfo &entry)
{
    const ImageSource &source = entry.imageSource;
    const bool given = !source.isNone() && !(source.isPath() && source.path().isEmpty()) &&
                       source.kind() != ImageSource::Unsupported;
    if (given)
        return source;
    if (!entry.widget)
        return {};
    const QVariant pixmap = entry.widget->property("pixmap");
    if (pixmap.canConvert<QPixmap>()) {
        const QPixmap p = pixmap.value<QPixmap>();
        if (!p.isNull())
            return p;
    }
    return {};
}

const char *const kFlipViewConnectedProperty = "_larkspur_lightBoxConnected";

// Fills a new light box with images; returns the index to open it at, or nothing when the light
// box or what the images come from went away meanwhile.
using LightBoxFiller = std::function<std::optional<int>(const QPointer<ImageLightBox> &)>;

// What a click on a registered widget does: creates the light box of `entry`'s kind over its
// parent, announces it with `lightBoxCreated`, fills it, and shows it at the filler's index.
void openLightBox(ImageLightBoxManager *manager, const LightBoxGroupInfo &entry,
                  const LightBoxFiller &fill)
{
    // A light box needs the widget it covers; a registration whose parent is gone is ignored.
    if (!entry.parent)
        return;
    QPointer<ImageLightBox> lightBox;
    try {
        lightBox = manager->createLightBox(entry.lightBoxType, entry.parent);
        if (!lightBox)
            return;
        Q_EMIT manager->lightBoxCreated(lightBox, entry.group);
        if (!lightBox) // a receiver of the signal deleted it
            return;
        const std::optional<int> current = fill(lightBox);
        if (!current || !lightBox)
            return;
        lightBox->setAttribute(Qt::WA_DeleteOnClose, true);
        lightBox->setCurrentIndex(*current);
        lightBox->fadeIn();
    } catch (...) {
        // No exception may leave an event handler, whatever an application's factory throws: an
        // unknown or failing kind opens nothing.
        if (lightBox)
            lightBox->deleteLater();
    }
}

} // namespace

ImageLightBoxManager::ImageLightBoxManager() = default;

ImageLightBoxManager *ImageLightBoxManager::instance()
{
    // Lives until the program ends, as a process-wide registry does.
    static ImageLightBoxManager *const kInstance = new ImageLightBoxManager;
    return kInstance;
}

void ImageLightBoxManager::registerLightBox(const LightBoxKind &name, const Factory &factory)
{
    if (!factory)
        return;
    auto &filed = filedLightBoxes();
    for (const FiledLightBox &entry : std::as_const(filed)) {
        if (entry.kind == name)
            return;
    }
    filed.append({name, factory});
}

void ImageLightBoxManager::registerImage(QWidget *widget, QWidget *parent,
                                         const ImageSource &imageSource, const QString &name,
                                         const QString &group, const LightBoxKind &lightBoxType)
{
    if (!widget)
        return;
    if (!_groups.contains(group))
        _groupOrder.append(group);
    _groups[group].append(
        LightBoxGroupInfo(widget, parent, imageSource, name, group, lightBoxType));
    widget->setCursor(Qt::PointingHandCursor);
    widget->installEventFilter(this);
    // A flip view is a control of its own already: it opens its light box on `clicked`.
    if (!qobject_cast<FlipView *>(widget))
        makeRegisteredPictureAccessible(widget);
}

QString ImageLightBoxManager::registerFlipView(FlipView *flipView, QWidget *parent,
                                               const LightBoxKind &lightBoxType)
{
    if (!flipView)
        return QString();
    const QString group = QUuid::createUuid().toString(QUuid::Id128);
    registerImage(flipView, parent, ImageSource(), QString(), group, lightBoxType);
    // One connection per flip view however often it is registered: one click, one light box.
    if (!flipView->property(kFlipViewConnectedProperty).toBool()) {
        flipView->setProperty(kFlipViewConnectedProperty, true);
        connect(flipView, &FlipView::clicked, this, [this, view = QPointer<FlipView>(flipView)] {
            if (view)
                _handleFlipViewClick(view);
        });
    }
    return group;
}

ImageLightBox *ImageLightBoxManager::createLightBox(const LightBoxKind &lightBoxType,
                                                    QWidget *parent)
{
    for (const FiledLightBox &entry : std::as_const(filedLightBoxes())) {
        if (entry.kind == lightBoxType)
            return entry.factory(parent);
    }
    throw std::invalid_argument(
        (QStringLiteral("Unknown light box type: ") + lightBoxType.text()).toStdString());
}

QList<LightBoxGroupInfo> ImageLightBoxManager::groupEntries(const QString &group) const
{
    return _groups.value(group);
}

QStringList ImageLightBoxManager::groupNames() const
{
    return _groupOrder;
}

namespace {

// The keys that open the light box of a focused registered picture, as they press a button.
constexpr std::initializer_list<int> kOpenKeys = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space};

} // namespace

bool ImageLightBoxManager::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && !qobject_cast<FlipView *>(watched))
            _handleClick(widget);
        return true;
    }
    // A flip view handles its own keys (they emit `clicked`).
    if (!watched->isWidgetType() || qobject_cast<FlipView *>(watched))
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // A window-wide shortcut on the same key (a dialog's default button) waits its turn.
        if (claimShortcutOverride(event, kOpenKeys))
            return true;
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isPlainKey(key, kOpenKeys)) {
            if (!key->isAutoRepeat())
                _handleClick(static_cast<QWidget *>(watched));
            return true;
        }
        break;
    }
    case QEvent::LanguageChange:
        // A picture without a name of its own is named by its place, a translated text.
        announceAccessible(watched, QAccessible::NameChanged);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ImageLightBoxManager::open(QWidget *widget)
{
    if (auto *flipView = qobject_cast<FlipView *>(widget))
        _handleFlipViewClick(flipView);
    else
        _handleClick(widget);
}

const LightBoxGroupInfo *ImageLightBoxManager::_findEntry(QWidget *widget) const
{
    if (!widget)
        return nullptr;
    for (const QString &group : _groupOrder) {
        for (const LightBoxGroupInfo &entry : _groups[group]) {
            if (entry.widget == widget)
                return &entry;
        }
    }
    return nullptr;
}

void ImageLightBoxManager::_handleClick(QWidget *widget)
{
    const LightBoxGroupInfo *found = _findEntry(widget);
    if (!found)
        return;
    // Copies: receivers of lightBoxCreated may register more widgets.
    const LightBoxGroupInfo entry = *found;
    const QList<LightBoxGroupInfo> members = _groups.value(entry.group);
    qsizetype clicked = 0;
    while (clicked < members.size() && members[clicked].widget != widget)
        ++clicked;

    openLightBox(this, entry, [&](const QPointer<ImageLightBox> &lightBox) -> std::optional<int> {
        // The clicked entry's image is the one opened; when it added none, the next one is.
        int current = 0;
        int added = 0;
        for (qsizetype k = 0; k < members.size(); ++k) {
            if (k == clicked)
                current = added;
            const ImageSource image = registeredImage(members[k]);
            if (image.isNone())
                continue;
            lightBox->addImage(image, members[k].name);
            if (!lightBox)
                return std::nullopt;
            ++added;
        }
        return std::min(current, added - 1);
    });
}

void ImageLightBoxManager::_handleFlipViewClick(FlipView *flipView)
{
    const LightBoxGroupInfo *found = _findEntry(flipView);
    if (!found)
        return;
    const LightBoxGroupInfo entry = *found;
    const QPointer<FlipView> view = flipView;
    openLightBox(this, entry, [&](const QPointer<ImageLightBox> &lightBox) -> std::optional<int> {
        // Files stay files: the light box decodes them on worker threads at the size it shows
        // them; nothing is read here.
        for (int k = 0; view && lightBox && k < view->count(); ++k) {
            const QString path = view->itemPath(k);
            lightBox->addImage(path.isEmpty() ? ImageSource(view->itemImage(k, false))
                                              : ImageSource(path));
        }
        if (!lightBox || !view)
            return std::nullopt;
        return view->currentIndex();
    });
}

} // namespace larkspur
