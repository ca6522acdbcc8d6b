// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/components/widgets/tarnwick/imagegallery.h>

#include "tarnwick_p.h"
#include "tarnwickaccessible_p.h"

#include <larkspur/hostkit/icon.h>
#include <larkspur/hostkit/imagedecoder.h>
#include <larkspur/hostkit/imagereader.h>
#include <larkspur/hostkit/menu.h>
#include <larkspur/hostkit/theme.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>

namespace larkspur {

// ---------------------------------------------------------------------------------------------
// ImageGalleryCommandBar

ImageGalleryCommandBar::ImageGalleryCommandBar(QWidget *parent)
    : CommandBarView(parent)
{}

void ImageGalleryCommandBar::paintEvent(QPaintEvent *)
{
    const PlateColors colors = themed(kPlateLight, kPlateDark);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRoundedRect(QRectF(rect().adjusted(1, 1, -1, -1)), kPlateRadius, kPlateRadius);
    // While the overflow menu is open the plate joins it: square corners on the menu's side.
    if (_isMenuVisible) {
        const int y = bar->isMenuDropDown() ? height() - 10 : 1;
        path.addRect(1, y, width() - 2, 9);
    }
    painter.setBrush(colors.fill);
    painter.setPen(colors.outline);
    painter.drawPath(path.simplified());
}

// ---------------------------------------------------------------------------------------------
// ImageGallery

namespace {

// The gallery that the user works in, which Left and Right page: a gallery laid over the focused
// widget (a light box; the outermost one, which lies on top of the others), else the innermost
// gallery that holds the focus. None when the focus is outside every gallery.
ImageGallery *galleryForPageKeys()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    ImageGallery *cover = nullptr;
    for (QWidget *branch = focus; !branch->isWindow() && branch->parentWidget();
         branch = branch->parentWidget()) {
        // Siblings after the branch lie above it.
        const QObjectList &siblings = branch->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(branch) + 1; i < siblings.size(); ++i) {
            auto *gallery = qobject_cast<ImageGallery *>(siblings.at(i));
            if (gallery && gallery->isVisible() && gallery->geometry().contains(branch->geometry()))
                cover = gallery;
        }
    }
    if (cover)
        return cover;
    for (QWidget *w = focus; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (auto *gallery = qobject_cast<ImageGallery *>(w))
            return gallery;
    }
    return nullptr;
}

} // namespace

ImageGallery::ImageGallery(QWidget *parent)
    : QWidget(parent)
    , imageViewer(new ImageViewer(this))
    , vBoxLayout(new QVBoxLayout(this))
    , commandBar(new ImageGalleryCommandBar(this))
    , thumbnailBar(new ThumbnailBar(this))
    , imageNameLabel(new SubtitleLabel(this))
    , preButton(new ScrollButton(SorrelIcon::CARE_LEFT_SOLID, this))
    , nextButton(new ScrollButton(SorrelIcon::CARE_RIGHT_SOLID, this))
    , leftShortcut(new QShortcut(QKeySequence(Qt::Key_Left), this))
    , rightShortcut(new QShortcut(QKeySequence(Qt::Key_Right), this))
{
    _initWidgets();
    _connectSignalToSlot();
}

ImageGallery::~ImageGallery() = default;

void ImageGallery::_initWidgets()
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);

    // The checked argument of `triggered` is not passed on.
    const auto addCommand = [this](const IconArg &icon, const char *text,
                                   std::function<void()> operation) {
        commandBar->addAction(translatable(new Action(icon, tr(text), this, std::move(operation)),
                                           staticMetaObject.className(), text));
    };
    addCommand(SorrelIcon::ZOOM_IN, QT_TR_NOOP("Zoom In"), [this] { imageViewer->zoomIn(); });
    addCommand(SorrelIcon::ZOOM_OUT, QT_TR_NOOP("Zoom Out"), [this] { imageViewer->zoomOut(); });
    addCommand(SorrelIcon::ROTATE, QT_TR_NOOP("Rotate"), [this] { imageViewer->rotate(90); });
    addCommand(VesperIcon::FLIP, QT_TR_NOOP("Flip"), [this] { imageViewer->flipHorizontal(); });
    commandBar->addSeparator();
    addCommand(SorrelIcon::ZOOM, QT_TR_NOOP("Fit Window"), [this] { imageViewer->resetFit(); });
    addCommand(SorrelIcon::CANCEL, QT_TR_NOOP("Reset"), [this] { imageViewer->resetAll(); });
    commandBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    commandBar->resizeToSuitableWidth();

    preButton->setFixedSize(16, 38);
    nextButton->setFixedSize(16, 38);
    preButton->setAccessibleName(tr("Previous image"));
    nextButton->setAccessibleName(tr("Next image"));

    imageNameLabel->setVisible(isImageNameVisible());

    vBoxLayout->addWidget(commandBar, 0, Qt::AlignTop | Qt::AlignHCenter);
    vBoxLayout->addWidget(imageNameLabel, 0, Qt::AlignTop | Qt::AlignHCenter);
    vBoxLayout->addWidget(imageViewer, 1);
    vBoxLayout->addWidget(thumbnailBar, 0, Qt::AlignBottom | Qt::AlignHCenter);
    vBoxLayout->setContentsMargins(15, 10, 15, 10);
    vBoxLayout->setSpacing(15);
}

void ImageGallery::_connectSignalToSlot()
{
    connect(preButton, &ScrollButton::clicked, this, &ImageGallery::goPrevious);
    connect(nextButton, &ScrollButton::clicked, this, &ImageGallery::goNext);
    // Left and Right page the gallery that the user works in. The shortcuts wake only while the
    // focus is inside a gallery, so a focused widget elsewhere (a tree view, a text field) keeps
    // its keys. Where galleries nest (a light box over a gallery) both shortcuts match, and Qt
    // reports the key to one of them as ambiguous: either way the key goes to the gallery on top.
    // Right to left, previous lies to the right: the keys follow the arrows.
    const auto page = [this](bool leftKey) {
        ImageGallery *gallery = galleryForPageKeys();
        if (!gallery)
            gallery = this;
        if (leftKey != gallery->isRightToLeft())
            gallery->goPrevious();
        else
            gallery->goNext();
    };
    for (QShortcut *shortcut : {leftShortcut, rightShortcut}) {
        const bool leftKey = shortcut == leftShortcut;
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [page, leftKey] { page(leftKey); });
        connect(shortcut, &QShortcut::activatedAmbiguously, this,
                [page, leftKey] { page(leftKey); });
    }
    // A lambda, so that the call is virtual and reaches a subclass's override.
    connect(thumbnailBar, &ThumbnailBar::currentIndexChanged, this,
            [this](int index) { setCurrentIndex(index); });
    thumbnailBar->_tileDecoded = [this](int index) { _onTileDecoded(index); };
    followGalleryNames(this);
}

void ImageGallery::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == _currentIndex)
        return;
    _currentIndex = index;
    _showCurrent();
    Q_EMIT currentIndexChanged(index);
}

void ImageGallery::_showCurrent()
{
    const int index = _currentIndex;
    _showImage(index);
    _trimDecoded(index);
    // The strip's own signal comes back to setCurrentIndex, which ignores the present index. A
    // strip already at the index (its tile there was replaced) only selects the tile.
    if (thumbnailBar->currentIndex() != index)
        thumbnailBar->setCurrentIndex(index);
    else if (ThumbnailImageLabel *tile = thumbnailBar->thumbnails().value(index))
        tile->setSelected(true);
    _showName(index);
    _updateButtonVisibility();
}

void ImageGallery::_showImage(int index)
{
    // A file is decoded on a worker thread; the viewer shows a stand-in until it arrives.
    if (_showDecodedImage(index))
        return;
    // An entry of an unsupported kind shows as an empty viewer, like an unreadable file: the
    // viewer's exception would otherwise leave a thumbnail click through the event loop.
    const ImageSource image = imageAt(index);
    imageViewer->setImage(image.kind() == ImageSource::Unsupported ? ImageSource() : image);
}

void ImageGallery::_showName(int index)
{
    imageNameLabel->setText(_entries.at(index).name);
    if (imageNameLabel->text().isEmpty())
        imageNameLabel->hide();
    else if (isImageNameVisible())
        imageNameLabel->show();
}

void ImageGallery::goPrevious()
{
    setCurrentIndex(currentIndex() - 1);
}

void ImageGallery::goNext()
{
    setCurrentIndex(currentIndex() + 1);
}

void ImageGallery::addImage(const ImageSource &image, const QString &name)
{
    addImages({image}, {name});
}

void ImageGallery::addImages(const QList<ImageSource> &images, const QStringList &names)
{
    const bool named = !names.isEmpty();
    for (qsizetype i = 0; i < images.size(); ++i) {
        Entry entry;
        entry.image = images.at(i);
        entry.name = named && i < names.size() ? names.at(i) : QString();
        _entries.append(entry);
    }
    thumbnailBar->addImages(images);
    if (currentIndex() < 0)
        setCurrentIndex(0);
}

void ImageGallery::removeImage(int index)
{
    if (index < 0 || index >= count())
        return;
    _dropDecoded(index);
    if (_decodeQueue && _entries.at(index).displayTicket)
        _decodeQueue->cancel(_entries.at(index).displayTicket);
    _entries.removeAt(index);
    thumbnailBar->removeImage(index);
    if (currentIndex() >= index && currentIndex() > 0) {
        setCurrentIndex(currentIndex() - 1);
    } else if (currentIndex() == index && count() > 0) {
        // The first image itself went: the one after it, now first, takes its place on screen.
        _showCurrent();
    }
    if (count() == 0)
        _currentIndex = -1;
}

void ImageGallery::clearImages()
{
    _forgetDecodes();
    _entries.clear();
    _decodedBytes = 0;
    thumbnailBar->clearImages();
    _currentIndex = -1;
}

void ImageGallery::setImages(const QList<ImageSource> &images)
{
    if (images == this->images())
        return;
    clearImages();
    addImages(images);
}

void ImageGallery::setItemImage(int index, const ImageSource &image)
{
    if (index < 0 || index >= count())
        return;
    _dropDecoded(index);
    Entry &entry = _entries[index];
    entry.image = image.isPixmap() ? ImageSource(image.pixmap().toImage()) : image;
    // A decode of the old image that is still on its way is dropped.
    if (_decodeQueue && entry.displayTicket)
        _decodeQueue->cancel(entry.displayTicket);
    entry.fullSize = QSize();
    entry.failed = false;
    entry.displayTicket = 0;
    // The tile shows the new picture (its decode of the old one is dropped), and no longer
    // stands in with the old one while the new file is decoded.
    thumbnailBar->_replaceImage(index, image);
    if (index == currentIndex()) {
        _showImage(index);
        _trimDecoded(index);
    }
}

ImageSource ImageGallery::imageAt(int index)
{
    if (index < 0 || index >= count())
        return QImage();
    Entry &entry = _entries[index];
    // An entry that is none of the three image kinds shows as an empty image, like an unreadable
    // file: the viewer would throw for it, and the gallery reaches the viewer from slots (the
    // strip's signal, the arrows, the shortcuts) that no exception may leave.
    if (entry.image.isNone() || entry.image.kind() == ImageSource::Unsupported)
        return QImage();
    if (!entry.image.isPath())
        return entry.image;
    if (entry.decoded.isNull()) {
        entry.decoded = readImageFile(entry.image.path());
        _decodedBytes += entry.decoded.sizeInBytes();
        _trimDecoded(index);
    }
    return entry.decoded;
}

QList<ImageSource> ImageGallery::images() const
{
    QList<ImageSource> result;
    result.reserve(_entries.size());
    for (const Entry &entry : _entries)
        result.append(entry.image);
    return result;
}

QStringList ImageGallery::imageNames() const
{
    QStringList result;
    result.reserve(_entries.size());
    for (const Entry &entry : _entries)
        result.append(entry.name);
    return result;
}

void ImageGallery::setImageCacheBudget(qint64 bytes)
{
    _imageCacheBudget = qMax<qint64>(0, bytes);
    _trimDecoded(_currentIndex);
}

void ImageGallery::_dropDecoded(int index)
{
    Entry &entry = _entries[index];
    _decodedBytes -= entry.decoded.sizeInBytes() + entry.display.sizeInBytes();
    entry.decoded = QImage();
    entry.display = QImage();
}

void ImageGallery::_trimDecoded(int keep)
{
    // Farthest from the current image goes first, so the current one and its neighbours stay.
    while (_decodedBytes > _imageCacheBudget) {
        int victim = -1;
        int farthest = -1;
        for (int i = 0; i < count(); ++i) {
            if (i == keep || i == _currentIndex ||
                (_entries.at(i).decoded.isNull() && _entries.at(i).display.isNull()))
                continue;
            const int distance = _currentIndex < 0 ? i : std::abs(i - _currentIndex);
            if (distance > farthest) {
                farthest = distance;
                victim = i;
            }
        }
        if (victim < 0)
            return;
        _dropDecoded(victim);
    }
}

QSize ImageGallery::getThumbnailImageSize() const
{
    return thumbnailBar->getThumbnailImageSize();
}

void ImageGallery::setThumbnailImageSize(const QSize &size)
{
    thumbnailBar->setThumbnailImageSize(size);
}

bool ImageGallery::isThumbnailVisible() const
{
    // Whether the strip shows with the gallery, also before the gallery itself is shown.
    return thumbnailBar->isVisibleTo(this);
}

void ImageGallery::setThumbnailVisible(bool visible)
{
    thumbnailBar->setVisible(visible);
}

bool ImageGallery::isCommandBarVisible() const
{
    return commandBar->isVisibleTo(this);
}

void ImageGallery::setCommandBarVisible(bool visible)
{
    commandBar->setVisible(visible);
}

void ImageGallery::setImageNameVisible(bool visible)
{
    _isImageNameVisible = visible;
}

void ImageGallery::_updateButtonVisibility()
{
    if (currentIndex() == 0)
        preButton->fadeOut();
    else if (preButton->isTransparent() && isHover)
        preButton->fadeIn();

    if (currentIndex() == count() - 1)
        nextButton->fadeOut();
    else if (nextButton->isTransparent() && isHover)
        nextButton->fadeIn();
}

void ImageGallery::enterEvent(QEnterEvent *e)
{
    QWidget::enterEvent(e);
    isHover = true;
    if (currentIndex() > 0)
        preButton->fadeIn();
    if (currentIndex() < count() - 1)
        nextButton->fadeIn();
}

void ImageGallery::leaveEvent(QEvent *e)
{
    QWidget::leaveEvent(e);
    isHover = false;
    preButton->fadeOut();
    nextButton->fadeOut();
}

void ImageGallery::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    _orderTabs();
    imageViewer->resetFit();
    if (currentIndex() > 0)
        preButton->setOpacity(1);
    if (currentIndex() < count() - 1)
        nextButton->setOpacity(1);
}

void ImageGallery::_orderTabs()
{
    // Tab goes through the gallery as it reads, from top to bottom: the commands (including those
    // added later, such as a light box's Close, and the overflow button last), the arrows with the
    // viewer between them, then the strip.
    CommandBar *bar = commandBar->bar;
    QList<QWidget *> chain;
    const auto buttons = bar->findChildren<CommandButton *>(Qt::FindDirectChildrenOnly);
    for (CommandButton *button : buttons) {
        if (button != bar->moreButton())
            chain.append(button);
    }
    chain << bar->moreButton() << preButton << imageViewer << nextButton << thumbnailBar;
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

void ImageGallery::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange) {
        preButton->setAccessibleName(tr("Previous image"));
        nextButton->setAccessibleName(tr("Next image"));
        const auto actions = findChildren<QAction *>(Qt::FindDirectChildrenOnly);
        for (QAction *action : actions) {
            const QByteArray source = action->property(kTrSourceProperty).toByteArray();
            if (!source.isEmpty()) {
                const QByteArray context = action->property(kTrContextProperty).toByteArray();
                action->setText(
                    QCoreApplication::translate(context.constData(), source.constData()));
            }
        }
        announceGalleryNames(this);
    }
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LayoutDirectionChange) {
        // The arrows trade places and directions.
        const bool mirrored = isRightToLeft();
        preButton->setIconArg(mirrored ? SorrelIcon::CARE_RIGHT_SOLID
                                       : SorrelIcon::CARE_LEFT_SOLID);
        nextButton->setIconArg(mirrored ? SorrelIcon::CARE_LEFT_SOLID
                                        : SorrelIcon::CARE_RIGHT_SOLID);
        QResizeEvent resize(size(), size());
        resizeEvent(&resize);
    }
}

void ImageGallery::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    const int h = height() / 2;
    preButton->move(10, h - preButton->height() / 2);
    nextButton->move(width() - nextButton->width() - 10, h - nextButton->height() / 2);
    if (isRightToLeft()) {
        const int preX = preButton->x();
        preButton->move(nextButton->x(), preButton->y());
        nextButton->move(preX, nextButton->y());
    }
}

} // namespace larkspur
