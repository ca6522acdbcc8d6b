#include <larkspur/components/widgets/tarnwick.h>

#include <larkspur/hostkit/focusring.h>
#include <larkspur/hostkit/icon.h>
#include <larkspur/hostkit/menu.h>
#include <larkspur/hostkit/stylesheet.h>
#include <larkspur/hostkit/theme.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointingDevice>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QUuid>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <climits>
#include <cmath>
#include <stdexcept>

namespace larkspur {

namespace {

// The range of zoom scales that keeps the view's transform invertible and its arithmetic finite.
bool isUsableScale(double scale)
{
    return std::isfinite(scale) && scale > 1e-6 && scale < 1e6;
}

// Commands keep their untranslated text and its context, so that the gallery can translate them
// again when the application's language changes.
constexpr char trContextProperty[] = "_larkspur_trContext";
constexpr char trSourceProperty[] = "_larkspur_trSource";

QAction *translatable(QAction *action, const char *context, const char *sourceText)
{
    action->setProperty(trContextProperty, QByteArray(context));
    action->setProperty(trSourceProperty, QByteArray(sourceText));
    return action;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// ImageSource

ImageSource::ImageSource(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        m_kind = None;
        break;
    case QMetaType::QString:
        m_kind = Path;
        m_path = value.toString();
        break;
    case QMetaType::QImage:
        m_kind = Image;
        m_image = value.value<QImage>();
        break;
    case QMetaType::QPixmap:
        m_kind = Pixmap;
        m_pixmap = value.value<QPixmap>();
        break;
    default:
        m_kind = Unsupported;
        break;
    }
}

QPixmap ImageSource::toPixmap() const
{
    switch (m_kind) {
    case Path:
        // Read under the pack's allocation limit, like every other file the image widgets read.
        return QPixmap::fromImage(readImageFile(m_path));
    case Image:
        return QPixmap::fromImage(m_image);
    case Pixmap:
        return m_pixmap;
    case None:
    case Unsupported:
        break;
    }
    return QPixmap();
}

bool ImageSource::operator==(const ImageSource &other) const
{
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Path:
        return m_path == other.m_path;
    case Image:
        return m_image == other.m_image;
    case Pixmap:
        return m_pixmap.cacheKey() == other.m_pixmap.cacheKey();
    case None:
    case Unsupported:
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// ImageViewer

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

    pixmap = image.toPixmap();
    pixmapItem->setPixmap(pixmap);
    setSceneRect(QRectF(pixmap.rect()));
    resetFit();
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

double ImageViewer::getScaleRatio() const
{
    if (pixmap.isNull())
        return 1.0;
    double pw = pixmap.width();
    double ph = pixmap.height();
    // A quarter turn lays the image on its side: fit its swapped sides.
    if (std::abs(transform().m11()) < 1e-5)
        std::swap(pw, ph);
    const double rw = std::min(width() / pw, 1.0);
    const double rh = std::min(height() / ph, 1.0);
    return rh < rw ? rh : rw;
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
    setDragEnabled(isDragEnabled());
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
    setDragEnabled(isDragEnabled());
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
    setDragEnabled(isDragEnabled());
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
    if (_currentScale <= ratio && !isDragEnabled())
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
    setDragEnabled(isDragEnabled());
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
}

bool ImageViewer::isDragEnabled() const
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
    // otherwise overflow and be cropped); one that the user zoomed into keeps its zoom.
    if (_isFitted || !isDragEnabled())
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

// ---------------------------------------------------------------------------------------------
// ThumbnailImageLabel

namespace {

struct TileColors
{
    int plate;
    int plateHover;
    QColor frame; // alpha set by the state
};

// One row per theme: light, dark.
const TileColors tileColors[2] = {
    {240, 231, QColor(0, 0, 0)},
    {25, 32, QColor(155, 155, 155)},
};

struct PlateColors
{
    QColor brush;
    QColor pen;
};

// The strip's and the command bar's plate; one row per theme: light, dark.
const PlateColors plateColors[2] = {
    {QColor(248, 248, 248), QColor(233, 233, 233)},
    {QColor(40, 40, 40), QColor(25, 25, 25)},
};

constexpr int tileRadius = 7;

} // namespace

ThumbnailImageLabel::ThumbnailImageLabel(const ImageSource &image, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(70, 68);
    setImage(image);
    installEventFilter(this);
}

ThumbnailImageLabel::~ThumbnailImageLabel() = default;

void ThumbnailImageLabel::setSelected(bool selected)
{
    if (selected == isSelected)
        return;
    isSelected = selected;
    update();
    // Both the tile that loses the selection and the one that gains it are announced.
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void ThumbnailImageLabel::setImage(const ImageSource &image)
{
    isSelected = false;
    // A QPixmap is kept as given; a QImage stays a QImage, sharing its pixels with the caller's
    // copy rather than doubling them in a pixmap. Only the scaled copy is ours.
    _image = image;
    _scaled = QPixmap();
    _scaledFor = QSize();
    _pathTried = false;
    update();
}

bool ThumbnailImageLabel::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == this) {
        switch (e->type()) {
        case QEvent::Enter:
        case QEvent::Leave:
            isHover = !isHover;
            update();
            break;
        case QEvent::MouseButtonPress:
            isPressed = true;
            update();
            break;
        case QEvent::MouseButtonRelease:
            isSelected = true;
            isPressed = false;
            update();
            Q_EMIT clicked();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(obj, e);
}

QPixmap ThumbnailImageLabel::_scaledPixmap()
{
    const qreal ratio = devicePixelRatioF();
    if (_scaledFor == size() && _scaledRatio == ratio && (!_scaled.isNull() || _pathTried))
        return _scaled;
    const QSize device = size() * ratio;
    _scaledFor = size();
    _scaledRatio = ratio;
    _scaled = QPixmap();
    if (device.isEmpty())
        return _scaled;

    // The copy is at most as large as the picture: painting enlarges it where the tile is larger,
    // so a huge tile never allocates for its size.
    const auto fitted = [&device](const QSize &picture) {
        const QSize fit = picture.scaled(device, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        return fit.width() > picture.width() ? picture : fit;
    };
    QImage scaled;
    switch (_image.kind()) {
    case ImageSource::Path:
        // Decoded straight at the tile's size: the full picture never exists in memory.
        _pathTried = true;
        scaled = readImageFile(_image.path(), device);
        break;
    case ImageSource::Image: {
        const QImage &image = _image.image();
        if (!image.isNull())
            scaled =
                image.scaled(fitted(image.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        break;
    }
    case ImageSource::Pixmap: {
        const QPixmap &pixmap = _image.pixmap();
        if (!pixmap.isNull())
            _scaled = pixmap.scaled(fitted(pixmap.size()), Qt::IgnoreAspectRatio,
                                    Qt::SmoothTransformation);
        break;
    }
    case ImageSource::None:
    case ImageSource::Unsupported:
        break;
    }
    if (!scaled.isNull())
        _scaled = QPixmap::fromImage(scaled);
    return _scaled;
}

void ThumbnailImageLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    _drawBackground(&painter);
    _drawImage(&painter);
    _drawBorder(&painter);
}

void ThumbnailImageLabel::_drawBackground(QPainter *painter)
{
    const TileColors &c = tileColors[isDarkTheme() ? 1 : 0];
    const int grey = isHover ? c.plateHover : c.plate;
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(grey, grey, grey));
    painter->drawRoundedRect(rect(), tileRadius, tileRadius);
}

void ThumbnailImageLabel::_drawImage(QPainter *painter)
{
    painter->setBrush(Qt::NoBrush);
    const QPixmap scaled = _scaledPixmap();
    if (scaled.isNull() || scaled.width() == 0 || scaled.height() == 0)
        return;

    // The picture is centred and fits whole; the scaled copy has the picture's aspect ratio.
    const double w = width();
    const double h = height();
    const double pw = scaled.width();
    const double ph = scaled.height();
    const double ratio = std::min(w / pw, h / ph);
    const double nw = pw * ratio;
    const double nh = ph * ratio;
    const QRectF target((w - nw) / 2, (h - nh) / 2, nw, nh);

    painter->save();
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), tileRadius, tileRadius);
    painter->setClipPath(clip);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(target, scaled, QRectF(scaled.rect()));
    painter->restore();
}

void ThumbnailImageLabel::_drawBorder(QPainter *painter)
{
    QRectF frame;
    if (isSelected) {
        painter->setPen(QPen(themeColor(), 3));
        frame = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    } else {
        QColor color = tileColors[isDarkTheme() ? 1 : 0].frame;
        color.setAlpha(isPressed ? 30 : isHover ? 60 : 0);
        painter->setPen(color);
        frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    }
    painter->drawRoundedRect(frame, tileRadius, tileRadius);
}

// ---------------------------------------------------------------------------------------------
// ThumbnailBar

namespace {

constexpr int stripMargin = 11;
constexpr int stripSpacing = 8;

} // namespace

ThumbnailBar::ThumbnailBar(QWidget *parent)
    : SingleDirectionScrollArea(parent, Qt::Horizontal)
    , scrollWidget(new QWidget(this))
    , hBoxLayout(new QHBoxLayout(scrollWidget))
{
    setViewportMargins(0, 0, 0, 0);
    setWidget(scrollWidget);
    setWidgetResizable(true);
    enableTransparentBackground();
    hBoxLayout->setSpacing(stripSpacing);
    hBoxLayout->setContentsMargins(stripMargin, stripMargin, stripMargin, stripMargin);
    hBoxLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _updateHeight();

    setFocusPolicy(Qt::StrongFocus);
    FocusRing::attach(this, 8);
    // The new current tile is announced as the selection, and as focused while the strip has
    // focus.
    connect(this, &ThumbnailBar::currentIndexChanged, this, [this](int index) {
        ThumbnailImageLabel *tile = _thumbnails.value(index);
        if (!tile)
            return;
        QAccessibleEvent selection(tile, QAccessible::Selection);
        QAccessible::updateAccessibility(&selection);
        if (hasFocus()) {
            QAccessibleEvent focus(tile, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    });
}

ThumbnailBar::~ThumbnailBar() = default;

ThumbnailImageLabel *ThumbnailBar::addImage(const ImageSource &image)
{
    auto *tile = new ThumbnailImageLabel(image, scrollWidget);
    tile->setFixedSize(_thumbnailImageSize);
    connect(tile, &ThumbnailImageLabel::clicked, this, &ThumbnailBar::_onThumbnailClicked);
    _images.append(image);
    _thumbnails.append(tile);
    if (_thumbnails.size() == 1) {
        // A strip that held no tile has no current one, even when removals left the index behind:
        // the new tile becomes current, selected and reported.
        _currentIndex = -1;
        setCurrentIndex(0);
    }
    hBoxLayout->addWidget(tile, 0, Qt::AlignLeft);
    return tile;
}

void ThumbnailBar::addImages(const QList<ImageSource> &images)
{
    for (const ImageSource &image : images)
        addImage(image);
}

void ThumbnailBar::removeImage(int index)
{
    if (index < 0 || index >= count())
        return;
    _images.removeAt(index);
    ThumbnailImageLabel *tile = _thumbnails.takeAt(index);
    hBoxLayout->removeWidget(tile);
    tile->hide();
    tile->deleteLater();
}

void ThumbnailBar::setImages(const QList<ImageSource> &images)
{
    if (images == _images)
        return;
    clearImages();
    _currentIndex = -1;
    addImages(images);
}

void ThumbnailBar::clearImages()
{
    _images.clear();
    while (!_thumbnails.isEmpty()) {
        ThumbnailImageLabel *tile = _thumbnails.takeLast();
        hBoxLayout->removeWidget(tile);
        tile->hide();
        tile->deleteLater();
    }
    _currentIndex = -1;
}

void ThumbnailBar::setCurrentIndex(int index)
{
    if (index == _currentIndex || index < 0 || index >= count())
        return;
    if (_currentIndex >= 0 && _currentIndex < _thumbnails.size())
        _thumbnails.at(_currentIndex)->setSelected(false);
    _currentIndex = index;
    _thumbnails.at(index)->setSelected(true);
    scrollToIndex(index);
    Q_EMIT currentIndexChanged(index);
}

void ThumbnailBar::scrollToIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    ThumbnailImageLabel *tile = _thumbnails.at(index);
    // The tiles before it and their spacings: the tile lands one margin in from the left edge,
    // like the first tile. (Stepping by tile width + margin instead would drift 3 pixels a tile
    // and leave a tile far along a long strip wholly out of view.)
    if (tile->visibleRegion().boundingRect().width() < tile->width())
        horizontalScrollBar()->setValue(
            int(qMin<qint64>(INT_MAX, qint64(tile->width() + stripSpacing) * index)));
}

void ThumbnailBar::setThumbnailImageSize(const QSize &size)
{
    // Stored as given; the strip's sums bound each side to what a widget can take.
    if (size == _thumbnailImageSize)
        return;
    _thumbnailImageSize = size;
    for (ThumbnailImageLabel *tile : std::as_const(_thumbnails))
        tile->setFixedSize(size);
    _updateHeight();
}

namespace {

// A tile side as Qt gives it to the tile: the size setter takes any QSize, a widget is never
// smaller than 0 or larger than QWIDGETSIZE_MAX.
qint64 tileSide(int side)
{
    return qBound(0, side, QWIDGETSIZE_MAX);
}

int widgetExtent(qint64 extent)
{
    return int(qBound(qint64(0), extent, qint64(QWIDGETSIZE_MAX)));
}

} // namespace

void ThumbnailBar::_updateHeight()
{
    // The strip is one row high: the tiles and the margins around them.
    setFixedHeight(widgetExtent(tileSide(_thumbnailImageSize.height()) + 2 * stripMargin));
}

QSize ThumbnailBar::sizeHint() const
{
    const qint64 n = count();
    const qint64 tiles =
        n * tileSide(_thumbnailImageSize.width()) + qMax<qint64>(0, n - 1) * stripSpacing;
    return QSize(widgetExtent(tiles + 2 * stripMargin), height());
}

void ThumbnailBar::_onThumbnailClicked()
{
    auto *tile = qobject_cast<ThumbnailImageLabel *>(sender());
    const int position = int(_thumbnails.indexOf(tile));
    if (position >= 0 && position != _currentIndex)
        setCurrentIndex(position);
}

namespace {

// The keys the thumbnail strip moves its current tile with, pressed without modifiers.
bool isStripKey(const QKeyEvent *e)
{
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

bool ThumbnailBar::event(QEvent *e)
{
    // While the strip has the focus its keys reach it, not a window-wide shortcut on the same key.
    if (e->type() == QEvent::ShortcutOverride && count() > 0 &&
        isStripKey(static_cast<QKeyEvent *>(e))) {
        e->accept();
        return true;
    }
    return SingleDirectionScrollArea::event(e);
}

void ThumbnailBar::keyPressEvent(QKeyEvent *e)
{
    const int n = count();
    if (n == 0 || !isStripKey(e)) {
        SingleDirectionScrollArea::keyPressEvent(e);
        return;
    }
    // A page is the number of whole tiles in view, at least one.
    const int step = qMax(1, _thumbnailImageSize.width() + stripSpacing);
    const int page = qMax(1, (viewport()->width() - 2 * stripMargin + stripSpacing) / step);
    const int forward = isRightToLeft() ? -1 : 1;
    const int from = qMax(0, _currentIndex);
    int to = from;
    switch (e->key()) {
    case Qt::Key_Left:
        to = from - forward;
        break;
    case Qt::Key_Right:
        to = from + forward;
        break;
    case Qt::Key_Up:
        to = from - 1;
        break;
    case Qt::Key_Down:
        to = from + 1;
        break;
    case Qt::Key_PageUp:
        to = from - page;
        break;
    case Qt::Key_PageDown:
        to = from + page;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = n - 1;
        break;
    default:
        SingleDirectionScrollArea::keyPressEvent(e);
        return;
    }
    e->accept();
    setCurrentIndex(qBound(0, to, n - 1));
}

void ThumbnailBar::paintEvent(QPaintEvent *)
{
    const PlateColors &c = plateColors[isDarkTheme() ? 1 : 0];
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(c.brush);
    painter.setPen(c.pen);
    painter.drawRoundedRect(QRectF(rect().adjusted(1, 1, -1, -1)), 8, 8);
}

// ---------------------------------------------------------------------------------------------
// ImageGalleryCommandBar

ImageGalleryCommandBar::ImageGalleryCommandBar(QWidget *parent)
    : CommandBarView(parent)
{}

void ImageGalleryCommandBar::paintEvent(QPaintEvent *)
{
    const PlateColors &c = plateColors[isDarkTheme() ? 1 : 0];
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(QRectF(rect().adjusted(1, 1, -1, -1)), 8, 8);
    // While the overflow menu is open the plate joins it: square corners on the menu's side.
    if (_isMenuVisible) {
        const int y = bar->isMenuDropDown() ? height() - 10 : 1;
        path.addRect(1, y, width() - 2, 9);
    }
    painter.setBrush(c.brush);
    painter.setPen(c.pen);
    painter.drawPath(path.simplified());
}

// ---------------------------------------------------------------------------------------------
// ImageGallery

ImageGallery::ImageGallery(QWidget *parent)
    : QWidget(parent)
    , imageViewer(new ImageViewer(this))
    , vBoxLayout(new QVBoxLayout(this))
    , commandBar(new ImageGalleryCommandBar(this))
    , thumbnailBar(new ThumbnailBar(this))
    , imageNameLabel(new SubtitleLabel(this))
    , preButton(new ScrollButton(SorrelIcon::CARE_LEFT_SOLID, this))
    , nextButton(new ScrollButton(SorrelIcon::CARE_RIGHT_SOLID, this))
    , leftShortcut(new QShortcut(QKeySequence(Qt::Key_Left), this))
    , rightShortcut(new QShortcut(QKeySequence(Qt::Key_Right), this))
{
    _initWidgets();
    _connectSignalToSlot();
}

ImageGallery::~ImageGallery() = default;

void ImageGallery::_initWidgets()
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);

    // The checked argument of `triggered` is not passed on.
    const auto addCommand = [this](const IconArg &icon, const char *text,
                                   std::function<void()> operation) {
        commandBar->addAction(translatable(new Action(icon, tr(text), this, std::move(operation)),
                                           staticMetaObject.className(), text));
    };
    addCommand(SorrelIcon::ZOOM_IN, QT_TR_NOOP("Zoom In"), [this] { imageViewer->zoomIn(); });
    addCommand(SorrelIcon::ZOOM_OUT, QT_TR_NOOP("Zoom Out"), [this] { imageViewer->zoomOut(); });
    addCommand(SorrelIcon::ROTATE, QT_TR_NOOP("Rotate"), [this] { imageViewer->rotate(90); });
    addCommand(VesperIcon::FLIP, QT_TR_NOOP("Flip"), [this] { imageViewer->flipHorizontal(); });
    commandBar->addSeparator();
    addCommand(SorrelIcon::ZOOM, QT_TR_NOOP("Fit Window"), [this] { imageViewer->resetFit(); });
    addCommand(SorrelIcon::CANCEL, QT_TR_NOOP("Reset"), [this] { imageViewer->resetAll(); });
    commandBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    commandBar->resizeToSuitableWidth();

    preButton->setFixedSize(16, 38);
    nextButton->setFixedSize(16, 38);
    preButton->setAccessibleName(tr("Previous image"));
    nextButton->setAccessibleName(tr("Next image"));

    imageNameLabel->setVisible(isImageNameVisible());

    vBoxLayout->addWidget(commandBar, 0, Qt::AlignTop | Qt::AlignHCenter);
    vBoxLayout->addWidget(imageNameLabel, 0, Qt::AlignTop | Qt::AlignHCenter);
    vBoxLayout->addWidget(imageViewer, 1);
    vBoxLayout->addWidget(thumbnailBar, 0, Qt::AlignBottom | Qt::AlignHCenter);
    vBoxLayout->setContentsMargins(15, 10, 15, 10);
    vBoxLayout->setSpacing(15);
}

void ImageGallery::_connectSignalToSlot()
{
    connect(preButton, &ScrollButton::clicked, this, &ImageGallery::goPrevious);
    connect(nextButton, &ScrollButton::clicked, this, &ImageGallery::goNext);
    // Right to left, previous lies to the right: the keys follow the arrows.
    connect(leftShortcut, &QShortcut::activated, this,
            [this] { isRightToLeft() ? goNext() : goPrevious(); });
    connect(rightShortcut, &QShortcut::activated, this,
            [this] { isRightToLeft() ? goPrevious() : goNext(); });
    // A lambda, so that the call is virtual and reaches a subclass's override.
    connect(thumbnailBar, &ThumbnailBar::currentIndexChanged, this,
            [this](int index) { setCurrentIndex(index); });
}

void ImageGallery::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == _currentIndex)
        return;
    _currentIndex = index;
    _showImage(index);
    _trimDecoded(index);
    thumbnailBar->setCurrentIndex(index);
    _showName(index);
    _updateButtonVisibility();
    Q_EMIT currentIndexChanged(index);
}

void ImageGallery::_showImage(int index)
{
    // An entry of an unsupported kind shows as an empty viewer, like an unreadable file: the
    // viewer's exception would otherwise leave a thumbnail click through the event loop.
    const ImageSource image = imageAt(index);
    imageViewer->setImage(image.kind() == ImageSource::Unsupported ? ImageSource() : image);
}

void ImageGallery::_showName(int index)
{
    imageNameLabel->setText(_entries.at(index).name);
    if (imageNameLabel->text().isEmpty())
        imageNameLabel->hide();
    else if (isImageNameVisible())
        imageNameLabel->show();
}

void ImageGallery::goPrevious()
{
    setCurrentIndex(currentIndex() - 1);
}

void ImageGallery::goNext()
{
    setCurrentIndex(currentIndex() + 1);
}

void ImageGallery::addImage(const ImageSource &image, const QString &name)
{
    addImages({image}, {name});
}

void ImageGallery::addImages(const QList<ImageSource> &images, const QStringList &names)
{
    const bool named = !names.isEmpty();
    for (qsizetype i = 0; i < images.size(); ++i)
        _entries.append({images.at(i), named && i < names.size() ? names.at(i) : QString(), {}});
    thumbnailBar->addImages(images);
    if (currentIndex() < 0)
        setCurrentIndex(0);
}

void ImageGallery::removeImage(int index)
{
    if (index < 0 || index >= count())
        return;
    _dropDecoded(index);
    _entries.removeAt(index);
    thumbnailBar->removeImage(index);
    if (currentIndex() >= index && currentIndex() > 0) {
        setCurrentIndex(currentIndex() - 1);
    } else if (currentIndex() == index && count() > 0) {
        // The first image itself went: the one after it, now first, takes its place on screen.
        _showImage(index);
        _trimDecoded(index);
        if (auto *tile = thumbnailBar->thumbnails().value(index))
            tile->setSelected(true);
        _showName(index);
        _updateButtonVisibility();
    }
    if (count() == 0)
        _currentIndex = -1;
}

void ImageGallery::clearImages()
{
    _entries.clear();
    _decodedBytes = 0;
    thumbnailBar->clearImages();
    _currentIndex = -1;
}

void ImageGallery::setImages(const QList<ImageSource> &images)
{
    if (images == this->images())
        return;
    clearImages();
    addImages(images);
}

void ImageGallery::setItemImage(int index, const ImageSource &image)
{
    if (index < 0 || index >= count())
        return;
    _dropDecoded(index);
    _entries[index].image = image.isPixmap() ? ImageSource(image.pixmap().toImage()) : image;
    if (index == currentIndex()) {
        _showImage(index);
        _trimDecoded(index);
    }
}

ImageSource ImageGallery::imageAt(int index)
{
    if (index < 0 || index >= count())
        return QImage();
    Entry &entry = _entries[index];
    // An entry that is none of the three image kinds shows as an empty image, like an unreadable
    // file: the viewer would throw for it, and the gallery reaches the viewer from slots (the
    // strip's signal, the arrows, the shortcuts) that no exception may leave.
    if (entry.image.isNone() || entry.image.kind() == ImageSource::Unsupported)
        return QImage();
    if (!entry.image.isPath())
        return entry.image;
    if (entry.decoded.isNull()) {
        entry.decoded = readImageFile(entry.image.path());
        _decodedBytes += entry.decoded.sizeInBytes();
        _trimDecoded(index);
    }
    return entry.decoded;
}

QList<ImageSource> ImageGallery::images() const
{
    QList<ImageSource> result;
    result.reserve(_entries.size());
    for (const Entry &entry : _entries)
        result.append(entry.image);
    return result;
}

QStringList ImageGallery::imageNames() const
{
    QStringList result;
    result.reserve(_entries.size());
    for (const Entry &entry : _entries)
        result.append(entry.name);
    return result;
}

void ImageGallery::setImageCacheBudget(qint64 bytes)
{
    _imageCacheBudget = qMax<qint64>(0, bytes);
    _trimDecoded(_currentIndex);
}

void ImageGallery::_dropDecoded(int index)
{
    Entry &entry = _entries[index];
    _decodedBytes -= entry.decoded.sizeInBytes();
    entry.decoded = QImage();
}

void ImageGallery::_trimDecoded(int keep)
{
    // Farthest from the current image goes first, so the current one and its neighbours stay.
    while (_decodedBytes > _imageCacheBudget) {
        int victim = -1;
        int farthest = -1;
        for (int i = 0; i < count(); ++i) {
            if (i == keep || i == _currentIndex || _entries.at(i).decoded.isNull())
                continue;
            const int distance = _currentIndex < 0 ? i : std::abs(i - _currentIndex);
            if (distance > farthest) {
                farthest = distance;
                victim = i;
            }
        }
        if (victim < 0)
            return;
        _dropDecoded(victim);
    }
}

QSize ImageGallery::getThumbnailImageSize() const
{
    return thumbnailBar->getThumbnailImageSize();
}

void ImageGallery::setThumbnailImageSize(const QSize &size)
{
    thumbnailBar->setThumbnailImageSize(size);
}

bool ImageGallery::isThumbnailVisible() const
{
    return thumbnailBar->isVisible();
}

void ImageGallery::setThumbnailVisible(bool visible)
{
    thumbnailBar->setVisible(visible);
}

bool ImageGallery::isCommandBarVisible() const
{
    return commandBar->isVisible();
}

void ImageGallery::setCommandBarVisible(bool visible)
{
    commandBar->setVisible(visible);
}

void ImageGallery::setImageNameVisible(bool visible)
{
    _isImageNameVisible = visible;
}

void ImageGallery::_updateButtonVisibility()
{
    if (currentIndex() == 0)
        preButton->fadeOut();
    else if (preButton->isTransparent() && isHover)
        preButton->fadeIn();

    if (currentIndex() == count() - 1)
        nextButton->fadeOut();
    else if (nextButton->isTransparent() && isHover)
        nextButton->fadeIn();
}

void ImageGallery::enterEvent(QEnterEvent *e)
{
    QWidget::enterEvent(e);
    isHover = true;
    if (currentIndex() > 0)
        preButton->fadeIn();
    if (currentIndex() < count() - 1)
        nextButton->fadeIn();
}

void ImageGallery::leaveEvent(QEvent *e)
{
    QWidget::leaveEvent(e);
    isHover = false;
    preButton->fadeOut();
    nextButton->fadeOut();
}

void ImageGallery::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    imageViewer->resetFit();
    if (currentIndex() > 0)
        preButton->setOpacity(1);
    if (currentIndex() < count() - 1)
        nextButton->setOpacity(1);
}

void ImageGallery::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange) {
        preButton->setAccessibleName(tr("Previous image"));
        nextButton->setAccessibleName(tr("Next image"));
        const auto actions = findChildren<QAction *>(Qt::FindDirectChildrenOnly);
        for (QAction *action : actions) {
            const QByteArray source = action->property(trSourceProperty).toByteArray();
            if (!source.isEmpty()) {
                const QByteArray context = action->property(trContextProperty).toByteArray();
                action->setText(
                    QCoreApplication::translate(context.constData(), source.constData()));
            }
        }
    }
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LayoutDirectionChange) {
        // The arrows trade places and directions.
        const bool mirrored = isRightToLeft();
        preButton->setIconArg(mirrored ? SorrelIcon::CARE_RIGHT_SOLID
                                       : SorrelIcon::CARE_LEFT_SOLID);
        nextButton->setIconArg(mirrored ? SorrelIcon::CARE_LEFT_SOLID
                                        : SorrelIcon::CARE_RIGHT_SOLID);
        QResizeEvent resize(size(), size());
        resizeEvent(&resize);
    }
}

void ImageGallery::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const int h = height() / 2;
    preButton->move(10, h - preButton->height() / 2);
    nextButton->move(width() - nextButton->width() - 10, h - nextButton->height() / 2);
    if (isRightToLeft()) {
        const int preX = preButton->x();
        preButton->move(nextButton->x(), preButton->y());
        nextButton->move(preX, nextButton->y());
    }
}

// ---------------------------------------------------------------------------------------------
// Light box

namespace {

struct LightBoxColors
{
    QColor tint;
    QColor luminosity;
    QColor plainBackground;
};

// One row per theme: light, dark.
const LightBoxColors lightBoxColors[2] = {
    {QColor(255, 255, 255, 160), QColor(255, 255, 255, 0), QColor(240, 244, 249)},
    {QColor(32, 32, 32, 200), QColor(0, 0, 0, 0), QColor(0, 0, 0, 150)},
};

constexpr int lightBoxBlurRadius = 30;
constexpr int lightBoxFadeDuration = 150;

} // namespace

LightBoxKind::LightBoxKind(ImageLightBoxType type)
{
    switch (type) {
    case ImageLightBoxType::SIMPLE:
        m_name = QStringLiteral("SIMPLE");
        break;
    case ImageLightBoxType::STANDARD:
        m_name = QStringLiteral("STANDARD");
        break;
    default:
        m_name = QString::number(int(type));
        break;
    }
}

ImageLightBox::ImageLightBox(QWidget *parent)
    : ImageGallery(parent)
    , acrylicBrush(this, lightBoxBlurRadius)
    , opacityEffect(new QGraphicsOpacityEffect(this))
    , opacityAni(new QPropertyAnimation(opacityEffect, "opacity", this))
{
    opacityEffect->setOpacity(1);
    setGraphicsEffect(opacityEffect);

    const char *close = QT_TR_NOOP("Close");
    commandBar->addAction(
        translatable(new Action(SorrelIcon::CLOSE, tr(close), this, [this] { fadeOut(); }),
                     staticMetaObject.className(), close));
    commandBar->resizeToSuitableWidth();

    // Without a parent there is nothing to cover: the light box stays a plain gallery window.
    if (parent) {
        parent->installEventFilter(this);
        resize(parent->size());
    }
}

ImageLightBox::~ImageLightBox() = default;

void ImageLightBox::fadeIn()
{
    // A fade in cancels a fade out, which would otherwise close the light box at its end.
    _isFadingOut = false;
    disconnect(opacityAni, &QAbstractAnimation::finished, this, &ImageLightBox::_onAniFinished);

    updateAcrylicColor();
    acrylicBrush.grabImage(QRect(mapToGlobal(QPoint()), size()));

    opacityAni->stop();
    opacityAni->setStartValue(0.0);
    opacityAni->setEndValue(1.0);
    opacityAni->setDuration(lightBoxFadeDuration);
    opacityAni->start();
    show();
    raise();
    // Escape reaches the light box at once, without a click into it first.
    setFocus(Qt::OtherFocusReason);
}

void ImageLightBox::fadeOut()
{
    if (_isFadingOut)
        return;
    _isFadingOut = true;
    opacityAni->stop();
    opacityAni->setStartValue(1.0);
    opacityAni->setEndValue(0.0);
    opacityAni->setDuration(lightBoxFadeDuration);
    connect(opacityAni, &QAbstractAnimation::finished, this, &ImageLightBox::_onAniFinished,
            Qt::UniqueConnection);
    opacityAni->start();
}

void ImageLightBox::_onAniFinished()
{
    disconnect(opacityAni, &QAbstractAnimation::finished, nullptr, nullptr);
    close();
}

void ImageLightBox::updateAcrylicColor()
{
    const LightBoxColors &colors = lightBoxColors[isDarkTheme() ? 1 : 0];
    acrylicBrush.setTintColor(colors.tint);
    acrylicBrush.setLuminosityColor(colors.luminosity);
}

bool ImageLightBox::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == parent() && e->type() == QEvent::Resize)
        resize(static_cast<QResizeEvent *>(e)->size());
    return ImageGallery::eventFilter(obj, e);
}

void ImageLightBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        fadeOut();
    ImageGallery::keyPressEvent(event);
    // The light box has used the Escape: it must not travel on and also close what lies beneath
    // (a dialog that the light box covers would be rejected).
    if (event->key() == Qt::Key_Escape)
        event->accept();
}

void ImageLightBox::paintEvent(QPaintEvent *)
{
    if (acrylicBrush.isAvailable()) {
        acrylicBrush.paint();
        return;
    }
    const LightBoxColors &colors = lightBoxColors[isDarkTheme() ? 1 : 0];
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.plainBackground);
    painter.drawRect(rect());
}

void ImageLightBox::registerImage(QWidget *widget, QWidget *parent, const ImageSource &imageSource,
                                  const QString &name, const QString &group,
                                  ImageLightBoxType lightBoxType)
{
    ImageLightBoxManager::instance()->registerImage(widget, parent, imageSource, name, group,
                                                    lightBoxType);
}

QString ImageLightBox::registerFlipView(FlipView *flipView, QWidget *parent,
                                        ImageLightBoxType lightBoxType)
{
    return ImageLightBoxManager::instance()->registerFlipView(flipView, parent, lightBoxType);
}

SimpleImageLightBox::SimpleImageLightBox(QWidget *parent)
    : ImageLightBox(parent)
    , pageNumberButton(new RoundPushButton(this))
    , closeButton(new TransparentToolButton(SorrelIcon::CLOSE, this))
{
    _initWidgets();
    _updatePageNumber();
}

SimpleImageLightBox::~SimpleImageLightBox() = default;

void SimpleImageLightBox::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        closeButton->setAccessibleName(tr("Close"));
    ImageLightBox::changeEvent(e);
}

void SimpleImageLightBox::_initWidgets()
{
    setImageNameVisible(true);

    closeButton->setAccessibleName(tr("Close"));
    closeButton->setFixedSize(32, 32);
    closeButton->setIconSize(QSize(14, 14));
    connect(closeButton, &QAbstractButton::clicked, this, &ImageLightBox::fadeOut);

    commandBar->hide();
    thumbnailBar->hide();

    vBoxLayout->insertWidget(0, closeButton, 0, Qt::AlignRight | Qt::AlignTop);
    vBoxLayout->removeWidget(imageNameLabel);
    vBoxLayout->addWidget(imageNameLabel, 0, Qt::AlignHCenter);
    vBoxLayout->addWidget(pageNumberButton, 0, Qt::AlignCenter);
    vBoxLayout->addSpacing(12);
}

void SimpleImageLightBox::addImages(const QList<ImageSource> &images, const QStringList &names)
{
    ImageLightBox::addImages(images, names);
    _updatePageNumber();
}

void SimpleImageLightBox::setCurrentIndex(int index)
{
    ImageLightBox::setCurrentIndex(index);
    _updatePageNumber();
}

void SimpleImageLightBox::setPageNumberFormatter(const QString &formatter)
{
    _pageNumberFormatter = formatter;
    _updatePageNumber();
}

void SimpleImageLightBox::setThumbnailVisible(bool) {}

void SimpleImageLightBox::setCommandBarVisible(bool) {}

void SimpleImageLightBox::_updatePageNumber()
{
    // Fill the placeholders in order; any beyond the second stand for nothing.
    const QString values[2] = {QString::number(currentIndex() + 1), QString::number(count())};
    const QString placeholder = QStringLiteral("{}");
    QString text;
    int from = 0;
    int filled = 0;
    for (int at = _pageNumberFormatter.indexOf(placeholder); at >= 0;
         at = _pageNumberFormatter.indexOf(placeholder, from)) {
        text += _pageNumberFormatter.mid(from, at - from);
        if (filled < 2)
            text += values[filled];
        ++filled;
        from = at + int(placeholder.size());
    }
    text += _pageNumberFormatter.mid(from);
    pageNumberButton->setText(text);
}

// ---------------------------------------------------------------------------------------------
// Light-box manager

LightBoxGroupInfo::LightBoxGroupInfo(QWidget *widget, QWidget *parent,
                                     const ImageSource &imageSource, const QString &name,
                                     const QString &group, const LightBoxKind &lightBoxType)
    : widget(widget)
    , parent(parent)
    , imageSource(imageSource)
    , name(name)
    , group(group)
    , lightBoxType(lightBoxType)
{}

namespace {

struct FiledLightBox
{
    LightBoxKind kind;
    ImageLightBoxManager::Factory factory;
};

QList<FiledLightBox> &filedLightBoxes()
{
    static QList<FiledLightBox> filed = {
        {ImageLightBoxType::STANDARD,
         [](QWidget *parent) -> ImageLightBox * { return new ImageLightBox(parent); }},
        {ImageLightBoxType::SIMPLE,
         [](QWidget *parent) -> ImageLightBox * { return new SimpleImageLightBox(parent); }},
    };
    return filed;
}

// The image that a registration contributes: its own source, else its widget's pixmap; none when
// it has neither (or its source cannot be shown).
ImageSource registeredImage(const LightBoxGroupInfo &entry)
{
    const ImageSource &source = entry.imageSource;
    const bool given = !source.isNone() && !(source.isPath() && source.path().isEmpty()) &&
                       source.kind() != ImageSource::Unsupported;
    if (given)
        return source;
    if (!entry.widget)
        return {};
    const QVariant pixmap = entry.widget->property("pixmap");
    if (pixmap.canConvert<QPixmap>()) {
        const QPixmap p = pixmap.value<QPixmap>();
        if (!p.isNull())
            return p;
    }
    return {};
}

const char *const flipViewConnectedProperty = "_larkspur_lightBoxConnected";

} // namespace

ImageLightBoxManager::ImageLightBoxManager() = default;

ImageLightBoxManager *ImageLightBoxManager::instance()
{
    // Lives until the program ends, as a process-wide registry does.
    static ImageLightBoxManager *const manager = new ImageLightBoxManager;
    return manager;
}

void ImageLightBoxManager::registerLightBox(const LightBoxKind &name, const Factory &factory)
{
    if (!factory)
        return;
    auto &filed = filedLightBoxes();
    for (const FiledLightBox &entry : std::as_const(filed)) {
        if (entry.kind == name)
            return;
    }
    filed.append({name, factory});
}

void ImageLightBoxManager::registerImage(QWidget *widget, QWidget *parent,
                                         const ImageSource &imageSource, const QString &name,
                                         const QString &group, const LightBoxKind &lightBoxType)
{
    if (!widget)
        return;
    if (!_groups.contains(group))
        _groupOrder.append(group);
    _groups[group].append(
        LightBoxGroupInfo(widget, parent, imageSource, name, group, lightBoxType));
    widget->setCursor(Qt::PointingHandCursor);
    widget->installEventFilter(this);
}

QString ImageLightBoxManager::registerFlipView(FlipView *flipView, QWidget *parent,
                                               const LightBoxKind &lightBoxType)
{
    if (!flipView)
        return QString();
    const QString group = QUuid::createUuid().toString(QUuid::Id128);
    registerImage(flipView, parent, ImageSource(), QString(), group, lightBoxType);
    // One connection per flip view however often it is registered: one click, one light box.
    if (!flipView->property(flipViewConnectedProperty).toBool()) {
        flipView->setProperty(flipViewConnectedProperty, true);
        connect(flipView, &FlipView::clicked, this, [this, view = QPointer<FlipView>(flipView)] {
            if (view)
                _handleFlipViewClick(view);
        });
    }
    return group;
}

ImageLightBox *ImageLightBoxManager::createLightBox(const LightBoxKind &lightBoxType,
                                                    QWidget *parent)
{
    for (const FiledLightBox &entry : std::as_const(filedLightBoxes())) {
        if (entry.kind == lightBoxType)
            return entry.factory(parent);
    }
    throw std::invalid_argument(
        (QStringLiteral("Unknown light box type: ") + lightBoxType.text()).toStdString());
}

QList<LightBoxGroupInfo> ImageLightBoxManager::groupEntries(const QString &group) const
{
    return _groups.value(group);
}

QStringList ImageLightBoxManager::groupNames() const
{
    return _groupOrder;
}

bool ImageLightBoxManager::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && !qobject_cast<FlipView *>(watched))
            _handleClick(widget);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

const LightBoxGroupInfo *ImageLightBoxManager::_findEntry(QWidget *widget) const
{
    if (!widget)
        return nullptr;
    for (const QString &group : _groupOrder) {
        for (const LightBoxGroupInfo &entry : _groups[group]) {
            if (entry.widget == widget)
                return &entry;
        }
    }
    return nullptr;
}

ImageLightBox *ImageLightBoxManager::_createForClick(const LightBoxGroupInfo &entry)
{
    // A light box needs the widget it covers; a registration whose parent is gone is ignored.
    if (!entry.parent)
        return nullptr;
    QPointer<ImageLightBox> lightBox = createLightBox(entry.lightBoxType, entry.parent);
    if (!lightBox)
        return nullptr;
    Q_EMIT lightBoxCreated(lightBox, entry.group);
    return lightBox; // null if a receiver of the signal deleted it
}

void ImageLightBoxManager::_handleClick(QWidget *widget)
{
    const LightBoxGroupInfo *found = _findEntry(widget);
    if (!found)
        return;
    // Copies: receivers of lightBoxCreated may register more widgets.
    const LightBoxGroupInfo entry = *found;
    const QList<LightBoxGroupInfo> members = _groups.value(entry.group);
    const auto clicked = qsizetype(found - _groups[entry.group].constData());

    QPointer<ImageLightBox> lightBox;
    try {
        lightBox = _createForClick(entry);
        if (!lightBox)
            return;
        // The clicked entry's image is the one opened; when it added none, the next one is.
        int current = 0;
        int added = 0;
        for (qsizetype k = 0; k < members.size(); ++k) {
            if (k == clicked)
                current = added;
            const ImageSource image = registeredImage(members[k]);
            if (image.isNone())
                continue;
            lightBox->addImage(image, members[k].name);
            if (!lightBox)
                return;
            ++added;
        }
        lightBox->setAttribute(Qt::WA_DeleteOnClose, true);
        lightBox->setCurrentIndex(std::min(current, added - 1));
        lightBox->fadeIn();
    } catch (...) {
        // No exception may leave an event handler, whatever an application's factory throws: an
        // unknown or failing kind opens nothing.
        if (lightBox)
            lightBox->deleteLater();
    }
}

void ImageLightBoxManager::_handleFlipViewClick(FlipView *flipView)
{
    const LightBoxGroupInfo *found = _findEntry(flipView);
    if (!found)
        return;
    const LightBoxGroupInfo entry = *found;
    QPointer<FlipView> view = flipView;
    QPointer<ImageLightBox> lightBox;
    try {
        lightBox = _createForClick(entry);
        if (!lightBox || !view)
            return;
        for (int k = 0; view && lightBox && k < view->count(); ++k)
            lightBox->addImage(view->itemImage(k, true));
        if (!lightBox || !view)
            return;
        lightBox->setAttribute(Qt::WA_DeleteOnClose, true);
        lightBox->setCurrentIndex(view->currentIndex());
        lightBox->fadeIn();
    } catch (...) {
        if (lightBox)
            lightBox->deleteLater();
    }
}

// ---------------------------------------------------------------------------------------------
// Accessibility

namespace {

ThumbnailBar *stripOf(const QWidget *tile)
{
    for (QObject *o = tile ? tile->parent() : nullptr; o; o = o->parent()) {
        if (auto *bar = qobject_cast<ThumbnailBar *>(o))
            return bar;
    }
    return nullptr;
}

// The strip as a list whose items are its tiles, in order, whatever widgets lie between them.
class ThumbnailBarAccessible : public QAccessibleWidget
{
public:
    explicit ThumbnailBarAccessible(ThumbnailBar *bar)
        : QAccessibleWidget(bar, QAccessible::List)
    {}

    ThumbnailBar *bar() const { return static_cast<ThumbnailBar *>(widget()); }

    int childCount() const override { return bar()->count(); }
    QAccessibleInterface *child(int index) const override
    {
        ThumbnailImageLabel *tile = bar()->thumbnails().value(index);
        return tile ? QAccessible::queryAccessibleInterface(tile) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        return int(
            bar()->thumbnails().indexOf(qobject_cast<ThumbnailImageLabel *>(child->object())));
    }
    QAccessibleInterface *focusChild() const override
    {
        return bar()->hasFocus() ? child(bar()->currentIndex()) : nullptr;
    }
};

// A tile as an item of the strip's list, selected while current. Named by its file, else by its
// place ("Image 2 of 5").
class ThumbnailTileAccessible : public QAccessibleWidget
{
public:
    explicit ThumbnailTileAccessible(ThumbnailImageLabel *tile)
        : QAccessibleWidget(tile, QAccessible::ListItem)
    {}

    ThumbnailImageLabel *tile() const { return static_cast<ThumbnailImageLabel *>(widget()); }

    QAccessibleInterface *parent() const override
    {
        if (ThumbnailBar *bar = stripOf(tile()))
            return QAccessible::queryAccessibleInterface(bar);
        return QAccessibleWidget::parent();
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !text.isEmpty())
            return text;
        const ImageSource image = tile()->image();
        if (image.isPath())
            return QFileInfo(image.path()).fileName();
        if (ThumbnailBar *bar = stripOf(tile())) {
            const int index = int(bar->thumbnails().indexOf(tile()));
            return ThumbnailBar::tr("Image %1 of %2").arg(index + 1).arg(bar->count());
        }
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        st.selectable = true;
        st.selected = tile()->isSelected;
        ThumbnailBar *bar = stripOf(tile());
        st.focused = bar && bar->hasFocus() && tile()->isSelected;
        return st;
    }

    QStringList actionNames() const override
    {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &actionName) override
    {
        ThumbnailBar *bar = stripOf(tile());
        if (actionName == pressAction() && bar)
            bar->setCurrentIndex(int(bar->thumbnails().indexOf(tile())));
        else
            QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface *tarnwickAccessible(const QString &key, QObject *object)
{
    if (key == QLatin1String("larkspur::ThumbnailBar"))
        return new ThumbnailBarAccessible(static_cast<ThumbnailBar *>(object));
    if (key == QLatin1String("larkspur::ThumbnailImageLabel"))
        return new ThumbnailTileAccessible(static_cast<ThumbnailImageLabel *>(object));
    return nullptr;
}

const bool kTarnwickAccessibleInstalled = [] {
    QAccessible::installFactory(&tarnwickAccessible);
    return true;
}();

} // namespace

} // namespace larkspur
