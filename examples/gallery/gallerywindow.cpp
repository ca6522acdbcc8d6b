// SPDX-License-Identifier: BSD-3-Clause
#include "gallerywindow.h"

#include "language.h"
#include "pages.h"

#include <larkspur/hostkit/hostkit.h>

#include <QApplication>
#include <QComboBox>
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

// Light-theme sheet whose selectors match the object names set in the constructor (header,
// appTitle, pageTitle, hint, languageLabel, themeButton, language); the selected page item's left
// border names the --ThemeColorPrimary token instead of a fixed colour.
const QString kLightSheet = QStringLiteral(R"(
GalleryWindow { background: rgb(243, 243, 243); }
QWidget#header { background: rgb(249, 249, 249); border-bottom: 1px solid rgba(0, 0, 0, 0.08); }
QLabel#appTitle { color: rgb(0, 0, 0); font-size: 18px; font-weight: 600; }
QLabel#pageTitle { color: rgb(0, 0, 0); font-size: 28px; font-weight: 600; }
QLabel#hint, QLabel#languageLabel { color: rgba(0, 0, 0, 0.6); }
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
QComboBox#language { color: rgb(0, 0, 0); background: rgb(253, 253, 253);
    border: 1px solid rgba(0, 0, 0, 0.1); border-bottom: 1px solid rgba(0, 0, 0, 0.18);
    border-radius: 5px; padding: 4px 10px; font-size: 13px; min-width: 90px; }
QComboBox#language:hover { background: rgb(249, 249, 249); }
QComboBox#language::drop-down { border: none; width: 20px; }
)");

// Dark counterpart with the same selectors. It also styles the language combo's popup list, which
// the light sheet leaves to the default look.
const QString kDarkSheet = QStringLiteral(R"(
GalleryWindow { background: rgb(32, 32, 32); }
QWidget#header { background: rgb(39, 39, 39); border-bottom: 1px solid rgba(255, 255, 255, 0.06); }
QLabel#appTitle { color: white; font-size: 18px; font-weight: 600; }
QLabel#pageTitle { color: white; font-size: 28px; font-weight: 600; }
QLabel#hint, QLabel#languageLabel { color: rgba(255, 255, 255, 0.6); }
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
QComboBox#language { color: white; background: rgb(45, 45, 45);
    border: 1px solid rgba(255, 255, 255, 0.08); border-top: 1px solid rgba(255, 255, 255, 0.1);
    border-radius: 5px; padding: 4px 10px; font-size: 13px; min-width: 90px; }
QComboBox#language:hover { background: rgb(50, 50, 50); }
QComboBox#language::drop-down { border: none; width: 20px; }
QComboBox#language QAbstractItemView { color: white; background: rgb(45, 45, 45); }
)");

// A round accent-colour swatch; the chosen one wears a ring.
class Swatch : public QToolButton
{
public:
    // The fixed 26×26 size is what paintEvent's insets are measured against. A click makes this
    // swatch's colour the global theme colour, so every swatch and every themed widget sees the
    // same value.
    Swatch(const QColor &color, QWidget *parent)
        : QToolButton(parent)
        , _color(color)
    {
        setFixedSize(26, 26);
        setCursor(Qt::PointingHandCursor);
        setToolTip(color.name());
        // Sets the accessible name once here; changeEvent sets it again after each language
        // change.
        _retranslate();
        connect(this, &QToolButton::clicked, this, [this] { setThemeColor(_color); });
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QToolButton::changeEvent(event);
        // The base call keeps every other change event working; only a language change needs the
        // name rebuilt.
        if (event->type() == QEvent::LanguageChange)
            _retranslate();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Whether this swatch is chosen is read from the global theme colour on each paint, so a
        // swatch keeps no selected state of its own and shows a new choice once it is repainted.
        const bool chosen = themeColor() == _color;
        if (chosen) {
            // The ring is dark in the light theme and light in the dark one. A 2 px pen on a rect
            // inset by 1 keeps the whole stroke inside the button.
            p.setPen(QPen(themed(QColor(0, 0, 0, 160), QColor(255, 255, 255, 200)), 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(_color);
        // The disc is inset by 5, so it is 16 px across. The ring's inner edge lies at 2 px, which
        // leaves a 3 px gap between ring and disc.
        p.drawEllipse(QRectF(rect()).adjusted(5, 5, -5, -5));
    }

private:
    void _retranslate()
    {
        setAccessibleName(
            QCoreApplication::translate("GalleryWindow", "Accent colour %1").arg(_color.name()));
    }

    QColor _color;
};

} // namespace

// Every page is created here, before the window is shown, and the stack takes ownership of each
// one. _entries, _pages, the list rows and the stack indices all share the same numbering.
GalleryWindow::GalleryWindow(QWidget *parent)
    : QWidget(parent)
    , _entries(galleryPages())
{
    setWindowTitle(tr("Larkspur widget gallery"));
    resize(1280, 820);

    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("header"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setFixedHeight(56);
    auto *appTitle = new QLabel(tr("Larkspur"), header);
    appTitle->setObjectName(QStringLiteral("appTitle"));
    // The language switch sits left of the stretch: the accent and theme controls keep their
    // places at the right end (the real-input test clicks them there).
    _languageLabel = new QLabel(header);
    _languageLabel->setObjectName(QStringLiteral("languageLabel"));
    _language = new QComboBox(header);
    _language->setObjectName(QStringLiteral("language"));
    _language->setCursor(Qt::PointingHandCursor);
    _languageLabel->setBuddy(_language);
    // Each combo item carries its language code as item data. The activated handler reads it back,
    // and showLanguage searches for it.
    for (const GalleryLanguage &language : galleryLanguages())
        _language->addItem(language.label, language.code);
    // activated is emitted only on a user choice, not on setCurrentIndex, so showLanguage can
    // select an entry without reinstalling anything. The code that took effect can differ from the
    // one chosen (for example "en"), so the combo is set back to match it. Installing translators
    // sends LanguageChange events, and changeEvent reacts to them.
    connect(_language, &QComboBox::activated, this, [this](int index) {
        const QString code = _language->itemData(index).toString();
        showLanguage(installGalleryLanguage(QLocale(code)));
    });
    _hint = new QLabel(header);
    _hint->setObjectName(QStringLiteral("hint"));
    _themeButton = new QPushButton(header);
    _themeButton->setObjectName(QStringLiteral("themeButton"));
    _themeButton->setCursor(Qt::PointingHandCursor);
    // The toggle starts from the global theme rather than a member flag, so it stays right if the
    // theme was changed elsewhere.
    connect(_themeButton, &QPushButton::clicked, this, [this] { _setDark(!isDarkTheme()); });

    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(20, 0, 16, 0);
    headerLayout->setSpacing(8);
    headerLayout->addWidget(appTitle);
    headerLayout->addSpacing(24);
    headerLayout->addWidget(_languageLabel);
    headerLayout->addWidget(_language);
    headerLayout->addStretch(1);
    headerLayout->addWidget(_hint);
    // The first swatch is the library's default theme colour, and the five others are fixed
    // colours.
    const QList<QColor> accents = {QColor::fromRgba(defaultThemeColor),
                                   QColor(0, 120, 212),
                                   QColor(136, 23, 152),
                                   QColor(202, 80, 16),
                                   QColor(16, 137, 62),
                                   QColor(232, 17, 35)};
    for (const QColor &c : accents)
        headerLayout->addWidget(new Swatch(c, header));
    headerLayout->addSpacing(12);
    headerLayout->addWidget(_themeButton);

    _list = new QListWidget(this);
    _list->setFixedWidth(220);
    _list->setIconSize(QSize(18, 18));
    _stack = new QStackedWidget(this);
    _title = new QLabel(this);
    _title->setObjectName(QStringLiteral("pageTitle"));

    for (const PageEntry &entry : _entries) {
        // The text stays empty here and _retranslate fills it in from the entry's title. Row i
        // therefore belongs to _entries[i].
        auto *item = new QListWidgetItem(toQIcon(entry.icon), QString(), _list);
        item->setSizeHint(QSize(200, 40));
        GalleryPage *page = entry.create();
        _pages.append(page);
        _stack->addWidget(page);
    }
    // This is connected before setCurrentRow(0) at the end of the constructor, so the first
    // selection also passes through setCurrentPage and sets the title.
    connect(_list, &QListWidget::currentRowChanged, this, &GalleryWindow::setCurrentPage);

    auto *content = new QVBoxLayout;
    content->setContentsMargins(28, 20, 28, 24);
    content->setSpacing(16);
    content->addWidget(_title);
    content->addWidget(_stack, 1);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 8, 0, 0);
    body->setSpacing(0);
    body->addWidget(_list);
    body->addLayout(content, 1);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(header);
    root->addLayout(body, 1);

    larkspur::setStyleSheet(this, kLightSheet, kDarkSheet);
    // Must come after the list items exist, because it reads _list->item(i) for every entry.
    _retranslate();
    // Reapplies the current theme so that the button text matches it from the start.
    _setDark(isDarkTheme());
    _list->setCurrentRow(0);
}

void GalleryWindow::showLanguage(const QString &code)
{
    // A code with no entry gives -1, and the combo is then left as it is.
    const int index = _language->findData(code);
    if (index >= 0)
        _language->setCurrentIndex(index);
}

void GalleryWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Installing or removing a translator delivers LanguageChange here, so installGalleryLanguage
    // ends up retranslating the window.
    if (event->type() == QEvent::LanguageChange)
        _retranslate();
}

// The window's own texts in the language installed now. The page titles are English source texts
// that the demo's catalogue translates in this class's context.
void GalleryWindow::_retranslate()
{
    _languageLabel->setText(tr("Language"));
    _language->setAccessibleName(tr("Language"));
    _hint->setText(tr("Accent"));
    _list->setAccessibleName(tr("Pages"));
    // The button names the theme it switches to, not the one in use.
    _themeButton->setText(isDarkTheme() ? tr("Light theme") : tr("Dark theme"));
    for (int i = 0; i < _entries.size(); ++i)
        _list->item(i)->setText(tr(qPrintable(_entries[i].title)));
    // The stack's index is -1 while it holds no pages, and this check keeps _entries from being
    // indexed with it.
    if (_stack->currentIndex() >= 0)
        _title->setText(tr(qPrintable(_entries[_stack->currentIndex()].title)));
}

int GalleryWindow::pageCount() const
{
    return int(_pages.size());
}

GalleryPage *GalleryWindow::page(int index) const
{
    // value() gives nullptr for an index out of range rather than asserting.
    return _pages.value(index);
}

QString GalleryWindow::pageId(int index) const
{
    // An index out of range gives a default entry, so the id is empty.
    return _entries.value(index).id;
}

void GalleryWindow::setCurrentPage(int index)
{
    // Indices out of range are ignored, including the -1 that currentRowChanged emits when the
    // list has no current row.
    if (index < 0 || index >= pageCount())
        return;
    _stack->setCurrentIndex(index);
    _title->setText(tr(qPrintable(_entries[index].title)));
    // The guard ends the loop between the two: setCurrentRow emits currentRowChanged, which calls
    // this again with an equal row and stops here.
    if (_list->currentRow() != index)
        _list->setCurrentRow(index);
}

void GalleryWindow::_setDark(bool dark)
{
    // setTheme changes the theme for the whole application, and the button text follows.
    setTheme(dark ? Theme::DARK : Theme::LIGHT);
    _themeButton->setText(dark ? tr("Light theme") : tr("Dark theme"));
}

int GalleryWindow::writeScreenshots(const QString &dir)
{
    // Creates any missing parent directories. If the directory still cannot be made, the first
    // save fails and the method returns -1.
    QDir().mkpath(dir);
    int written = 0;
    const bool wasDark = isDarkTheme();
    // The light pass runs first, then the dark one; within each pass every page comes first, then
    // its extras. With 10 pages and 3 extra shots in total, 2 × (10 + 3) = 26 files are written.
    for (const bool dark : {false, true}) {
        _setDark(dark);
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (int i = 0; i < pageCount(); ++i) {
            setCurrentPage(i);
            // Lets the page switch and the theme's restyling be laid out and painted before
            // grab().
            QApplication::processEvents();
            // For example "<dir>/<id>-dark"; an extra shot adds "-<name>" before ".png".
            const QString base = QDir(dir).filePath(pageId(i) + QLatin1Char('-') + theme);
            if (!grab().save(base + QStringLiteral(".png")))
                return -1;
            ++written;
            const auto extras = page(i)->extraShots();
            for (const auto &shot : extras) {
                // take() may open and close dialogs or menus; the processEvents after it handles
                // what they leave pending before the next picture.
                const QImage image = shot.take(this);
                QApplication::processEvents();
                if (!image.save(base + QLatin1Char('-') + shot.name + QStringLiteral(".png")))
                    return -1;
                ++written;
            }
        }
    }
    // Puts back the theme that was in use before the run.
    _setDark(wasDark);
    return written;
}
