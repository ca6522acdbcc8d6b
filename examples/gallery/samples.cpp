// SPDX-License-Identifier: BSD-3-Clause
#include "samples.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace samples {

QStringList photoPaths()
{
    // Built once per process on first use. Photos installed later are not seen, and an empty
    // result stays empty.
    static const QStringList kPaths = [] {
        QStringList found;
        const QStringList folders = {QStringLiteral("/usr/share/backgrounds/mate/nature")};
        for (const QString &folder : folders) {
            const QDir dir(folder);
            // Only .jpg files, sorted by name, so a given index picks the same file from run to
            // run.
            const auto files = dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
            for (const QString &f : files)
                found.append(dir.filePath(f));
        }
        return found;
    }();
    return kPaths;
}

QImage photo(int index, const QSize &maxSize)
{
    const QStringList paths = photoPaths();
    // With no photos installed, a picture is generated instead, at maxSize or at 1600 x 1000 when
    // maxSize is invalid.
    if (paths.isEmpty())
        return generatedPicture(index, maxSize.isValid() ? maxSize : QSize(1600, 1000));
    // The index wraps in both directions: with 5 paths, -1 gives (-1 % 5 + 5) % 5 = 4, and 7 gives
    // 2.
    QImageReader reader(paths.at(((index % paths.size()) + paths.size()) % paths.size()));
    reader.setAutoTransform(true);
    if (maxSize.isValid()) {
        const QSize full = reader.size();
        // Images are only ever shrunk, keeping their aspect ratio; for example, 3000 x 2000 with a
        // 1920 x 1280 limit reads as 1920 x 1280. Smaller images, or images whose size cannot be
        // read, load unscaled.
        if (full.isValid() && (full.width() > maxSize.width() || full.height() > maxSize.height()))
            reader.setScaledSize(full.scaled(maxSize, Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    // A file that fails to decode is replaced by a generated picture, so the result is never null.
    if (image.isNull())
        image = generatedPicture(index, maxSize.isValid() ? maxSize : QSize(1600, 1000));
    return image;
}

QString largePhotoPath()
{
    const QString path =
        QStringLiteral("/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg");
    // An empty string tells the caller the file is missing.
    return QFileInfo::exists(path) ? path : QString();
}

QString hugePhotoPath()
{
    // Falls back to a folder under the temporary directory when no cache location is available.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty())
        folder = QDir::temp().filePath(QStringLiteral("larkspur-gallery"));
    const QString path = QDir(folder).filePath(QStringLiteral("photo-48mp.jpg"));
    // Once the file exists it is reused as it stands, without checking its size.
    if (QFileInfo::exists(path))
        return path;
    if (!QDir().mkpath(folder))
        return QString();
    // A real photo enlarged to 48 megapixels keeps the look (and the JPEG cost) of a camera file.
    const QSize size(8484, 5656);
    const QImage source = photo(8, QSize(1920, 1280));
    const QImage big = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Written under a temporary name and renamed at the end, so an interrupted write never leaves
    // a partial file under the final name, which the exists check would accept.
    const QString partial = path + QStringLiteral(".part");
    if (big.isNull() || !big.save(partial, "JPG", 88) || !QFile::rename(partial, path)) {
        QFile::remove(partial);
        return QString();
    }
    return path;
}

QImage generatedPicture(int seed, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Seeded from the seed alone, so the same seed always gives the same picture.
    QRandomGenerator rng(quint32(seed) * 7919u + 17u);
    const int hue = int(rng.bounded(360));
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor::fromHsv(hue, 90, 250));
    sky.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 60, 200));
    p.fillRect(image.rect(), sky);
    p.setBrush(QColor(255, 244, 214, 220));
    p.setPen(Qt::NoPen);
    // The sun's radius is 8 percent of the height; its centre lies between 20 and 80 percent of
    // the width, at a quarter of the height.
    const double r = size.height() * 0.08;
    p.drawEllipse(QPointF(size.width() * (0.2 + 0.6 * rng.generateDouble()), size.height() * 0.25),
                  r, r);
    for (int layer = 0; layer < 4; ++layer) {
        QPainterPath hills;
        // Layers start at 45, 58, 71 and 84 percent of the height; later layers are painted over
        // earlier ones and come out darker (value 170, 135, 100, 65).
        const double base = size.height() * (0.45 + 0.13 * layer);
        hills.moveTo(0, size.height());
        // qMax keeps the step at least 1 on images narrower than 24 px, where width / 24 would be
        // 0 and the loop would never end. At 1600 px the step is 66, and the closing lineTo
        // reaches the right edge.
        for (int x = 0; x <= size.width(); x += qMax(1, size.width() / 24)) {
            const double y = base - size.height() * 0.08 * (1 + std::sin(x * 0.01 + seed + layer));
            hills.lineTo(x, y);
        }
        hills.lineTo(size.width(), size.height());
        p.setBrush(
            QColor::fromHsv((hue + 150 + layer * 12) % 360, 110 + layer * 25, 170 - layer * 35));
        p.drawPath(hills);
    }
    return image;
}

} // namespace samples
