// SPDX-License-Identifier: BSD-3-Clause
#include "backgroundwork_p.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cstdint>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace larkspur::waveform {

namespace {

// A pool of fennway's own, so that a long decode never occupies the application's global pool.
// Destroyed at exit, when it waits for the jobs still running; each of them has been cancelled by
// the destruction of the object that started it. Its threads keep the normal priority: on Linux
// QThread's Low and Lowest priorities change nothing under the default scheduler, and Idle
// (SCHED_IDLE) would let any busy process hold a decode up indefinitely.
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

// Frees `samples`, which nothing else references. Unmapping gigabytes in one call holds the
// process's memory-map lock until the kernel has freed every page (a good part of a second on a
// busy machine), and any thread that maps memory meanwhile waits for all of it: the GUI thread
// starting a pool thread or allocating an image, say. Handing the pages back a slice at a time
// first lets such a thread in between two slices; the unmapping that follows finds no pages left.
void freeSamples(QList<float> &samples)
{
#if defined(Q_OS_LINUX)
    constexpr uintptr_t kSliceBytes = uintptr_t(32) << 20;
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    if (page > 0 && (page & (page - 1)) == 0) {
        // Only whole pages inside the samples: the allocator's own bookkeeping lies outside them.
        const auto [first, last] =
            wholePagesWithin(reinterpret_cast<uintptr_t>(samples.constData()),
                             uintptr_t(samples.size()) * sizeof(float), page);
        for (uintptr_t at = first; at < last; at += kSliceBytes)
            madvise(reinterpret_cast<void *>(at), std::min(kSliceBytes, last - at), MADV_DONTNEED);
    }
#endif
    samples = QList<float>();
}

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
    runInBackground([doomed = std::move(doomed)]() mutable { freeSamples(doomed); });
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
