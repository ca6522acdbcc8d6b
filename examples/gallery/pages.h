// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "gallerypage.h"

// Each page of the gallery lives in a page_<name>.cpp of its own.
GalleryPage *createViewerPage();
GalleryPage *createLightBoxPage();
GalleryPage *createNavigationPage();
GalleryPage *createWaveformPage();
GalleryPage *createStatusPage();
GalleryPage *createSplitterPage();
GalleryPage *createGalleryPage();
GalleryPage *createToolBoxPage();
GalleryPage *createDialogPage();

inline QList<PageEntry> galleryPages()
{
    using larkspur::SorrelIcon;
    return {
        {QStringLiteral("viewer"), QStringLiteral("Image viewer"), SorrelIcon::PHOTO,
         createViewerPage},
        {QStringLiteral("gallery"), QStringLiteral("Image gallery"), SorrelIcon::FOLDER,
         createGalleryPage},
        {QStringLiteral("lightbox"), QStringLiteral("Light box"), SorrelIcon::ZOOM,
         createLightBoxPage},
        {QStringLiteral("navigation"), QStringLiteral("Top navigation"), SorrelIcon::HOME,
         createNavigationPage},
        {QStringLiteral("waveform"), QStringLiteral("Audio waveform"), SorrelIcon::MUSIC,
         createWaveformPage},
        {QStringLiteral("status"), QStringLiteral("Status label"), SorrelIcon::INFO,
         createStatusPage},
        {QStringLiteral("splitter"), QStringLiteral("Splitter"), SorrelIcon::MORE,
         createSplitterPage},
        {QStringLiteral("toolbox"), QStringLiteral("Tool box"), SorrelIcon::SETTING,
         createToolBoxPage},
        {QStringLiteral("dialog"), QStringLiteral("Navigation dialog"), SorrelIcon::ACCEPT,
         createDialogPage},
    };
}
