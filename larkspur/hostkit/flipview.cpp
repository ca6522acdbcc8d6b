// SPDX-License-Identifier: BSD-3-Clause
#include "flipview.h"

#include "flipviewaccessible_p.h"
#include "imagedecoder.h"
#include "imagereader.h"
#include "keys_p.h"

#include <larkspur/hostkit/focusring.h>
#include <larkspur/hostkit/icon.h>
#include <larkspur/hostkit/scrollbutton.h>
#include <larkspur/hostkit/theme.h>

#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace larkspur {

namespace {

// Flip view colours, one row per theme: the plate under the images and its border, the page
// dots (the current one brighter) and the plate under the dots.
struct FlipViewColors
{
    QColor plate;
    QColor border;
    QColor dot;
    QColor dotCurrent;
    QColor dotPlate;
};
const FlipViewColors kFlipViewLight{QColor(243, 243, 243), QColor(0, 0, 0, 18),
                                    QColor(255, 255, 255, 140), QColor(255, 255, 255, 245),
                                    QColor(0, 0, 0, 70)};
const FlipViewColors kFlipViewDark{QColor(39, 39, 39), QColor(255, 255, 255, 16),
                                   QColor(255, 255, 255, 120), QColor(255, 255, 255, 240),
                                   QColor(0, 0, 0, 110)};

// Milliseconds for one slide between pages.
constexpr int kSlideDuration = 300;
constexpr QSize kButtonSize(16, 38);
constexpr int kButtonMargin = 8;

} // namespace

// The area that shows the images. It takes the mouse so that a click on the image reaches the
// flip view as `clicked`, whatever filters are installed on the flip view itself.
class FlipViewport : public QWidget
{
public:
    explicit FlipViewport(FlipView *view)
        : QWidget(view)
        , _view(view)
    {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Painting is done by the flip view, which holds the items, the position and the radius.
        _view->_paintViewport(&painter);
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // Only a left press arms the click; the release then decides.
        _pressed = e->button() == Qt::LeftButton;
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // The release must come from the left button and fall inside the viewport, so dragging out
        // before releasing cancels the click.
        const bool click =
            _pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
        _pressed = false;
        e->accept();
        if (click)
            Q_EMIT _view->clicked();
    }

private:
    FlipView *_view;
    bool _pressed = false;
};

FlipView::FlipView(QWidget *parent)
    : QWidget(parent)
    , preButton(new ScrollButton(SorrelIcon::CARE_LEFT_SOLID, this))
    , nextButton(new ScrollButton(SorrelIcon::CARE_RIGHT_SOLID, this))
    , _viewport(new FlipViewport(this))
    , _animation(new QVariantAnimation(this))
    , _decodeQueue(new ImageDecodeQueue(this))
{
    connect(_decodeQueue, &ImageDecodeQueue::decoded, this,
            [this](quint64 ticket, const QImage &image) { _onDecoded(ticket, image); });
    setFocusPolicy(Qt::StrongFocus);
    // Kept under the scroll buttons, which are siblings over the same area.
    _viewport->lower();
    preButton->setFixedSize(kButtonSize);
    nextButton->setFixedSize(kButtonSize);
    _animation->setDuration(kSlideDuration);
    _animation->setEasingCurve(QEasingCurve::OutCubic);
    // _position is a fractional page index: 1.5 is halfway between pages 1 and 2. Each animation
    // step moves it and repaints.
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _position = value.toDouble();
        _viewport->update();
    });
    connect(preButton, &ScrollButton::clicked, this, &FlipView::scrollPrevious);
    connect(nextButton, &ScrollButton::clicked, this, &FlipView::scrollNext);
    // The ring's radius follows _borderRadius; setBorderRadius updates it.
    FocusRing::attach(this, _borderRadius);
    followFlipViewAccessibility(this);
}

FlipView::~FlipView() = default;

void FlipView::addImage(const QImage &image)
{
    addImages(QList<QImage>{image});
}

void FlipView::addImage(const QPixmap &pixmap)
{
    addImage(pixmap.toImage());
}

void FlipView::addImage(const QString &path)
{
    addImages(QStringList{path});
}

// Given images are marked tried, so itemImage never reads a file for them. The first addition to
// an empty view jumps to page 0 without a slide.
void FlipView::addImages(const QList<QImage> &images)
{
    if (images.isEmpty())
        return;
    for (const QImage &image : images) {
        Item item;
        item.image = image;
        item.tried = true;
        _items.append(item);
    }
    if (_currentIndex < 0)
        jumpToIndex(0);
    _updateButtons();
    _viewport->update();
}

// Files are read only when needed: by the decode queue while painting, or by itemImage with load
// set.
void FlipView::addImages(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    for (const QString &path : paths) {
        Item item;
        item.path = path;
        _items.append(item);
    }
    if (_currentIndex < 0)
        jumpToIndex(0);
    _updateButtons();
    _viewport->update();
}

// A pending decode for the slot is cancelled, and the item is replaced whole, so its path and
// scaled copy are dropped.
void FlipView::setItemImage(int index, const QImage &image)
{
    if (index < 0 || index >= count())
        return;
    _decodeQueue->cancel(_items.at(index).ticket);
    Item item;
    item.image = image;
    item.tried = true;
    _items[index] = item;
    _viewport->update();
}

void FlipView::clear()
{
    // The animation stops first, so no later step can move _position away from the reset below.
    _animation->stop();
    // Pending decodes are cancelled before the items go.
    _decodeQueue->cancelAll();
    _items.clear();
    // −1 marks an empty view; the next addition jumps to page 0. No currentIndexChanged is emitted
    // here.
    _currentIndex = -1;
    _position = 0;
    _updateButtons();
    _viewport->update();
}

QImage FlipView::itemImage(int index, bool load)
{
    if (index < 0 || index >= count())
        return QImage();
    Item &item = _items[index];
    // The file is read here on the calling thread, once: an unreadable file leaves a null image
    // and is not read again.
    if (load && !item.tried) {
        item.tried = true;
        item.image = readImageFile(item.path);
    }
    return item.image;
}

QString FlipView::itemPath(int index) const
{
    return index >= 0 && index < count() ? _items.at(index).path : QString();
}

void FlipView::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == _currentIndex)
        return;
    // The index changes at once, so the buttons and currentIndexChanged update as the slide
    // starts.
    _currentIndex = index;
    _animation->stop();
    // Starts from the current _position, which may be mid-slide, so a new target turns the slide
    // without a jump.
    _animation->setStartValue(_position);
    _animation->setEndValue(double(index));
    _animation->start();
    _updateButtons();
    Q_EMIT currentIndexChanged(index);
}

void FlipView::jumpToIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    // The repaint happens even for the current index, snapping a half-finished slide to the page.
    _animation->stop();
    _position = index;
    _viewport->update();
    if (index == _currentIndex)
        return;
    _currentIndex = index;
    _updateButtons();
    Q_EMIT currentIndexChanged(index);
}

void FlipView::scrollPrevious()
{
    // Out-of-range targets are ignored by setCurrentIndex, so at either end, or on an empty view,
    // nothing moves.
    setCurrentIndex(_currentIndex - 1);
}

void FlipView::scrollNext()
{
    setCurrentIndex(_currentIndex + 1);
}

void FlipView::setBorderRadius(int radius)
{
    // Negative radii become 0, and anything above 1000 becomes 1000.
    radius = std::clamp(radius, 0, 1000);
    if (radius == _borderRadius)
        return;
    _borderRadius = radius;
    if (FocusRing *ring = FocusRing::of(this))
        ring->setRadius(radius);
    _viewport->update();
}

void FlipView::setAspectRatioMode(Qt::AspectRatioMode mode)
{
    if (mode == _aspectRatioMode)
        return;
    _aspectRatioMode = mode;
    // Each item's scaled copy is discarded.
    for (Item &item : _items)
        item.scaled = QPixmap();
    _viewport->update();
}

bool FlipView::isScrolling() const
{
    // The wheel ignores notches while this is true.
    return _animation->state() == QAbstractAnimation::Running;
}

QSize FlipView::sizeHint() const
{
    return QSize(400, 260);
}

void FlipView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    _viewport->setGeometry(rect());
    // The buttons are centred vertically, 8 pixels from each side: a 260-pixel view puts them at y
    // = (260 − 38) / 2 = 111.
    const int y = (height() - kButtonSize.height()) / 2;
    preButton->move(kButtonMargin, y);
    nextButton->move(width() - kButtonSize.width() - kButtonMargin, y);
}

void FlipView::enterEvent(QEnterEvent *e)
{
    QWidget::enterEvent(e);
    // Hover decides whether buttons are shown at all.
    _hover = true;
    _updateButtons();
}

void FlipView::leaveEvent(QEvent *e)
{
    QWidget::leaveEvent(e);
    _hover = false;
    _updateButtons();
}

void FlipView::keyPressEvent(QKeyEvent *e)
{
    // Left and Right are taken whatever modifiers are held.
    if (e->key() == Qt::Key_Left) {
        scrollPrevious();
    } else if (e->key() == Qt::Key_Right) {
        scrollNext();
    } else if (isPlainKey(e, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})) {
        // The keys of a button: they open the current picture as a click on it does.
        if (count() > 0 && !e->isAutoRepeat())
            Q_EMIT clicked();
        e->accept();
    } else {
        QWidget::keyPressEvent(e);
    }
}

void FlipView::wheelEvent(QWheelEvent *e)
{
    // One page per notch, whichever way the wheel or touch pad turns; a slide finishes first.
    const QPoint delta = e->angleDelta();
    // The stronger axis decides; a delta of (0, −120), a wheel turned down, goes to the next page.
    const int d = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    if (d == 0 || isScrolling()) {
        e->accept();
        return;
    }
    if (d < 0)
        scrollNext();
    else
        scrollPrevious();
    e->accept();
}

void FlipView::_updateButtons()
{
    // A button fades in only while the mouse is over the view and there is a page in its
    // direction.
    const auto show = [this](ScrollButton *button, bool leads) {
        if (leads && _hover)
            button->fadeIn();
        else
            button->fadeOut();
    };
    show(preButton, _currentIndex > 0);
    // With 3 pages at index 2, the next button fades out; with the view empty (index −1), both do.
    show(nextButton, _currentIndex >= 0 && _currentIndex < count() - 1);
}

// The cache is keyed by logical size and pixel ratio. A null cached copy is returned as it stands
// while a decode for that size has been requested, whether still pending or failed.
QPixmap FlipView::_scaledPixmap(int index, const QSize &size, qreal ratio)
{
    Item &item = _items[index];
    if (item.scaledFor == size && item.scaledRatio == ratio &&
        (!item.scaled.isNull() || item.requested))
        return item.scaled;
    // A 400 × 260 viewport at ratio 1.5 needs 600 × 390 device pixels.
    const QSize device = (QSizeF(size) * ratio).toSize();
    item.scaledFor = size;
    item.scaledRatio = ratio;
    // An empty viewport clears the copy and asks for no decode.
    if (size.isEmpty()) {
        item.scaled = QPixmap();
        return item.scaled;
    }
    if (!item.path.isEmpty() && item.image.isNull()) {
        // A file is decoded on a worker at the size the view needs (the full picture when the
        // view crops it); the previous copy, if any, is drawn meanwhile.
        item.requested = true; // once per size: an unreadable file is not read again
        _decodeQueue->cancel(item.ticket);
        // KeepAspectRatio fits within the device box, so decoding can stop at that size; the other
        // modes may stretch or crop, so the full picture is decoded.
        const QSize bounding = _aspectRatioMode == Qt::KeepAspectRatio ? device : QSize();
        item.ticket =
            _decodeQueue->request(item.path, bounding, 100 - std::abs(index - _currentIndex));
        return item.scaled;
    }
    item.scaled = _scaledFromImage(item.image, device, ratio);
    return item.scaled;
}

QPixmap FlipView::_scaledFromImage(const QImage &image, const QSize &device, qreal ratio) const
{
    if (image.isNull() || device.isEmpty())
        return QPixmap();
    // KeepAspectRatioByExpanding may overshoot the box in one direction; the crop below trims
    // that.
    QImage scaled = image.scaled(device, _aspectRatioMode, Qt::SmoothTransformation);
    // An expanded image is cropped to the view, centred.
    if (scaled.width() > device.width() || scaled.height() > device.height()) {
        // A 400 × 300 result for a 400 × 260 box is cut to (0, 20, 400, 260), equal margins top
        // and bottom.
        const QRect crop(
            (scaled.width() - device.width()) / 2, (scaled.height() - device.height()) / 2,
            std::min(scaled.width(), device.width()), std::min(scaled.height(), device.height()));
        scaled = scaled.copy(crop);
    }
    QPixmap pixmap = QPixmap::fromImage(scaled);
    // The ratio makes the pixmap draw at its logical size on high-density screens.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

void FlipView::_onDecoded(quint64 ticket, const QImage &image)
{
    // A ticket no item holds any more, one cancelled or replaced by a newer request, is ignored.
    for (Item &item : _items) {
        if (item.ticket != ticket)
            continue;
        item.ticket = 0;
        // Scaled for the size and ratio recorded at request time; item.image stays empty, so a
        // later size change decodes the file again.
        const QSize device = (QSizeF(item.scaledFor) * item.scaledRatio).toSize();
        item.scaled = _scaledFromImage(image, device, item.scaledRatio);
        _viewport->update();
        return;
    }
}

void FlipView::_paintViewport(QPainter *painter)
{
    const FlipViewColors colors = themed(kFlipViewLight, kFlipViewDark);
    // Inset by half a pixel, so the one-pixel border lands on whole pixels; the same path fills,
    // clips and outlines.
    const QRectF plate = QRectF(_viewport->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    clip.addRoundedRect(plate, _borderRadius, _borderRadius);

    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colors.plate);
    painter->drawPath(clip);

    const int w = _viewport->width();
    const QSize size = _viewport->size();
    const qreal ratio = _viewport->devicePixelRatioF();
    if (count() > 0 && w > 0) {
        painter->save();
        painter->setClipPath(clip);
        // Only the one or two pages overlapping the viewport are drawn: _position 1.3 draws page 1
        // shifted left by 0.3 of the width and page 2 starting at 0.7 of it; a whole number draws
        // one page.
        const int first = std::max(0, int(std::floor(_position)));
        const int last = std::min(count() - 1, int(std::ceil(_position)));
        for (int i = first; i <= last; ++i) {
            const QPixmap pixmap = _scaledPixmap(i, size, ratio);
            if (pixmap.isNull())
                continue;
            const QSizeF logical = QSizeF(pixmap.size()) / ratio;
            // Each page is centred in its own viewport-wide slot.
            const double x = (i - _position) * w + (w - logical.width()) / 2;
            const double y = (size.height() - logical.height()) / 2;
            painter->drawPixmap(QPointF(x, y), pixmap);
        }
        painter->restore();
    }

    // Page dots on a small translucent pill at the bottom.
    if (count() > 1 && count() <= 40) {
        constexpr double kDot = 6, kGap = 6, kCurrent = 16;
        // Every dot but the current one takes 6 plus a 6-pixel gap, and the current one 16: 3
        // pages give 2 × 12 + 16 = 40, on a pill 56 wide and 14 high whose top is 24 pixels above
        // the bottom.
        const double dotsWidth = (count() - 1) * (kDot + kGap) + kCurrent;
        const QRectF pill((w - dotsWidth) / 2 - 8, size.height() - 24, dotsWidth + 16, 14);
        painter->setBrush(colors.dotPlate);
        painter->drawRoundedRect(pill, 7, 7);
        double x = pill.left() + 8;
        for (int i = 0; i < count(); ++i) {
            const bool isCurrent = i == _currentIndex;
            // The current page's dot is a wider pill in the brighter colour.
            const double dw = isCurrent ? kCurrent : kDot;
            painter->setBrush(isCurrent ? colors.dotCurrent : colors.dot);
            painter->drawRoundedRect(QRectF(x, pill.center().y() - kDot / 2, dw, kDot), kDot / 2,
                                     kDot / 2);
            x += dw + kGap;
        }
    }

    // The border goes last, over the images, so they never cover it.
    painter->setBrush(Qt::NoBrush);
    painter->setPen(colors.border);
    painter->drawPath(clip);
}

} // namespace larkspur
