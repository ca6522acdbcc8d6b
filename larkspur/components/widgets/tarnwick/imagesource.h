// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/tarnwick_export.h>

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QVariant>

namespace larkspur {

/// An image handed to the image widgets: a file path, a QImage or a QPixmap (or none).
///
/// Converts implicitly from each of these and from a QVariant holding one of them; a QVariant
/// holding anything else makes an unsupported source, which `ImageViewer::setImage` rejects.
class LARKSPUR_TARNWICK_EXPORT ImageSource
{
public:
    /// What the source holds.
    enum Kind { None, Path, Image, Pixmap, Unsupported };

    ImageSource() = default;
    /// An image file's path.
    ImageSource(const QString &path)
        : _kind(Path)
        , _path(path)
    {}
    /// An image file's path, in UTF-8.
    ImageSource(const char *path)
        : ImageSource(QString::fromUtf8(path))
    {}
    /// A decoded image.
    ImageSource(const QImage &image)
        : _kind(Image)
        , _image(image)
    {}
    /// A pixmap.
    ImageSource(const QPixmap &pixmap)
        : _kind(Pixmap)
        , _pixmap(pixmap)
    {}
    /// The path, QImage or QPixmap held by `value`; anything else makes an unsupported source.
    ImageSource(const QVariant &value);

    /// What the source holds; None for a default-constructed source.
    Kind kind() const { return _kind; }
    /// True for a default-constructed source.
    bool isNone() const { return _kind == None; }
    /// True when the source is a file path.
    bool isPath() const { return _kind == Path; }
    /// True when the source is a QImage.
    bool isImage() const { return _kind == Image; }
    /// True when the source is a QPixmap.
    bool isPixmap() const { return _kind == Pixmap; }

    /// The file path; empty unless isPath().
    QString path() const { return _path; }
    /// The image; null unless isImage().
    QImage image() const { return _image; }
    /// The pixmap; null unless isPixmap().
    QPixmap pixmap() const { return _pixmap; }

    /// The source as a pixmap: a path is read with `readImageFile`, under the allocation limit (a
    /// null pixmap when it cannot be read or is refused), an image is converted, a pixmap is
    /// returned as it is.
    QPixmap toPixmap() const;

    ///@{
    /// Paths compare by text, images by content, pixmaps only when they share their data.
    bool operator==(const ImageSource &other) const;
    bool operator!=(const ImageSource &other) const { return !(*this == other); }
    ///@}

private:
    Kind _kind = None;
    QString _path;
    QImage _image;
    QPixmap _pixmap;
};

} // namespace larkspur
