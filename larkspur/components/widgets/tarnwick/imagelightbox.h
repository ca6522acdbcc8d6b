// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/components/widgets/tarnwick/imagegallery.h>
#include <larkspur/components/widgets/tarnwick/imagesource.h>
#include <larkspur/export/tarnwick_export.h>
#include <larkspur/hostkit/backdrop.h>
#include <larkspur/hostkit/button.h>
#include <larkspur/hostkit/flipview.h>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

namespace larkspur {

/// The kind of a light box.
enum class ImageLightBoxType {
    /// A close button, the image, its name and a page number.
    SIMPLE = 0,
    /// The whole gallery: commands (with Close), the image and the thumbnail strip.
    STANDARD = 1,
};

/// The key under which a kind of light box is filed with the light-box manager: one of the two
/// built-in kinds, or a name of the application's own. Keys compare by their text, so the
/// built-in kinds are also reachable by the names "SIMPLE" and "STANDARD".
class LARKSPUR_TARNWICK_EXPORT LightBoxKind
{
public:
    /// The standard kind.
    LightBoxKind()
        : LightBoxKind(ImageLightBoxType::STANDARD)
    {}
    /// A built-in kind.
    LightBoxKind(ImageLightBoxType type);
    /// A kind by name: a built-in one ("SIMPLE", "STANDARD") or one registered with the manager.
    LightBoxKind(const QString &name)
        : _name(name)
    {}
    /// A kind by name, in UTF-8.
    LightBoxKind(const char *name)
        : _name(QString::fromUtf8(name))
    {}

    /// The key's text, as the unknown-kind error shows it.
    QString text() const { return _name; }

    /// Kinds compare by name.
    bool operator==(const LightBoxKind &other) const { return _name == other._name; }
    /// Kinds compare by name.
    bool operator!=(const LightBoxKind &other) const { return !(*this == other); }

private:
    QString _name;
};

/// A gallery laid over another widget, its parent: it covers the parent and follows its size,
/// fades in over a blurred, tinted copy of what lies beneath it, and fades out and destroys itself
/// when closed with Escape or the Close command.
///
/// While it is open it holds the keyboard as a modal dialog does: it takes the focus when it fades
/// in, Tab and Shift+Tab cycle through its own controls, and when it closes the focus goes back to
/// the widget that had it before (the picture that opened it). Assistive tools see a modal dialog
/// named by the current picture.
///
/// Applications usually let the light-box manager create light boxes: register clickable images
/// with `registerImage()` or a flip view with `registerFlipView()`.
class LARKSPUR_TARNWICK_EXPORT ImageLightBox : public ImageGallery
{
    Q_OBJECT

public:
    /// A hidden light box covering `parent`, which it requires; call `fadeIn()` to show it.
    explicit ImageLightBox(QWidget *parent);
    ~ImageLightBox() override;

    /// Snapshots the backdrop, then shows and raises the light box, fading it in over 150 ms.
    void fadeIn();
    /// Fades the light box out over 150 ms; it then closes and is destroyed. A second call while
    /// the fade out runs changes nothing.
    void fadeOut();
    /// Gives the backdrop the tint and luminosity colours of the current theme.
    void updateAcrylicColor();

    /// Follows the parent's resizes; never consumes an event.
    bool eventFilter(QObject *obj, QEvent *e) override;

    /// Registers `widget` with the light-box manager (see `ImageLightBoxManager::registerImage`).
    static void registerImage(QWidget *widget, QWidget *parent, const ImageSource &imageSource = {},
                              const QString &name = QString(),
                              const QString &group = QStringLiteral("default"),
                              ImageLightBoxType lightBoxType = ImageLightBoxType::STANDARD);
    /// Registers `flipView` with the light-box manager and returns the group made for it (see
    /// `ImageLightBoxManager::registerFlipView`).
    static QString registerFlipView(FlipView *flipView, QWidget *parent,
                                    ImageLightBoxType lightBoxType = ImageLightBoxType::STANDARD);

    /// The blurred backdrop.
    AcrylicBrush acrylicBrush;
    /// The light box's opacity, 1 except during a fade.
    QGraphicsOpacityEffect *opacityEffect;
    /// The fade animation of `opacityEffect`.
    QPropertyAnimation *opacityAni;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *e) override;
    /// Gives the focus back to the widget that had it when the light box faded in.
    void hideEvent(QHideEvent *e) override;
    /// Keeps Tab and Shift+Tab among the light box's own controls while it is shown.
    bool focusNextPrevChild(bool next) override;

private:
    void _onAniFinished();

    bool _isFadingOut = false;
    // The widget that had the focus when the light box faded in, and the Tab stop that followed
    // it then: where the focus goes back should the opener be gone by the time the box closes.
    QPointer<QWidget> _opener;
    QPointer<QWidget> _afterOpener;
};

/// A reduced light box: a close button in the top right corner, the image, its name and a page
/// number such as "3/10". It has no command bar or thumbnail strip. The page number is text, not a
/// control: Tab passes it by, and assistive tools read it as "3 of 10".
class LARKSPUR_TARNWICK_EXPORT SimpleImageLightBox : public ImageLightBox
{
    Q_OBJECT
    /// The page number's pattern; "{}/{}" (current/count) by default.
    Q_PROPERTY(QString pageNumberFormatter READ pageNumberFormatter WRITE setPageNumberFormatter)

public:
    /// A hidden simple light box covering `parent`, which it requires.
    explicit SimpleImageLightBox(QWidget *parent);
    ~SimpleImageLightBox() override;

    void addImages(const QList<ImageSource> &images, const QStringList &names = {}) override;
    void setCurrentIndex(int index) override;

    ///@{
    /// The page number's pattern: its first "{}" becomes the 1-based current index and its second
    /// the count; further "{}" show nothing. "{}/{}" by default. Shows at once.
    QString pageNumberFormatter() const { return _pageNumberFormatter; }
    void setPageNumberFormatter(const QString &formatter);
    ///@}

    /// Does nothing: the simple light box has no thumbnail strip.
    void setThumbnailVisible(bool visible) override;
    /// Does nothing: the simple light box has no command bar.
    void setCommandBarVisible(bool visible) override;

    /// The page number ("3/12"), centred under the image.
    RoundPushButton *pageNumberButton;
    /// The close button in the top right corner.
    TransparentToolButton *closeButton;

protected:
    void changeEvent(QEvent *e) override;

private:
    void _initWidgets();
    void _updatePageNumber();

    QString _pageNumberFormatter = QStringLiteral("{}/{}");
};

} // namespace larkspur
