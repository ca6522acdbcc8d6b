// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/components/widgets/tarnwick/imageviewer.h>

#include "tarnwick_p.h"
#include "tarnwickaccessible_p.h"

#include <larkspur/hostkit/imagedecoder.h>
#include <larkspur/hostkit/stylesheet.h>

#include <QAccessible>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>
#include <stdexcept>

namespace larkspur {

namespace {

// A picture handed over in memory up to this many pixels has its filtered copy made on the GUI
// thread (a few milliseconds); a larger one on a worker, drawn as it is until the copy arrives.
constexpr qint64 kMemoryReduceOnGuiPixels = 1024 * 1024;

// The range of zoom scales that keeps the view's transform invertible and its arithmetic finite.
bool isUsableScale(double scale)
{
    return std::isfinite(scale) && scale > 1e-6 && scale < 1e6;
}

} // namespace

ImageViewer::ImageViewer(QWidget *parent)
    : QGraphicsView(parent)
    , graphicsScene(new QGraphicsScene(this))
    , pixmapItem(new QGraphicsPixmapItem(pixmap))
{
    resize(1200, 900);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    pixmapItem->setTransformationMode(Qt::SmoothTransformation);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    graphicsScene->addItem(pixmapItem);
    setScene(graphicsScene);
    VesperStyleSheet::TARNWICK.apply(this);
}

ImageViewer::~ImageViewer() = default;

void ImageViewer::setImage(const ImageSource &image)
{
    resetTransform();
    _currentScale = 1.0;
    _isFlippedX = false;
    _isFlippedY = false;
    _isFitted = false;

    if (image.kind() == ImageSource::Unsupported)
        throw std::invalid_argument("Unsupported image type. Use str, QImage, or QPixmap.");

    _forgetReduced();
    if (image.isPath()) {
        // Decoded on a worker at the size the view shows it; the view is empty meanwhile (not the
        // previous picture).
        _imageSize = QSize();
        _applyPixmap(QPixmap());
        setSceneRect(QRectF());
        _filePath = image.path();
        const QSize bounding = (size() * devicePixelRatioF()).expandedTo(QSize(1, 1));
        _fileTicket = _queue()->request(_filePath, bounding, kCurrentDecodePriority);
        return;
    }
    const QPixmap shown = image.toPixmap();
    _imageSize = shown.size();
    _applyPixmap(shown);
    setSceneRect(QRectF(pixmap.rect()));
    // Drawn, like files, from a filtered copy at the size the zoom needs (made at once for a
    // small picture, on a worker for a large one); the picture itself serves at 100 % and above.
    if (!shown.isNull()) {
        _memoryImage = image.isImage() ? image.image() : shown.toImage();
        _reduced = shown;
    }
    resetFit();
    _chooseResolution();
}

void ImageViewer::rotateRight(double angle)
{
    rotate(angle);
    resetFit();
}

void ImageViewer::rotateLeft(double angle)
{
    rotate(-angle);
    resetFit();
}

void ImageViewer::flipHorizontal()
{
    _isFlippedX = !_isFlippedX;
    scale(-1, 1);
}

void ImageViewer::flipVertical()
{
    _isFlippedY = !_isFlippedY;
    scale(1, -1);
}

namespace {

// The fit scale of a picture `image` large (its full size, whatever copy of it is drawn) in a view
// of `view`'s size, turned by `transform`; 1.0 without a picture.
double fitScale(const QSize &image, const QTransform &transform, const QSize &view)
{
    if (image.isEmpty())
        return 1.0;
    double pw = image.width();
    double ph = image.height();
    // A quarter turn lays the image on its side: fit its swapped sides.
    if (std::abs(transform.m11()) < 1e-5)
        std::swap(pw, ph);
    const double rw = std::min(view.width() / pw, 1.0);
    const double rh = std::min(view.height() / ph, 1.0);
    return rh < rw ? rh : rw;
}

} // namespace

double ImageViewer::getScaleRatio() const
{
    return fitScale(imageSize(), transform(), size());
}

void ImageViewer::resetFit()
{
    if (pixmap.isNull())
        return;
    const double ratio = getScaleRatio();
    // A view without area (hidden in a collapsed splitter, say) has a fit scale of 0, which would
    // collapse the transform for good: keep the present scale until the view has a size again.
    if (!(ratio > 0.0)) {
        _isFitted = true; // fit as soon as the view has a size
        return;
    }
    const double s = ratio / _currentScale;
    scale(s, s);
    _currentScale = ratio;
    _isFitted = true;
    centerOn(pixmapItem);
    setDragEnabled(false);
}

void ImageViewer::resetAll()
{
    _isFlippedX = false;
    _isFlippedY = false;
    _currentScale = 1.0;
    zoomToOriginal();
    resetTransform();
    resetFit();
    setDragEnabled(isOverflowing());
}

void ImageViewer::zoomToOriginal()
{
    if (pixmap.isNull())
        return;
    const double s = 1.0 / _currentScale;
    scale(s, s);
    _currentScale = 1.0;
    _isFitted = std::abs(getScaleRatio() - 1.0) < 1e-5;
    centerOn(pixmapItem);
    setDragEnabled(isOverflowing());
}

void ImageViewer::zoomIn(double step, QGraphicsView::ViewportAnchor viewAnchor)
{
    if (pixmap.isNull())
        return;
    double factor = std::pow(_zoomFactor, step);
    // A zero, negative or non-finite factor would make the transform singular or meaningless.
    if (!std::isfinite(factor) || factor <= 0.0)
        return;
    // The shortened last step lands on the maximum itself: current * (max / current) may round
    // to just above it.
    double target = _currentScale * factor;
    if (target > _maxZoomScale) {
        factor = _maxZoomScale / _currentScale;
        if (factor <= 1.0)
            return;
        target = _maxZoomScale;
    }
    // A scale that underflows or overflows (after absurd zoom factors) would make the transform
    // singular and every later step divide by zero: refuse such a step.
    if (!isUsableScale(target))
        return;
    setTransformationAnchor(viewAnchor);
    scale(factor, factor);
    _currentScale = target;
    _isFitted = false;
    setDragEnabled(isOverflowing());
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
}

void ImageViewer::zoomOut(double step, QGraphicsView::ViewportAnchor viewAnchor)
{
    if (pixmap.isNull())
        return;
    const double ratio = getScaleRatio();
    // A view without area has no fit scale to stop at.
    if (!(ratio > 0.0))
        return;
    if (_currentScale <= ratio && !isOverflowing())
        return;
    const double factor = std::pow(_zoomFactor, step);
    if (!std::isfinite(factor) || factor <= 0.0)
        return;
    const double target = _currentScale / factor;
    if (target > ratio && !isUsableScale(target))
        return;
    setTransformationAnchor(viewAnchor);
    if (target <= ratio && ratio > 0.0) {
        // The step would reach or pass the fit scale: land on it exactly and centre the image.
        const double f = _currentScale / ratio;
        scale(1.0 / f, 1.0 / f);
        _currentScale = ratio;
        _isFitted = true;
        centerOn(pixmapItem);
    } else {
        scale(1.0 / factor, 1.0 / factor);
        _currentScale = target;
        _isFitted = false;
    }
    setDragEnabled(isOverflowing());
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
}

bool ImageViewer::isDragEnabled() const
{
    return isOverflowing();
}

bool ImageViewer::isOverflowing() const
{
    return verticalScrollBar()->maximum() > 0 || horizontalScrollBar()->maximum() > 0;
}

void ImageViewer::setDragEnabled(bool isEnabled)
{
    setDragMode(isEnabled ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag);
}

void ImageViewer::setZoomFactor(double value)
{
    _zoomFactor = value;
}

void ImageViewer::setMaxZoomScale(double value)
{
    // A non-finite maximum would lift the bound altogether; keep the present one.
    if (!std::isfinite(value))
        return;
    _maxZoomScale = std::max(value, 1.0);
}

bool ImageViewer::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Paint)
        _chooseResolution();
    if (event->type() == QEvent::NativeGesture) {
        auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            const double value = gesture->value();
            // The step count is a logarithm to the base of the zoom factor: a factor of 1.0 has
            // none, and a factor below 1.0 would turn the pinch around. Such a pinch is ignored.
            if (value != 0.0 && _zoomFactor > 1.0) {
                const double factor = std::max(1.0 + value, 0.01);
                const double steps = std::log(factor) / std::log(_zoomFactor);
                if (steps > 0)
                    zoomIn(steps);
                else if (steps < 0)
                    zoomOut(-steps);
            }
            // Qt delivers gestures ignored and looks at the accepted flag, not at the result.
            event->accept();
            return true;
        }
    }
    return QGraphicsView::viewportEvent(event);
}

void ImageViewer::wheelEvent(QWheelEvent *e)
{
    const QPointingDevice *device = e->pointingDevice();
    if (device && device->type() == QInputDevice::DeviceType::TouchPad) {
        QGraphicsView::wheelEvent(e);
        return;
    }
    if (e->angleDelta().y() > 0)
        zoomIn();
    else
        zoomOut();
}

void ImageViewer::resizeEvent(QResizeEvent *e)
{
    QGraphicsView::resizeEvent(e);
    if (pixmap.isNull())
        return;
    // An image that was shown fitted stays fitted, also when the view shrinks below it (it would
    // otherwise overflow and be cropped); one that the user zoomed into keeps its zoom. A plain
    // view rotation (the gallery's Rotate command) keeps the scale but changes the fit scale: the
    // image is fitted only while its scale is still the fit scale of the size it had.
    const double before = fitScale(imageSize(), transform(), e->oldSize());
    const bool fitted = _isFitted && (!(before > 0.0) || std::abs(_currentScale - before) < 1e-5);
    if (fitted || !isOverflowing())
        resetFit();
}

void ImageViewer::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (pixmap.isNull())
        return;
    const double ratio = getScaleRatio();
    if (std::abs(_currentScale - ratio) < 1e-5 || _currentScale < ratio)
        zoomToOriginal();
    else
        resetFit();
    QGraphicsView::mouseDoubleClickEvent(e);
}

void ImageViewer::changeEvent(QEvent *e)
{
    QGraphicsView::changeEvent(e);
    if (e->type() == QEvent::LanguageChange)
        announceAccessible(this, QAccessible::NameChanged);
}

} // namespace larkspur

namespace larkspur {

void ImageViewer::_forgetReduced()
{
    if (_decodeQueue)
        _decodeQueue->cancelAll();
    _sourcePath.clear();
    _memoryImage = QImage();
    _isStandIn = false;
    _reduced = QPixmap();
    _zoomCopy = QPixmap();
    _zoomCopyDensity = 0;
    _zoomTicket = 0;
    _zoomTicketDensity = 0;
    _fileTicket = 0;
    _filePath.clear();
}

void ImageViewer::_applyPixmap(const QPixmap &shown)
{
    pixmap = shown;
    pixmapItem->setPixmap(shown);
    // A copy smaller than the picture is stretched over the picture's place in the scene.
    if (!shown.isNull() && shown.size() != _imageSize && !_imageSize.isEmpty())
        pixmapItem->setTransform(
            QTransform::fromScale(double(_imageSize.width()) / shown.width(),
                                  double(_imageSize.height()) / shown.height()));
    else
        pixmapItem->setTransform(QTransform());
}

void ImageViewer::_showReduced(const QString &path, const QPixmap &reduced, const QSize &fullSize,
                               bool isStandIn)
{
    // The same file at the same size: a better copy replaces the one shown, at the same place.
    const bool same = !pixmap.isNull() && !reduced.isNull() && path == _sourcePath &&
                      fullSize == _imageSize && !fullSize.isEmpty();
    if (same && isStandIn)
        return; // a stand-in never replaces a decoded copy
    if (!same) {
        resetTransform();
        _currentScale = 1.0;
        _isFlippedX = false;
        _isFlippedY = false;
        _isFitted = false;
        _forgetReduced();
        _imageSize = reduced.isNull() ? QSize() : fullSize;
    }
    _sourcePath = path;
    _isStandIn = isStandIn;
    _reduced = reduced;
    _applyPixmap(reduced);
    if (!same) {
        setSceneRect(QRectF(QPointF(), QSizeF(_imageSize)));
        resetFit();
    }
    _chooseResolution();
}

void ImageViewer::_chooseResolution()
{
    const bool inMemory = !_memoryImage.isNull();
    if ((_sourcePath.isEmpty() && !inMemory) || _isStandIn || _reduced.isNull() ||
        _imageSize.isEmpty())
        return;
    // Device pixels per picture pixel at the present zoom.
    const double need = _currentScale * devicePixelRatioF();
    const double reducedDensity = double(_reduced.width()) / _imageSize.width();
    // The copy drawn is the smallest that has the pixels needed, so the smooth transform never
    // thins out a much larger picture (which would alias); failing that, the largest.
    QPixmap best = _reduced;
    double bestDensity = reducedDensity;
    if (!_zoomCopy.isNull()) {
        const bool zoomEnough = _zoomCopyDensity >= need * 0.999;
        const bool reducedEnough = reducedDensity >= need * 0.999;
        if (zoomEnough ? (!reducedEnough || _zoomCopyDensity < reducedDensity)
                       : (!reducedEnough && _zoomCopyDensity > reducedDensity)) {
            best = _zoomCopy;
            bestDensity = _zoomCopyDensity;
        }
    }
    if (best.cacheKey() != pixmap.cacheKey())
        _applyPixmap(best);
    const bool enough = bestDensity >= need * 0.999 || bestDensity >= 0.999;
    const bool notTooMany = bestDensity <= need * 2.001;
    if (enough && notTooMany)
        return;
    // Another copy, at the power-of-two share of the full size that covers the need, decoded on
    // a worker; the one shown stays meanwhile.
    double level = 1.0;
    while (level / 2 >= need * 0.999 && level > 1.0 / 64)
        level /= 2;
    if (std::abs(level - bestDensity) < 1e-3 || (_zoomTicket && _zoomTicketDensity == level))
        return;
    if (_zoomTicket)
        _queue()->cancel(_zoomTicket);
    _zoomTicket = 0;
    const QSize bounding = level >= 1.0 ? QSize()
                                        : QSize(int(std::ceil(_imageSize.width() * level)),
                                                int(std::ceil(_imageSize.height() * level)));
    if (!inMemory) {
        _zoomTicket = _queue()->request(_sourcePath, bounding, kZoomDecodePriority);
        _zoomTicketDensity = level;
        return;
    }
    // The picture in memory has all the pixels there are (level 1 is the picture itself).
    if (level >= 1.0)
        return;
    if (qint64(_memoryImage.width()) * _memoryImage.height() > kMemoryReduceOnGuiPixels) {
        _zoomTicket = _queue()->requestReduced(_memoryImage, bounding, kZoomDecodePriority);
        _zoomTicketDensity = level;
        return;
    }
    _zoomCopy = QPixmap::fromImage(ImageDecoder::reduce(_memoryImage, bounding));
    _zoomCopyDensity = double(_zoomCopy.width()) / _imageSize.width();
    _applyPixmap(_zoomCopy);
}

ImageDecodeQueue *ImageViewer::_queue()
{
    if (!_decodeQueue) {
        _decodeQueue = new ImageDecodeQueue(this);
        connect(_decodeQueue, &ImageDecodeQueue::decoded, this, &ImageViewer::_onDecoded);
    }
    return _decodeQueue;
}

void ImageViewer::_onDecoded(quint64 ticket, const QImage &image, const QSize &fullSize)
{
    if (ticket != 0 && ticket == _fileTicket) {
        // The file handed to setImage: shown fitted, keeping the rotation and mirroring that the
        // view was given meanwhile (zooming needs a picture, so the scale is still 1). A file
        // that cannot be read leaves the view empty.
        _fileTicket = 0;
        if (image.isNull())
            return;
        _sourcePath = _filePath;
        _isStandIn = false;
        _reduced = QPixmap::fromImage(image);
        _imageSize = fullSize;
        _applyPixmap(_reduced);
        setSceneRect(QRectF(QPointF(), QSizeF(_imageSize)));
        resetFit();
        _chooseResolution();
        return;
    }
    if (ticket != _zoomTicket)
        return;
    _zoomTicket = 0;
    // The file changed meanwhile (another size) or cannot be read now: keep what is shown.
    if (image.isNull() || fullSize != _imageSize)
        return;
    _zoomCopy = QPixmap::fromImage(image);
    _zoomCopyDensity = double(image.width()) / _imageSize.width();
    _chooseResolution();
    viewport()->update();
}

} // namespace larkspur
