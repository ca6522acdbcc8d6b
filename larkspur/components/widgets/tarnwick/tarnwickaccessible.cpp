// SPDX-License-Identifier: BSD-3-Clause
#include "tarnwickaccessible_p.h"

#include <larkspur/components/widgets/tarnwick/imagegallery.h>
#include <larkspur/components/widgets/tarnwick/imagelightbox.h>
#include <larkspur/components/widgets/tarnwick/imagelightboxmanager.h>
#include <larkspur/components/widgets/tarnwick/imageviewer.h>
#include <larkspur/components/widgets/tarnwick/thumbnailbar.h>
#include <larkspur/hostkit/accessible_p.h>
#include <larkspur/hostkit/focusring.h>

#include <QAccessible>
#include <QFileInfo>

namespace larkspur {

namespace {

// Tags that the factory below reads: a widget registered with the light-box manager, and the
// simple light box's page number.
constexpr char kRegisteredPictureProperty[] = "_larkspur_registeredPicture";
constexpr char kPageNumberProperty[] = "_larkspur_pageNumber";
// The viewer of a gallery that is fully built: only then may its name be read from the gallery.
constexpr char kGalleryViewerProperty[] = "_larkspur_galleryViewer";

// Gives `widget` the interface that `make` makes. Qt's own factory for its widget classes is
// asked before ours (it is installed when the application is made, after the libraries are
// loaded), so a registered QLabel would stay a plain label; and an interface made before the widget
// became what it is now (an assistive tool asked while it was being built or before it was
// registered) would stay as it was. Such an interface is dropped and ours registered in its place.
template <typename Wanted, typename Make>
void ensureAccessible(QWidget *widget, Make make)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    if (dynamic_cast<Wanted *>(iface))
        return;
    if (iface)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    QAccessible::registerAccessibleInterface(make());
    // Tools that had seen the old node look again.
    if (QWidget *parent = widget->parentWidget())
        announceAccessible(parent, QAccessible::ObjectReorder);
}

QString fileNameOf(const ImageSource &image)
{
    return image.isPath() ? QFileInfo(image.path()).fileName() : QString();
}

} // namespace

QString picturePlaceName(int index, int count)
{
    // The strip's text: every image widget of the pack says a picture's place alike.
    return ThumbnailBar::tr("Image %1 of %2").arg(index + 1).arg(count);
}

QString galleryPictureName(const ImageGallery *gallery, int index)
{
    if (!gallery || index < 0 || index >= gallery->count())
        return QString();
    const QString name = gallery->imageNames().value(index);
    if (!name.isEmpty())
        return name;
    const QString file = fileNameOf(gallery->images().value(index));
    if (!file.isEmpty())
        return file;
    return picturePlaceName(index, gallery->count());
}

void announceAccessible(QObject *object, int type)
{
    if (!object || !QAccessible::isActive())
        return;
    QAccessibleEvent event(object, QAccessible::Event(type));
    QAccessible::updateAccessibility(&event);
}

void followGalleryNames(ImageGallery *gallery)
{
    gallery->imageViewer->setProperty(kGalleryViewerProperty, true);
    QObject::connect(gallery, &ImageGallery::currentIndexChanged, gallery, [gallery] {
        announceAccessible(gallery->imageViewer, QAccessible::NameChanged);
        if (qobject_cast<ImageLightBox *>(gallery))
            announceAccessible(gallery, QAccessible::NameChanged);
    });
}

void announceGalleryNames(ImageGallery *gallery)
{
    // The viewer announces its own (it may stand alone).
    if (qobject_cast<ImageLightBox *>(gallery))
        announceAccessible(gallery, QAccessible::NameChanged);
    if (auto *simple = qobject_cast<SimpleImageLightBox *>(gallery))
        announceAccessible(simple->pageNumberButton, QAccessible::NameChanged);
}

void makeRegisteredPictureAccessible(QWidget *widget)
{
    widget->setProperty(kRegisteredPictureProperty, true);
    // A picture that the keyboard cannot reach cannot open its light box: Tab must stop on it.
    if (!(widget->focusPolicy() & Qt::TabFocus))
        widget->setFocusPolicy(Qt::FocusPolicy(widget->focusPolicy() | Qt::StrongFocus));
    FocusRing::attach(widget);
    ensureAccessible<RegisteredPictureAccessible>(
        widget, [widget] { return new RegisteredPictureAccessible(widget); });
}

void markPageNumber(SimpleImageLightBox *lightBox, QWidget *label)
{
    label->setProperty(kPageNumberProperty, true);
    ensureAccessible<PageNumberAccessible>(
        label, [lightBox, label] { return new PageNumberAccessible(label, lightBox); });
}

void ensureLightBoxAccessible(ImageLightBox *lightBox)
{
    ensureAccessible<LightBoxAccessible>(lightBox,
                                         [lightBox] { return new LightBoxAccessible(lightBox); });
}

// ---------------------------------------------------------------------------------------------

ImageViewerAccessible::ImageViewerAccessible(ImageViewer *viewer)
    : QAccessibleWidget(viewer, QAccessible::Graphic)
{}

QString ImageViewerAccessible::text(QAccessible::Text t) const
{
    QString text = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !text.isEmpty())
        return text;
    // Within a gallery (a light box) the viewer shows the gallery's current picture.
    auto *gallery = widget()->property(kGalleryViewerProperty).toBool()
                        ? qobject_cast<ImageGallery *>(widget()->parentWidget())
                        : nullptr;
    if (gallery && gallery->imageViewer == widget() && gallery->currentIndex() >= 0)
        return galleryPictureName(gallery, gallery->currentIndex());
    return ImageViewer::tr("Image");
}

LightBoxAccessible::LightBoxAccessible(ImageLightBox *lightBox)
    : QAccessibleWidget(lightBox, QAccessible::Dialog)
{}

QString LightBoxAccessible::text(QAccessible::Text t) const
{
    QString text = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !text.isEmpty())
        return text;
    const auto *lightBox = static_cast<const ImageLightBox *>(widget());
    if (lightBox->currentIndex() < 0)
        return ImageLightBox::tr("Photo viewer");
    return ImageLightBox::tr("Photo: %1")
        .arg(galleryPictureName(lightBox, lightBox->currentIndex()));
}

QAccessible::State LightBoxAccessible::state() const
{
    QAccessible::State st = QAccessibleWidget::state();
    // While it is open, the light box keeps the keyboard to itself.
    st.modal = true;
    return st;
}

PageNumberAccessible::PageNumberAccessible(QWidget *label, SimpleImageLightBox *lightBox)
    : QAccessibleWidget(label, QAccessible::StaticText)
    , _lightBox(lightBox)
{}

QString PageNumberAccessible::text(QAccessible::Text t) const
{
    QString text = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !text.isEmpty())
        return text;
    // "2/3" reads as a fraction: say the place in words.
    return SimpleImageLightBox::tr("%1 of %2")
        .arg(_lightBox->currentIndex() + 1)
        .arg(_lightBox->count());
}

RegisteredPictureAccessible::RegisteredPictureAccessible(QWidget *widget)
    : QAccessibleWidget(widget, QAccessible::Graphic)
{}

QString RegisteredPictureAccessible::text(QAccessible::Text t) const
{
    QString text = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !text.isEmpty())
        return text;
    ImageLightBoxManager *manager = ImageLightBoxManager::instance();
    for (const QString &group : manager->groupNames()) {
        const QList<LightBoxGroupInfo> entries = manager->groupEntries(group);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const LightBoxGroupInfo &entry = entries.at(i);
            if (entry.widget != widget())
                continue;
            if (!entry.name.isEmpty())
                return entry.name;
            const QString file = fileNameOf(entry.imageSource);
            if (!file.isEmpty())
                return file;
            if (!widget()->toolTip().isEmpty())
                return widget()->toolTip();
            return picturePlaceName(int(i), int(entries.size()));
        }
    }
    return widget()->toolTip();
}

QStringList RegisteredPictureAccessible::actionNames() const
{
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
}

void RegisteredPictureAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction())
        ImageLightBoxManager::instance()->open(widget());
    else
        QAccessibleWidget::doAction(actionName);
}

namespace {

QAccessibleInterface *imageWidgetAccessible(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (auto *viewer = qobject_cast<ImageViewer *>(object))
        return new ImageViewerAccessible(viewer);
    if (auto *lightBox = qobject_cast<ImageLightBox *>(object))
        return new LightBoxAccessible(lightBox);
    if (object->property(kPageNumberProperty).toBool()) {
        if (auto *lightBox = qobject_cast<SimpleImageLightBox *>(object->parent()))
            return new PageNumberAccessible(widget, lightBox);
    }
    if (object->property(kRegisteredPictureProperty).toBool())
        return new RegisteredPictureAccessible(widget);
    return nullptr;
}

const bool kImageWidgetAccessibleInstalled = installAccessibleFactory(&imageWidgetAccessible);

} // namespace

} // namespace larkspur
