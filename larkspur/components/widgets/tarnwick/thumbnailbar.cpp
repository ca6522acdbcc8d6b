// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/components/widgets/tarnwick/thumbnailbar.h>

#include "tarnwick_p.h"
#include "thumbnailbar_p.h"

#include <larkspur/hostkit/accessible_p.h>
#include <larkspur/hostkit/focusring.h>
#include <larkspur/hostkit/imagedecoder.h>
#include <larkspur/hostkit/keys_p.h>
#include <larkspur/hostkit/theme.h>

#include <QAccessible>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

#include <climits>

namespace larkspur {

// ---------------------------------------------------------------------------------------------
// ThumbnailImageLabel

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
    _cancelDecode();
    _image = image;
    _scaled = QPixmap();
    _scaledFor = QSize();
    _imageSize = QSize();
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
        case QEvent::MouseButtonRelease: {
            isSelected = true;
            isPressed = false;
            update();
            // The click may destroy the tile (a slot that deletes the gallery on the new index):
            // nothing of it is touched afterwards.
            const QPointer<ThumbnailImageLabel> alive = this;
            Q_EMIT clicked();
            if (!alive)
                return true;
            break;
        }
        case QEvent::Move:
            // Laid out out of the strip's view (it may have painted at the strip's origin before
            // its layout placed it): the decode is left to the tiles in view.
            if (_isDecoding()) {
                ThumbnailBar *bar = nullptr;
                for (QObject *o = parent(); o && !bar; o = o->parent())
                    bar = qobject_cast<ThumbnailBar *>(o);
                if (bar && !bar->_isInView(this))
                    _cancelDecode();
            }
            break;
        case QEvent::LanguageChange:
            // A tile without a file is named by its place, a translated text.
            if (QAccessible::isActive()) {
                QAccessibleEvent renamed(this, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&renamed);
            }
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
    if (_image.kind() == ImageSource::Path) {
        // Decoded on a worker, straight at the tile's size: the full picture never exists in
        // memory, and the GUI thread never waits for a file. Until the picture arrives the copy
        // at hand (at the previous size) is drawn, or the placeholder.
        const bool asked = _isDecoding() && _decodeFor == size() && _decodeRatio == ratio;
        if (!asked && !device.isEmpty())
            _requestDecode(device);
        return _scaled;
    }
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
    switch (_image.kind()) {
    case ImageSource::Image: {
        const QImage &image = _image.image();
        if (!image.isNull())
            _scaled = QPixmap::fromImage(image.scaled(fitted(image.size()), Qt::IgnoreAspectRatio,
                                                      Qt::SmoothTransformation));
        break;
    }
    case ImageSource::Pixmap: {
        const QPixmap &pixmap = _image.pixmap();
        if (!pixmap.isNull())
            _scaled = pixmap.scaled(fitted(pixmap.size()), Qt::IgnoreAspectRatio,
                                    Qt::SmoothTransformation);
        break;
    }
    case ImageSource::Path:
    case ImageSource::None:
    case ImageSource::Unsupported:
        break;
    }
    return _scaled;
}

void ThumbnailImageLabel::_requestDecode(const QSize &device)
{
    if (!_decodeQueue) {
        _decodeQueue = new ImageDecodeQueue(this);
        connect(_decodeQueue, &ImageDecodeQueue::decoded, this, &ThumbnailImageLabel::_onDecoded);
    }
    _cancelDecode();
    _decodeFor = size();
    _decodeRatio = devicePixelRatioF();
    _decodeTicket = _decodeQueue->request(_image.path(), device, kTileDecodePriority);
}

void ThumbnailImageLabel::_onDecoded(quint64 ticket, const QImage &image, const QSize &fullSize)
{
    if (ticket != _decodeTicket)
        return;
    _decodeTicket = 0;
    // Tried at this size: an unreadable file is not read again until the tile's size changes.
    _scaledFor = _decodeFor;
    _scaledRatio = _decodeRatio;
    _pathTried = true;
    _imageSize = fullSize;
    _scaled = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    update();
    if (_scaled.isNull())
        return;
    for (QObject *o = parent(); o; o = o->parent()) {
        if (auto *bar = qobject_cast<ThumbnailBar *>(o)) {
            bar->_onTileDecoded(this);
            break;
        }
    }
}

void ThumbnailImageLabel::_cancelDecode()
{
    if (!_decodeTicket)
        return;
    // The tile asks again at its next paint, when it comes (back) into view.
    _decodeQueue->cancel(_decodeTicket);
    _decodeTicket = 0;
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
    const TileColors colors = themed(kTileLight, kTileDark);
    painter->setPen(Qt::NoPen);
    painter->setBrush(isHover ? colors.plateHover : colors.plate);
    painter->drawRoundedRect(rect(), kTileRadius, kTileRadius);
}

void ThumbnailImageLabel::_drawImage(QPainter *painter)
{
    painter->setBrush(Qt::NoBrush);
    const QPixmap scaled = _scaledPixmap();
    if (scaled.isNull() && _isDecoding()) {
        // The placeholder while the file is being decoded: a faint square where the picture will
        // be (a file that cannot be read leaves the plate empty).
        QColor shade = themed(kTileLight, kTileDark).frame;
        shade.setAlpha(40);
        const qreal side = std::min(width(), height()) * 0.5;
        const QRectF square(QPointF((width() - side) / 2, (height() - side) / 2),
                            QSizeF(side, side));
        painter->setPen(Qt::NoPen);
        painter->setBrush(shade);
        painter->drawRoundedRect(square, kTileRadius / 2.0, kTileRadius / 2.0);
        painter->setBrush(Qt::NoBrush);
        return;
    }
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
    clip.addRoundedRect(QRectF(rect()), kTileRadius, kTileRadius);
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
        QColor color = themed(kTileLight, kTileDark).frame;
        color.setAlpha(isPressed ? 30 : isHover ? 60 : 0);
        painter->setPen(color);
        frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    }
    painter->drawRoundedRect(frame, kTileRadius, kTileRadius);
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

ThumbnailBar::ThumbnailBar(QWidget *parent)
    : SingleDirectionScrollArea(parent, Qt::Horizontal)
    , scrollWidget(new QWidget(this))
    , hBoxLayout(new QHBoxLayout(scrollWidget))
{
    setViewportMargins(0, 0, 0, 0);
    setWidget(scrollWidget);
    setWidgetResizable(true);
    enableTransparentBackground();
    hBoxLayout->setSpacing(kStripSpacing);
    hBoxLayout->setContentsMargins(kStripMargin, kStripMargin, kStripMargin, kStripMargin);
    hBoxLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    _updateHeight();

    setFocusPolicy(Qt::StrongFocus);
    FocusRing::attach(this, 8);
    // The current tile is brought into view whenever the row or the strip changes size: a strip
    // that was hidden, not yet laid out or made narrower could not scroll to it before.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &ThumbnailBar::_followCurrent);
    // Tiles scrolled out of view before their pictures arrived leave the decoding threads to the
    // tiles in view.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &ThumbnailBar::_cancelDecodesOutOfView);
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
    // Placed in its slot at once: a strip on screen may paint before its layout has placed the
    // new tiles, and a tile left at the row's origin would paint (and ask for its file) there.
    const int step = tile->width() + kStripSpacing;
    const qint64 along = kStripMargin + qint64(step) * count();
    const int x = int(qMin<qint64>(QWIDGETSIZE_MAX, along));
    tile->move(isRightToLeft() ? scrollWidget->width() - x - tile->width() : x, kStripMargin);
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
    // Shown now rather than from the event loop, where each tile shown would lay out the whole
    // row again (slow for thousands of tiles added at once).
    if (scrollWidget->isVisible())
        tile->show();
    // The strip's preferred width grows: the layout that holds it must ask again.
    updateGeometry();
    return tile;
}

void ThumbnailBar::addImages(const QList<ImageSource> &images)
{
    // The row is laid out once for all the new tiles.
    const bool enabled = hBoxLayout->isEnabled();
    hBoxLayout->setEnabled(false);
    for (const ImageSource &image : images)
        addImage(image);
    hBoxLayout->setEnabled(enabled);
    hBoxLayout->invalidate();
}

void ThumbnailBar::removeImage(int index)
{
    if (index < 0 || index >= count())
        return;
    _images.removeAt(index);
    ThumbnailImageLabel *tile = _thumbnails.takeAt(index);
    tile->_cancelDecode();
    hBoxLayout->removeWidget(tile);
    tile->hide();
    tile->deleteLater();
    updateGeometry();
}

void ThumbnailBar::_replaceImage(int index, const ImageSource &image)
{
    if (index < 0 || index >= count())
        return;
    _images[index] = image;
    ThumbnailImageLabel *tile = _thumbnails.at(index);
    // The tile stays current if it was: only its picture changes.
    const bool selected = tile->isSelected;
    tile->setImage(image);
    tile->isSelected = selected;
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
        tile->_cancelDecode();
        hBoxLayout->removeWidget(tile);
        tile->hide();
        tile->deleteLater();
    }
    _currentIndex = -1;
    _browsing = false;
    updateGeometry();
}

void ThumbnailBar::setCurrentIndex(int index)
{
    if (index == _currentIndex || index < 0 || index >= count())
        return;
    if (_currentIndex >= 0 && _currentIndex < _thumbnails.size())
        _thumbnails.at(_currentIndex)->setSelected(false);
    _currentIndex = index;
    _thumbnails.at(index)->setSelected(true);
    _browsing = false;
    scrollToIndex(index);
    Q_EMIT currentIndexChanged(index);
}

void ThumbnailBar::scrollToIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    // The tile's place along the row, counted from the row's leading edge like the scroll value
    // (from the right in a right-to-left layout). Reckoned rather than read from the tile, whose
    // geometry is stale while the strip is hidden or waits for its layout.
    const qint64 tile = tileSide(_thumbnailImageSize.width());
    const qint64 start = kStripMargin + (tile + kStripSpacing) * index;
    QScrollBar *bar = horizontalScrollBar();
    const bool inView = isVisible() && start >= bar->value() &&
                        start + tile <= qint64(bar->value()) + viewport()->width();
    if (inView)
        return;
    // The tiles before it and their spacings: the tile lands one margin in from the left edge,
    // like the first tile. (Stepping by tile width + margin instead would drift 3 pixels a tile
    // and leave a tile far along a long strip wholly out of view.) A value beyond the present
    // range is cut short; the range's next change brings the tile in.
    bar->setValue(int(qMin<qint64>(INT_MAX, (tile + kStripSpacing) * index)));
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
    updateGeometry();
}

void ThumbnailBar::_updateHeight()
{
    // The strip is one row high: the tiles and the margins around them.
    setFixedHeight(widgetExtent(tileSide(_thumbnailImageSize.height()) + 2 * kStripMargin));
}

QSize ThumbnailBar::sizeHint() const
{
    const qint64 n = count();
    const qint64 tiles =
        n * tileSide(_thumbnailImageSize.width()) + qMax<qint64>(0, n - 1) * kStripSpacing;
    return QSize(widgetExtent(tiles + 2 * kStripMargin), height());
}

bool ThumbnailBar::_isInView(const ThumbnailImageLabel *tile) const
{
    // The part of the row in view, in the row's coordinates, where the tiles lie.
    const QRect inView(scrollWidget->mapFrom(viewport(), QPoint(0, 0)), viewport()->size());
    return tile->geometry().intersects(inView);
}

void ThumbnailBar::_cancelDecodesOutOfView()
{
    for (ThumbnailImageLabel *tile : std::as_const(_thumbnails)) {
        if (tile->_isDecoding() && !_isInView(tile))
            tile->_cancelDecode();
    }
}

void ThumbnailBar::_onTileDecoded(ThumbnailImageLabel *tile)
{
    const int index = int(_thumbnails.indexOf(tile));
    if (index >= 0 && _tileDecoded)
        _tileDecoded(index);
}

void ThumbnailBar::_onThumbnailClicked()
{
    auto *tile = qobject_cast<ThumbnailImageLabel *>(sender());
    const int position = int(_thumbnails.indexOf(tile));
    if (position >= 0 && position != _currentIndex)
        setCurrentIndex(position);
}

bool ThumbnailBar::event(QEvent *e)
{
    // While the strip has the focus its keys reach it, not a window-wide shortcut on the same key.
    if (count() > 0 && claimShortcutOverride(e, kStripKeys))
        return true;
    const bool result = SingleDirectionScrollArea::event(e);
    // Shown again, or narrower: the current tile comes (back) into view.
    if (e->type() == QEvent::Show || e->type() == QEvent::Resize)
        _followCurrent();
    // With the focus, the current tile is the focused item. Qt announces the strip itself after
    // its focus event, so the tile's announcement follows once that is done.
    if (e->type() == QEvent::FocusIn && QAccessible::isActive()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                ThumbnailImageLabel *tile = _thumbnails.value(_currentIndex);
                if (tile && hasFocus()) {
                    QAccessibleEvent focus(tile, QAccessible::Focus);
                    QAccessible::updateAccessibility(&focus);
                }
            },
            Qt::QueuedConnection);
    }
    if (e->type() == QEvent::LanguageChange && QAccessible::isActive()) {
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
    return result;
}

void ThumbnailBar::_followCurrent()
{
    if (!_browsing)
        scrollToIndex(_currentIndex);
}

void ThumbnailBar::wheelEvent(QWheelEvent *e)
{
    SingleDirectionScrollArea::wheelEvent(e);
    if (e->isAccepted())
        _browsing = true;
}

void ThumbnailBar::keyPressEvent(QKeyEvent *e)
{
    const int n = count();
    if (n == 0 || !isPlainKey(e, kStripKeys)) {
        SingleDirectionScrollArea::keyPressEvent(e);
        return;
    }
    // A page is the number of whole tiles in view, at least one.
    const int step = qMax(1, _thumbnailImageSize.width() + kStripSpacing);
    const int page = qMax(1, (viewport()->width() - 2 * kStripMargin + kStripSpacing) / step);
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
    const PlateColors colors = themed(kPlateLight, kPlateDark);
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colors.fill);
    painter.setPen(colors.outline);
    painter.drawRoundedRect(QRectF(rect().adjusted(1, 1, -1, -1)), kPlateRadius, kPlateRadius);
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

} // namespace

ThumbnailBarAccessible::ThumbnailBarAccessible(ThumbnailBar *bar)
    : QAccessibleWidget(bar, QAccessible::List)
{}

QString ThumbnailBarAccessible::text(QAccessible::Text t) const
{
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty())
        return ThumbnailBar::tr("Thumbnails");
    return text;
}

int ThumbnailBarAccessible::childCount() const
{
    return bar()->count();
}

QAccessibleInterface *ThumbnailBarAccessible::child(int index) const
{
    ThumbnailImageLabel *tile = bar()->thumbnails().value(index);
    return tile ? QAccessible::queryAccessibleInterface(tile) : nullptr;
}

int ThumbnailBarAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    return int(bar()->thumbnails().indexOf(qobject_cast<ThumbnailImageLabel *>(child->object())));
}

QAccessibleInterface *ThumbnailBarAccessible::focusChild() const
{
    return bar()->hasFocus() ? child(bar()->currentIndex()) : nullptr;
}

QAccessible::State ThumbnailBarAccessible::state() const
{
    QAccessible::State st = QAccessibleWidget::state();
    // One node reads as focused, as the focus events say: the current tile, not the list too.
    if (st.focused && focusChild())
        st.focused = false;
    return st;
}

ThumbnailTileAccessible::ThumbnailTileAccessible(ThumbnailImageLabel *tile)
    : QAccessibleWidget(tile, QAccessible::ListItem)
{}

QAccessibleInterface *ThumbnailTileAccessible::parent() const
{
    if (ThumbnailBar *bar = stripOf(tile()))
        return QAccessible::queryAccessibleInterface(bar);
    return QAccessibleWidget::parent();
}

QString ThumbnailTileAccessible::text(QAccessible::Text t) const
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

QAccessible::State ThumbnailTileAccessible::state() const
{
    QAccessible::State st = QAccessibleWidget::state();
    st.selectable = true;
    st.selected = tile()->isSelected;
    ThumbnailBar *bar = stripOf(tile());
    // The strip holds the keyboard focus for its tiles: the current tile is the focused one, and
    // any tile can become it.
    st.focusable = bar && (bar->focusPolicy() & Qt::TabFocus);
    st.focused = bar && bar->hasFocus() && tile()->isSelected;
    return st;
}

QStringList ThumbnailTileAccessible::actionNames() const
{
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
}

void ThumbnailTileAccessible::doAction(const QString &actionName)
{
    ThumbnailBar *bar = stripOf(tile());
    if (actionName == pressAction() && bar)
        bar->setCurrentIndex(int(bar->thumbnails().indexOf(tile())));
    else
        QAccessibleWidget::doAction(actionName);
}

namespace {

QAccessibleInterface *tarnwickAccessible(const QString &key, QObject *object)
{
    if (key == QLatin1String("larkspur::ThumbnailBar"))
        return new ThumbnailBarAccessible(static_cast<ThumbnailBar *>(object));
    if (key == QLatin1String("larkspur::ThumbnailImageLabel"))
        return new ThumbnailTileAccessible(static_cast<ThumbnailImageLabel *>(object));
    return nullptr;
}

const bool kTarnwickAccessibleInstalled = installAccessibleFactory(&tarnwickAccessible);

} // namespace

} // namespace larkspur
