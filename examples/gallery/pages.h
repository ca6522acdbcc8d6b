#pragma once

#include "gallerypage.h"

// Each page of the gallery lives in a page_<name>.cpp of its own.
GalleryPage *createViewerPage();
GalleryPage *createToolBoxPage();
GalleryPage *createDialogPage();

inline QList<PageEntry> galleryPages()
{
    using larkspur::SorrelIcon;
    return {
        {QStringLiteral("viewer"), QStringLiteral("Image viewer"), SorrelIcon::PHOTO,
         createViewerPage},
        {QStringLiteral("toolbox"), QStringLiteral("Tool box"), SorrelIcon::SETTING,
         createToolBoxPage},
        {QStringLiteral("dialog"), QStringLiteral("Navigation dialog"), SorrelIcon::HOME,
         createDialogPage},
    };
}
