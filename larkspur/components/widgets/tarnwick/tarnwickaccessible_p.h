// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// What assistive tools see of the image viewer, the light boxes and the pictures registered with
// the light-box manager, and the events that tell them of changes. The thumbnail strip's
// interfaces live beside the strip (thumbnailbar_p.h). Not installed: applications do not use it.

#include <QAccessibleWidget>
#include <QString>

class QWidget;

namespace larkspur {

class ImageGallery;
class ImageLightBox;
class ImageViewer;
class SimpleImageLightBox;

/// The name of picture `index` of `gallery`: its own name, else its file's name, else its place
/// ("Image 2 of 5"). Empty out of range.
QString galleryPictureName(const ImageGallery *gallery, int index);

/// The place of a picture among `count`, as every image widget of the pack says it.
QString picturePlaceName(int index, int count);

/// Sends `type` (a name or description change, say) for `object` to assistive tools.
void announceAccessible(QObject *object, int type);

/// Makes the gallery tell assistive tools when the picture that names its viewer (and, for a
/// light box, the light box itself) changes. Called once, by the gallery's constructor.
void followGalleryNames(ImageGallery *gallery);

/// Announces the new names of the gallery's parts that are named by translated texts: the light
/// box and the simple light box's page number. Called on a language change.
void announceGalleryNames(ImageGallery *gallery);

/// Turns a widget registered with the light-box manager into a control: it takes the focus with
/// Tab and shows the focus ring, and assistive tools see a named picture with a press action.
void makeRegisteredPictureAccessible(QWidget *widget);

/// Marks `label` as the page number of `lightBox`, which assistive tools read as text.
void markPageNumber(SimpleImageLightBox *lightBox, QWidget *label);

/// Makes sure that assistive tools see `lightBox` as a dialog, also when they asked about it while
/// it was being built (and not yet a light box).
void ensureLightBoxAccessible(ImageLightBox *lightBox);

/// The image viewer as one picture, named by the picture it shows; its viewport is not listed.
class ImageViewerAccessible : public QAccessibleWidget
{
public:
    explicit ImageViewerAccessible(ImageViewer *viewer);

    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
};

/// An open light box: a modal dialog named by its current picture ("Photo: lake.jpg").
class LightBoxAccessible : public QAccessibleWidget
{
public:
    explicit LightBoxAccessible(ImageLightBox *lightBox);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
};

/// The simple light box's page number: static text such as "2 of 3", not a button.
class PageNumberAccessible : public QAccessibleWidget
{
public:
    PageNumberAccessible(QWidget *label, SimpleImageLightBox *lightBox);

    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override { return {}; }

private:
    SimpleImageLightBox *_lightBox;
};

/// A widget registered with the light-box manager: a picture, named by the application's
/// accessible name, else the registration's name, else its file's name, else its tool tip, else
/// its place in its group; pressing it opens the light box.
class RegisteredPictureAccessible : public QAccessibleWidget
{
public:
    explicit RegisteredPictureAccessible(QWidget *widget);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
};

} // namespace larkspur
