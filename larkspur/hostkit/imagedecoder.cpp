// SPDX-License-Identifier: BSD-3-Clause
#include "imagedecoder.h"

#include "imagereader.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace larkspur {

// How the GUI thread and the workers meet. Everything that crosses between them goes through the
// two mutexes below, which are standard ones, so that ThreadSanitizer sees every hand-off (Qt's own
// locks and atomics live in libraries that are not built for it, and it cannot see through them):
//
// - a request is a `DecodeJob` that the GUI thread puts into `DecodeCore::jobs` under
//   `DecodeCore::mutex`; a worker takes it out under the same mutex. The QRunnable that Qt's pool
//   runs carries no data: it only calls `DecodeCore::drain()`.
// - a result goes into its queue's `DecodeChannel` under `DecodeChannel::mutex`; the worker then
//   asks Qt to call `ImageDecodeQueue::_deliver` on the GUI thread (by name, so that no closure of
//   ours travels through Qt's event queue), and `_deliver` takes the results out under the mutex.
// - a queue that is destroyed clears `DecodeChannel::receiver` under the mutex; a worker posts to
//   the receiver only while holding it, so it never posts to a destroyed queue (and Qt drops the
//   events posted to a queue before it died).
struct DecodeResult
{
    quint64 ticket = 0;
    QImage image;
    QSize fullSize;
};

struct DecodeChannel
{
    std::mutex mutex;
    QObject *receiver = nullptr;
    std::vector<DecodeResult> results;
    bool posted = false;
};

namespace {

struct DecodeJob
{
    quint64 ticket = 0;
    QString path;
    // A picture already in memory, to be reduced rather than read (null for a file).
    QImage image;
    QSize boundingSize;
    int priority = 0;
    quint64 order = 0;
    std::shared_ptr<DecodeChannel> channel;
};

class DrainRunnable : public QRunnable
{
public:
    DrainRunnable() { setAutoDelete(false); }
    void run() override;
};

class DecodeCore
{
public:
    static DecodeCore &instance()
    {
        // Never destroyed, like its pool (see the constructor): a worker may still be on its way
        // out of `drain` when the process ends.
        static DecodeCore *const kCore = new DecodeCore;
        return *kCore;
    }

    void submit(DecodeJob job)
    {
        bool start = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            job.order = nextOrder++;
            jobs.push_back(std::move(job));
            if (workers < maxThreads && workers < int(jobs.size()) + busy) {
                ++workers;
                start = true;
            }
        }
        if (start)
            _startWorker();
    }

    // Removes the jobs of `channel` that match `ticket` (0: all of them) and have not started.
    void cancel(const DecodeChannel *channel, quint64 ticket)
    {
        std::lock_guard<std::mutex> lock(mutex);
        jobs.erase(std::remove_if(jobs.begin(), jobs.end(),
                                  [&](const DecodeJob &job) {
                                      return job.channel.get() == channel &&
                                             (ticket == 0 || job.ticket == ticket);
                                  }),
                   jobs.end());
        if (jobs.empty() && busy == 0)
            idle.notify_all();
    }

    void drain()
    {
        for (;;) {
            DecodeJob job;
            {
                std::lock_guard<std::mutex> lock(mutex);
                // A lowered thread count retires surplus workers.
                if (jobs.empty() || workers > maxThreads) {
                    --workers;
                    idle.notify_all();
                    return;
                }
                // Highest priority first; among equals, the oldest.
                auto best = std::max_element(jobs.begin(), jobs.end(),
                                             [](const DecodeJob &a, const DecodeJob &b) {
                                                 if (a.priority != b.priority)
                                                     return a.priority < b.priority;
                                                 return a.order > b.order;
                                             });
                job = std::move(*best);
                jobs.erase(best);
                ++busy;
            }
            DecodeResult result;
            result.ticket = job.ticket;
            if (!job.image.isNull()) {
                result.fullSize = job.image.size();
                result.image = ImageDecoder::reduce(job.image, job.boundingSize);
            } else {
                result.image = ImageDecoder::decode(job.path, job.boundingSize, &result.fullSize);
            }
            deliver(*job.channel, std::move(result));
            job = DecodeJob();
            {
                std::lock_guard<std::mutex> lock(mutex);
                --busy;
                if (jobs.empty() && busy == 0)
                    idle.notify_all();
            }
        }
    }

    void deliver(DecodeChannel &channel, DecodeResult &&result)
    {
        std::lock_guard<std::mutex> lock(channel.mutex);
        if (!channel.receiver)
            return; // the queue is gone: the picture is dropped here, on the worker
        channel.results.push_back(std::move(result));
        {
            std::lock_guard<std::mutex> coreLock(mutex);
            ++undelivered;
        }
        if (!channel.posted) {
            channel.posted = true;
            QMetaObject::invokeMethod(channel.receiver, "_deliver", Qt::QueuedConnection);
        }
    }

    void delivered(int count)
    {
        std::lock_guard<std::mutex> lock(mutex);
        undelivered -= count;
    }

    bool isIdle()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return jobs.empty() && busy == 0 && undelivered == 0;
    }

    bool waitForDone(int msecs)
    {
        std::unique_lock<std::mutex> lock(mutex);
        const auto done = [this] { return jobs.empty() && busy == 0; };
        if (msecs < 0) {
            idle.wait(lock, done);
            return true;
        }
        return idle.wait_for(lock, std::chrono::milliseconds(msecs), done);
    }

    int threadCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return maxThreads;
    }

    void setThreadCount(int count)
    {
        int extra = 0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            maxThreads = count;
            while (workers < maxThreads && workers < int(jobs.size()) + busy) {
                ++workers;
                ++extra;
            }
        }
        _pool.setMaxThreadCount(std::max(count, 1));
        for (int i = 0; i < extra; ++i)
            _startWorker();
    }

    // When the application object goes, the jobs not started are dropped and the running ones
    // are waited for: a decode needs the image plugins, which go with it. The idle threads stay.
    void shutDown()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            jobs.clear();
        }
        waitForDone(-1);
    }

    std::mutex mutex;
    std::condition_variable idle;
    std::deque<DecodeJob> jobs;
    int workers = 0; // drain loops started and not yet returned
    int busy = 0;    // jobs being decoded
    int undelivered = 0;
    int maxThreads = std::clamp(QThread::idealThreadCount(), 2, 4);
    quint64 nextOrder = 0;

private:
    DecodeCore()
        : _pool(*new QThreadPool)
    {
        // The pool's threads, once started, wait idle for work until the process ends: they are
        // never retired and never joined, neither after a pause nor at exit. A thread that ends
        // while the process exits races with the leak checker, which suspends every thread then
        // and fails on one that is going away; joining does not help, as Qt's join returns before
        // the system thread is gone.
        _pool.setExpiryTimeout(-1);
        _pool.setMaxThreadCount(maxThreads);
        _pool.setObjectName(QStringLiteral("larkspur image decoding"));
        qAddPostRoutine([] { DecodeCore::instance().shutDown(); });
    }

    void _startWorker()
    {
        // The runnable has no state and is never deleted: starting it again and again shares
        // nothing between threads but the core, which the mutex guards.
        static DrainRunnable runnable;
        _pool.start(&runnable);
    }

    QThreadPool &_pool;
};

void DrainRunnable::run()
{
    DecodeCore::instance().drain();
}

quint64 nextTicket()
{
    // Tickets are made on the GUI thread only.
    static quint64 ticket = 0;
    return ++ticket;
}

} // namespace

int ImageDecoder::maxThreadCount()
{
    return DecodeCore::instance().threadCount();
}

void ImageDecoder::setMaxThreadCount(int count)
{
    if (count >= 1)
        DecodeCore::instance().setThreadCount(count);
}

bool ImageDecoder::isIdle()
{
    return DecodeCore::instance().isIdle();
}

bool ImageDecoder::waitForDone(int msecs)
{
    return DecodeCore::instance().waitForDone(msecs);
}

QImage ImageDecoder::decode(const QString &path, const QSize &boundingSize, QSize *shownSize)
{
    return readImageFile(path, boundingSize, shownSize);
}

QImage ImageDecoder::reduce(const QImage &image, const QSize &boundingSize)
{
    if (image.isNull() || !boundingSize.isValid() || boundingSize.isEmpty() ||
        (image.width() <= boundingSize.width() && image.height() <= boundingSize.height()))
        return image;
    const QSize fitted =
        image.size().scaled(boundingSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // Qt's smooth scaling averages every source pixel a reduced pixel covers (with fractional
    // weights at the edges), unlike the bilinear filter a painter applies, which samples four.
    return image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

ImageDecodeQueue::ImageDecodeQueue(QObject *parent)
    : QObject(parent)
    , _channel(std::make_shared<DecodeChannel>())
{
    _channel->receiver = this;
}

ImageDecodeQueue::~ImageDecodeQueue()
{
    DecodeCore &core = DecodeCore::instance();
    core.cancel(_channel.get(), 0);
    int dropped = 0;
    {
        std::lock_guard<std::mutex> lock(_channel->mutex);
        _channel->receiver = nullptr;
        dropped = int(_channel->results.size());
        _channel->results.clear();
    }
    core.delivered(dropped);
}

quint64 ImageDecodeQueue::request(const QString &path, const QSize &boundingSize, int priority)
{
    const quint64 ticket = nextTicket();
    _pending.insert(ticket);
    DecodeJob job;
    job.ticket = ticket;
    job.path = path;
    job.boundingSize = boundingSize;
    job.priority = priority;
    job.channel = _channel;
    DecodeCore::instance().submit(std::move(job));
    return ticket;
}

quint64 ImageDecodeQueue::requestReduced(const QImage &image, const QSize &boundingSize,
                                         int priority)
{
    const quint64 ticket = nextTicket();
    _pending.insert(ticket);
    DecodeJob job;
    job.ticket = ticket;
    // The pixels are shared with the caller's copy, never written: the worker only reads them.
    job.image = image;
    job.boundingSize = boundingSize;
    job.priority = priority;
    job.channel = _channel;
    DecodeCore::instance().submit(std::move(job));
    return ticket;
}

void ImageDecodeQueue::cancel(quint64 ticket)
{
    if (_pending.remove(ticket))
        DecodeCore::instance().cancel(_channel.get(), ticket);
}

void ImageDecodeQueue::cancelAll()
{
    if (_pending.isEmpty())
        return;
    _pending.clear();
    DecodeCore::instance().cancel(_channel.get(), 0);
}

void ImageDecodeQueue::_deliver()
{
    std::vector<DecodeResult> results;
    {
        std::lock_guard<std::mutex> lock(_channel->mutex);
        results.swap(_channel->results);
        _channel->posted = false;
    }
    DecodeCore::instance().delivered(int(results.size()));
    for (DecodeResult &result : results) {
        // A cancelled ticket is dropped; a receiver may cancel or destroy this queue meanwhile.
        if (!_pending.remove(result.ticket))
            continue;
        const QPointer<ImageDecodeQueue> alive = this;
        Q_EMIT decoded(result.ticket, result.image, result.fullSize);
        if (!alive)
            return;
    }
}

} // namespace larkspur
