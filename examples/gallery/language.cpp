// SPDX-License-Identifier: BSD-3-Clause
#include "language.h"

#include <larkspur/hostkit/translation.h>

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QPointer>
#include <QTranslator>

namespace {

// Where the libraries and the demo embed their compiled catalogues.
const QString kPackCatalogues = QStringLiteral(":/larkspur/i18n");
const QString kDemoCatalogues = QStringLiteral(":/gallery/i18n");

const QHash<QString, QString> kNames{{QStringLiteral("de"), QStringLiteral("Deutsch")},
                                     {QStringLiteral("es"), QStringLiteral("Español")},
                                     {QStringLiteral("fr"), QStringLiteral("Français")},
                                     {QStringLiteral("zh_CN"), QStringLiteral("简体中文")}};

QString codeOf(const QString &catalogue, const QString &prefix)
{
    QString code = catalogue;
    code.remove(0, prefix.size());
    code.chop(int(qstrlen(".qm")));
    return code;
}

} // namespace

QList<GalleryLanguage> galleryLanguages()
{
    QList<GalleryLanguage> languages{{QStringLiteral("en"), QStringLiteral("English")}};
    const QString prefix = QStringLiteral("larkspur_");
    const QStringList catalogues =
        QDir(kPackCatalogues).entryList({prefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString &catalogue : catalogues) {
        const QString code = codeOf(catalogue, prefix);
        // Names as the languages write them; Qt's own name for Spanish names the country too.
        QString label = kNames.value(code, QLocale(code).nativeLanguageName());
        if (label.isEmpty())
            label = code;
        languages.append({code, label});
    }
    return languages;
}

QString installGalleryLanguage(const QLocale &locale)
{
    // The pack's catalogue decides which language took effect: it covers every language listed.
    const bool translated = larkspur::installTranslator(locale);

    static QPointer<QTranslator> demo;
    if (demo) {
        QCoreApplication::removeTranslator(demo);
        delete demo;
    }
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translated &&
        translator->load(locale, QStringLiteral("gallery"), QStringLiteral("_"), kDemoCatalogues)) {
        QCoreApplication::installTranslator(translator);
        demo = translator;
    } else {
        delete translator;
    }
    if (!translated)
        return QStringLiteral("en");

    // The language whose catalogue the locale chose: the first of the locale's languages that
    // has one, as QTranslator picks it.
    const QList<GalleryLanguage> languages = galleryLanguages();
    for (QString ui : locale.uiLanguages()) {
        ui.replace(QLatin1Char('-'), QLatin1Char('_'));
        for (const GalleryLanguage &language : languages) {
            if (language.code != QStringLiteral("en") &&
                (ui.compare(language.code, Qt::CaseInsensitive) == 0 ||
                 QLocale(ui).language() == QLocale(language.code).language()))
                return language.code;
        }
    }
    return QStringLiteral("en");
}
