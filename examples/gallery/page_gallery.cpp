// SPDX-License-Identifier: BSD-3-Clause
#include "pages.h"
#include "samples.h"

#include <larkspur/components/widgets/tarnwick.h>
#include <larkspur/hostkit/hostkit.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace larkspur;

namespace {

// The card's colours by role, each for the light and the dark theme.
struct ThemedRgb
{
    QRgb light;
    QRgb dark;
};
constexpr ThemedRgb kCardFill{qRgb(251, 251, 251), qRgb(43, 43, 43)};
constexpr ThemedRgb kCardBorder{qRgba(0, 0, 0, 18), qRgba(255, 255, 255, 15)};

QColor themedColor(ThemedRgb rgb)
{
    return QColor::fromRgba(themed(rgb.light, rgb.dark));
}

// The card behind the gallery, painted rather than styled: a style sheet on an ancestor would be
// re-applied on a theme switch and re-polish the gallery's labels.
class Card : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(themedColor(kCardBorder));
        painter.setBrush(themedColor(kCardFill));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

// Lets animations run for `ms` milliseconds.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The window with the command bar's open menu painted where it attaches. The menu is drawn at the
// place it opens at on a screen that holds the whole window: the offscreen screen may be smaller
// than the window and would push the menu aside.
QImage grabWithMenu(QWidget *window, QWidget *plate, QWidget *menu)
{
    QImage image = window->grab().toImage();
    if (!menu || !menu->isVisible())
        return image;
    const QMargins m = menu->layout()->contentsMargins();
    constexpr int kFramePadding = 4;
    const QPoint at = plate->mapTo(window, QPoint(0, plate->height() - 1)) +
                      QPoint(kFramePadding - m.left(), kFramePadding - m.top());
    QPainter painter(&image);
    painter.drawPixmap(at, menu->grab());
    return image;
}

class GalleryDemoPage : public GalleryPage
{
public:
    GalleryDemoPage()
    {
        auto *card = new Card(this);
        _gallery = new ImageGallery(card);
        // The page owns the gallery; closing it must not destroy it.
        _gallery->setAttribute(Qt::WA_DeleteOnClose, false);
        _gallery->setImageNameVisible(true);

        QList<ImageSource> images;
        QStringList names;
        for (const QString &path : samples::photoPaths()) {
            images.append(path);
            names.append(QFileInfo(path).completeBaseName());
        }
        if (images.isEmpty()) {
            for (int i = 0; i < 8; ++i) {
                images.append(samples::generatedPicture(i, QSize(1600, 1000)));
                names.append(tr("Generated %1").arg(i + 1));
            }
        }
        const QString large = samples::largePhotoPath();
        if (!large.isEmpty()) {
            images.append(large);
            names.append(tr("Elephants (18 MP)"));
        }
        const QString huge = samples::hugePhotoPath();
        if (!huge.isEmpty()) {
            images.append(huge);
            names.append(tr("Storm, enlarged (48 MP)"));
        }
        _gallery->addImages(images, names);
        // Open on a name-bearing photo, so the name line shows from the start.
        _gallery->setCurrentIndex(1);

        auto *cardLayout = new QVBoxLayout(card);
        cardLayout->setContentsMargins(4, 4, 4, 4);
        cardLayout->addWidget(_gallery);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(card);
    }

    QList<ExtraShot> extraShots() override
    {
        return {
            {QStringLiteral("overflow-menu"),
             [this](QWidget *window) {
                 // A narrow command bar moves its last commands to the overflow menu.
                 CommandBar *bar = _gallery->commandBar->bar;
                 _gallery->commandBar->setFixedWidth(_gallery->commandBar->width() - 90);
                 settle(50);
                 bar->showMoreActionsMenu();
                 settle(400);
                 const QImage image =
                     grabWithMenu(window, _gallery->commandBar, bar->moreActionsMenu());
                 if (QWidget *menu = bar->moreActionsMenu())
                     menu->close();
                 _gallery->commandBar->resizeToSuitableWidth();
                 settle(50);
                 return image;
             }},
            {QStringLiteral("48mp"),
             [this](QWidget *window) {
                 const int previous = _gallery->currentIndex();
                 _gallery->setCurrentIndex(_gallery->count() - 1);
                 settle(300);
                 const QImage image = window->grab().toImage();
                 _gallery->setCurrentIndex(previous);
                 settle(50);
                 return image;
             }},
        };
    }

private:
    ImageGallery *_gallery;
};

} // namespace

GalleryPage *createGalleryPage()
{
    return new GalleryDemoPage;
}
