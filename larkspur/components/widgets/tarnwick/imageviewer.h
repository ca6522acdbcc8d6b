// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/components/widgets/tarnwick/imagesource.h>
#include <larkspur/export/tarnwick_export.h>

#include <QGraphicsView>
#include <QPixmap>

class QGraphicsPixmapItem;
class QGraphicsScene;

namespace larkspur {

class ImageDecodeQueue;

/// A zoomable, rotatable view of one image.
///
/// The image is fitted to the view (shown whole, never enlarged beyond its own size). The user
/// zooms with the wheel, a touch-pad pinch or a double-click, and drags the image with the hand
/// cursor while it is larger than the view. Zoom, rotation and mirroring all live in the view's
/// transform, so rotations survive zooming. Zooming never rescales the pixmap: the view draws it
/// transformed.
///
/// Assistive tools see one picture, named by the viewer's accessible name or, within a gallery,
/// by the gallery's current picture.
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

    /// Shows `image`, fitted. Throws std::invalid_argument for an unsupported source, after the
    /// transform has been reset. A path is decoded on a worker thread at the size the view needs
    /// (a larger copy follows when the zoom needs more pixels): the view is empty until the
    /// picture arrives and stays empty for a file that cannot be read. Rotations and mirroring
    /// applied meanwhile are kept; another `setImage` drops the decode.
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
    /// The picture's full size as shown (the scene's size); empty without a picture. The gallery
    /// shows files from copies decoded at the size the view needs, so `pixmap` may be smaller.
    QSize imageSize() const { return pixmap.isNull() ? QSize() : _imageSize; }
    /// The zoom scale now applied (1.0 = one image pixel per view pixel).
    double currentScale() const { return _currentScale; }
    /// True while the image is mirrored left to right.
    bool isFlippedX() const { return _isFlippedX; }
    /// True while the image is mirrored top to bottom.
    bool isFlippedY() const { return _isFlippedY; }

    /// True while the image overflows the view, so that there is something to drag. Despite its
    /// name this does not read what `setDragEnabled()` sets (that is `dragMode()`): the name is
    /// fixed by the public API, where the viewer asks it to decide whether hand dragging should
    /// be on. It is the same as `isOverflowing()`, which says what it reads.
    bool isDragEnabled() const;
    /// True while the image overflows the view in either direction (it can be dragged).
    bool isOverflowing() const;
    /// Turns hand-drag scrolling on or off: sets `dragMode()` to ScrollHandDrag or NoDrag. The
    /// viewer itself sets it after every zoom, to whether the image then overflows the view.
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
    /// Tells assistive tools of the viewer's new name after a language change.
    void changeEvent(QEvent *e) override;

private:
    friend class ImageGallery;

    // Shows the file `path`, `fullSize` pixels large as shown, from `reduced`, a copy decoded at
    // a smaller size (or a stand-in, such as the tile's picture enlarged, while `isStandIn`). The
    // scene keeps the full picture's coordinates: a better copy of the same file swaps in at the
    // same place, keeping zoom, rotation and mirroring. Larger copies are decoded on worker
    // threads when the zoom needs more pixels than the copy has.
    void _showReduced(const QString &path, const QPixmap &reduced, const QSize &fullSize,
                      bool isStandIn);
    void _applyPixmap(const QPixmap &shown);
    // Picks the copy to draw for the present zoom, and asks for a larger one when none has
    // enough pixels.
    void _chooseResolution();
    void _forgetReduced();
    void _onDecoded(quint64 ticket, const QImage &image, const QSize &fullSize);
    ImageDecodeQueue *_queue();

    // The picture's full size as shown; the scene's size.
    QSize _imageSize;
    // Set while the picture comes from reduced copies of this file.
    QString _sourcePath;
    // The picture handed over in memory (QImage or QPixmap), at full size; `_reduced` then holds
    // it as a pixmap, and `_zoomCopy` an area-filtered reduction for the zoom shown.
    QImage _memoryImage;
    bool _isStandIn = false;
    QPixmap _reduced;
    QPixmap _zoomCopy;
    double _zoomCopyDensity = 0;
    quint64 _zoomTicket = 0;
    double _zoomTicketDensity = 0;
    // The decode of the file handed to setImage, on its way.
    quint64 _fileTicket = 0;
    QString _filePath;
    ImageDecodeQueue *_decodeQueue = nullptr;

    double _zoomFactor = 1.1;
    double _maxZoomScale = 10.0;
    double _currentScale = 1.0;
    bool _isFlippedX = false;
    bool _isFlippedY = false;
    // The image is shown at the fit scale; a resize then fits it again even when the view shrank
    // below it.
    bool _isFitted = false;
};

} // namespace larkspur
