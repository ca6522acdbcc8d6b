// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/hostkit/icon.h>

#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

/// One page of the gallery: a module's widgets in their main states.
class GalleryPage : public QWidget
{
public:
    using QWidget::QWidget;

    /// A further screenshot of this page in a particular state (a menu open, a dialog shown).
    /// `take` receives the main window and returns the picture; it may open and close things.
    struct ExtraShot
    {
        QString name;
        std::function<QImage(QWidget *window)> take;
    };

    /// The page's further screenshots; none by default.
    virtual QList<ExtraShot> extraShots() { return {}; }
};

/// How the window lists a page.
struct PageEntry
{
    QString id; // file-name part of its screenshots
    QString title;
    larkspur::IconArg icon;
    std::function<GalleryPage *()> create;
};
