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

struct CardColors
{
    QColor fill;
    QColor border;
};

// One row per theme: light, dark.
const CardColors cardColors[2] = {
    {QColor(251, 251, 251), QColor(0, 0, 0, 18)},
    {QColor(43, 43, 43), QColor(255, 255, 255, 15)},
};

// The card behind the gallery, painted rather than styled: a style sheet on an ancestor would be
// re-applied on a theme switch and re-polish the gallery's labels.
class Card : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const CardColors &c = cardColors[isDarkTheme() ? 1 : 0];
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(c.border);
        painter.setBrush(c.fill);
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
    constexpr int framePadding = 4;
    const QPoint at = plate->mapTo(window, QPoint(0, plate->height() - 1)) +
                      QPoint(framePadding - m.left(), framePadding - m.top());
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
        m_gallery = new ImageGallery(card);
        // The page owns the gallery; closing it must not destroy it.
        m_gallery->setAttribute(Qt::WA_DeleteOnClose, false);
        m_gallery->setImageNameVisible(true);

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
        m_gallery->addImages(images, names);
        // Open on a name-bearing photo, so the name line shows from the start.
        m_gallery->setCurrentIndex(1);

        auto *cardLayout = new QVBoxLayout(card);
        cardLayout->setContentsMargins(4, 4, 4, 4);
        cardLayout->addWidget(m_gallery);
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
                 CommandBar *bar = m_gallery->commandBar->bar;
                 m_gallery->commandBar->setFixedWidth(m_gallery->commandBar->width() - 90);
                 settle(50);
                 bar->showMoreActionsMenu();
                 settle(400);
                 const QImage image =
                     grabWithMenu(window, m_gallery->commandBar, bar->moreActionsMenu());
                 if (QWidget *menu = bar->moreActionsMenu())
                     menu->close();
                 m_gallery->commandBar->resizeToSuitableWidth();
                 settle(50);
                 return image;
             }},
            {QStringLiteral("48mp"),
             [this](QWidget *window) {
                 const int previous = m_gallery->currentIndex();
                 m_gallery->setCurrentIndex(m_gallery->count() - 1);
                 settle(300);
                 const QImage image = window->grab().toImage();
                 m_gallery->setCurrentIndex(previous);
                 settle(50);
                 return image;
             }},
        };
    }

private:
    ImageGallery *m_gallery;
};

} // namespace

GalleryPage *createGalleryPage()
{
    return new GalleryDemoPage;
}
