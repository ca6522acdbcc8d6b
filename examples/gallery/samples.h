#pragma once

#include <QImage>
#include <QStringList>

namespace samples {

/// Photographs from the machine's wallpaper packages, or an empty list when none is installed.
QStringList photoPaths();

/// The photo at `index` (wrapping), read from disk; a generated picture when no photo is installed.
QImage photo(int index, const QSize &maxSize = QSize());

/// A generated landscape-like picture, for machines without the wallpaper packages.
QImage generatedPicture(int seed, const QSize &size);

} // namespace samples
