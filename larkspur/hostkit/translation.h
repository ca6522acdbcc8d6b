// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <QLocale>

namespace larkspur {

/// Installs the pack's own translations for `locale` in the application, replacing those that an
/// earlier call installed. German, French, Spanish and Simplified Chinese are compiled into the
/// libraries; a regional variant falls back to its language (de_AT reads German).
///
/// Qt then sends QEvent::LanguageChange and the pack's widgets translate their texts again. For a
/// locale without a translation (English, say) the earlier translations are removed, so that the
/// texts read in English again, and false is returned. Needs a QCoreApplication; without one,
/// nothing happens and false is returned.
LARKSPUR_HOSTKIT_EXPORT bool installTranslator(const QLocale &locale);

} // namespace larkspur
