// SPDX-License-Identifier: BSD-3-Clause
#include "imagereader.h"

#include <QColorSpace>
#include <QImageReader>

#include <atomic>
#include <mutex>

namespace larkspur {

namespace {

std::atomic<int> g_imageAllocationLimit{1024};

// Qt's allocation limit is one process-wide number. Reads on several threads lift it together:
// the first lifts it, the last puts the application's value back.
std::mutex g_liftMutex;
int g_lifts = 0;
int g_savedQtLimit = 0;

class AllocationLimitLift
{
public:
    explicit AllocationLimitLift(int megabytes)
    {
        std::lock_guard<std::mutex> lock(g_liftMutex);
        if (g_lifts++ == 0)
            g_savedQtLimit = QImageReader::allocationLimit();
        if (g_savedQtLimit > 0 && QImageReader::allocationLimit() < megabytes)
            QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimitLift()
    {
        std::lock_guard<std::mutex> lock(g_liftMutex);
        if (--g_lifts == 0)
            QImageReader::setAllocationLimit(g_savedQtLimit);
    }
    AllocationLimitLift(const AllocationLimitLift &) = delete;
    AllocationLimitLift &operator=(const AllocationLimitLift &) = delete;
};

// Wide-gamut photos (Display P3, Adobe RGB) keep their colours on an sRGB screen.
void convertToSRgb(QImage &image)
{
    const QColorSpace space = image.colorSpace();
    if (image.isNull() || !space.isValid() || space == QColorSpace(QColorSpace::SRgb))
        return;
    // The conversion works on RGB formats only.
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
        image.format() == QImage::Format_MonoLSB || image.format() == QImage::Format_Grayscale8 ||
        image.format() == QImage::Format_Grayscale16 || image.format() == QImage::Format_Alpha8)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.convertToColorSpace(QColorSpace::SRgb);
}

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

QImage readImageFile(const QString &path, const QSize &boundingSize, QSize *shownSize)
{
    if (shownSize)
        *shownSize = QSize();
    if (path.isEmpty())
        return QImage();
    const int limit = g_imageAllocationLimit;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The header's claim is checked before anything is allocated: a file that says it is
    // 65535 x 65535 is refused here, whatever the decoder would make of it.
    const QSize declared = reader.size();
    const qint64 limitBytes = qint64(limit) * 1024 * 1024;
    // Pixels, not bytes, are compared: two 31-bit sides make at most 62 bits, so the product is
    // exact where times four it could overflow.
    if (declared.isValid() && qint64(declared.width()) * declared.height() > limitBytes / 4)
        return QImage();
    // The bounding box applies to the picture as shown, after a quarter turn from metadata.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const bool bounded = boundingSize.isValid() && !boundingSize.isEmpty();
    if (bounded && declared.isValid() && !declared.isEmpty()) {
        // Never enlarged: a bounding box larger than the picture (a huge tile) must not make the
        // decoder allocate for it. JPEG decodes at the reduced size directly (its scaled inverse
        // transform filters as it reduces), and Qt's smooth scaling covers the last step.
        QSize shown = turned ? declared.transposed() : declared;
        if (shown.width() > boundingSize.width() || shown.height() > boundingSize.height()) {
            shown = shown.scaled(boundingSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
            reader.setScaledSize(turned ? shown.transposed() : shown);
        }
    }

    // Qt's own process-wide limit (128 MB by default) would refuse a large photo: lift it to ours
    // for this read only.
    QImage image;
    {
        const AllocationLimitLift lift(limit);
        image = reader.read();
    }
    if (image.isNull())
        return image;
    if (shownSize && declared.isValid())
        *shownSize = turned ? declared.transposed() : declared;
    else if (shownSize)
        *shownSize = image.size();

    // A format whose size is known only after decoding is scaled down afterwards.
    if (bounded && !declared.isValid() &&
        (image.width() > boundingSize.width() || image.height() > boundingSize.height()))
        image = image.scaled(boundingSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    convertToSRgb(image);
    return image;
}

} // namespace larkspur
