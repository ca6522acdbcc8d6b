// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/components/widgets/tarnwick/imagesource.h>
#include <larkspur/components/widgets/tarnwick/imageviewer.h>
#include <larkspur/components/widgets/tarnwick/thumbnailbar.h>
#include <larkspur/export/tarnwick_export.h>
#include <larkspur/hostkit/commandbar.h>
#include <larkspur/hostkit/label.h>
#include <larkspur/hostkit/scrollbutton.h>

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QShortcut;
class QVBoxLayout;

namespace larkspur {

class ImageDecodeQueue;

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
/// that fade in while the mouse is over the gallery, and the Left/Right keys while the focus is in
/// the gallery (a light box laid over the focused widget takes them first; a focused widget that
/// uses the keys itself keeps them). In a right-to-left layout the arrows and the keys are
/// mirrored: previous is on the right, and so is its key.
///
/// Images given as file paths are decoded on worker threads, at the size the viewer shows them (a
/// larger copy follows when the zoom needs more pixels); until the picture arrives the viewer shows
/// the tile's picture enlarged, and a file that cannot be read ends as an empty view. The gallery
/// decodes the neighbours in the direction of paging ahead (one back, two ahead) and keeps decoded
/// pictures within a byte budget (see `imageCacheBudget`), preferring the current image and its
/// neighbours; an image that left the budget is decoded again when it is shown again. The gallery
/// deletes itself when it is closed; decodes still running then are dropped.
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
    /// The bytes of decoded pixels kept for images given as paths; 128 MB by default.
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
    /// the current one, and the tile shows it as well. The name stays as it is.
    void setItemImage(int index, const ImageSource &image);

    /// The image at `index`, decoded at full size: a path is read at once, on the calling thread,
    /// unless its full picture is still within the budget (the viewer's copies are smaller). A null
    /// QImage out of range, for an unreadable file and for a source that is none of the three image
    /// kinds (which the gallery shows as an empty image).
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
    /// The bytes of decoded pixels that the gallery keeps for images given as paths; 128 MB by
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
    // Kept in the class (not in a private header) because moving it out would need a d-pointer,
    // which would change the class's layout.
    struct Entry
    {
        ImageSource image;
        QString name;
        // The decoded picture of a path entry, while it is within the budget.
        QImage decoded;
        // A path entry's copy decoded for the viewer, its full size as shown, and whether the
        // file failed to decode.
        QImage display;
        QSize fullSize;
        bool failed = false;
        // The decode on its way for `display`; a result for any other ticket is dropped, so a
        // picture never lands on an entry that was removed or replaced meanwhile.
        quint64 displayTicket = 0;
    };

    void _initWidgets();
    void _connectSignalToSlot();
    void _updateButtonVisibility();
    void _orderTabs();
    // Shows the current image everywhere: viewer, strip, name and arrows.
    void _showCurrent();
    void _showImage(int index);
    void _showName(int index);
    void _dropDecoded(int index);
    void _trimDecoded(int keep);
    // Decoding on worker threads (gallerydecoding.cpp).
    bool _showDecodedImage(int index);
    QSize _displayBounding() const;
    bool _hasUsableDisplay(const Entry &entry) const;
    void _requestDisplay(int index, int priority);
    void _preloadAround(int index);
    void _onDecoded(quint64 ticket, const QImage &image, const QSize &fullSize);
    void _onTileDecoded(int index);
    void _forgetDecodes();

    int _currentIndex = -1;
    QList<Entry> _entries;
    bool _isImageNameVisible = false;
    qint64 _imageCacheBudget = qint64(128) * 1024 * 1024;
    qint64 _decodedBytes = 0;
    ImageDecodeQueue *_decodeQueue = nullptr;
    int _previousIndex = -1;
};

} // namespace larkspur
