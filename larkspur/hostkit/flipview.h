// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

class QVariantAnimation;

namespace larkspur {

class ImageDecodeQueue;
class ScrollButton;

/// An image carousel: one image at a time on a rounded plate, with previous/next buttons that
/// appear while the mouse is over it, page dots, and a smooth slide from image to image.
///
/// Images are handed over as QImages, QPixmaps or file paths; a path is decoded on a worker thread
/// at the size the view shows it when its image is first shown (a full read happens only when it is
/// asked for with `itemImage(index, true)`), and each image is kept scaled to the view once drawn,
/// so sliding costs the same whatever the size of the photos. The user pages with the buttons, the
/// Left/Right keys and the wheel; a left click on the image, or Enter, Return or Space while the
/// view has the focus, emits `clicked`. The view takes the focus with Tab and shows the focus ring;
/// assistive tools see a list of pictures between the "Previous" and "Next" arrows.
class LARKSPUR_HOSTKIT_EXPORT FlipView : public QWidget
{
    Q_OBJECT
    /// The position of the current image.
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex)
    /// The corner radius of the plate and images; 8 by default.
    Q_PROPERTY(int borderRadius READ borderRadius WRITE setBorderRadius)
    /// How an image fills the view; Qt::KeepAspectRatio by default.
    Q_PROPERTY(Qt::AspectRatioMode aspectRatioMode READ aspectRatioMode WRITE setAspectRatioMode)

public:
    /// An empty flip view; no image is current (index -1).
    explicit FlipView(QWidget *parent = nullptr);
    ~FlipView() override;

    ///@{
    /// Appends an image; the first image of an empty view becomes current.
    void addImage(const QImage &image);
    void addImage(const QPixmap &pixmap);
    ///@}
    /// Appends the image file at `path`, read when it is first needed.
    void addImage(const QString &path);
    ///@{
    /// Appends several images (or files) in order.
    void addImages(const QList<QImage> &images);
    void addImages(const QStringList &paths);
    ///@}
    /// Replaces the image at `index` (ignored out of range).
    void setItemImage(int index, const QImage &image);
    /// Removes every image; the current index becomes -1.
    void clear();

    /// The number of images.
    int count() const { return int(_items.size()); }
    /// The image at `index`. With `load` true a file is read first if it has not been; with
    /// `load` false an unread file gives a null image. Null out of range or for unreadable files.
    QImage itemImage(int index, bool load = false);
    /// The file path of the image at `index`; empty for an image handed over as a picture and out
    /// of range.
    QString itemPath(int index) const;
    /// The position of the current image; -1 while the view is empty.
    int currentIndex() const { return _currentIndex; }
    /// Slides to the image at `index` and emits `currentIndexChanged`. The present index and
    /// indexes out of range are ignored.
    void setCurrentIndex(int index);
    /// Shows the image at `index` at once, without sliding.
    void jumpToIndex(int index);
    /// Slides to the previous image; nothing on the first.
    void scrollPrevious();
    /// Slides to the next image; nothing on the last.
    void scrollNext();

    ///@{
    /// The corner radius of the plate and images; 8 by default.
    int borderRadius() const { return _borderRadius; }
    void setBorderRadius(int radius);
    ///@}
    ///@{
    /// How an image fills the view: KeepAspectRatio (whole, letter-boxed; the default) or
    /// KeepAspectRatioByExpanding (filling, cropped). IgnoreAspectRatio stretches it.
    Qt::AspectRatioMode aspectRatioMode() const { return _aspectRatioMode; }
    void setAspectRatioMode(Qt::AspectRatioMode mode);
    ///@}

    /// The widget that shows the images and takes the clicks (it fills the view).
    QWidget *viewport() const { return _viewport; }
    /// True while a slide is running.
    bool isScrolling() const;

    /// 400 x 260 pixels.
    QSize sizeHint() const override;

    /// The arrow to the previous image; shown while the pointer is over the view.
    ScrollButton *preButton;
    /// The arrow to the next image; shown while the pointer is over the view.
    ScrollButton *nextButton;

Q_SIGNALS:
    /// The left mouse button was released on the image.
    void clicked();
    /// The current image changed to `index`.
    void currentIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    friend class FlipViewport;
    struct Item
    {
        QImage image;
        QString path;
        bool tried = false;
        QPixmap scaled;
        QSize scaledFor;
        qreal scaledRatio = 0;
        // The decode of `path` on its way for `scaled`, and whether one was asked for at
        // `scaledFor`.
        quint64 ticket = 0;
        bool requested = false;
    };

    void _paintViewport(QPainter *painter);
    QPixmap _scaledPixmap(int index, const QSize &size, qreal ratio);
    QPixmap _scaledFromImage(const QImage &image, const QSize &device, qreal ratio) const;
    void _onDecoded(quint64 ticket, const QImage &image);
    void _updateButtons();

    QList<Item> _items;
    int _currentIndex = -1;
    // The position shown, in images: it runs towards the current index during a slide.
    double _position = 0;
    int _borderRadius = 8;
    Qt::AspectRatioMode _aspectRatioMode = Qt::KeepAspectRatio;
    bool _hover = false;
    QWidget *_viewport;
    QVariantAnimation *_animation;
    ImageDecodeQueue *_decodeQueue;
};

} // namespace larkspur
