// SPDX-License-Identifier: BSD-3-Clause
#include "pagekit.h"
#include "pages.h"
#include "samples.h"

#include <larkspur/components/widgets/tarnwick.h>
#include <larkspur/hostkit/hostkit.h>

#include <QApplication>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVBoxLayout>

using namespace larkspur;

namespace {

// Sheet for frames named card and labels named caption and title; kSheetDark holds the same rules
// for the dark theme.
const QString kSheetLight = QStringLiteral(
    "QFrame#card { background: rgb(251, 251, 251); border: 1px solid rgba(0, 0, 0, 0.07);"
    " border-radius: 8px; }"
    "QLabel#caption { color: rgba(0, 0, 0, 0.62); font-size: 12px; }"
    "QLabel#title { color: rgb(26, 26, 26); font-size: 14px; font-weight: 600; }");
const QString kSheetDark = QStringLiteral(
    "QFrame#card { background: rgb(43, 43, 43); border: 1px solid rgba(255, 255, 255, 0.06);"
    " border-radius: 8px; }"
    "QLabel#caption { color: rgba(255, 255, 255, 0.62); font-size: 12px; }"
    "QLabel#title { color: rgb(240, 240, 240); font-size: 14px; font-weight: 600; }");

// Size in logical pixels; tile() multiplies it by the device pixel ratio.
constexpr QSize kTileSize(150, 100);

// The photo at `index` as the light box is to show it: its file where photos are installed (read
// when shown), a generated picture otherwise.
ImageSource photoSource(int index)
{
    // Installed photos are reused in a cycle: with 4 files, index 6 takes the file at 6 % 4 = 2.
    const QStringList paths = samples::photoPaths();
    if (paths.isEmpty())
        return samples::photo(index);
    return paths.at(index % paths.size());
}

QString photoName(int index)
{
    const QStringList paths = samples::photoPaths();
    // The fallback names start counting at 1, so index 0 is "Landscape 1".
    if (paths.isEmpty())
        return QStringLiteral("Landscape %1").arg(index + 1);
    QString name = QFileInfo(paths.at(index % paths.size())).completeBaseName();
    // Hyphens and underscores become spaces and the first letter is capitalised:
    // "misty_lake-shore" becomes "Misty lake shore".
    name.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

// A rounded tile of the photo, cropped to fill it.
QPixmap tile(int index, qreal ratio)
{
    const QImage photo = samples::photo(index, QSize(480, 320));
    // Size in device pixels: at a ratio of 2 the 150×100 tile is drawn at 300×200.
    const QSize device = (QSizeF(kTileSize) * ratio).toSize();
    const QImage scaled =
        photo.scaled(device, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap pixmap(device);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The corner radius is scaled too, so corners stay 6 logical pixels at any ratio.
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(device)), 6 * ratio, 6 * ratio);
    painter.setClipPath(path);
    painter.drawImage(
        QPointF((device.width() - scaled.width()) / 2.0, (device.height() - scaled.height()) / 2.0),
        scaled);
    painter.end();
    // With the ratio set on the pixmap, the label shows it at kTileSize in logical pixels.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// A card headed by `heading` and `text`; the rest of its content goes into `*body`.
QFrame *titledCard(QWidget *parent, const QString &heading, const QString &text, QVBoxLayout **body)
{
    // The layout goes back to the caller through *body, so the caller can add content under the
    // caption.
    QFrame *frame = card(parent);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(14, 12, 14, 14);
    layout->setSpacing(6);
    layout->addWidget(title(heading, frame));
    layout->addWidget(caption(text, frame));
    *body = layout;
    return frame;
}

class LightBoxPage : public GalleryPage
{
public:
    LightBoxPage()
    {
        const qreal ratio = devicePixelRatioF();
        QVBoxLayout *body = nullptr;

        auto *standardCard = titledCard(
            this, tr("Standard light box"),
            tr("Click a photo: the whole group opens with commands and thumbnails."), &body);
        auto *grid = new QGridLayout;
        grid->setSpacing(10);
        for (int i = 0; i < 6; ++i) {
            auto *label = new QLabel(standardCard);
            label->setPixmap(tile(i, ratio));
            label->setFixedSize(kTileSize);
            grid->addWidget(label, i / 3, i % 3);
            // The labels are kept so showEvent can register them and extraShots can click them.
            _standard.append(label);
        }
        body->addLayout(grid);
        body->addStretch(1);

        auto *simpleCard =
            titledCard(this, tr("Simple light box"),
                       tr("A close button, the photo, its name and the page number."), &body);
        auto *row = new QGridLayout;
        row->setSpacing(10);
        for (int i = 0; i < 3; ++i) {
            auto *label = new QLabel(simpleCard);
            // The simple group uses pictures 6 to 8, so its tiles differ from the standard group's
            // pictures 0 to 5.
            label->setPixmap(tile(6 + i, ratio));
            label->setFixedSize(kTileSize);
            row->addWidget(label, 0, i);
            _simple.append(label);
        }
        body->addLayout(row);
        body->addStretch(1);

        auto *flipCard =
            titledCard(this, tr("Flip view"),
                       tr("Page with the arrows, the wheel or the keys; click to open it "
                          "in a light box."),
                       &body);
        _flipView = new FlipView(flipCard);
        _flipView->setMinimumSize(300, 220);
        _flipView->setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
        QList<QImage> flipImages;
        for (int i = 0; i < 5; ++i)
            flipImages.append(samples::photo(9 + i, QSize(1600, 1000)));
        _flipView->addImages(flipImages);
        body->addWidget(_flipView, 1);

        auto *left = new QVBoxLayout;
        left->setSpacing(12);
        // The standard card and the simple card share the left column in a 3:2 ratio.
        left->addWidget(standardCard, 3);
        left->addWidget(simpleCard, 2);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        layout->addLayout(left, 1);
        layout->addWidget(flipCard, 1);
        larkspur::setStyleSheet(this, kSheetLight, kSheetDark);
    }

    QList<ExtraShot> extraShots() override
    {
        // value() gives nullptr for a missing label, and _openAndGrab then falls back to a plain
        // window grab.
        return {
            {QStringLiteral("lightbox-standard"),
             [this](QWidget *window) { return _openAndGrab(_standard.value(1), window); }},
            {QStringLiteral("lightbox-simple"),
             [this](QWidget *window) { return _openAndGrab(_simple.value(2), window); }},
        };
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        GalleryPage::showEvent(e);
        // The light boxes cover the whole window, which is known once the page is shown in it.
        if (_registered)
            return;
        // Registering happens only once; a page shown again after switching pages skips it.
        _registered = true;
        QWidget *cover = window();
        // All six tiles share the "demo-standard" key and the three simple tiles share
        // "demo-simple"; each tile passes the same index to photoSource and photoName as its tile
        // picture.
        for (int i = 0; i < _standard.size(); ++i)
            ImageLightBox::registerImage(_standard[i], cover, photoSource(i), photoName(i),
                                         QStringLiteral("demo-standard"));
        for (int i = 0; i < _simple.size(); ++i)
            ImageLightBox::registerImage(_simple[i], cover, photoSource(6 + i), photoName(6 + i),
                                         QStringLiteral("demo-simple"), ImageLightBoxType::SIMPLE);
        ImageLightBox::registerFlipView(_flipView, cover);
    }

private:
    // Clicks `label` as the user would, lets the light box finish its fade in, takes the picture
    // and closes the light box again.
    static QImage _openAndGrab(QLabel *label, QWidget *window)
    {
        if (!label)
            return window->grab().toImage();
        // A QPointer, so box reads as null if the light box is deleted during the click.
        QPointer<ImageLightBox> box;
        // The lambda captures box by reference. That is only sound because the connection is cut
        // below, before box goes out of scope.
        const auto connection = QObject::connect(
            ImageLightBoxManager::instance(), &ImageLightBoxManager::lightBoxCreated, window,
            [&box](ImageLightBox *created, const QString &) { box = created; });
        const QPointF at(label->width() / 2.0, label->height() / 2.0);
        // Press and release land at the label's centre, with the global position mapped from the
        // same point.
        QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once, so a light box created by the click has signalled before the
        // disconnect.
        QApplication::sendEvent(label, &press);
        QApplication::sendEvent(label, &release);
        QObject::disconnect(connection);
        // With no box, the click opened nothing and the plain window is captured.
        if (!box)
            return window->grab().toImage();
        // Instead of waiting for the fade, it stops the animation and sets full opacity so the
        // grab sees the finished light box.
        box->opacityAni->stop();
        box->opacityEffect->setOpacity(1);
        QApplication::processEvents();
        const QImage image = window->grab().toImage();
        box->close();
        // Handles pending deferred deletions now, so any deleteLater that closing scheduled takes
        // effect before the next shot.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return image;
    }

    QList<QLabel *> _standard;
    QList<QLabel *> _simple;
    FlipView *_flipView = nullptr;
    // Set by the first showEvent, so registration runs only once.
    bool _registered = false;
};

} // namespace

GalleryPage *createLightBoxPage()
{
    // The caller takes ownership of the new page.
    return new LightBoxPage;
}
