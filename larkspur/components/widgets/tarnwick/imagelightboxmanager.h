// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/components/widgets/tarnwick/imagelightbox.h>
#include <larkspur/components/widgets/tarnwick/imagesource.h>
#include <larkspur/export/tarnwick_export.h>
#include <larkspur/hostkit/flipview.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace larkspur {

/// One registration with the light-box manager: a clickable widget, the widget that the light
/// box covers, the image to show (none: the widget's own pixmap), its name, its group and the
/// kind of light box. The widgets are guarded: they read as null once destroyed.
struct LARKSPUR_TARNWICK_EXPORT LightBoxGroupInfo
{
    /// A registration of `widget`, showing its image in a light box over `parent`.
    LightBoxGroupInfo(QWidget *widget, QWidget *parent, const ImageSource &imageSource = {},
                      const QString &name = QString(),
                      const QString &group = QStringLiteral("default"),
                      const LightBoxKind &lightBoxType = ImageLightBoxType::STANDARD);

    /// The widget whose click opens the light box.
    QPointer<QWidget> widget;
    /// The widget that the light box covers.
    QPointer<QWidget> parent;
    /// The image to show; none: the widget's own pixmap.
    ImageSource imageSource;
    /// The image's name.
    QString name;
    /// The group whose images the light box pages through.
    QString group;
    /// The kind of light box to open.
    LightBoxKind lightBoxType;
};

/// Turns ordinary widgets into clickable images. Register an image-showing widget (a label with a
/// pixmap, a card) with the widget to cover, optionally an explicit image and name, a group and a
/// kind: a left click on it then opens a light box over that widget with the images of its whole
/// group, at the clicked one. A flip view is registered as a group of its own.
///
/// There is one manager per process (`instance()`); registrations are never removed.
class LARKSPUR_TARNWICK_EXPORT ImageLightBoxManager : public QObject
{
    Q_OBJECT

public:
    /// Makes a light box of one kind over a parent.
    using Factory = std::function<ImageLightBox *(QWidget *parent)>;

    /// The manager, created by the first call.
    static ImageLightBoxManager *instance();

    /// Files `factory` under `name`, unless the key is taken already (the first registration
    /// wins, so the built-in kinds cannot be replaced). An empty factory is ignored.
    static void registerLightBox(const LightBoxKind &name, const Factory &factory);
    /// Files the light-box class `T`, made as `new T(parent)`, under `name`.
    template <typename T>
    static void registerLightBox(const LightBoxKind &name)
    {
        registerLightBox(name, [](QWidget *parent) -> ImageLightBox * { return new T(parent); });
    }

    /// Registers `widget`: it gets a pointing-hand cursor, and a left click on it opens a light box
    /// of `lightBoxType` over `parent` with the images of `group`. Each call adds a registration.
    /// The widget also takes the focus with Tab (showing the focus ring), where Enter, Return and
    /// Space open the light box, and assistive tools see it as a named picture that can be pressed.
    void registerImage(QWidget *widget, QWidget *parent, const ImageSource &imageSource = {},
                       const QString &name = QString(),
                       const QString &group = QStringLiteral("default"),
                       const LightBoxKind &lightBoxType = ImageLightBoxType::STANDARD);
    /// Registers `flipView` as a group of its own, whose name (32 lowercase hexadecimal digits)
    /// is returned. A click on it opens a light box with all of its images at its current one.
    QString registerFlipView(FlipView *flipView, QWidget *parent,
                             const LightBoxKind &lightBoxType = ImageLightBoxType::STANDARD);

    /// Opens the light box of `widget` (a registered widget or flip view) as a click on it does;
    /// nothing for a widget that is not registered. Enter, Return and Space on a focused registered
    /// widget and an assistive tool's press action come here.
    void open(QWidget *widget);

    /// Makes a new light box of `lightBoxType` over `parent`. Throws std::invalid_argument
    /// ("Unknown light box type: " and the key) for a kind that is not filed.
    ImageLightBox *createLightBox(const LightBoxKind &lightBoxType, QWidget *parent);

    /// The registrations of `group`, in order (empty for an unknown group).
    QList<LightBoxGroupInfo> groupEntries(const QString &group) const;
    /// The group names, in the order in which they were first registered.
    QStringList groupNames() const;

    /// Opens the light box when a registered widget gets a left-button release, which it consumes,
    /// or, while it has the focus, Enter, Return or Space.
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    /// A click created `lightBox` for `group`; it is filled and shown after this signal.
    void lightBoxCreated(larkspur::ImageLightBox *lightBox, const QString &group);

private:
    ImageLightBoxManager();
    void _handleClick(QWidget *widget);
    void _handleFlipViewClick(FlipView *flipView);
    // The first registration of `widget` and its group; null when there is none.
    const LightBoxGroupInfo *_findEntry(QWidget *widget) const;

    QStringList _groupOrder;
    QHash<QString, QList<LightBoxGroupInfo>> _groups;
};

} // namespace larkspur
