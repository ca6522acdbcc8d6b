// SPDX-License-Identifier: BSD-3-Clause
#include "imagereader.h"

#include <QImageReader>

namespace larkspur {

namespace {

int g_imageAllocationLimit = 1024;

} // namespace

int imageAllocationLimit()
{
    return g_imageAllocationLimit;
}

void setImageAllocationLimit(int megabytes)
{
    if (megabytes >= 1)
        g_imageAllocationLimit = megabytes;
}

QImage readImageFile(const QString &path, const QSize &boundingSize)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The header's claim is checked before anything is allocated: a file that says it is
    // 65535 x 65535 is refused here, whatever the decoder would make of it.
    const QSize declared = reader.size();
    const qint64 limitBytes = qint64(g_imageAllocationLimit) * 1024 * 1024;
    // Pixels, not bytes, are compared: two 31-bit sides make at most 62 bits, so the product is
    // exact where times four it could overflow.
    if (declared.isValid() && qint64(declared.width()) * declared.height() > limitBytes / 4)
        return QImage();
    const bool bounded = boundingSize.isValid() && !boundingSize.isEmpty();
    if (bounded && declared.isValid() && !declared.isEmpty()) {
        // The bounding box applies to the picture as shown, after a quarter turn from metadata.
        const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        // Never enlarged: a bounding box larger than the picture (a huge tile) must not make the
        // decoder allocate for it.
        QSize shown = turned ? declared.transposed() : declared;
        if (shown.width() > boundingSize.width() || shown.height() > boundingSize.height()) {
            shown = shown.scaled(boundingSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
            reader.setScaledSize(turned ? shown.transposed() : shown);
        }
    }

    // Qt's own process-wide limit (128 MB by default) would refuse a large photo: lift it to ours
    // for this read only, and put it back.
    const int qtLimit = QImageReader::allocationLimit();
    const bool lift = qtLimit > 0 && qtLimit < g_imageAllocationLimit;
    if (lift)
        QImageReader::setAllocationLimit(g_imageAllocationLimit);
    QImage image = reader.read();
    if (lift)
        QImageReader::setAllocationLimit(qtLimit);

    // A format whose size is known only after decoding is scaled down afterwards.
    if (bounded && !declared.isValid() && !image.isNull() &&
        (image.width() > boundingSize.width() || image.height() > boundingSize.height()))
        image = image.scaled(boundingSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace larkspur
