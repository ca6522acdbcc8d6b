// SPDX-License-Identifier: BSD-3-Clause
#include "pages.h"
#include "samples.h"

#include <larkspur/components/widgets/corbel.h>
#include <larkspur/hostkit/hostkit.h>

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace larkspur;

namespace {

// A round swatch of one accent colour; a click makes it the application's accent.
class Swatch : public QWidget
{
public:
    // Builds the gallery page for the tool box, a settings screen with five groups. settingRow
    // puts a name, an optional hint and a control into a row of fixed height. group stacks the
    // rows and fixes its own height to their sum, so each rows' heights must be set before they
    // are grouped. Swatch makes its colour the accent when released and draws a ring on the one
    // that matches the current accent; Thumb draws a picture cropped with rounded corners. The
    // tool box sits in a transparent scroll area whose content is at most 760 px wide.
    Swatch(const QColor &color, QWidget *parent)
        : QWidget(parent)
        , _color(color)
    {
        // A fixed 26 px square; the circle is inset by 2 px, which leaves room for the 2 px ring.
        setFixedSize(26, 26);
        setCursor(Qt::PointingHandCursor);
        setToolTip(color.name());
        // The filter is parented to the swatch, so it is destroyed with it.
        installEventFilter(new ToolTipFilter(this));
        // Repaints on appearance changes, so the ring's colour and which swatch carries it follow
        // the theme and accent.
        connect(ThemeNotifier::instance(), &ThemeNotifier::appearanceChanged, this,
                qOverload<>(&QWidget::update));
    }

protected:
    // A release sets the accent with no check of a prior press or of the button.
    void mouseReleaseEvent(QMouseEvent *) override { setThemeColor(_color); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The swatch whose colour equals the current accent gets a black or white ring, chosen by
        // theme; the others have no outline.
        const bool current = themeColor() == _color;
        painter.setPen(current ? QPen(themed<QColor>(Qt::black, Qt::white), 2) : Qt::NoPen);
        painter.setBrush(_color);
        painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }

private:
    QColor _color;
};

// A small picture with rounded corners.
class Thumb : public QWidget
{
public:
    Thumb(const QImage &image, QWidget *parent)
        : QWidget(parent)
        , _image(image)
    {
        // A fixed 64x40 size; paintEvent crops the image to it.
        setFixedSize(64, 40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 4, 4);
        painter.setClipPath(clip);
        // Cover scaling: a 240x160 image into 64x40 gives 64x42, placed at y = -1, so the extra
        // rows are cut equally at the top and bottom.
        const QSize fitted = _image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                           fitted);
        painter.drawImage(target, _image);
    }

private:
    QImage _image;
};

// One setting: a name with a short explanation on the left, its control on the right.
QWidget *settingRow(const QString &name, const QString &hint, QWidget *control, int leftMargin = 48)
{
    // Created without a parent; the group adopts the row later.
    auto *row = new QWidget;
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *title = new BodyLabel(name, row);
    texts->addWidget(title);
    // With an empty hint there is no second line, and the row is 52 px tall instead of 62.
    if (!hint.isEmpty()) {
        auto *sub = new BodyLabel(hint, row);
        larkspur::setFont(sub, 12);
        sub->setTextColor(QColor(96, 96, 96), QColor(206, 206, 206));
        texts->addWidget(sub);
    }
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(leftMargin, 10, 16, 10);
    layout->addLayout(texts, 1);
    if (control) {
        // Controls are built without a parent, so the row adopts them here.
        control->setParent(row);
        layout->addWidget(control, 0, Qt::AlignVCenter);
    }
    // The height is fixed because group adds these heights to size itself.
    row->setFixedHeight(hint.isEmpty() ? 52 : 62);
    return row;
}

// A group of setting rows, stacked, as one tool-box item.
QWidget *group(const QList<QWidget *> &rows)
{
    auto *widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(0);
    // 8 covers the 4 px top and bottom margins; spacing is 0, so e.g. three hinted rows give 8 +
    // 3×62 = 194.
    int height = 8;
    for (QWidget *row : rows) {
        row->setParent(widget);
        layout->addWidget(row);
        height += row->height();
    }
    widget->setFixedHeight(height);
    return widget;
}

QWidget *swatches()
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // The first swatch is the default accent, so the user can return to it.
    for (const QRgb rgb : {defaultThemeColor, QRgb(0xff0078d4), QRgb(0xff8764b8), QRgb(0xffc239b3),
                           QRgb(0xffe74856), QRgb(0xffca5010)})
        layout->addWidget(new Swatch(QColor::fromRgb(rgb), box));
    return box;
}

QWidget *wallpaper()
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (int i = 0; i < 3; ++i)
        layout->addWidget(new Thumb(samples::photo(i, QSize(240, 160)), box));
    layout->addWidget(new PushButton(QObject::tr("Browse"), box, SorrelIcon::FOLDER));
    return box;
}

class ToolBoxPage : public GalleryPage
{
public:
    ToolBoxPage()
    {
        // The tool box has no parent yet; innerLayout adopts it below.
        auto *box = new ToolBox;
        box->setSpacing(6);

        auto *themeButton = new PushButton(tr("Switch theme"), nullptr, SorrelIcon::BRIGHTNESS);
        // Toggles between light and dark, whatever the current theme is.
        connect(themeButton, &QPushButton::clicked, this,
                [] { setTheme(isDarkTheme() ? Theme::LIGHT : Theme::DARK); });
        box->addItem(
            group({settingRow(tr("Application theme"),
                              tr("Light or dark, for every window of the app"), themeButton),
                   settingRow(tr("Accent colour"), tr("Buttons, selections and links"), swatches()),
                   settingRow(tr("Wallpaper"), tr("Shown behind the app"), wallpaper())}),
            tr("Personalization"), SorrelIcon::PALETTE, tr("Theme, accent colour and wallpaper"));

        box->addItem(
            group(
                {settingRow(tr("Pictures"), tr("/home/ada/Pictures"), new PushButton(tr("Remove"))),
                 settingRow(tr("Holidays 2024"), tr("/media/archive/holidays-2024"),
                            new PushButton(tr("Remove"))),
                 settingRow(tr("Add a folder"), tr("New photos there appear in the library"),
                            new PrimaryPushButton(tr("Add folder"), nullptr, SorrelIcon::FOLDER))}),
            tr("Photo library"), SorrelIcon::PHOTO, tr("Folders that are scanned for pictures"));

        box->addItem(group({settingRow(tr("Output device"), tr("Built-in speakers"),
                                       new PushButton(tr("Change"))),
                            settingRow(tr("Crossfade"), tr("Blend songs for 4 seconds"),
                                       new PushButton(tr("Turn off")))}),
                     tr("Playback"), SorrelIcon::MUSIC, tr("Audio output and crossfade"));

        box->addItem(group({settingRow(tr("Cloud sync"), tr("Managed by your administrator"),
                                       new PushButton(tr("Sign in")))}),
                     tr("Sync"), SorrelIcon::SETTING, tr("Managed by your organisation"));
        // Index 3 is the fourth item, "Sync"; it is disabled, and its tool tip gives the reason.
        box->setItemEnabled(3, false);
        box->setItemToolTip(3, tr("Your administrator manages these settings"));

        // The only row without a control, and with a 20 px indent instead of 48; the item has no
        // icon.
        box->addItem(group({settingRow(tr("Version"), tr("Larkspur 0.1 on Qt 6"), nullptr, 20)}),
                     tr("About"));

        // Opens the first group, Personalization.
        box->setCurrentIndex(0);

        auto *scroll = new QScrollArea(this);
        // Only a frame for the cards: Tab goes from the page list straight to the first card.
        scroll->setFocusPolicy(Qt::NoFocus);
        // The inner widget follows the viewport width, up to the 760 px cap set below.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // This line, the inner widget's sheet and the viewport setting further down make every
        // layer transparent, so the page background shows behind the cards.
        scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
        auto *inner = new QWidget;
        inner->setObjectName(QStringLiteral("inner"));
        inner->setStyleSheet(QStringLiteral("QWidget#inner { background: transparent; }"));
        auto *innerLayout = new QVBoxLayout(inner);
        innerLayout->setContentsMargins(24, 20, 24, 20);
        auto *title = new SubtitleLabel(tr("Settings"), inner);
        innerLayout->addWidget(title);
        innerLayout->addSpacing(8);
        innerLayout->addWidget(box);
        innerLayout->addStretch(1);
        scroll->setWidget(inner);
        scroll->viewport()->setAutoFillBackground(false);
        inner->setMaximumWidth(760);

        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(scroll);
    }
};

} // namespace

// Returns a new page with no parent; the caller takes ownership.
GalleryPage *createToolBoxPage()
{
    return new ToolBoxPage;
}
