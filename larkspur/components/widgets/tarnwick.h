#pragma once

#include <larkspur/export/tarnwick_export.h>

#include <larkspur/hostkit/backdrop.h>
#include <larkspur/hostkit/button.h>
#include <larkspur/hostkit/commandbar.h>
#include <larkspur/hostkit/flipview.h>
#include <larkspur/hostkit/imagereader.h>
#include <larkspur/hostkit/label.h>
#include <larkspur/hostkit/scrollarea.h>
#include <larkspur/hostkit/scrollbutton.h>

#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QGraphicsOpacityEffect;
class QGraphicsPixmapItem;
class QGraphicsScene;
class QHBoxLayout;
class QPropertyAnimation;
class QShortcut;
class QVBoxLayout;

namespace larkspur {

/// An image handed to the image widgets: a file path, a QImage or a QPixmap (or none).
///
/// Converts implicitly from each of these and from a QVariant holding one of them; a QVariant
/// holding anything else makes an unsupported source, which `ImageViewer::setImage` rejects.
class LARKSPUR_TARNWICK_EXPORT ImageSource
{
public:
    /// What the source holds.
    enum Kind { None, Path, Image, Pixmap, Unsupported };

    ImageSource() = default;
    /// An image file's path.
    ImageSource(const QString &path)
        : m_kind(Path)
        , m_path(path)
    {}
    /// An image file's path, in UTF-8.
    ImageSource(const char *path)
        : ImageSource(QString::fromUtf8(path))
    {}
    /// A decoded image.
    ImageSource(const QImage &image)
        : m_kind(Image)
        , m_image(image)
    {}
    /// A pixmap.
    ImageSource(const QPixmap &pixmap)
        : m_kind(Pixmap)
        , m_pixmap(pixmap)
    {}
    /// The path, QImage or QPixmap held by `value`; anything else makes an unsupported source.
    ImageSource(const QVariant &value);

    /// What the source holds; None for a default-constructed source.
    Kind kind() const { return m_kind; }
    /// True for a default-constructed source.
    bool isNone() const { return m_kind == None; }
    /// True when the source is a file path.
    bool isPath() const { return m_kind == Path; }
    /// True when the source is a QImage.
    bool isImage() const { return m_kind == Image; }
    /// True when the source is a QPixmap.
    bool isPixmap() const { return m_kind == Pixmap; }

    /// The file path; empty unless isPath().
    QString path() const { return m_path; }
    /// The image; null unless isImage().
    QImage image() const { return m_image; }
    /// The pixmap; null unless isPixmap().
    QPixmap pixmap() const { return m_pixmap; }

    /// The source as a pixmap: a path is read with `readImageFile`, under the allocation limit (a
    /// null pixmap when it cannot be read or is refused), an image is converted, a pixmap is
    /// returned as it is.
    QPixmap toPixmap() const;

    ///@{
    /// Paths compare by text, images by content, pixmaps only when they share their data.
    bool operator==(const ImageSource &other) const;
    bool operator!=(const ImageSource &other) const { return !(*this == other); }
    ///@}

private:
    Kind m_kind = None;
    QString m_path;
    QImage m_image;
    QPixmap m_pixmap;
};

/// A zoomable, rotatable view of one image.
///
/// The image is fitted to the view (shown whole, never enlarged beyond its own size). The user
/// zooms with the wheel, a touch-pad pinch or a double-click, and drags the image with the hand
/// cursor while it is larger than the view. Zoom, rotation and mirroring all live in the view's
/// transform, so rotations survive zooming. Zooming never rescales the pixmap: the view draws it
/// transformed.
class LARKSPUR_TARNWICK_EXPORT ImageViewer : public QGraphicsView
{
    Q_OBJECT
    /// The factor of one zoom step; 1.1 by default.
    Q_PROPERTY(double zoomFactor READ getZoomFactor WRITE setZoomFactor)
    /// The largest zoom scale; 10.0 by default.
    Q_PROPERTY(double maxZoomScale READ getMaxZoomScale WRITE setMaxZoomScale)

public:
    /// An empty viewer with a scene holding one pixmap item, scroll bars hidden.
    explicit ImageViewer(QWidget *parent = nullptr);
    ~ImageViewer() override;

    /// Shows `image`, fitted. An unreadable path shows no image. Throws std::invalid_argument for
    /// an unsupported source, after the transform has been reset.
    void setImage(const ImageSource &image);

    /// Rotates clockwise by `angle` degrees and fits again.
    void rotateRight(double angle = 90);
    /// Rotates counter-clockwise by `angle` degrees and fits again.
    void rotateLeft(double angle = 90);
    /// Mirrors the image left-right, keeping the zoom.
    void flipHorizontal();
    /// Mirrors the image top-bottom, keeping the zoom.
    void flipVertical();

    /// Zooms so that the whole image fits, at most at 100 %, and centres it.
    void resetFit();
    /// Undoes rotation, mirroring and zoom, then fits.
    void resetAll();
    /// Shows the image at 100 %, centred.
    void zoomToOriginal();
    /// Zooms in by the zoom factor to the power `step`, up to the maximum zoom scale.
    void zoomIn(double step = 1.0,
                QGraphicsView::ViewportAnchor viewAnchor = QGraphicsView::AnchorUnderMouse);
    /// Zooms out by the zoom factor to the power `step`, never below the fit scale.
    void zoomOut(double step = 1.0,
                 QGraphicsView::ViewportAnchor viewAnchor = QGraphicsView::AnchorUnderMouse);

    /// The fit scale for the current image, view size and rotation (1.0 without an image).
    double getScaleRatio() const;
    /// The zoom scale now applied (1.0 = one image pixel per view pixel).
    double currentScale() const { return _currentScale; }
    /// True while the image is mirrored left to right.
    bool isFlippedX() const { return _isFlippedX; }
    /// True while the image is mirrored top to bottom.
    bool isFlippedY() const { return _isFlippedY; }

    /// True while the image overflows the view (it can be dragged).
    bool isDragEnabled() const;
    /// Turns hand-drag scrolling on or off.
    void setDragEnabled(bool isEnabled);

    ///@{
    /// The factor of one zoom step; 1.1 by default.
    double getZoomFactor() const { return _zoomFactor; }
    void setZoomFactor(double value);
    ///@}
    ///@{
    /// The largest zoom scale; 10.0 by default, never below 1.0.
    double getMaxZoomScale() const { return _maxZoomScale; }
    void setMaxZoomScale(double value);
    ///@}

    /// The scene that holds the image.
    QGraphicsScene *graphicsScene;
    /// The image shown, as a pixmap; null while there is none.
    QPixmap pixmap;
    /// The scene item that draws the image.
    QGraphicsPixmapItem *pixmapItem;

protected:
    bool viewportEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    double _zoomFactor = 1.1;
    double _maxZoomScale = 10.0;
    double _currentScale = 1.0;
    bool _isFlippedX = false;
    bool _isFlippedY = false;
    // The image is shown at the fit scale; a resize then fits it again even when the view shrank
    // below it.
    bool _isFitted = false;
};

// ---------------------------------------------------------------------------------------------
// Thumbnail strip

/// One tile of a thumbnail strip: a picture drawn whole (letter-boxed) on a rounded plate, with an
/// accent frame while selected and a faint frame while hovered or pressed.
///
/// A tile given a file path reads nothing until it is first painted, and then decodes the file at
/// the tile's size only. The tile keeps one copy of its picture scaled to its size and pixel ratio,
/// so a repaint costs the same whatever the size of the source.
class LARKSPUR_TARNWICK_EXPORT ThumbnailImageLabel : public QWidget
{
    Q_OBJECT

public:
    /// A 70 x 68 tile showing `image`.
    explicit ThumbnailImageLabel(const ImageSource &image, QWidget *parent = nullptr);
    ~ThumbnailImageLabel() override;

    /// Selects or deselects the tile (repaints only on a change).
    void setSelected(bool isSelected);

    /// Shows another picture and clears the selection. A path is read at the next paint.
    void setImage(const ImageSource &image);

    /// The picture as it was handed over (a path stays a path).
    ImageSource image() const { return _image; }

    /// True once the tile holds a picture to draw at its present size (a path has been read).
    bool isImageLoaded() const { return !_scaled.isNull(); }

    /// Tracks hover, press and release (the click); never consumes an event.
    bool eventFilter(QObject *obj, QEvent *e) override;

    /// The tile is the current one of its strip.
    bool isSelected = false;
    /// The mouse is over the tile.
    bool isHover = false;
    /// A mouse button is down on the tile.
    bool isPressed = false;

Q_SIGNALS:
    /// A mouse button was released on the tile, which has already marked itself selected.
    void clicked();

protected:
    void paintEvent(QPaintEvent *e) override;
    /// Fills the tile's rounded plate, lighter under the pointer; a subclass may draw its own.
    virtual void _drawBackground(QPainter *painter);
    /// Draws the image centred and whole within the tile.
    virtual void _drawImage(QPainter *painter);
    /// Draws the frame: the accent colour while selected, a faint line under the pointer.
    virtual void _drawBorder(QPainter *painter);

private:
    // The picture scaled to the tile's size and pixel ratio, made (or read) when missing or stale.
    QPixmap _scaledPixmap();

    ImageSource _image;
    QPixmap _scaled;
    QSize _scaledFor;
    qreal _scaledRatio = 0;
    // Set once a path has been tried at the present size, so an unreadable file is read once.
    bool _pathTried = false;
};

/// A horizontal, scrollable row of thumbnail tiles with one current tile. A click on a tile makes
/// it current and reports it with `currentIndexChanged`.
///
/// With the keyboard focus, the arrow keys make the neighbouring tile current (mirrored in a
/// right-to-left layout, where the row starts at the right), Page Up/Page Down move by the tiles
/// in view, Home/End go to the first and the last. Accessibility tools see a list of tiles, the
/// current one selected.
///
/// Tiles of file paths read their files only when they are first painted.
class LARKSPUR_TARNWICK_EXPORT ThumbnailBar : public SingleDirectionScrollArea
{
    Q_OBJECT
    /// The size of every tile; 64 x 64 by default.
    Q_PROPERTY(QSize thumbnailImageSize READ getThumbnailImageSize WRITE setThumbnailImageSize)

public:
    /// An empty strip; no tile is current (index -1).
    explicit ThumbnailBar(QWidget *parent = nullptr);
    ~ThumbnailBar() override;

    /// Appends a tile for `image` and returns it. The first tile of an empty strip becomes current
    /// (and is reported), also when removals left the current index of earlier tiles behind.
    ThumbnailImageLabel *addImage(const ImageSource &image);
    /// Appends a tile for each image, in order.
    void addImages(const QList<ImageSource> &images);
    /// Removes the tile at `index` (ignored out of range); the current index stays as it is.
    void removeImage(int index);
    /// Replaces all tiles; does nothing when `images` equals the present list.
    void setImages(const QList<ImageSource> &images);
    /// Removes all tiles; the current index becomes -1.
    void clearImages();

    /// The number of tiles.
    int count() const { return int(_images.size()); }
    /// The tiles, in display order.
    QList<ThumbnailImageLabel *> thumbnails() const { return _thumbnails; }
    /// The images as they were handed over, one per tile.
    QList<ImageSource> images() const { return _images; }

    /// The position of the current tile; -1 while there is none.
    int currentIndex() const { return _currentIndex; }
    /// Makes the tile at `index` current, scrolls it into view and emits `currentIndexChanged`.
    /// The present index and indexes out of range are ignored.
    void setCurrentIndex(int index);
    /// Scrolls the tile at `index` into view when it is not wholly visible.
    void scrollToIndex(int index);

    ///@{
    /// The size of every tile; 64 x 64 by default. Any size is stored; a tile, like any widget,
    /// takes it bounded to 0 .. QWIDGETSIZE_MAX.
    QSize getThumbnailImageSize() const { return _thumbnailImageSize; }
    void setThumbnailImageSize(const QSize &size);
    ///@}

    /// Wide enough for every tile and the margins, at the strip's height.
    QSize sizeHint() const override;

    /// The scrolled content widget, parent of the tiles.
    QWidget *scrollWidget;
    /// The layout of `scrollWidget` that holds the tiles.
    QHBoxLayout *hBoxLayout;

Q_SIGNALS:
    /// The current tile changed to `index`.
    void currentIndexChanged(int index);

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void _onThumbnailClicked();
    void _updateHeight();

    QList<ThumbnailImageLabel *> _thumbnails;
    QList<ImageSource> _images;
    int _currentIndex = -1;
    QSize _thumbnailImageSize = QSize(64, 64);
};

// ---------------------------------------------------------------------------------------------
// Image gallery

/// The command bar of an image gallery: a command bar on a rounded plate that joins its overflow
/// menu, squaring its two corners on the side where the menu opens.
class LARKSPUR_TARNWICK_EXPORT ImageGalleryCommandBar : public CommandBarView
{
    Q_OBJECT

public:
    /// An empty command bar on its plate.
    explicit ImageGalleryCommandBar(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;
};

/// A composite widget for paging through images: viewer commands on top, the current image's name
/// (optional), the zoomable viewer, and a thumbnail strip at the bottom, with previous/next arrows
/// that fade in while the mouse is over the gallery, and the Left/Right keys. In a right-to-left
/// layout the arrows and the keys are mirrored: previous is on the right, and so is its key.
///
/// Images given as file paths are read when they are shown. The gallery keeps the images it has
/// decoded within a byte budget (see `imageCacheBudget`), preferring the current image and its
/// neighbours; an image that left the budget is read again when it is shown again. The gallery
/// deletes itself when it is closed.
class LARKSPUR_TARNWICK_EXPORT ImageGallery : public QWidget
{
    Q_OBJECT
    /// The size of every tile; 64 x 64 by default.
    Q_PROPERTY(QSize thumbnailImageSize READ getThumbnailImageSize WRITE setThumbnailImageSize)
    /// Whether the thumbnail strip is shown; true by default.
    Q_PROPERTY(bool thumbnailVisible READ isThumbnailVisible WRITE setThumbnailVisible)
    /// Whether the command bar is shown; true by default.
    Q_PROPERTY(bool commandBarVisible READ isCommandBarVisible WRITE setCommandBarVisible)
    /// Whether the current image's name is shown; false by default.
    Q_PROPERTY(bool imageNameVisible READ isImageNameVisible WRITE setImageNameVisible)
    /// The bytes of decoded pixels kept for images given as paths; 384 MB by default.
    Q_PROPERTY(qint64 imageCacheBudget READ getImageCacheBudget WRITE setImageCacheBudget)

public:
    /// An empty gallery; no image is current (index -1).
    explicit ImageGallery(QWidget *parent = nullptr);
    ~ImageGallery() override;

    /// The number of images.
    int count() const { return int(_entries.size()); }
    /// The position of the current image; -1 while there is none.
    int currentIndex() const { return _currentIndex; }
    /// Shows the image at `index` in the viewer, the strip and the name label, and emits
    /// `currentIndexChanged`. The present index and indexes out of range are ignored.
    virtual void setCurrentIndex(int index);
    /// Shows the previous image; nothing on the first.
    void goPrevious();
    /// Shows the next image; nothing on the last.
    void goNext();

    /// Appends one image with its name ("" for none).
    void addImage(const ImageSource &image, const QString &name = QString());
    /// Appends images with one name each (`names` empty: no names). The first images added to an
    /// empty gallery make image 0 current. An image of an unsupported kind shows as an empty
    /// viewer.
    virtual void addImages(const QList<ImageSource> &images, const QStringList &names = {});
    /// Removes the image at `index` (ignored out of range). Removing an image before the current
    /// one keeps that image current; removing the current one shows the one before it.
    void removeImage(int index);
    /// Removes every image; the current index becomes -1 (no signal), the viewer keeps its picture.
    void clearImages();
    /// Replaces every image (the names become ""); nothing happens when `images` equals the present
    /// list.
    void setImages(const QList<ImageSource> &images);
    /// Replaces the image at `index` (ignored out of range); the viewer shows it at once when it is
    /// the current one. The tile and the name stay as they are.
    void setItemImage(int index, const ImageSource &image);

    /// The image at `index`, decoded: a path is read unless its picture is still within the
    /// budget. A null QImage out of range, for an unreadable file and for a source that is none
    /// of the three image kinds (which the gallery shows as an empty image).
    ImageSource imageAt(int index);
    /// The images as they were handed over (a path stays a path; a replaced pixmap is a QImage).
    QList<ImageSource> images() const;
    /// The names, one per image.
    QStringList imageNames() const;

    ///@{
    /// The size of the strip's tiles; 64 x 64 by default.
    QSize getThumbnailImageSize() const;
    void setThumbnailImageSize(const QSize &size);
    ///@}
    ///@{
    /// Whether the thumbnail strip is shown; it is by default.
    bool isThumbnailVisible() const;
    virtual void setThumbnailVisible(bool visible);
    ///@}
    ///@{
    /// Whether the command bar is shown; it is by default.
    bool isCommandBarVisible() const;
    virtual void setCommandBarVisible(bool visible);
    ///@}
    ///@{
    /// Whether names are shown from the next change of the current image on; false by default.
    /// Turning it off hides no name already shown; an empty name is never shown.
    bool isImageNameVisible() const { return _isImageNameVisible; }
    void setImageNameVisible(bool visible);
    ///@}

    ///@{
    /// The bytes of decoded pixels that the gallery keeps for images given as paths; 384 MB by
    /// default. The current image is kept even when it alone exceeds the budget.
    qint64 getImageCacheBudget() const { return _imageCacheBudget; }
    void setImageCacheBudget(qint64 bytes);
    ///@}
    /// The bytes of decoded pixels kept now for images given as paths.
    qint64 decodedImageBytes() const { return _decodedBytes; }

    /// True while the mouse is over the gallery.
    bool isHover = false;

    /// The viewer of the current image.
    ImageViewer *imageViewer;
    /// The gallery's column: commands, name, viewer and strip.
    QVBoxLayout *vBoxLayout;
    /// The viewer commands: zoom in and out, rotate, flip, fit and reset.
    ImageGalleryCommandBar *commandBar;
    /// The thumbnail strip.
    ThumbnailBar *thumbnailBar;
    /// The current image's name, when shown.
    SubtitleLabel *imageNameLabel;
    /// The arrow to the previous image.
    ScrollButton *preButton;
    /// The arrow to the next image.
    ScrollButton *nextButton;
    /// The Left key: the previous image.
    QShortcut *leftShortcut;
    /// The Right key: the next image.
    QShortcut *rightShortcut;

Q_SIGNALS:
    /// The current image changed to `index`.
    void currentIndexChanged(int index);

protected:
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    /// Translates the commands' texts again when the application's language changes, and
    /// mirrors the arrows when the layout direction changes.
    void changeEvent(QEvent *e) override;

private:
    struct Entry
    {
        ImageSource image;
        QString name;
        // The decoded picture of a path entry, while it is within the budget.
        QImage decoded;
    };

    void _initWidgets();
    void _connectSignalToSlot();
    void _updateButtonVisibility();
    void _showImage(int index);
    void _showName(int index);
    void _dropDecoded(int index);
    void _trimDecoded(int keep);

    int _currentIndex = -1;
    QList<Entry> _entries;
    bool _isImageNameVisible = false;
    qint64 _imageCacheBudget = qint64(384) * 1024 * 1024;
    qint64 _decodedBytes = 0;
};

// ---------------------------------------------------------------------------------------------
// Light box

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
        : m_name(name)
    {}
    /// A kind by name, in UTF-8.
    LightBoxKind(const char *name)
        : m_name(QString::fromUtf8(name))
    {}

    /// The key's text, as the unknown-kind error shows it.
    QString text() const { return m_name; }

    /// Kinds compare by name.
    bool operator==(const LightBoxKind &other) const { return m_name == other.m_name; }
    /// Kinds compare by name.
    bool operator!=(const LightBoxKind &other) const { return !(*this == other); }

private:
    QString m_name;
};

/// A gallery laid over another widget, its parent: it covers the parent and follows its size,
/// fades in over a blurred, tinted copy of what lies beneath it, and fades out and destroys itself
/// when closed with Escape or the Close command.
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

private:
    void _onAniFinished();

    bool _isFadingOut = false;
};

/// A reduced light box: a close button in the top right corner, the image, its name and a page
/// number such as "3/10". It has no command bar or thumbnail strip.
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
    void registerImage(QWidget *widget, QWidget *parent, const ImageSource &imageSource = {},
                       const QString &name = QString(),
                       const QString &group = QStringLiteral("default"),
                       const LightBoxKind &lightBoxType = ImageLightBoxType::STANDARD);
    /// Registers `flipView` as a group of its own, whose name (32 lowercase hexadecimal digits)
    /// is returned. A click on it opens a light box with all of its images at its current one.
    QString registerFlipView(FlipView *flipView, QWidget *parent,
                             const LightBoxKind &lightBoxType = ImageLightBoxType::STANDARD);

    /// Makes a new light box of `lightBoxType` over `parent`. Throws std::invalid_argument
    /// ("Unknown light box type: " and the key) for a kind that is not filed.
    ImageLightBox *createLightBox(const LightBoxKind &lightBoxType, QWidget *parent);

    /// The registrations of `group`, in order (empty for an unknown group).
    QList<LightBoxGroupInfo> groupEntries(const QString &group) const;
    /// The group names, in the order in which they were first registered.
    QStringList groupNames() const;

    /// Opens the light box when a registered widget gets a left-button release, which it consumes.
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
    ImageLightBox *_createForClick(const LightBoxGroupInfo &entry);

    QStringList _groupOrder;
    QHash<QString, QList<LightBoxGroupInfo>> _groups;
};

} // namespace larkspur
