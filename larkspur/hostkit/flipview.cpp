#include "flipview.h"

#include "imagedecoder.h"
#include "imagereader.h"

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

struct FlipViewColors
{
    QColor plate;
    QColor border;
    QColor dot;
    QColor dotCurrent;
    QColor dotPlate;
};

// One row per theme: light, dark.
const FlipViewColors flipViewColors[2] = {
    {QColor(243, 243, 243), QColor(0, 0, 0, 18), QColor(255, 255, 255, 140),
     QColor(255, 255, 255, 245), QColor(0, 0, 0, 70)},
    {QColor(39, 39, 39), QColor(255, 255, 255, 16), QColor(255, 255, 255, 120),
     QColor(255, 255, 255, 240), QColor(0, 0, 0, 110)},
};

constexpr int slideDuration = 300;
constexpr QSize buttonSize(16, 38);
constexpr int buttonMargin = 8;

} // namespace

// The area that shows the images. It takes the mouse so that a click on the image reaches the
// flip view as `clicked`, whatever filters are installed on the flip view itself.
class FlipViewport : public QWidget
{
public:
    explicit FlipViewport(FlipView *view)
        : QWidget(view)
        , m_view(view)
    {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_view->paintViewport(&painter);
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        m_pressed = e->button() == Qt::LeftButton;
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        const bool click =
            m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
        m_pressed = false;
        e->accept();
        if (click)
            Q_EMIT m_view->clicked();
    }

private:
    FlipView *m_view;
    bool m_pressed = false;
};

FlipView::FlipView(QWidget *parent)
    : QWidget(parent)
    , preButton(new ScrollButton(SorrelIcon::CARE_LEFT_SOLID, this))
    , nextButton(new ScrollButton(SorrelIcon::CARE_RIGHT_SOLID, this))
    , m_viewport(new FlipViewport(this))
    , m_animation(new QVariantAnimation(this))
    , _decodeQueue(new ImageDecodeQueue(this))
{
    connect(_decodeQueue, &ImageDecodeQueue::decoded, this,
            [this](quint64 ticket, const QImage &image) { _onDecoded(ticket, image); });
    setFocusPolicy(Qt::StrongFocus);
    m_viewport->lower();
    preButton->setFixedSize(buttonSize);
    nextButton->setFixedSize(buttonSize);
    m_animation->setDuration(slideDuration);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_position = value.toDouble();
        m_viewport->update();
    });
    connect(preButton, &ScrollButton::clicked, this, &FlipView::scrollPrevious);
    connect(nextButton, &ScrollButton::clicked, this, &FlipView::scrollNext);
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

void FlipView::addImages(const QList<QImage> &images)
{
    if (images.isEmpty())
        return;
    for (const QImage &image : images) {
        Item item;
        item.image = image;
        item.tried = true;
        m_items.append(item);
    }
    if (m_currentIndex < 0)
        jumpToIndex(0);
    updateButtons();
    m_viewport->update();
}

void FlipView::addImages(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    for (const QString &path : paths) {
        Item item;
        item.path = path;
        m_items.append(item);
    }
    if (m_currentIndex < 0)
        jumpToIndex(0);
    updateButtons();
    m_viewport->update();
}

void FlipView::setItemImage(int index, const QImage &image)
{
    if (index < 0 || index >= count())
        return;
    _decodeQueue->cancel(m_items.at(index).ticket);
    Item item;
    item.image = image;
    item.tried = true;
    m_items[index] = item;
    m_viewport->update();
}

void FlipView::clear()
{
    m_animation->stop();
    _decodeQueue->cancelAll();
    m_items.clear();
    m_currentIndex = -1;
    m_position = 0;
    updateButtons();
    m_viewport->update();
}

QImage FlipView::itemImage(int index, bool load)
{
    if (index < 0 || index >= count())
        return QImage();
    Item &item = m_items[index];
    if (load && !item.tried) {
        item.tried = true;
        item.image = readImageFile(item.path);
    }
    return item.image;
}

QString FlipView::itemPath(int index) const
{
    return index >= 0 && index < count() ? m_items.at(index).path : QString();
}

void FlipView::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == m_currentIndex)
        return;
    m_currentIndex = index;
    m_animation->stop();
    m_animation->setStartValue(m_position);
    m_animation->setEndValue(double(index));
    m_animation->start();
    updateButtons();
    Q_EMIT currentIndexChanged(index);
}

void FlipView::jumpToIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    m_animation->stop();
    m_position = index;
    m_viewport->update();
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    updateButtons();
    Q_EMIT currentIndexChanged(index);
}

void FlipView::scrollPrevious()
{
    setCurrentIndex(m_currentIndex - 1);
}

void FlipView::scrollNext()
{
    setCurrentIndex(m_currentIndex + 1);
}

void FlipView::setBorderRadius(int radius)
{
    radius = std::clamp(radius, 0, 1000);
    if (radius == m_borderRadius)
        return;
    m_borderRadius = radius;
    m_viewport->update();
}

void FlipView::setAspectRatioMode(Qt::AspectRatioMode mode)
{
    if (mode == m_aspectRatioMode)
        return;
    m_aspectRatioMode = mode;
    for (Item &item : m_items)
        item.scaled = QPixmap();
    m_viewport->update();
}

bool FlipView::isScrolling() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

QSize FlipView::sizeHint() const
{
    return QSize(400, 260);
}

void FlipView::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    m_viewport->setGeometry(rect());
    const int y = (height() - buttonSize.height()) / 2;
    preButton->move(buttonMargin, y);
    nextButton->move(width() - buttonSize.width() - buttonMargin, y);
}

void FlipView::enterEvent(QEnterEvent *e)
{
    QWidget::enterEvent(e);
    m_hover = true;
    updateButtons();
}

void FlipView::leaveEvent(QEvent *e)
{
    QWidget::leaveEvent(e);
    m_hover = false;
    updateButtons();
}

void FlipView::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Left)
        scrollPrevious();
    else if (e->key() == Qt::Key_Right)
        scrollNext();
    else
        QWidget::keyPressEvent(e);
}

void FlipView::wheelEvent(QWheelEvent *e)
{
    // One page per notch, whichever way the wheel or touch pad turns; a slide finishes first.
    const QPoint delta = e->angleDelta();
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

void FlipView::updateButtons()
{
    const auto show = [this](ScrollButton *button, bool leads) {
        if (leads && m_hover)
            button->fadeIn();
        else
            button->fadeOut();
    };
    show(preButton, m_currentIndex > 0);
    show(nextButton, m_currentIndex >= 0 && m_currentIndex < count() - 1);
}

QPixmap FlipView::scaledPixmap(int index, const QSize &size, qreal ratio)
{
    Item &item = m_items[index];
    if (item.scaledFor == size && item.scaledRatio == ratio &&
        (!item.scaled.isNull() || item.requested))
        return item.scaled;
    const QSize device = (QSizeF(size) * ratio).toSize();
    item.scaledFor = size;
    item.scaledRatio = ratio;
    if (size.isEmpty()) {
        item.scaled = QPixmap();
        return item.scaled;
    }
    if (!item.path.isEmpty() && item.image.isNull()) {
        // A file is decoded on a worker at the size the view needs (the full picture when the
        // view crops it); the previous copy, if any, is drawn meanwhile.
        item.requested = true; // once per size: an unreadable file is not read again
        _decodeQueue->cancel(item.ticket);
        const QSize bounding = m_aspectRatioMode == Qt::KeepAspectRatio ? device : QSize();
        item.ticket =
            _decodeQueue->request(item.path, bounding, 100 - std::abs(index - m_currentIndex));
        return item.scaled;
    }
    item.scaled = _scaledFromImage(item.image, device, ratio);
    return item.scaled;
}

QPixmap FlipView::_scaledFromImage(const QImage &image, const QSize &device, qreal ratio) const
{
    if (image.isNull() || device.isEmpty())
        return QPixmap();
    QImage scaled = image.scaled(device, m_aspectRatioMode, Qt::SmoothTransformation);
    // An expanded image is cropped to the view, centred.
    if (scaled.width() > device.width() || scaled.height() > device.height()) {
        const QRect crop(
            (scaled.width() - device.width()) / 2, (scaled.height() - device.height()) / 2,
            std::min(scaled.width(), device.width()), std::min(scaled.height(), device.height()));
        scaled = scaled.copy(crop);
    }
    QPixmap pixmap = QPixmap::fromImage(scaled);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

void FlipView::_onDecoded(quint64 ticket, const QImage &image)
{
    for (Item &item : m_items) {
        if (item.ticket != ticket)
            continue;
        item.ticket = 0;
        const QSize device = (QSizeF(item.scaledFor) * item.scaledRatio).toSize();
        item.scaled = _scaledFromImage(image, device, item.scaledRatio);
        m_viewport->update();
        return;
    }
}

void FlipView::paintViewport(QPainter *painter)
{
    const FlipViewColors &colors = flipViewColors[isDarkTheme() ? 1 : 0];
    const QRectF plate = QRectF(m_viewport->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    clip.addRoundedRect(plate, m_borderRadius, m_borderRadius);

    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colors.plate);
    painter->drawPath(clip);

    const int w = m_viewport->width();
    const QSize size = m_viewport->size();
    const qreal ratio = m_viewport->devicePixelRatioF();
    if (count() > 0 && w > 0) {
        painter->save();
        painter->setClipPath(clip);
        const int first = std::max(0, int(std::floor(m_position)));
        const int last = std::min(count() - 1, int(std::ceil(m_position)));
        for (int i = first; i <= last; ++i) {
            const QPixmap pixmap = scaledPixmap(i, size, ratio);
            if (pixmap.isNull())
                continue;
            const QSizeF logical = QSizeF(pixmap.size()) / ratio;
            const double x = (i - m_position) * w + (w - logical.width()) / 2;
            const double y = (size.height() - logical.height()) / 2;
            painter->drawPixmap(QPointF(x, y), pixmap);
        }
        painter->restore();
    }

    // Page dots on a small translucent pill at the bottom.
    if (count() > 1 && count() <= 40) {
        constexpr double dot = 6, gap = 6, current = 16;
        const double dotsWidth = (count() - 1) * (dot + gap) + current;
        const QRectF pill((w - dotsWidth) / 2 - 8, size.height() - 24, dotsWidth + 16, 14);
        painter->setBrush(colors.dotPlate);
        painter->drawRoundedRect(pill, 7, 7);
        double x = pill.left() + 8;
        for (int i = 0; i < count(); ++i) {
            const bool isCurrent = i == m_currentIndex;
            const double dw = isCurrent ? current : dot;
            painter->setBrush(isCurrent ? colors.dotCurrent : colors.dot);
            painter->drawRoundedRect(QRectF(x, pill.center().y() - dot / 2, dw, dot), dot / 2,
                                     dot / 2);
            x += dw + gap;
        }
    }

    painter->setBrush(Qt::NoBrush);
    painter->setPen(colors.border);
    painter->drawPath(clip);
}

} // namespace larkspur
