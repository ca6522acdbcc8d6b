// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The Qt application a fuzz target runs in: offscreen, made once, alive for the whole run.

#include <support/paintrecorder.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace larkspur::fuzz {

inline void startApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's warnings about bad files would drown libFuzzer's own output.
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false;*.info=false");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &msg) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(msg));
            std::abort();
        }
    });
    // Never destroyed: libFuzzer ends the process with exit(), and the widgets of a run must not
    // outlive their application.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Paints `widget` through the recording device and through the raster engine; aborts (a crash for
// libFuzzer) on any non-finite coordinate.
inline void paintChecked(QWidget *widget)
{
    QApplication::processEvents();
    auto recorder = test::PaintRecorder::paintWidget(widget);
    if (!recorder->faults().isEmpty()) {
        std::fprintf(stderr, "non-finite geometry painted:\n%s\n",
                     qPrintable(recorder->faults().join(QLatin1Char('\n'))));
        std::abort();
    }
    QImage image(widget->size().boundedTo(QSize(2000, 2000)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image);
}

} // namespace larkspur::fuzz
