#pragma once

#include "gallerypage.h"

// Each page of the gallery lives in a page_<name>.cpp of its own.
GalleryPage *createViewerPage();
GalleryPage *createLightBoxPage();
GalleryPage *createNavigationPage();
GalleryPage *createWaveformPage();
GalleryPage *createStatusPage();
GalleryPage *createSplitterPage();

inline QList<PageEntry> galleryPages()
{
    using larkspur::SorrelIcon;
    return {
        {QStringLiteral("viewer"), QStringLiteral("Image viewer"), SorrelIcon::PHOTO,
         createViewerPage},
        {QStringLiteral("lightbox"), QStringLiteral("Light box"), SorrelIcon::FOLDER,
         createLightBoxPage},
        {QStringLiteral("navigation"), QStringLiteral("Top navigation"), SorrelIcon::HOME,
         createNavigationPage},
        {QStringLiteral("waveform"), QStringLiteral("Audio waveform"), SorrelIcon::MUSIC,
         createWaveformPage},
        {QStringLiteral("status"), QStringLiteral("Status label"), SorrelIcon::INFO,
         createStatusPage},
        {QStringLiteral("splitter"), QStringLiteral("Splitter"), SorrelIcon::SETTING,
         createSplitterPage},
    };
}
