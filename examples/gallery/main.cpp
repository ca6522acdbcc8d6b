// SPDX-License-Identifier: BSD-3-Clause
// The Larkspur widget gallery: one page per module, a language switch, a light/dark switch and an
// accent colour choice. It starts in the system's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)
// where the pack has a catalogue for it.
//
//   larkspur-gallery                     opens the window
//   larkspur-gallery --screenshots DIR   writes every page in both themes to DIR as PNG and exits

#include "gallerywindow.h"
#include "language.h"

#include <larkspur/hostkit/theme.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // Qt Multimedia's FFmpeg backend ships with Qt; the GStreamer one needs plugins of its own.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("larkspur-gallery"));
    QApplication::setFont(larkspur::getFont(14));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Larkspur widget gallery"));
    parser.addHelpOption();
    const QCommandLineOption screenshots(
        QStringLiteral("screenshots"),
        QStringLiteral("Render every page in both themes to PNG files in <dir> and exit."),
        QStringLiteral("dir"));
    parser.addOption(screenshots);
    parser.process(app);

    // Before the window is built, so that every text reads the installed language from the start.
    const QString language = installGalleryLanguage(QLocale::system());
    GalleryWindow window;
    window.showLanguage(language);
    if (parser.isSet(screenshots)) {
        window.show();
        QApplication::processEvents();
        const int written = window.writeScreenshots(parser.value(screenshots));
        QTextStream(stdout) << "screenshots written: " << written << '\n';
        return written > 0 ? 0 : 1;
    }
    window.show();
    return app.exec();
}
