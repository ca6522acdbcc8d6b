// SPDX-License-Identifier: BSD-3-Clause
// What the photo benchmarks share: camera-like JPEG files generated once into the build tree
// (LARKSPUR_BENCH_DATA, defined by each benchmark that includes this), the process's resident
// memory, and a watch on the GUI thread's event loop.
#pragma once

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QList>
#include <QStringList>

#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace benchphotos {

// Gradients with some grain, so that the JPEG has a camera photo's entropy.
inline QImage photoLike(const QSize &size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    const int w = size.width();
    const int h = size.height();
    quint32 noise = quint32(seed) * 2654435761u + 1u;
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = int(noise >> 28);
            line[x] = qRgb(((x + seed * 97) * 255 / w + grain) & 0xff,
                           ((y * 255) / h + grain) & 0xff, (((x ^ y) >> 3) + seed * 13) & 0xff);
        }
    }
    return image;
}

// `count` JPEG files "<prefix>-000.jpg", ... of `size`, generated on first use and kept. A file is
// written under another name and renamed, so an interrupted run leaves no half-written photo.
inline QStringList photoFiles(const QString &prefix, const QSize &size, int count)
{
    const QDir dir(QStringLiteral(LARKSPUR_BENCH_DATA));
    QDir().mkpath(dir.path());
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path =
            dir.filePath(QStringLiteral("%1-%2.jpg").arg(prefix).arg(i, 3, 10, QChar('0')));
        if (!QFile::exists(path)) {
            const QString partial = path + QStringLiteral(".part");
            photoLike(size, i).save(partial, "JPG", 85);
            QFile::rename(partial, path);
        }
        paths.append(path);
    }
    return paths;
}

inline double residentMB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Watches the GUI thread's event loop while it lives: the longest stretch between waking up and
// going back to sleep and, when asked, the peak resident memory seen each time it goes to sleep
// (reading it costs a file read per iteration, so the timing benchmarks leave it off).
struct LoopWatch
{
    QElapsedTimer clock;
    qint64 awakeAt = -1;
    double longestMs = 0;
    double peakMB = 0;
    QList<QMetaObject::Connection> connections;

    explicit LoopWatch(bool trackMemory = false)
    {
        clock.start();
        auto *dispatcher = QAbstractEventDispatcher::instance();
        connections << QObject::connect(
            dispatcher, &QAbstractEventDispatcher::awake, dispatcher,
            [this] {
                if (awakeAt < 0)
                    awakeAt = clock.nsecsElapsed();
            },
            Qt::DirectConnection);
        connections << QObject::connect(
            dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
            [this, trackMemory] {
                if (awakeAt >= 0)
                    longestMs = std::max(longestMs, (clock.nsecsElapsed() - awakeAt) / 1e6);
                awakeAt = -1;
                if (trackMemory)
                    peakMB = std::max(peakMB, residentMB());
            },
            Qt::DirectConnection);
    }
    ~LoopWatch()
    {
        for (const auto &c : std::as_const(connections))
            QObject::disconnect(c);
    }
    LoopWatch(const LoopWatch &) = delete;
    LoopWatch &operator=(const LoopWatch &) = delete;

    // A new measurement starting now, in the middle of an iteration.
    void restart()
    {
        longestMs = 0;
        awakeAt = clock.nsecsElapsed();
    }
};

} // namespace benchphotos
