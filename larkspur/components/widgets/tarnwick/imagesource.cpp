// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/components/widgets/tarnwick/imagesource.h>

#include <larkspur/hostkit/imagereader.h>

namespace larkspur {

ImageSource::ImageSource(const QVariant &value)
{
    // Chooses the kind by the variant's exact type id, so an empty QString still makes a Path and
    // a type that merely converts to QString makes an Unsupported source.
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        _kind = None;
        break;
    case QMetaType::QString:
        _kind = Path;
        _path = value.toString();
        break;
    case QMetaType::QImage:
        _kind = Image;
        _image = value.value<QImage>();
        break;
    case QMetaType::QPixmap:
        _kind = Pixmap;
        _pixmap = value.value<QPixmap>();
        break;
    default:
        _kind = Unsupported;
        break;
    }
}

QPixmap ImageSource::toPixmap() const
{
    switch (_kind) {
    case Path:
        // Read under the pack's allocation limit, like every other file the image widgets read.
        return QPixmap::fromImage(readImageFile(_path));
    case Image:
        return QPixmap::fromImage(_image);
    case Pixmap:
        return _pixmap;
    // Both kinds hold no picture and fall through to the null pixmap below.
    case None:
    case Unsupported:
        break;
    }
    return QPixmap();
}

bool ImageSource::operator==(const ImageSource &other) const
{
    if (_kind != other._kind)
        return false;
    switch (_kind) {
    case Path:
        return _path == other._path;
    case Image:
        return _image == other._image;
    case Pixmap:
        // A pixmap copy shares its data and compares equal; two pixmaps with the same pixels but
        // separate data do not.
        return _pixmap.cacheKey() == other._pixmap.cacheKey();
    case None:
    case Unsupported:
        break;
    }
    // Two None sources are equal, and so are any two Unsupported ones, whatever value each was
    // made from.
    return true;
}

} // namespace larkspur
