// SPDX-License-Identifier: BSD-3-Clause
// The gallery's decoding on worker threads: the viewer's copy of the current file, decoded at the
// size the view shows it, the neighbours decoded ahead, and the stand-in shown meanwhile.

#include <larkspur/components/widgets/tarnwick/imagegallery.h>

#include "tarnwick_p.h"

#include <larkspur/hostkit/imagedecoder.h>

#include <cmath>

namespace larkspur {

namespace {

// Decode priorities: the current picture first, then the neighbours in the order they will be
// needed. The viewer's larger copies for zooming come before all of them, the tiles in view
// before the neighbours.
constexpr int kCurrentPriority = kCurrentDecodePriority;
constexpr int kPreloadPriority = kPreloadDecodePriority;

// The size a picture of `fullSize` is shown at when fitted into `bounding`: never enlarged.
QSize fittedSize(const QSize &fullSize, const QSize &bounding)
{
    if (fullSize.width() <= bounding.width() && fullSize.height() <= bounding.height())
        return fullSize;
    return fullSize.scaled(bounding, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

} // namespace

QSize ImageGallery::_displayBounding() const
{
    // The viewer fits pictures into its own size, in device pixels.
    const QSize bounding = imageViewer->size() * imageViewer->devicePixelRatioF();
    return bounding.expandedTo(QSize(1, 1));
}

bool ImageGallery::_hasUsableDisplay(const Entry &entry) const
{
    if (entry.display.isNull() || entry.fullSize.isEmpty())
        return false;
    // At least the pixels the fitted view needs, at most twice as many (the viewer asks for
    // another copy when the view grows or the zoom needs more).
    const QSize fitted = fittedSize(entry.fullSize, _displayBounding());
    return entry.display.width() >= fitted.width() - 1 &&
           entry.display.width() <= 2 * fitted.width() + 1;
}

bool ImageGallery::_showDecodedImage(int index)
{
    Entry &entry = _entries[index];
    if (!entry.image.isPath())
        return false;
    if (!entry.decoded.isNull()) {
        // The full picture is at hand (imageAt read it): the viewer shows it as handed over.
        return false;
    }
    if (!_decodeQueue) {
        _decodeQueue = new ImageDecodeQueue(this);
        connect(_decodeQueue, &ImageDecodeQueue::decoded, this, &ImageGallery::_onDecoded);
    }
    const QString path = entry.image.path();
    // A new showing starts afresh, like a picture handed to the viewer: another entry of the same
    // file does not inherit the zoom, rotation or mirroring given to this one.
    imageViewer->_forgetReduced();
    if (entry.failed) {
        // The empty state at once; the file is tried again, as it may have been mended since.
        imageViewer->setImage(ImageSource());
        _requestDisplay(index, kCurrentPriority);
    } else if (_hasUsableDisplay(entry)) {
        imageViewer->_showReduced(path, QPixmap::fromImage(entry.display), entry.fullSize, false);
    } else {
        // Never blank: the tile's picture, enlarged, until the picture arrives.
        QPixmap standIn;
        QSize fullSize = entry.fullSize;
        // Only a tile of this very image stands in (a tile keeps its picture when the entry's
        // image is replaced).
        ThumbnailImageLabel *tile = thumbnailBar->thumbnails().value(index);
        if (tile && tile->image() == entry.image) {
            standIn = tile->thumbnailPixmap();
            if (!fullSize.isValid())
                fullSize = tile->imageSize();
        }
        if (!fullSize.isValid() && !standIn.isNull())
            fullSize = standIn.size().scaled(imageViewer->size(), Qt::KeepAspectRatio);
        imageViewer->_showReduced(path, standIn, fullSize, true);
        _requestDisplay(index, kCurrentPriority);
    }
    _preloadAround(index);
    return true;
}

void ImageGallery::_requestDisplay(int index, int priority)
{
    Entry &entry = _entries[index];
    if (entry.displayTicket && _decodeQueue->isPending(entry.displayTicket))
        return;
    entry.displayTicket = _decodeQueue->request(entry.image.path(), _displayBounding(), priority);
}

void ImageGallery::_preloadAround(int index)
{
    const int direction = index < _previousIndex ? -1 : 1;
    _previousIndex = index;
    // One back, two ahead, in the order they will be wanted.
    const int window[] = {index + direction, index + 2 * direction, index - direction};
    // Requests for pictures the user has paged past are withdrawn.
    for (int i = 0; i < count(); ++i) {
        Entry &entry = _entries[i];
        if (!entry.displayTicket || i == index || std::abs(i - index) <= 2)
            continue;
        _decodeQueue->cancel(entry.displayTicket);
        entry.displayTicket = 0;
    }
    // Within the budget: the current picture and those the preloads will add (pictures farther
    // away make room, the farthest first).
    const Entry &current = _entries.at(index);
    qint64 bytes = current.display.sizeInBytes() + current.decoded.sizeInBytes();
    const QSize bounding = _displayBounding();
    int rank = 0;
    for (int i : window) {
        ++rank;
        if (i < 0 || i >= count())
            continue;
        Entry &entry = _entries[i];
        if (!entry.image.isPath() || entry.failed || !entry.decoded.isNull() ||
            _hasUsableDisplay(entry))
            continue;
        const QSize estimate =
            entry.fullSize.isValid() ? fittedSize(entry.fullSize, bounding) : bounding;
        bytes += qint64(estimate.width()) * estimate.height() * 4;
        if (bytes > _imageCacheBudget)
            break;
        _requestDisplay(i, kPreloadPriority - rank);
    }
}

void ImageGallery::_onDecoded(quint64 ticket, const QImage &image, const QSize &fullSize)
{
    int index = -1;
    for (int i = 0; i < count(); ++i) {
        if (_entries.at(i).displayTicket == ticket) {
            index = i;
            break;
        }
    }
    // The entry went (removed, replaced, cleared): the picture is dropped.
    if (index < 0)
        return;
    Entry &entry = _entries[index];
    entry.displayTicket = 0;
    if (image.isNull()) {
        entry.failed = true;
        if (index == _currentIndex)
            imageViewer->setImage(ImageSource());
        return;
    }
    entry.failed = false;
    _decodedBytes -= entry.display.sizeInBytes();
    entry.display = image;
    entry.fullSize = fullSize;
    _decodedBytes += entry.display.sizeInBytes();
    if (index == _currentIndex && entry.decoded.isNull())
        imageViewer->_showReduced(entry.image.path(), QPixmap::fromImage(image), fullSize, false);
    _trimDecoded(_currentIndex);
}

void ImageGallery::_onTileDecoded(int index)
{
    // The tile of the picture on its way arrived first (a far jump to a tile that had not been
    // painted yet): the viewer, empty so far, shows it enlarged until the picture comes.
    if (index != _currentIndex || index < 0 || index >= count() || !imageViewer->pixmap.isNull())
        return;
    const Entry &entry = _entries.at(index);
    ThumbnailImageLabel *tile = thumbnailBar->thumbnails().value(index);
    if (!entry.image.isPath() || !entry.decoded.isNull() || !entry.displayTicket || !tile ||
        tile->image() != entry.image)
        return;
    const QSize fullSize = entry.fullSize.isValid() ? entry.fullSize : tile->imageSize();
    imageViewer->_showReduced(entry.image.path(), tile->thumbnailPixmap(), fullSize, true);
}

void ImageGallery::_forgetDecodes()
{
    if (_decodeQueue)
        _decodeQueue->cancelAll();
    for (Entry &entry : _entries)
        entry.displayTicket = 0;
    _previousIndex = -1;
}

} // namespace larkspur
