#pragma once

#include "gallerypage.h"

// Each page of the gallery lives in a page_<name>.cpp of its own.
GalleryPage *createViewerPage();
GalleryPage *createGalleryPage();

inline QList<PageEntry> galleryPages()
{
    using larkspur::SorrelIcon;
    return {
        {QStringLiteral("viewer"), QStringLiteral("Image viewer"), SorrelIcon::PHOTO,
         createViewerPage},
        {QStringLiteral("gallery"), QStringLiteral("Image gallery"), SorrelIcon::FOLDER,
         createGalleryPage},
    };
}
