// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "gallerypage.h"

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QStackedWidget;
class QPushButton;

/// The gallery's main window: a page list on the left, the current page on the right, and a header
/// with the language switch, the light/dark switch and the accent colour choice.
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

    /// Selects the language switch's entry for `code` ("en", "de"...) without installing anything.
    void showLanguage(const QString &code);

protected:
    void changeEvent(QEvent *event) override;

private:
    void _setDark(bool dark);
    void _retranslate();

    QList<PageEntry> _entries;
    QList<GalleryPage *> _pages;
    QListWidget *_list;
    QStackedWidget *_stack;
    QLabel *_title;
    QLabel *_hint;
    QLabel *_languageLabel;
    QComboBox *_language;
    QPushButton *_themeButton;
};
