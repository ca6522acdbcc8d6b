// SPDX-License-Identifier: BSD-3-Clause
#include "translation.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

namespace larkspur {

namespace {

// The catalogues compiled in by the build, one per language: larkspur_<language>.qm.
constexpr auto kTranslationDir = ":/larkspur/i18n";

// The translator installed last; owned by the application so that it dies with it.
QPointer<QTranslator> &installedTranslator()
{
    static QPointer<QTranslator> translator;
    return translator;
}

} // namespace

bool installTranslator(const QLocale &locale)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;

    QPointer<QTranslator> &installed = installedTranslator();
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }

    auto *translator = new QTranslator(app);
    if (!translator->load(locale, QStringLiteral("larkspur"), QStringLiteral("_"),
                          QLatin1String(kTranslationDir))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

} // namespace larkspur
