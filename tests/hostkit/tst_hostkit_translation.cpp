// SPDX-License-Identifier: BSD-3-Clause
// The pack's texts in German, French, Spanish and Simplified Chinese: the catalogues compiled into
// the libraries, installTranslator() and the widgets' retranslation on QEvent::LanguageChange.
#include "support/widgetleakcheck.h"
#include "support/widgets.h"

#include <larkspur/components/navigation/bellmast.h>
#include <larkspur/components/widgets/fennway.h>
#include <larkspur/components/widgets/label.h>
#include <larkspur/components/widgets/tarnwick.h>
#include <larkspur/hostkit/translation.h>
#include <larkspur/window/pellory.h>

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

using namespace larkspur;

class TestTranslation : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private Q_SLOTS:
    void switchingLanguageRetranslatesShownTexts_data();
    void switchingLanguageRetranslatesShownTexts();
    void regionalVariantFallsBackToItsLanguage();
    void accessibleNamesFollowTheLanguage();
    void everyCatalogueTranslatesEveryText_data();
    void everyCatalogueTranslatesEveryText();

protected:
    void cleanupTestFunction() override { installTranslator(QLocale(QLocale::English)); }
};

namespace {

QString commandText(ImageGallery &gallery, int index)
{
    return gallery.commandBar->bar->commandActions().value(index)->text();
}

} // namespace

void TestTranslation::switchingLanguageRetranslatesShownTexts_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("zoomIn");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                            << QStringLiteral("Vergrößern") << QStringLiteral("Schließen")
                            << QStringLiteral("Abbrechen");
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France)
                            << QStringLiteral("Zoom avant") << QStringLiteral("Fermer")
                            << QStringLiteral("Annuler");
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain)
                             << QStringLiteral("Acercar") << QStringLiteral("Cerrar")
                             << QStringLiteral("Cancelar");
    QTest::newRow("Simplified Chinese")
        << QLocale(QLocale::Chinese, QLocale::China) << QStringLiteral("放大")
        << QStringLiteral("关闭") << QStringLiteral("取消");
}

void TestTranslation::switchingLanguageRetranslatesShownTexts()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, zoomIn);
    QFETCH(QString, close);
    QFETCH(QString, cancel);

    QWidget window;
    window.resize(800, 600);
    auto *lightBox = new ImageLightBox(&window);
    TopNavigationDialog dialog(&window);
    window.show();
    // The light box's commands: the gallery's six, then Close.
    QCOMPARE(commandText(*lightBox, 0), QStringLiteral("Zoom In"));
    QCOMPARE(commandText(*lightBox, 6), QStringLiteral("Close"));

    QVERIFY(installTranslator(locale));
    QTRY_COMPARE(commandText(*lightBox, 0), zoomIn);
    QCOMPARE(commandText(*lightBox, 6), close);
    QTRY_COMPARE(dialog.cancelButton->text(), cancel);
    QVERIFY(!lightBox->commandBar->bar->moreButton()->toolTip().contains(QLatin1String("More")));

    // A widget created after the switch starts in the language.
    ImageGallery gallery;
    QCOMPARE(commandText(gallery, 0), zoomIn);

    // Back to English: no catalogue, the earlier one is removed.
    QVERIFY(!installTranslator(QLocale(QLocale::English, QLocale::UnitedStates)));
    QTRY_COMPARE(commandText(*lightBox, 0), QStringLiteral("Zoom In"));
    QTRY_COMPARE(dialog.cancelButton->text(), QStringLiteral("Cancel"));
    QTRY_COMPARE(lightBox->commandBar->bar->moreButton()->toolTip(),
                 QStringLiteral("More options"));
}

void TestTranslation::regionalVariantFallsBackToItsLanguage()
{
    QVERIFY(installTranslator(QLocale(QLocale::German, QLocale::Austria)));
    // Switching straight to another language replaces the catalogue rather than stacking it.
    QVERIFY(installTranslator(QLocale(QLocale::French, QLocale::Canada)));
    TopNavigationDialog dialog;
    QCOMPARE(dialog.applyButton->text(), QStringLiteral("Appliquer"));
}

// What accessibility tools read out is translated too, and follows a switch of language.
void TestTranslation::accessibleNamesFollowTheLanguage()
{
    QWidget window;
    window.resize(800, 600);
    auto *lightBox = new SimpleImageLightBox(&window);
    auto *bar = new TopNavigationBar(&window);
    auto *status = new StatusLabel(QStringLiteral("Ready"), &window, InfoLevel::WARNING);
    auto *waveform = new AudioWaveformWidget(&window);
    auto *strip = new ThumbnailBar(&window);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    strip->addImages({image, image});
    const auto text = [](QObject *object, QAccessible::Text kind = QAccessible::Name) {
        return larkspur::test::accessible(object)->text(kind);
    };
    const auto read = [&] {
        return QStringList{text(lightBox->preButton),
                           text(lightBox->nextButton),
                           text(lightBox->closeButton),
                           text(bar->returnButton),
                           text(bar->elideButton),
                           text(status, QAccessible::Description),
                           text(waveform),
                           text(strip->thumbnails().at(1))};
    };
    const QStringList english{"Previous image", "Next image", "Close",          "Back",
                              "More",           "Warning",    "Audio position", "Image 2 of 2"};
    QCOMPARE(read(), english);
    QVERIFY(installTranslator(QLocale(QLocale::German)));
    QTRY_COMPARE(read(), (QStringList{"Vorheriges Bild", "Nächstes Bild", "Schließen", "Zurück",
                                      "Mehr", "Warnung", "Wiedergabeposition", "Bild 2 von 2"}));
    QVERIFY(!installTranslator(QLocale(QLocale::English)));
    QTRY_COMPARE(read(), english);
}

void TestTranslation::everyCatalogueTranslatesEveryText_data()
{
    QTest::addColumn<QString>("language");
    for (const char *language : {"de", "fr", "es", "zh_CN"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

// Every message of the source catalogue is translated (none left unfinished or empty), and the
// compiled catalogue in the library gives that translation.
void TestTranslation::everyCatalogueTranslatesEveryText()
{
    QFETCH(QString, language);
    QFile ts(QStringLiteral(LARKSPUR_TRANSLATIONS_DIR "/larkspur_%1.ts").arg(language));
    QVERIFY(ts.open(QIODevice::ReadOnly));
    QTranslator compiled;
    QVERIFY(compiled.load(QStringLiteral(":/larkspur/i18n/larkspur_%1.qm").arg(language)));

    QXmlStreamReader xml(&ts);
    QString context;
    QString source;
    bool numerus = false;
    int messages = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation") && numerus) {
            // A count's plural forms: the first for one, the last for five (one form in Chinese).
            QVERIFY2(xml.attributes().value(QLatin1String("type")).isEmpty(), qPrintable(source));
            QStringList forms;
            while (xml.readNextStartElement()) {
                QCOMPARE(xml.name(), QLatin1String("numerusform"));
                forms << xml.readElementText();
            }
            QVERIFY2(!forms.isEmpty() && !forms.contains(QString()), qPrintable(source));
            const QByteArray c = context.toUtf8();
            const QByteArray s = source.toUtf8();
            QCOMPARE(compiled.translate(c.constData(), s.constData(), nullptr, 1), forms.first());
            QCOMPARE(compiled.translate(c.constData(), s.constData(), nullptr, 5), forms.last());
            ++messages;
        } else if (xml.name() == QLatin1String("translation")) {
            QVERIFY2(xml.attributes().value(QLatin1String("type")).isEmpty(), qPrintable(source));
            const QString translation = xml.readElementText();
            QVERIFY2(!translation.isEmpty(), qPrintable(source));
            QCOMPARE(compiled.translate(context.toUtf8().constData(), source.toUtf8().constData()),
                     translation);
            ++messages;
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // The command bar's tool tip, the gallery's six commands, Close, OK, Cancel and Apply; then
    // what accessibility tools read: the gallery's arrows, the simple light box's Close, the
    // navigation bar's Back and More, the five status levels, the waveform and the tiles; the
    // strip's name, the viewer's, the light box's two names, the page number, and the flip view's
    // arrows, name and pictures; the splitter handles' three names, the navigation badges' four
    // descriptions and the name of a tool-box card's arrow button.
    QCOMPARE(messages, 40);
}

QTEST_MAIN(TestTranslation)
#include "tst_hostkit_translation.moc"
