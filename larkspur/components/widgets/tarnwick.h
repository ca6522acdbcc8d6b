// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The image viewing module: an image source, a zoomable viewer, a thumbnail strip, a gallery that
// combines them, light boxes laid over a window, and the manager that opens light boxes for
// clicked images. Each class family has its own header in larkspur/components/widgets/tarnwick/;
// this header includes them all.

#include <larkspur/components/widgets/tarnwick/imagegallery.h>
#include <larkspur/components/widgets/tarnwick/imagelightbox.h>
#include <larkspur/components/widgets/tarnwick/imagelightboxmanager.h>
#include <larkspur/components/widgets/tarnwick/imagesource.h>
#include <larkspur/components/widgets/tarnwick/imageviewer.h>
#include <larkspur/components/widgets/tarnwick/thumbnailbar.h>

// What this header has always made available to its users.
#include <larkspur/export/tarnwick_export.h>
#include <larkspur/hostkit/backdrop.h>
#include <larkspur/hostkit/button.h>
#include <larkspur/hostkit/commandbar.h>
#include <larkspur/hostkit/flipview.h>
#include <larkspur/hostkit/imagereader.h>
#include <larkspur/hostkit/label.h>
#include <larkspur/hostkit/scrollarea.h>
#include <larkspur/hostkit/scrollbutton.h>

#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
