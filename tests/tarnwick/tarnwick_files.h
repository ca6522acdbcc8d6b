// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Image files for the tarnwick tests: good pictures and the bad kinds the widgets must survive.

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

namespace tarnwick_files {

inline QImage filled(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

/// Writes `image` as `name` in `dir` (format from the suffix) and returns the path.
inline QString write(const QDir &dir, const QString &name, const QImage &image)
{
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

inline QString writeBytes(const QDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

inline QByteArray jpegBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

/// A JPEG whose frame header claims 65000 x 65000 pixels (about 16 GB decoded).
inline QByteArray enormousHeaderJpeg()
{
    QByteArray bytes = jpegBytes(filled(QSize(16, 16), Qt::red));
    const int sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof >= 0) {
        // Marker, length (2), precision (1), then height and width, big-endian.
        const char size[4] = {char(0xFD), char(0xE8), char(0xFD), char(0xE8)};
        bytes.replace(sof + 5, 4, QByteArray(size, 4));
    }
    return bytes;
}

/// An SVG that declares 2,000,000,000 x 2,000,000,000 pixels: its pixel count times four bytes
/// overflows 64 bits.
inline QByteArray absurdSvg()
{
    return QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000000000\" "
                             "height=\"2000000000\"><rect width=\"10\" height=\"10\"/></svg>");
}

/// The bad files: missing, empty, truncated, corrupt and with an absurd header.
inline QList<QPair<QByteArray, QString>> badFiles(const QDir &dir)
{
    const QByteArray good = jpegBytes(filled(QSize(120, 80), Qt::blue));
    QByteArray corrupt = good;
    for (int i = 20; i < corrupt.size(); i += 3)
        corrupt[i] = char(0x5A);
    return {
        {"missing", dir.filePath(QStringLiteral("missing.jpg"))},
        {"empty", writeBytes(dir, QStringLiteral("empty.jpg"), QByteArray())},
        {"truncated", writeBytes(dir, QStringLiteral("truncated.jpg"), good.left(good.size() / 3))},
        {"corrupt", writeBytes(dir, QStringLiteral("corrupt.jpg"), corrupt)},
        {"enormous header", writeBytes(dir, QStringLiteral("huge.jpg"), enormousHeaderJpeg())},
        {"absurd vector size", writeBytes(dir, QStringLiteral("absurd.svg"), absurdSvg())},
    };
}

} // namespace tarnwick_files
