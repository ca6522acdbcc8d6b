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

const QString sheetLight = QStringLiteral(
    "QFrame#card { background: rgb(251, 251, 251); border: 1px solid rgba(0, 0, 0, 0.07);"
    " border-radius: 8px; }"
    "QLabel#caption { color: rgba(0, 0, 0, 0.62); font-size: 12px; }"
    "QLabel#title { color: rgb(26, 26, 26); font-size: 14px; font-weight: 600; }");
const QString sheetDark = QStringLiteral(
    "QFrame#card { background: rgb(43, 43, 43); border: 1px solid rgba(255, 255, 255, 0.06);"
    " border-radius: 8px; }"
    "QLabel#caption { color: rgba(255, 255, 255, 0.62); font-size: 12px; }"
    "QLabel#title { color: rgb(240, 240, 240); font-size: 14px; font-weight: 600; }");

constexpr QSize tileSize(150, 100);

// The photo at `index` as the light box is to show it: its file where photos are installed (read
// when shown), a generated picture otherwise.
ImageSource photoSource(int index)
{
    const QStringList paths = samples::photoPaths();
    if (paths.isEmpty())
        return samples::photo(index);
    return paths.at(index % paths.size());
}

QString photoName(int index)
{
    const QStringList paths = samples::photoPaths();
    if (paths.isEmpty())
        return QStringLiteral("Landscape %1").arg(index + 1);
    QString name = QFileInfo(paths.at(index % paths.size())).completeBaseName();
    name.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return name;
}

// A rounded tile of the photo, cropped to fill it.
QPixmap tile(int index, qreal ratio)
{
    const QImage photo = samples::photo(index, QSize(480, 320));
    const QSize device = (QSizeF(tileSize) * ratio).toSize();
    const QImage scaled =
        photo.scaled(device, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap pixmap(device);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(device)), 6 * ratio, 6 * ratio);
    painter.setClipPath(path);
    painter.drawImage(
        QPointF((device.width() - scaled.width()) / 2.0, (device.height() - scaled.height()) / 2.0),
        scaled);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QFrame *card(QWidget *parent, const QString &title, const QString &caption, QVBoxLayout **body)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("card"));
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(14, 12, 14, 14);
    layout->setSpacing(6);
    auto *t = new QLabel(title, frame);
    t->setObjectName(QStringLiteral("title"));
    auto *c = new QLabel(caption, frame);
    c->setObjectName(QStringLiteral("caption"));
    c->setWordWrap(true);
    layout->addWidget(t);
    layout->addWidget(c);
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

        auto *standardCard =
            card(this, tr("Standard light box"),
                 tr("Click a photo: the whole group opens with commands and thumbnails."), &body);
        auto *grid = new QGridLayout;
        grid->setSpacing(10);
        for (int i = 0; i < 6; ++i) {
            auto *label = new QLabel(standardCard);
            label->setPixmap(tile(i, ratio));
            label->setFixedSize(tileSize);
            grid->addWidget(label, i / 3, i % 3);
            m_standard.append(label);
        }
        body->addLayout(grid);
        body->addStretch(1);

        auto *simpleCard =
            card(this, tr("Simple light box"),
                 tr("A close button, the photo, its name and the page number."), &body);
        auto *row = new QGridLayout;
        row->setSpacing(10);
        for (int i = 0; i < 3; ++i) {
            auto *label = new QLabel(simpleCard);
            label->setPixmap(tile(6 + i, ratio));
            label->setFixedSize(tileSize);
            row->addWidget(label, 0, i);
            m_simple.append(label);
        }
        body->addLayout(row);
        body->addStretch(1);

        auto *flipCard = card(this, tr("Flip view"),
                              tr("Page with the arrows, the wheel or the keys; click to open it "
                                 "in a light box."),
                              &body);
        m_flipView = new FlipView(flipCard);
        m_flipView->setMinimumSize(300, 220);
        m_flipView->setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
        QList<QImage> flipImages;
        for (int i = 0; i < 5; ++i)
            flipImages.append(samples::photo(9 + i, QSize(1600, 1000)));
        m_flipView->addImages(flipImages);
        body->addWidget(m_flipView, 1);

        auto *left = new QVBoxLayout;
        left->setSpacing(12);
        left->addWidget(standardCard, 3);
        left->addWidget(simpleCard, 2);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        layout->addLayout(left, 1);
        layout->addWidget(flipCard, 1);
        larkspur::setStyleSheet(this, sheetLight, sheetDark);
    }

    QList<ExtraShot> extraShots() override
    {
        return {
            {QStringLiteral("lightbox-standard"),
             [this](QWidget *window) { return openAndGrab(m_standard.value(1), window); }},
            {QStringLiteral("lightbox-simple"),
             [this](QWidget *window) { return openAndGrab(m_simple.value(2), window); }},
        };
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        GalleryPage::showEvent(e);
        // The light boxes cover the whole window, which is known once the page is shown in it.
        if (m_registered)
            return;
        m_registered = true;
        QWidget *cover = window();
        for (int i = 0; i < m_standard.size(); ++i)
            ImageLightBox::registerImage(m_standard[i], cover, photoSource(i), photoName(i),
                                         QStringLiteral("demo-standard"));
        for (int i = 0; i < m_simple.size(); ++i)
            ImageLightBox::registerImage(m_simple[i], cover, photoSource(6 + i), photoName(6 + i),
                                         QStringLiteral("demo-simple"), ImageLightBoxType::SIMPLE);
        ImageLightBox::registerFlipView(m_flipView, cover);
    }

private:
    // Clicks `label` as the user would, lets the light box finish its fade in, takes the picture
    // and closes the light box again.
    static QImage openAndGrab(QLabel *label, QWidget *window)
    {
        if (!label)
            return window->grab().toImage();
        QPointer<ImageLightBox> box;
        const auto connection = QObject::connect(
            ImageLightBoxManager::instance(), &ImageLightBoxManager::lightBoxCreated, window,
            [&box](ImageLightBox *created, const QString &) { box = created; });
        const QPointF at(label->width() / 2.0, label->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, label->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, label->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label, &press);
        QApplication::sendEvent(label, &release);
        QObject::disconnect(connection);
        if (!box)
            return window->grab().toImage();
        box->opacityAni->stop();
        box->opacityEffect->setOpacity(1);
        QApplication::processEvents();
        const QImage image = window->grab().toImage();
        box->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return image;
    }

    QList<QLabel *> m_standard;
    QList<QLabel *> m_simple;
    FlipView *m_flipView = nullptr;
    bool m_registered = false;
};

} // namespace

GalleryPage *createLightBoxPage()
{
    return new LightBoxPage;
}
