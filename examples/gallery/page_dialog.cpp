// SPDX-License-Identifier: BSD-3-Clause
#include "pages.h"
#include "samples.h"

#include <larkspur/hostkit/hostkit.h>
#include <larkspur/window/pellory.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

using namespace larkspur;

namespace {

// Lets animations run for `msecs` without a nested event loop of the caller's.
void settle(int msecs)
{
    // Each processEvents call spends at most 20 ms, so the loop can run past msecs by up to one
    // slice.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < msecs)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A rounded photograph that paints itself, for the transparent page.
class Photo : public QWidget
{
public:
    Photo(int index, QWidget *parent)
        : QWidget(parent)
        , _image(samples::photo(index, QSize(400, 300)))
    {
        // 120×90 keeps the 4:3 shape of the 400×300 source picture.
        setMinimumSize(120, 90);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 6, 6);
        painter.setClipPath(clip);
        // Expanding scales the picture to cover the whole widget, and the centred offset crops it
        // evenly. For example, 400×300 in a 200×100 widget becomes 200×150 drawn at y = -25.
        const QSize fitted = _image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(
            QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted),
            _image);
    }

private:
    QImage _image;
};

// A page of labelled settings, each row a name, a short explanation and a button.
QWidget *settingsPage(const QString &name, const QString &heading,
                      const QList<std::pair<QString, QString>> &rows)
{
    auto *page = new QWidget;
    // The photos page's object name, "photos", is the same key that extraShots passes to
    // setCurrentItem.
    page->setObjectName(name);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(14);
    layout->addWidget(new SubtitleLabel(heading, page));
    // Each pair is a setting's title and the explanation shown under it in a smaller, dimmer font.
    for (const auto &[title, value] : rows) {
        auto *row = new QHBoxLayout;
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(new BodyLabel(title, page));
        auto *hint = new BodyLabel(value, page);
        larkspur::setFont(hint, 12);
        hint->setTextColor(QColor(96, 96, 96), QColor(206, 206, 206));
        texts->addWidget(hint);
        row->addLayout(texts, 1);
        // These are free functions, so texts use QObject::tr and the translation context
        // "QObject".
        row->addWidget(new PushButton(QObject::tr("Change"), page));
        layout->addLayout(row);
    }
    layout->addStretch(1);
    return page;
}

QWidget *photosPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("photos"));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(4, 8, 4, 4);
    grid->setSpacing(8);
    for (int i = 0; i < 6; ++i)
        grid->addWidget(new Photo(i, page), i / 3, i % 3);
    return page;
}

TopNavigationDialog *createDialog(QWidget *parent)
{
    // The caller owns the returned dialog: the page's button lets WA_DeleteOnClose free it, and
    // extraShots uses a unique_ptr.
    auto *dialog = new TopNavigationDialog(parent);
    dialog->setWindowTitle(QObject::tr("Settings"));
    dialog->addSubInterface(
        settingsPage(QStringLiteral("general"), QObject::tr("General"),
                     {{QObject::tr("Language"), QObject::tr("English (United Kingdom)")},
                      {QObject::tr("Start-up"), QObject::tr("Open the last library")},
                      {QObject::tr("Updates"), QObject::tr("Checked every week")}}),
        SorrelIcon::HOME, QObject::tr("General"));
    dialog->addSubInterface(settingsPage(QStringLiteral("appearance"), QObject::tr("Appearance"),
                                         {{QObject::tr("Theme"), QObject::tr("Follow the system")},
                                          {QObject::tr("Accent colour"), QObject::tr("Teal")}}),
                            SorrelIcon::PALETTE, QObject::tr("Appearance"));
    dialog->addSubInterface(photosPage(), SorrelIcon::PHOTO, QObject::tr("Photos"),
                            TopNavigationPosition::LEFT, true);
    dialog->addSubInterface(
        settingsPage(QStringLiteral("about"), QObject::tr("About"),
                     {{QObject::tr("Version"), QObject::tr("Larkspur 0.1 on Qt 6")}}),
        SorrelIcon::INFO, QObject::tr("About"), TopNavigationPosition::RIGHT);
    dialog->resize(760, 540);
    return dialog;
}

class DialogPage : public GalleryPage
{
public:
    DialogPage()
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 20, 24, 20);
        layout->setSpacing(12);
        auto *text = new BodyLabel(tr("A settings dialog whose pages slide under a navigation bar, "
                                      "with OK, Cancel and Apply."),
                                   this);
        layout->addWidget(text);
        auto *open = new PrimaryPushButton(tr("Open settings"), this);
        _status = new BodyLabel(tr("Not opened yet"), this);
        auto *row = new QHBoxLayout;
        row->addWidget(open);
        row->addSpacing(12);
        row->addWidget(_status, 1);
        layout->addLayout(row);
        layout->addStretch(1);

        connect(open, &QPushButton::clicked, this, [this] {
            // A new dialog is built on each click; WA_DeleteOnClose frees it when it closes, so
            // repeated clicks do not pile dialogs up.
            TopNavigationDialog *dialog = createDialog(window());
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            // The context object is the page, so this connection ends if the page is destroyed
            // before the dialog.
            connect(dialog, &TopNavigationDialog::applySignal, this, [this] {
                _status->setText(
                    tr("Applied at %1")
                        .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
            });
            dialog->open();
        });
    }

    QList<ExtraShot> extraShots() override
    {
        // Builds one screenshot callback per navigation key. An empty key leaves the dialog on the
        // page it opens with.
        const auto shot = [](const QString &key) {
            return [key](QWidget *window) {
                // This dialog is not delete-on-close, so the unique_ptr frees it when the callback
                // returns, after close().
                std::unique_ptr<TopNavigationDialog> dialog(createDialog(window));
                dialog->show();
                if (!key.isEmpty())
                    dialog->navigationInterface->setCurrentItem(key);
                // 700 ms lets the page's slide animation finish before the picture is taken.
                settle(700);
                // Grabs only the dialog, not the main window passed in.
                const QImage image = dialog->grab().toImage();
                dialog->close();
                return image;
            };
        };
        // Gives files ending in "-dialog.png" and "-dialog-photos.png".
        return {{QStringLiteral("dialog"), shot(QString())},
                {QStringLiteral("dialog-photos"), shot(QStringLiteral("photos"))}};
    }

private:
    BodyLabel *_status;
};

} // namespace

GalleryPage *createDialogPage()
{
    return new DialogPage;
}
