#pragma once

#include "gallerypage.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QListWidget;
class QStackedWidget;
class QPushButton;

/// The gallery's main window: a page list on the left, the current page on the right, and a header
/// with the light/dark switch and the accent colour choice.
class GalleryWindow : public QWidget
{
    Q_OBJECT
public:
    explicit GalleryWindow(QWidget *parent = nullptr);

    int pageCount() const;
    GalleryPage *page(int index) const;
    QString pageId(int index) const;
    void setCurrentPage(int index);

    /// Writes <dir>/<page>-<theme>.png for every page in both themes, and the pages' further shots.
    /// Returns the number of files written, or -1 when a file could not be written.
    int writeScreenshots(const QString &dir);

private:
    void setDark(bool dark);

    QList<PageEntry> m_entries;
    QList<GalleryPage *> m_pages;
    QListWidget *m_list;
    QStackedWidget *m_stack;
    QLabel *m_title;
    QPushButton *m_themeButton;
};
