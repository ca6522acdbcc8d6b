// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <QImage>
#include <QSize>
#include <QString>

namespace larkspur {

/// The largest image, in megabytes of decoded pixels (4 bytes a pixel), that the pack's image
/// widgets read from a file; 1024 by default, enough for a 256-megapixel photo.
///
/// Qt refuses by default to decode more than 128 MB, which leaves a 48-megapixel phone photo blank.
/// Where the pack reads a file it checks the size that the file's header declares against this
/// limit first (a header that claims more is refused without decoding), then lifts Qt's own limit
/// to this one for the duration of the read.
LARKSPUR_HOSTKIT_EXPORT int imageAllocationLimit();
/// Sets the limit; values below 1 are ignored.
LARKSPUR_HOSTKIT_EXPORT void setImageAllocationLimit(int megabytes);

/// Reads the image file at `path` under the allocation limit, turned as its metadata says. With a
/// valid `boundingSize` a larger picture is decoded directly at the largest size that fits in it
/// with its aspect ratio kept, never at full size; a smaller one is read at its own size (never
/// enlarged). A picture with a colour profile other than sRGB is converted to sRGB. A missing,
/// unreadable or refused file gives a null image. `shownSize`, when given, receives the picture's
/// full size as shown (invalid when it could not be read). Safe to call on any thread.
LARKSPUR_HOSTKIT_EXPORT QImage readImageFile(const QString &path,
                                             const QSize &boundingSize = QSize(),
                                             QSize *shownSize = nullptr);

} // namespace larkspur
