// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QList>
#include <QLocale>
#include <QString>

// The gallery's languages: English, in which every text is written, and each language the pack has
// a catalogue for. The demo's own texts have catalogues of their own for some of them.

struct GalleryLanguage
{
    QString code;  // "en", "de", "zh_CN"...
    QString label; // the language's own name for itself ("Deutsch")
};

/// English first, then every language the pack's translations cover, in the order of their codes.
QList<GalleryLanguage> galleryLanguages();

/// Installs the pack's and the demo's translations for `locale` (replacing the ones installed
/// before) and returns the code of the language that took effect: one of galleryLanguages(),
/// "en" when neither has a catalogue for it.
QString installGalleryLanguage(const QLocale &locale);
