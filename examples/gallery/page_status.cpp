// SPDX-License-Identifier: BSD-3-Clause
#include "pagekit.h"
#include "pages.h"

#include <larkspur/components/widgets/label.h>
#include <larkspur/hostkit/hostkit.h>

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace larkspur;

namespace {

// Builds the gallery page for status labels. A left card shows one label per level. A right column
// holds a services grid, with a thin rule before each row and the status on the right, above a
// live card. In the live card, buttons change one label's level, and two more labels show a custom
// dot size, spacing, font and colours. The two columns share the width equally, and stretches
// under the cards keep them at the top.
const QString kPageLight = QStringLiteral(
    "QFrame#card { background: rgb(251, 251, 251); border: 1px solid rgba(0, 0, 0, 0.07);"
    " border-radius: 8px; }"
    "QFrame#rule { background: rgba(0, 0, 0, 0.06); border: none; }"
    "QLabel#caption { color: rgba(0, 0, 0, 0.62); font-size: 12px; }"
    "QPushButton { color: black; background: rgb(253, 253, 253); border: 1px solid"
    " rgba(0, 0, 0, 0.1); border-radius: 5px; padding: 5px 14px; }"
    "QPushButton:hover { background: rgb(246, 246, 246); }");
const QString kPageDark = QStringLiteral(
    "QFrame#card { background: rgb(43, 43, 43); border: 1px solid rgba(255, 255, 255, 0.06);"
    " border-radius: 8px; }"
    "QFrame#rule { background: rgba(255, 255, 255, 0.07); border: none; }"
    "QLabel#caption { color: rgba(255, 255, 255, 0.62); font-size: 12px; }"
    "QPushButton { color: white; background: rgb(55, 55, 55); border: 1px solid"
    " rgba(255, 255, 255, 0.08); border-radius: 5px; padding: 5px 14px; }"
    "QPushButton:hover { background: rgb(62, 62, 62); }");

// A one-pixel frame with no content; the stylesheets colour it through the "rule" object name, so
// it shows as a line.
QFrame *rule(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("rule"));
    line->setFixedHeight(1);
    return line;
}

class StatusPage : public GalleryPage
{
public:
    StatusPage()
    {
        // Every level, as a backup tool might report it.
        auto *levels = card(this);
        auto *levelsLayout = new QVBoxLayout(levels);
        levelsLayout->setContentsMargins(20, 16, 20, 16);
        levelsLayout->setSpacing(12);
        levelsLayout->addWidget(new SubtitleLabel(tr("Photo backup"), levels));
        levelsLayout->addWidget(caption(tr("One status label per level"), levels));
        // The labels are created in table order, top to bottom.
        const struct
        {
            QString text;
            InfoLevel level;
        } rows[] = {
            {tr("Idle: next backup at 22:00"), InfoLevel::INFOAMTION},
            {tr("Backed up 1,248 photos"), InfoLevel::SUCCESS},
            {tr("Syncing 12 of 40 albums"), InfoLevel::ATTENTION},
            {tr("Storage almost full: 92 % used"), InfoLevel::WARNING},
            {tr("Upload failed: server unreachable"), InfoLevel::ERROR},
        };
        for (const auto &row : rows)
            levelsLayout->addWidget(new StatusLabel(row.text, levels, row.level));

        // A services table with statuses on the right, and a larger custom dot.
        auto *services = card(this);
        auto *grid = new QGridLayout(services);
        grid->setContentsMargins(20, 16, 20, 16);
        grid->setHorizontalSpacing(24);
        grid->setVerticalSpacing(10);
        // Row 0 holds the heading across both columns; the services start at row 1.
        grid->addWidget(new SubtitleLabel(tr("Services"), services), 0, 0, 1, 2);
        const struct
        {
            QString name;
            QString status;
            InfoLevel level;
        } svc[] = {
            {tr("Web front end"), tr("Operational"), InfoLevel::SUCCESS},
            {tr("Image thumbnails"), tr("Degraded"), InfoLevel::WARNING},
            {tr("Search index"), tr("Rebuilding"), InfoLevel::ATTENTION},
            {tr("Mail relay"), tr("Down"), InfoLevel::ERROR},
            {tr("Nightly report"), tr("Scheduled"), InfoLevel::INFOAMTION},
        };
        // Each service takes two grid rows: a rule, then name and status. The first service uses
        // rows 1–2, the second 3–4, and the fifth ends at row 10.
        int r = 1;
        for (const auto &s : svc) {
            grid->addWidget(rule(services), r++, 0, 1, 2);
            grid->addWidget(new BodyLabel(s.name, services), r, 0);
            // r is incremented only after the name has used the same row, so name and status share
            // a row.
            grid->addWidget(new StatusLabel(s.status, services, s.level), r++, 1);
        }
        // The name column takes the spare width, pushing the statuses to the right edge.
        grid->setColumnStretch(0, 1);

        // A live label driven by buttons, plus custom dot size, spacing and colours.
        auto *live = card(this);
        auto *liveLayout = new QVBoxLayout(live);
        liveLayout->setContentsMargins(20, 16, 20, 16);
        liveLayout->setSpacing(12);
        liveLayout->addWidget(caption(tr("Change the level of a live label"), live));
        auto *status = new StatusLabel(tr("Waiting for the camera"), live);
        auto *buttons = new QHBoxLayout;
        // The auto parameter lets each lambda type through to connect. Locals are captured by
        // reference, so addButton is called only inside this constructor.
        const auto addButton = [&](const QString &text, auto action) {
            auto *b = new QPushButton(text, live);
            b->setCursor(Qt::PointingHandCursor);
            // status is the context object: the connection ends if the label is destroyed.
            connect(b, &QPushButton::clicked, status, action);
            buttons->addWidget(b);
        };
        addButton(tr("Info"), [status] { status->info(); });
        addButton(tr("Success"), [status] { status->success(); });
        addButton(tr("Attention"), [status] { status->attention(); });
        addButton(tr("Warning"), [status] { status->warning(); });
        addButton(tr("Error"), [status] { status->error(); });
        buttons->addStretch(1);
        liveLayout->addLayout(buttons);
        liveLayout->addWidget(status);
        liveLayout->addWidget(rule(live));
        // Starts at error level, with a 12x12 dot, 10 px spacing and an 18 pt demibold font.
        auto *big = new StatusLabel(tr("Recording"), live, InfoLevel::ERROR);
        big->setDotSize(QSize(12, 12));
        big->setSpacing(10);
        big->setFont(getFont(18, QFont::DemiBold));
        liveLayout->addWidget(big);
        auto *custom = new StatusLabel(tr("Custom dot and text colours"), live);
        // The dot and the text get the same colour pair so they match in both themes.
        custom->badge->setCustomBackgroundColor(QColor(136, 23, 152), QColor(214, 140, 255));
        custom->setTextColor(QColor(136, 23, 152), QColor(214, 140, 255));
        liveLayout->addWidget(custom);

        // The stretch below keeps the services and live cards at their natural heights, at the
        // top.
        auto *right = new QVBoxLayout;
        right->setSpacing(12);
        right->addWidget(services);
        right->addWidget(live);
        right->addStretch(1);
        auto *left = new QVBoxLayout;
        left->addWidget(levels);
        left->addStretch(1);

        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        // Both columns have stretch 1, so they split the page width evenly.
        layout->addLayout(left, 1);
        layout->addLayout(right, 1);
        larkspur::setStyleSheet(this, kPageLight, kPageDark);
    }
};

} // namespace

// Returns a new page with no parent; the caller takes ownership.
GalleryPage *createStatusPage()
{
    return new StatusPage;
}
