// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QImage>
#include <QStringList>

namespace samples {

/// Photographs from the machine's wallpaper packages, or an empty list when none is installed.
QStringList photoPaths();

/// The photo at `index` (wrapping), read from disk; a generated picture when no photo is installed.
QImage photo(int index, const QSize &maxSize = QSize());

/// The 18-megapixel photograph of the wallpaper packages, or an empty string when it is missing.
QString largePhotoPath();

/// A 48-megapixel photograph (8484 x 5656) as a JPEG file in the cache folder, made once from one
/// of the installed photos (or a generated picture); an empty string when it cannot be written.
QString hugePhotoPath();

/// A generated landscape-like picture, for machines without the wallpaper packages.
QImage generatedPicture(int seed, const QSize &size);

} // namespace samples
