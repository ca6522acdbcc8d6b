// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "gallerypage.h"

#include <QtGlobal>

// Each page of the gallery lives in a page_<name>.cpp of its own.
GalleryPage *createViewerPage();
// Each factory returns a page built with new on every call.
GalleryPage *createLightBoxPage();
GalleryPage *createNavigationPage();
GalleryPage *createWaveformPage();
GalleryPage *createStatusPage();
GalleryPage *createSplitterPage();
GalleryPage *createGalleryPage();
GalleryPage *createToolBoxPage();
GalleryPage *createDialogPage();

// The titles are English; GalleryWindow shows them translated.
inline QList<PageEntry> galleryPages()
{
    using larkspur::SorrelIcon;
    // One entry per page: a key, an English title that QT_TRANSLATE_NOOP marks for extraction
    // under the GalleryWindow context without translating it here, an icon, and the factory. The
    // list order differs from the declaration order above.
    return {
        {QStringLiteral("viewer"),
         QStringLiteral(QT_TRANSLATE_NOOP("GalleryWindow", "Image viewer")), SorrelIcon::PHOTO,
         createViewerPage},
        {QStringLiteral("gallery"),
         QStringLiteral(QT_TRANSLATE_NOOP("GalleryWindow", "Image gallery")), SorrelIcon::FOLDER,
         createGalleryPage},
        {QStringLiteral("lightbox"),
         QStringLiteral(QT_TRANSLATE_NOOP("GalleryWindow", "Light box")), SorrelIcon::ZOOM,
         createLightBoxPage},
        {QStringLiteral("navigation"),
         QStringLiteral(QT_TRANSLATE_NOOP("GalleryWindow", "Top navigation")), SorrelIcon::HOME,
         createNavigationPage},
        {QStringLiteral("waveform"),
         QStringLiteral(QT_TRANSLATE_NOOP("GalleryWindow", "Audio waveform")), SorrelIcon::MUSIC,
         createWaveformPage},
        {QStringLiteral("status"),
         QStringLiteral(QT_TRANSLATE_NOOP("GalleryWindow", "Status label")), SorrelIcon::INFO,
         createStatusPage},
        {QStringLiteral("splitter"), QStringLiteral(QT_TRANSLATE_NOOP("GalleryWindow", "Splitter")),
         SorrelIcon::MORE, createSplitterPage},
        {QStringLiteral("toolbox"), QStringLiteral(QT_TRANSLATE_NOOP("GalleryWindow", "Tool box")),
         SorrelIcon::SETTING, createToolBoxPage},
        {QStringLiteral("dialog"),
         QStringLiteral(QT_TRANSLATE_NOOP("GalleryWindow", "Navigation dialog")),
         SorrelIcon::ACCEPT, createDialogPage},
    };
}
