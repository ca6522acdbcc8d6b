// SPDX-License-Identifier: BSD-3-Clause
// Fuzzes the image sources of the viewer, the thumbnail strip and the gallery: the input is an
// image file, handed over both as a path (written to a temporary file) and as a QImage decoded
// with QImage::fromData.

#include "fuzzapp.h"

#include <larkspur/components/widgets/tarnwick.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QTemporaryDir>

#include <cstdint>

using namespace larkspur;

namespace {

struct Widgets
{
    QTemporaryDir dir;
    QString path;
    ImageViewer *viewer = nullptr;
    ImageGallery *gallery = nullptr;
};

// Made once and never destroyed: the application outlives every run.
Widgets *widgets = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startApplication();
    // Inputs may claim enormous pictures; a low limit keeps one run within libFuzzer's memory
    // bound while the refusal paths still run.
    setImageAllocationLimit(16);
    QImageReader::setAllocationLimit(16);
    widgets = new Widgets;
    widgets->path = QDir(widgets->dir.path()).filePath(QStringLiteral("input"));
    widgets->viewer = new ImageViewer;
    widgets->viewer->resize(160, 120);
    widgets->viewer->show();
    widgets->gallery = new ImageGallery;
    widgets->gallery->setAttribute(Qt::WA_DeleteOnClose, false);
    widgets->gallery->resize(300, 240);
    widgets->gallery->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile file(widgets->path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
    }
    const QImage decoded = QImage::fromData(bytes);

    // The viewer: both kinds of source, then every zoom path.
    ImageViewer &viewer = *widgets->viewer;
    viewer.setImage(widgets->path);
    viewer.setImage(decoded);
    viewer.rotateRight(double(size % 360));
    viewer.zoomIn(double(size % 7));
    viewer.zoomOut(3);
    viewer.resetAll();
    fuzz::paintChecked(&viewer);

    // The gallery, with its strip: the path and the decoded image beside a good picture.
    ImageGallery &gallery = *widgets->gallery;
    QImage good(8, 6, QImage::Format_RGB32);
    good.fill(Qt::red);
    gallery.setImages({good, widgets->path, decoded});
    gallery.setCurrentIndex(1);
    gallery.setItemImage(0, widgets->path);
    gallery.goNext();
    gallery.goPrevious();
    fuzz::paintChecked(&gallery);
    gallery.clearImages();
    // The removed tiles go now: no event loop runs between inputs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
