// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/components/widgets/tarnwick/imagelightbox.h>

#include "tarnwick_p.h"
#include "tarnwickaccessible_p.h"

#include <larkspur/components/widgets/tarnwick/imagelightboxmanager.h>
#include <larkspur/hostkit/icon.h>
#include <larkspur/hostkit/menu.h>
#include <larkspur/hostkit/theme.h>

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace larkspur {

namespace {

// The backdrop's colours: the tint and luminosity laid over the blurred snapshot, and the plain
// background painted where no snapshot is available.
struct BackdropColors
{
    QColor tint;
    QColor luminosity;
    QColor plainBackground;
};
const BackdropColors kBackdropLight{QColor(255, 255, 255, 160), QColor(255, 255, 255, 0),
                                    QColor(240, 244, 249)};
const BackdropColors kBackdropDark{QColor(32, 32, 32, 200), QColor(0, 0, 0, 0),
                                   QColor(0, 0, 0, 150)};

constexpr int kBlurRadius = 30;
constexpr int kFadeDuration = 150;

// Keeps the second half of a double-click whose first click came before the light box opened
// (a double-click on a photo: its first click opens the light box under the pointer) from
// reaching the light box, where it would zoom the new picture. Widgets get a double-click in place
// of the pair's second press: when it is the first button event inside the light box, the first
// click of the pair happened before the light box opened. Any press inside ends the guard's work.
class OpeningClickGuard : public QObject
{
public:
    static constexpr char kName[] = "_larkspur_openingClickGuard";

    explicit OpeningClickGuard(QWidget *lightBox)
        : QObject(lightBox)
        , _lightBox(lightBox)
    {
        setObjectName(QLatin1String(kName));
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (_done || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick))
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || !(widget == _lightBox || _lightBox->isAncestorOf(widget)))
            return false;
        _done = true;
        qApp->removeEventFilter(this);
        deleteLater();
        // The double-click of the opening click: the light box never sees it.
        return type == QEvent::MouseButtonDblClick;
    }

private:
    QWidget *_lightBox;
    bool _done = false;
};

} // namespace

LightBoxKind::LightBoxKind(ImageLightBoxType type)
{
    switch (type) {
    case ImageLightBoxType::SIMPLE:
        _name = QStringLiteral("SIMPLE");
        break;
    case ImageLightBoxType::STANDARD:
        _name = QStringLiteral("STANDARD");
        break;
    default:
        _name = QString::number(int(type));
        break;
    }
}

ImageLightBox::ImageLightBox(QWidget *parent)
    : ImageGallery(parent)
    , acrylicBrush(this, kBlurRadius)
    , opacityEffect(new QGraphicsOpacityEffect(this))
    , opacityAni(new QPropertyAnimation(opacityEffect, "opacity", this))
{
    opacityEffect->setOpacity(1);
    setGraphicsEffect(opacityEffect);

    const char *close = QT_TR_NOOP("Close");
    commandBar->addAction(
        translatable(new Action(SorrelIcon::CLOSE, tr(close), this, [this] { fadeOut(); }),
                     staticMetaObject.className(), close));
    commandBar->resizeToSuitableWidth();

    // Without a parent there is nothing to cover: the light box stays a plain gallery window.
    if (parent) {
        parent->installEventFilter(this);
        resize(parent->size());
    }
}

ImageLightBox::~ImageLightBox() = default;

void ImageLightBox::fadeIn()
{
    // A fade in cancels a fade out, which would otherwise close the light box at its end.
    _isFadingOut = false;
    disconnect(opacityAni, &QAbstractAnimation::finished, this, &ImageLightBox::_onAniFinished);

    updateAcrylicColor();
    acrylicBrush.grabImage(QRect(mapToGlobal(QPoint()), size()));

    opacityAni->stop();
    opacityAni->setStartValue(0.0);
    opacityAni->setEndValue(1.0);
    opacityAni->setDuration(kFadeDuration);
    opacityAni->start();
    // The focus comes back to where it was when the light box closes: remember where that is,
    // unless it is inside already (a second fade in).
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != this && !isAncestorOf(focus)) {
        _opener = focus;
        _afterOpener = nullptr;
        // Bounded: the chain holds each widget of the window once.
        QWidget *w = focus->nextInFocusChain();
        for (int guard = 0; w && w != focus && guard < 100000; ++guard) {
            if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w != this &&
                !isAncestorOf(w) && w->isVisible() && w->isEnabled()) {
                _afterOpener = w;
                break;
            }
            w = w->nextInFocusChain();
        }
    }
    ensureLightBoxAccessible(this);
    show();
    raise();
    // The focus moves into the light box, onto the picture: Escape and the keys reach it at once,
    // without a click into it first, and a screen reader announces the dialog and its picture.
    if (!isAncestorOf(QApplication::focusWidget())) {
        if (imageViewer->isVisibleTo(this) && imageViewer->isEnabled())
            imageViewer->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
    }
    if (!findChild<QObject *>(QLatin1String(OpeningClickGuard::kName), Qt::FindDirectChildrenOnly))
        new OpeningClickGuard(this);
}

void ImageLightBox::fadeOut()
{
    if (_isFadingOut)
        return;
    _isFadingOut = true;
    opacityAni->stop();
    opacityAni->setStartValue(1.0);
    opacityAni->setEndValue(0.0);
    opacityAni->setDuration(kFadeDuration);
    connect(opacityAni, &QAbstractAnimation::finished, this, &ImageLightBox::_onAniFinished,
            Qt::UniqueConnection);
    opacityAni->start();
}

void ImageLightBox::_onAniFinished()
{
    disconnect(opacityAni, &QAbstractAnimation::finished, nullptr, nullptr);
    close();
}

void ImageLightBox::updateAcrylicColor()
{
    const BackdropColors colors = themed(kBackdropLight, kBackdropDark);
    acrylicBrush.setTintColor(colors.tint);
    acrylicBrush.setLuminosityColor(colors.luminosity);
}

bool ImageLightBox::eventFilter(QObject *obj, QEvent *e)
{
    if (obj == parent() && e->type() == QEvent::Resize)
        resize(static_cast<QResizeEvent *>(e)->size());
    return ImageGallery::eventFilter(obj, e);
}

void ImageLightBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        fadeOut();
    ImageGallery::keyPressEvent(event);
    // The light box has used the Escape: it must not travel on and also close what lies beneath
    // (a dialog that the light box covers would be rejected).
    if (event->key() == Qt::Key_Escape)
        event->accept();
}

void ImageLightBox::hideEvent(QHideEvent *e)
{
    ImageGallery::hideEvent(e);
    // Qt would pass the focus on to the next widget of the window, which may be anywhere; the
    // user expects to be back on the picture that opened the light box.
    QWidget *focus = QApplication::focusWidget();
    const bool focusInside = focus && (focus == this || isAncestorOf(focus));
    if (!focusInside)
        return;
    // An opener that the application removed meanwhile: the control that followed it, rather
    // than the window's first control.
    for (QWidget *back : {_opener.data(), _afterOpener.data()}) {
        if (back && back->isVisible() && back->isEnabled() && back->window() == window()) {
            back->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

bool ImageLightBox::focusNextPrevChild(bool next)
{
    if (!isVisible())
        return ImageGallery::focusNextPrevChild(next);
    // Walk the window's focus chain from the focused widget, skipping everything outside the
    // light box: the chain is a ring, so this wraps around within the light box.
    QWidget *from = QApplication::focusWidget();
    if (!from || !(from == this || isAncestorOf(from)))
        from = this;
    QWidget *w = from;
    // Bounded: the chain holds each widget of the window once.
    for (int guard = 0; guard < 100000; ++guard) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            break;
        const bool takesTab = (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
        if (takesTab && isAncestorOf(w) && w->isVisible() && w->isEnabled()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // Nothing else to go to: the focus stays where it is, inside.
    return true;
}

void ImageLightBox::paintEvent(QPaintEvent *)
{
    if (acrylicBrush.isAvailable()) {
        acrylicBrush.paint();
        return;
    }
    const BackdropColors colors = themed(kBackdropLight, kBackdropDark);
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.plainBackground);
    painter.drawRect(rect());
}

void ImageLightBox::registerImage(QWidget *widget, QWidget *parent, const ImageSource &imageSource,
                                  const QString &name, const QString &group,
                                  ImageLightBoxType lightBoxType)
{
    ImageLightBoxManager::instance()->registerImage(widget, parent, imageSource, name, group,
                                                    lightBoxType);
}

QString ImageLightBox::registerFlipView(FlipView *flipView, QWidget *parent,
                                        ImageLightBoxType lightBoxType)
{
    return ImageLightBoxManager::instance()->registerFlipView(flipView, parent, lightBoxType);
}

SimpleImageLightBox::SimpleImageLightBox(QWidget *parent)
    : ImageLightBox(parent)
    , pageNumberButton(new RoundPushButton(this))
    , closeButton(new TransparentToolButton(SorrelIcon::CLOSE, this))
{
    _initWidgets();
    _updatePageNumber();
}

SimpleImageLightBox::~SimpleImageLightBox() = default;

void SimpleImageLightBox::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        closeButton->setAccessibleName(tr("Close"));
    ImageLightBox::changeEvent(e);
}

void SimpleImageLightBox::_initWidgets()
{
    setImageNameVisible(true);

    closeButton->setAccessibleName(tr("Close"));
    closeButton->setFixedSize(32, 32);
    closeButton->setIconSize(QSize(14, 14));
    connect(closeButton, &QAbstractButton::clicked, this, &ImageLightBox::fadeOut);

    commandBar->hide();
    thumbnailBar->hide();

    vBoxLayout->insertWidget(0, closeButton, 0, Qt::AlignRight | Qt::AlignTop);
    vBoxLayout->removeWidget(imageNameLabel);
    vBoxLayout->addWidget(imageNameLabel, 0, Qt::AlignHCenter);
    // The page number only shows where the user is: it is not a stop for Tab.
    pageNumberButton->setFocusPolicy(Qt::NoFocus);
    markPageNumber(this, pageNumberButton);
    vBoxLayout->addWidget(pageNumberButton, 0, Qt::AlignCenter);
    vBoxLayout->addSpacing(12);
}

void SimpleImageLightBox::addImages(const QList<ImageSource> &images, const QStringList &names)
{
    ImageLightBox::addImages(images, names);
    _updatePageNumber();
}

void SimpleImageLightBox::setCurrentIndex(int index)
{
    ImageLightBox::setCurrentIndex(index);
    _updatePageNumber();
}

void SimpleImageLightBox::setPageNumberFormatter(const QString &formatter)
{
    _pageNumberFormatter = formatter;
    _updatePageNumber();
}

void SimpleImageLightBox::setThumbnailVisible(bool) {}

void SimpleImageLightBox::setCommandBarVisible(bool) {}

void SimpleImageLightBox::_updatePageNumber()
{
    // Fill the placeholders in order; any beyond the second stand for nothing.
    const QString values[2] = {QString::number(currentIndex() + 1), QString::number(count())};
    const QString placeholder = QStringLiteral("{}");
    QString text;
    int from = 0;
    int filled = 0;
    for (int at = _pageNumberFormatter.indexOf(placeholder); at >= 0;
         at = _pageNumberFormatter.indexOf(placeholder, from)) {
        text += _pageNumberFormatter.mid(from, at - from);
        if (filled < 2)
            text += values[filled];
        ++filled;
        from = at + int(placeholder.size());
    }
    text += _pageNumberFormatter.mid(from);
    pageNumberButton->setText(text);
}

} // namespace larkspur
