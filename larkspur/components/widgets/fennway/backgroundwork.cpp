// SPDX-License-Identifier: BSD-3-Clause
#include "backgroundwork_p.h"

#include <QThread>
#include <QThreadPool>

namespace larkspur::waveform {

namespace {

// A pool of fennway's own, so that a long decode never occupies the application's global pool.
// Destroyed at exit, when it waits for the jobs still running; each of them has been cancelled by
// the destruction of the object that started it.
QThreadPool *pool()
{
    static QThreadPool *const kInstance = [] {
        static QThreadPool p;
        p.setMaxThreadCount(qMax(2, QThread::idealThreadCount()));
        p.setObjectName(QStringLiteral("larkspur-fennway"));
        return &p;
    }();
    return kInstance;
}

std::atomic<quint64> releaseCount{0};

} // namespace

void runInBackground(std::function<void()> job)
{
    pool()->start(std::move(job));
}

void releaseInBackground(QList<float> &&samples)
{
    QList<float> doomed = std::move(samples);
    if (doomed.size() < kBackgroundSamples || !doomed.isDetached())
        return; // small, or still in use elsewhere: dropping a reference here costs nothing
    releaseCount.fetch_add(1, std::memory_order_relaxed);
    runInBackground([doomed = std::move(doomed)]() mutable { doomed = QList<float>(); });
}

quint64 backgroundReleaseCount()
{
    return releaseCount.load(std::memory_order_relaxed);
}

bool waitForBackgroundWork(int msecs)
{
    return pool()->waitForDone(msecs);
}

} // namespace larkspur::waveform
