#include "gallerywindow.h"

#include "pages.h"

#include <larkspur/hostkit/hostkit.h>

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace larkspur;

namespace {

const QString lightSheet = QStringLiteral(R"(
GalleryWindow { background: rgb(243, 243, 243); }
QWidget#header { background: rgb(249, 249, 249); border-bottom: 1px solid rgba(0, 0, 0, 0.08); }
QLabel#appTitle { color: rgb(0, 0, 0); font-size: 18px; font-weight: 600; }
QLabel#pageTitle { color: rgb(0, 0, 0); font-size: 28px; font-weight: 600; }
QLabel#hint { color: rgba(0, 0, 0, 0.6); }
QListWidget { background: transparent; border: none; outline: none; color: rgb(0, 0, 0);
              font-size: 14px; }
QListWidget::item { height: 36px; padding-left: 10px; border-radius: 5px; margin: 2px 6px; }
QListWidget::item:hover { background: rgba(0, 0, 0, 0.05); }
QListWidget::item:selected { background: rgba(0, 0, 0, 0.07); color: rgb(0, 0, 0);
                             border-left: 3px solid --ThemeColorPrimary; }
QPushButton#themeButton { color: rgb(0, 0, 0); background: rgb(253, 253, 253);
    border: 1px solid rgba(0, 0, 0, 0.1); border-bottom: 1px solid rgba(0, 0, 0, 0.18);
    border-radius: 5px; padding: 5px 14px; font-size: 13px; }
QPushButton#themeButton:hover { background: rgb(249, 249, 249); }
)");

const QString darkSheet = QStringLiteral(R"(
GalleryWindow { background: rgb(32, 32, 32); }
QWidget#header { background: rgb(39, 39, 39); border-bottom: 1px solid rgba(255, 255, 255, 0.06); }
QLabel#appTitle { color: white; font-size: 18px; font-weight: 600; }
QLabel#pageTitle { color: white; font-size: 28px; font-weight: 600; }
QLabel#hint { color: rgba(255, 255, 255, 0.6); }
QListWidget { background: transparent; border: none; outline: none; color: white;
              font-size: 14px; }
QListWidget::item { height: 36px; padding-left: 10px; border-radius: 5px; margin: 2px 6px; }
QListWidget::item:hover { background: rgba(255, 255, 255, 0.06); }
QListWidget::item:selected { background: rgba(255, 255, 255, 0.08); color: white;
                             border-left: 3px solid --ThemeColorLight1; }
QPushButton#themeButton { color: white; background: rgb(45, 45, 45);
    border: 1px solid rgba(255, 255, 255, 0.08); border-top: 1px solid rgba(255, 255, 255, 0.1);
    border-radius: 5px; padding: 5px 14px; font-size: 13px; }
QPushButton#themeButton:hover { background: rgb(50, 50, 50); }
)");

// A round accent-colour swatch; the chosen one wears a ring.
class Swatch : public QToolButton
{
public:
    Swatch(const QColor &color, QWidget *parent)
        : QToolButton(parent)
        , m_color(color)
    {
        setFixedSize(26, 26);
        setCursor(Qt::PointingHandCursor);
        setToolTip(color.name());
        connect(this, &QToolButton::clicked, this, [this] { setThemeColor(m_color); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool chosen = themeColor() == m_color;
        if (chosen) {
            p.setPen(QPen(isDarkTheme() ? QColor(255, 255, 255, 200) : QColor(0, 0, 0, 160), 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(QRectF(rect()).adjusted(5, 5, -5, -5));
    }

private:
    QColor m_color;
};

} // namespace

GalleryWindow::GalleryWindow(QWidget *parent)
    : QWidget(parent)
    , m_entries(galleryPages())
{
    setWindowTitle(tr("Larkspur widget gallery"));
    resize(1280, 820);

    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("header"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setFixedHeight(56);
    auto *appTitle = new QLabel(tr("Larkspur"), header);
    appTitle->setObjectName(QStringLiteral("appTitle"));
    auto *hint = new QLabel(tr("Accent"), header);
    hint->setObjectName(QStringLiteral("hint"));
    m_themeButton = new QPushButton(header);
    m_themeButton->setObjectName(QStringLiteral("themeButton"));
    m_themeButton->setCursor(Qt::PointingHandCursor);
    connect(m_themeButton, &QPushButton::clicked, this, [this] { setDark(!isDarkTheme()); });

    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(20, 0, 16, 0);
    headerLayout->setSpacing(8);
    headerLayout->addWidget(appTitle);
    headerLayout->addStretch(1);
    headerLayout->addWidget(hint);
    const QList<QColor> accents = {QColor::fromRgba(defaultThemeColor),
                                   QColor(0, 120, 212),
                                   QColor(136, 23, 152),
                                   QColor(202, 80, 16),
                                   QColor(16, 137, 62),
                                   QColor(232, 17, 35)};
    for (const QColor &c : accents)
        headerLayout->addWidget(new Swatch(c, header));
    headerLayout->addSpacing(12);
    headerLayout->addWidget(m_themeButton);

    m_list = new QListWidget(this);
    m_list->setFixedWidth(220);
    m_list->setIconSize(QSize(18, 18));
    m_stack = new QStackedWidget(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("pageTitle"));

    for (const PageEntry &entry : m_entries) {
        auto *item = new QListWidgetItem(toQIcon(entry.icon), entry.title, m_list);
        item->setSizeHint(QSize(200, 40));
        GalleryPage *page = entry.create();
        m_pages.append(page);
        m_stack->addWidget(page);
    }
    connect(m_list, &QListWidget::currentRowChanged, this, &GalleryWindow::setCurrentPage);

    auto *content = new QVBoxLayout;
    content->setContentsMargins(28, 20, 28, 24);
    content->setSpacing(16);
    content->addWidget(m_title);
    content->addWidget(m_stack, 1);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 8, 0, 0);
    body->setSpacing(0);
    body->addWidget(m_list);
    body->addLayout(content, 1);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(header);
    root->addLayout(body, 1);

    larkspur::setStyleSheet(this, lightSheet, darkSheet);
    setDark(isDarkTheme());
    m_list->setCurrentRow(0);
}

int GalleryWindow::pageCount() const
{
    return int(m_pages.size());
}

GalleryPage *GalleryWindow::page(int index) const
{
    return m_pages.value(index);
}

QString GalleryWindow::pageId(int index) const
{
    return m_entries.value(index).id;
}

void GalleryWindow::setCurrentPage(int index)
{
    if (index < 0 || index >= pageCount())
        return;
    m_stack->setCurrentIndex(index);
    m_title->setText(m_entries[index].title);
    if (m_list->currentRow() != index)
        m_list->setCurrentRow(index);
}

void GalleryWindow::setDark(bool dark)
{
    setTheme(dark ? Theme::DARK : Theme::LIGHT);
    m_themeButton->setText(dark ? tr("Light theme") : tr("Dark theme"));
}

int GalleryWindow::writeScreenshots(const QString &dir)
{
    QDir().mkpath(dir);
    int written = 0;
    const bool wasDark = isDarkTheme();
    for (const bool dark : {false, true}) {
        setDark(dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (int i = 0; i < pageCount(); ++i) {
            setCurrentPage(i);
            QApplication::processEvents();
            const QString base = QDir(dir).filePath(pageId(i) + QLatin1Char('-') + theme);
            if (!grab().save(base + QStringLiteral(".png")))
                return -1;
            ++written;
            const auto extras = page(i)->extraShots();
            for (const auto &shot : extras) {
                const QImage image = shot.take(this);
                QApplication::processEvents();
                if (!image.save(base + QLatin1Char('-') + shot.name + QStringLiteral(".png")))
                    return -1;
                ++written;
            }
        }
    }
    setDark(wasDark);
    return written;
}
