// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/components/widgets/tarnwick/imagesource.h>
#include <larkspur/export/tarnwick_export.h>
#include <larkspur/hostkit/scrollarea.h>

#include <QList>
#include <QPixmap>
#include <QSize>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace larkspur {

class ImageDecodeQueue;

/// One tile of a thumbnail strip: a picture drawn whole (letter-boxed) on a rounded plate, with an
/// accent frame while selected and a faint frame while hovered or pressed.
///
/// A tile given a file path reads nothing until it is first painted, and then has the file decoded
/// at the tile's size only, on a worker thread: the tile shows a placeholder until the picture
/// arrives, and the empty plate when the file cannot be read. The tile keeps one copy of its
/// picture scaled to its size and pixel ratio, so a repaint costs the same whatever the size of
/// the source.
class LARKSPUR_TARNWICK_EXPORT ThumbnailImageLabel : public QWidget
{
    Q_OBJECT

public:
    /// A 70 x 68 tile showing `image`.
    explicit ThumbnailImageLabel(const ImageSource &image, QWidget *parent = nullptr);
    ~ThumbnailImageLabel() override;

    /// Selects or deselects the tile (repaints only on a change).
    void setSelected(bool isSelected);

    /// Shows another picture and clears the selection. A path is decoded from the next paint on;
    /// a decode of the previous picture still running is dropped.
    void setImage(const ImageSource &image);

    /// The picture as it was handed over (a path stays a path).
    ImageSource image() const { return _image; }

    /// True once the tile holds a picture to draw (a path has been decoded).
    bool isImageLoaded() const { return !_scaled.isNull(); }
    /// The picture as drawn, scaled to the tile (null until it has been made).
    QPixmap thumbnailPixmap() const { return _scaled; }
    /// The picture's full size as shown, once a path has been decoded (invalid before).
    QSize imageSize() const { return _imageSize; }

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
    friend class ThumbnailBar;

    // The picture scaled to the tile's size and pixel ratio, made when missing or stale; for a
    // path, the copy at hand (perhaps at another size, or none) while a decode is on its way.
    QPixmap _scaledPixmap();
    void _requestDecode(const QSize &device);
    void _onDecoded(quint64 ticket, const QImage &image, const QSize &fullSize);
    // Drops the decode on its way, if any; the next paint asks again.
    void _cancelDecode();
    bool _isDecoding() const { return _decodeTicket != 0; }

    ImageSource _image;
    QPixmap _scaled;
    QSize _imageSize;
    QSize _scaledFor;
    qreal _scaledRatio = 0;
    // Set once a path has been tried at the present size, so an unreadable file is read once.
    bool _pathTried = false;
    ImageDecodeQueue *_decodeQueue = nullptr;
    quint64 _decodeTicket = 0;
    QSize _decodeFor;
    qreal _decodeRatio = 0;
};

/// A horizontal, scrollable row of thumbnail tiles with one current tile. A click on a tile makes
/// it current and reports it with `currentIndexChanged`.
///
/// With the keyboard focus, the arrow keys make the neighbouring tile current (mirrored in a
/// right-to-left layout, where the row starts at the right), Page Up/Page Down move by the tiles
/// in view, Home/End go to the first and the last. Accessibility tools see a list of tiles, the
/// current one selected.
///
/// Tiles of file paths have their files decoded on worker threads when they are first painted;
/// a tile scrolled out of view before its picture arrived drops its decode (it asks again when it
/// comes back), so a strip of thousands of files scrolls freely.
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
    /// Scrolls along the strip; the strip then stays where the user takes it until a tile is
    /// chosen.
    void wheelEvent(QWheelEvent *e) override;

private:
    friend class ImageGallery;
    friend class ThumbnailImageLabel;

    void _onThumbnailClicked();
    void _updateHeight();
    void _cancelDecodesOutOfView();
    bool _isInView(const ThumbnailImageLabel *tile) const;
    void _onTileDecoded(ThumbnailImageLabel *tile);
    // Brings the current tile into view after the row or the strip changed, unless the user
    // scrolled away from it.
    void _followCurrent();
    // Gives the tile at `index` another picture, keeping its selection (the gallery's
    // setItemImage); a decode of the previous picture on its way is dropped.
    void _replaceImage(int index, const ImageSource &image);

    // Told the index of a tile whose file has just been decoded (the gallery's stand-in).
    std::function<void(int)> _tileDecoded;

    QList<ThumbnailImageLabel *> _thumbnails;
    QList<ImageSource> _images;
    int _currentIndex = -1;
    QSize _thumbnailImageSize = QSize(64, 64);
    // The user turned the wheel over the strip since the current tile was last chosen.
    bool _browsing = false;
};

} // namespace larkspur
