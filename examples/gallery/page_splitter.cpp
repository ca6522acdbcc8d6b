// SPDX-License-Identifier: BSD-3-Clause
#include "pagekit.h"
#include "pages.h"
#include "samples.h"

#include <larkspur/components/widgets/splitter.h>
#include <larkspur/hostkit/hostkit.h>

#include <QApplication>
#include <QEnterEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace larkspur;

namespace {

// Builds the gallery page for the splitter. A horizontal Splitter puts an album list beside a
// nested vertical Splitter, which in turn stacks a photo above its notes. _rows is created as a
// child of _columns, so it becomes the second column. The initial sizes and stretch factors decide
// how space is split at first and when the window grows. extraShots fakes a hover on the column
// handle and a press on the row handle, takes one grab, and then undoes both.
const QString kPageLight = QStringLiteral(
    "QFrame#card { background: rgb(251, 251, 251); border: 1px solid rgba(0, 0, 0, 0.07);"
    " border-radius: 8px; }"
    "QLabel#caption { color: rgba(0, 0, 0, 0.62); font-size: 12px; }"
    "QListWidget { background: transparent; border: none; outline: none; color: black; }"
    "QListWidget::item { height: 34px; padding-left: 6px; border-radius: 5px; }"
    "QListWidget::item:hover { background: rgba(0, 0, 0, 0.04); }"
    "QListWidget::item:selected { background: rgba(0, 0, 0, 0.06); color: black; }");
const QString kPageDark = QStringLiteral(
    "QFrame#card { background: rgb(43, 43, 43); border: 1px solid rgba(255, 255, 255, 0.06);"
    " border-radius: 8px; }"
    "QLabel#caption { color: rgba(255, 255, 255, 0.62); font-size: 12px; }"
    "QListWidget { background: transparent; border: none; outline: none; color: white; }"
    "QListWidget::item { height: 34px; padding-left: 6px; border-radius: 5px; }"
    "QListWidget::item:hover { background: rgba(255, 255, 255, 0.05); }"
    "QListWidget::item:selected { background: rgba(255, 255, 255, 0.08); color: white; }");

// A photograph filling its area (cropped to cover it) with rounded corners.
class PhotoView : public QWidget
{
public:
    // Stores the image; the minimum size is the smallest the photo pane can be dragged to.
    PhotoView(const QImage &image, QWidget *parent)
        : QWidget(parent)
        , _image(image)
    {
        setMinimumSize(120, 80);
    }

protected:
    // Covers the whole widget and centres the image. Example: 1600x1200 in 400x200 scales to
    // 400x300, and the target starts at (0,-50), so 50 rows are cut at the top and at the bottom.
    void paintEvent(QPaintEvent *) override
    {
        // With a null image nothing is painted, and the background shows through.
        if (_image.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 6, 6);
        // The clip cuts the overflowing image to the rounded 6 px corners.
        p.setClipPath(clip);
        const QSize scaled = _image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2),
                           scaled);
        p.drawImage(target, _image);
    }

private:
    QImage _image;
};

class SplitterPage : public GalleryPage
{
public:
    SplitterPage()
    {
        auto *frame = card(this);
        auto *frameLayout = new QVBoxLayout(frame);
        frameLayout->setContentsMargins(12, 12, 12, 12);
        frameLayout->setSpacing(8);
        auto *hint = caption(tr("Drag the grips: a horizontal splitter between the albums and "
                                "the photo, a vertical one between the photo and its notes"),
                             frame);
        hint->setWordWrap(false);
        frameLayout->addWidget(hint);

        _columns = new Splitter(Qt::Horizontal, frame);
        // Panes cannot be collapsed, so dragging stops at each pane's minimum: 150 px for the
        // list, 120x80 for the photo.
        _columns->setChildrenCollapsible(false);

        auto *albums = new QListWidget(_columns);
        albums->setAccessibleName(tr("Albums"));
        const QStringList names = {tr("Mountains"), tr("Coast"),  tr("Forests"), tr("Lakes"),
                                   tr("Meadows"),   tr("Winter"), tr("Desert"),  tr("Sky")};
        for (const QString &name : names)
            albums->addItem(new QListWidgetItem(toQIcon(SorrelIcon::FOLDER), name));
        albums->setIconSize(QSize(16, 16));
        // Row 1 is "Coast", which matches the notes heading.
        albums->setCurrentRow(1);
        albums->setMinimumWidth(150);

        // Parenting to _columns makes this splitter the second pane, after the list.
        _rows = new Splitter(Qt::Vertical, _columns);
        _rows->setChildrenCollapsible(false);
        new PhotoView(samples::photo(2, QSize(1600, 1200)), _rows);
        auto *notesBox = new QWidget(_rows);
        auto *notesLayout = new QVBoxLayout(notesBox);
        notesLayout->setContentsMargins(4, 4, 4, 4);
        notesLayout->setSpacing(4);
        notesLayout->addWidget(new SubtitleLabel(tr("Coast, late afternoon"), notesBox));
        auto *notes = new BodyLabel(
            tr("Shot from the cliff path with the tide going out. The warm light lasted about "
               "twenty minutes; the second frame of the series is the sharpest."),
            notesBox);
        notes->setWordWrap(true);
        notesLayout->addWidget(notes);
        notesLayout->addStretch(1);
        // An initial 420:160 split between photo and notes; the same kind of split is set for the
        // columns below.
        _rows->setSizes({420, 160});

        _columns->setSizes({220, 800});
        // Extra width goes to the photo column; the album column keeps its size when the window
        // grows.
        _columns->setStretchFactor(1, 1);
        frameLayout->addWidget(_columns, 1);

        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(frame);
        larkspur::setStyleSheet(this, kPageLight, kPageDark);
    }

    QList<ExtraShot> extraShots() override
    {
        // The column handle as the pointer rests on it, and the row handle while pressed.
        return {{QStringLiteral("hover"), [this](QWidget *window) {
                     // handle(1) lies between panes 0 and 1; a splitter's handle(0) is never
                     // shown.
                     auto *columnHandle = static_cast<SplitterHandle *>(_columns->handle(1));
                     auto *rowHandle = static_cast<SplitterHandle *>(_rows->handle(1));
                     const QPointF at(2, 2);
                     // A synthetic enter at (2,2) inside the handle, with a matching global
                     // position, produces the hover look without moving the real pointer.
                     QEnterEvent enter(at, at, columnHandle->mapToGlobal(at));
                     QApplication::sendEvent(columnHandle, &enter);
                     // Sets the pressed flag directly instead of sending a mouse press;
                     // processEvents below runs the repaint before the grab.
                     rowHandle->isPressed = true;
                     rowHandle->update();
                     QApplication::processEvents();
                     const QImage shot = window->grab().toImage();
                     // Undoes both fake states so the live page is left as it was.
                     QEvent leave(QEvent::Leave);
                     QApplication::sendEvent(columnHandle, &leave);
                     rowHandle->isPressed = false;
                     rowHandle->update();
                     return shot;
                 }}};
    }

private:
    Splitter *_columns;
    Splitter *_rows;
};

} // namespace

// Returns a new page with no parent; the caller takes ownership.
GalleryPage *createSplitterPage()
{
    return new SplitterPage;
}
