// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The one place where fennway's threads meet. Work that would block the GUI thread (decoding a
// file, summarising a long clip, freeing one) runs as a job on a private thread pool. A job reaches
// back to the GUI-thread object that started it only through a Mailbox: it posts a function, which
// then runs in that object's thread, or is dropped if the object has gone. Jobs never touch
// widgets; they handle plain data (sample lists, summaries) and hand it over by value.

#include <larkspur/export/fennway_export.h>

#include <QList>
#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace larkspur::waveform {

/// Clips with at least this many samples are summarised and freed on a worker: the summary costs
/// about half a nanosecond per sample, so this keeps the GUI thread's share near a millisecond.
constexpr qsizetype kBackgroundSamples = qsizetype(1) << 21;

/// The way back from a job to the object that started it. The object owns one mailbox (shared
/// with its jobs) and closes it in its destructor; after that, posts are dropped.
class Mailbox
{
public:
    explicit Mailbox(QObject *receiver)
        : _receiver(receiver)
    {}

    /// From the receiver's thread, before the receiver is destroyed.
    void close()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _receiver = nullptr;
    }

    /// From any thread: runs `call` later in the receiver's thread, unless the mailbox is closed.
    /// Holding the lock while posting means the receiver cannot be destroyed in between; a call
    /// still queued when it is destroyed is discarded by Qt with the receiver's posted events.
    template <typename F>
    void post(F &&call)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_receiver)
            QMetaObject::invokeMethod(_receiver, std::forward<F>(call), Qt::QueuedConnection);
    }

private:
    std::mutex _mutex;
    QObject *_receiver;
};

/// A request's cancellation flag, shared between the requester and its job.
using CancelFlag = std::shared_ptr<std::atomic<bool>>;

/// Runs `job` on fennway's worker pool.
void runInBackground(std::function<void()> job);

/// Drops `samples`; a long clip's last reference is dropped on a worker, so that returning its
/// memory does not stall the GUI thread.
void releaseInBackground(QList<float> &&samples);

/// The whole pages of `page` bytes (a power of two) inside the `bytes` at `begin`, [first, last):
/// the part of a freed clip whose pages may be handed back early. Nothing outside it, such as
/// the list's header or the allocator's bookkeeping, is touched. first == last when none fits.
struct PageRange
{
    uintptr_t first;
    uintptr_t last;
};
inline PageRange wholePagesWithin(uintptr_t begin, uintptr_t bytes, uintptr_t page)
{
    const uintptr_t first = (begin + page - 1) & ~(page - 1);
    const uintptr_t last = (begin + bytes) & ~(page - 1);
    return {first, last > first ? last : first};
}

/// How many clips releaseInBackground() has handed to a worker so far (tests count them).
LARKSPUR_FENNWAY_EXPORT quint64 backgroundReleaseCount();

/// A clip on its way from a worker to the GUI thread inside a posted call. Whoever drops it last,
/// the receiver, a stale request's check, or Qt discarding the call with its destroyed receiver,
/// a long clip's memory goes back on a worker: freeing gigabytes takes the kernel a good part of
/// a second.
class ClipInTransit
{
public:
    explicit ClipInTransit(QList<float> &&samples)
        : _samples(std::move(samples))
    {}
    ClipInTransit(ClipInTransit &&other) noexcept = default;
    ClipInTransit &operator=(ClipInTransit &&other) = delete;
    ClipInTransit(const ClipInTransit &) = delete;
    ClipInTransit &operator=(const ClipInTransit &) = delete;
    ~ClipInTransit() { releaseInBackground(std::move(_samples)); }

    /// The clip, taken out; the transit holds nothing afterwards.
    QList<float> take() { return std::move(_samples); }

private:
    QList<float> _samples;
};

/// Blocks until every queued and running job has ended, or `msecs` have passed (-1: no limit);
/// true when none is left. Tests and benchmarks use it to reach a quiet state; the pool also
/// waits at exit.
LARKSPUR_FENNWAY_EXPORT bool waitForBackgroundWork(int msecs = -1);

} // namespace larkspur::waveform
