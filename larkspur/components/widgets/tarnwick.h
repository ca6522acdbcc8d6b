#pragma once

#include <larkspur/export/tarnwick_export.h>

#include <QGraphicsView>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QVariant>

class QGraphicsPixmapItem;
class QGraphicsScene;

namespace larkspur {

/// An image handed to the image widgets: a file path, a QImage or a QPixmap (or none).
///
/// Converts implicitly from each of these and from a QVariant holding one of them; a QVariant
/// holding anything else makes an unsupported source, which `ImageViewer::setImage` rejects.
class LARKSPUR_TARNWICK_EXPORT ImageSource
{
public:
    enum Kind { None, Path, Image, Pixmap, Unsupported };

    ImageSource() = default;
    ImageSource(const QString &path)
        : m_kind(Path)
        , m_path(path)
    {}
    ImageSource(const char *path)
        : ImageSource(QString::fromUtf8(path))
    {}
    ImageSource(const QImage &image)
        : m_kind(Image)
        , m_image(image)
    {}
    ImageSource(const QPixmap &pixmap)
        : m_kind(Pixmap)
        , m_pixmap(pixmap)
    {}
    ImageSource(const QVariant &value);

    Kind kind() const { return m_kind; }
    bool isNone() const { return m_kind == None; }
    bool isPath() const { return m_kind == Path; }
    bool isImage() const { return m_kind == Image; }
    bool isPixmap() const { return m_kind == Pixmap; }

    QString path() const { return m_path; }
    QImage image() const { return m_image; }
    QPixmap pixmap() const { return m_pixmap; }

    /// The source as a pixmap: a path is read from disk (a null pixmap when it cannot be read), an
    /// image is converted, a pixmap is returned as it is.
    QPixmap toPixmap() const;

    /// Paths compare by text, images by content, pixmaps only when they share their data.
    bool operator==(const ImageSource &other) const;
    bool operator!=(const ImageSource &other) const { return !(*this == other); }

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
    Q_PROPERTY(double zoomFactor READ getZoomFactor WRITE setZoomFactor)
    Q_PROPERTY(double maxZoomScale READ getMaxZoomScale WRITE setMaxZoomScale)

public:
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
    bool isFlippedX() const { return _isFlippedX; }
    bool isFlippedY() const { return _isFlippedY; }

    /// True while the image overflows the view (it can be dragged).
    bool isDragEnabled() const;
    /// Turns hand-drag scrolling on or off.
    void setDragEnabled(bool isEnabled);

    /// The factor of one zoom step; 1.1 by default.
    double getZoomFactor() const { return _zoomFactor; }
    void setZoomFactor(double value);
    /// The largest zoom scale; 10.0 by default, never below 1.0.
    double getMaxZoomScale() const { return _maxZoomScale; }
    void setMaxZoomScale(double value);

    QGraphicsScene *graphicsScene;
    QPixmap pixmap;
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

} // namespace larkspur
