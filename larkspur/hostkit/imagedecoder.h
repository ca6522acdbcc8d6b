// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>

#include <memory>

namespace larkspur {

struct DecodeChannel;

/// The pack's image decoding threads: image files handed to the image widgets as paths are read on
/// a small pool of worker threads, never on the GUI thread (except where an operation documents a
/// synchronous read). The workers only read files into QImages; results come back to the GUI
/// thread through an `ImageDecodeQueue`.
///
/// Applications may set the number of threads; tests and applications that quit may wait until
/// every decode has finished.
class LARKSPUR_HOSTKIT_EXPORT ImageDecoder
{
public:
    ImageDecoder() = delete;

    ///@{
    /// The number of worker threads; by default the number of processor cores, between 2 and 4.
    /// Values below 1 are ignored. Lowering it lets the running decodes finish.
    static int maxThreadCount();
    static void setMaxThreadCount(int count);
    ///@}

    /// True while no decode is waiting, running or waiting to be delivered to the GUI thread.
    static bool isIdle();
    /// Blocks until no decode is waiting or running, at most `msecs` milliseconds (-1: no limit);
    /// true when that point was reached. Results may still wait in the GUI thread's event queue.
    static bool waitForDone(int msecs = -1);

    /// Reads `path` on the calling thread as a worker does: under the allocation limit, turned as
    /// its metadata says, converted to sRGB, and within `boundingSize` when that is valid (see
    /// `readImageFile`). `shownSize` receives the picture's full size as shown (invalid when the
    /// file cannot be read).
    static QImage decode(const QString &path, const QSize &boundingSize = QSize(),
                         QSize *shownSize = nullptr);

    /// `image` reduced to fit `boundingSize` (keeping its aspect ratio, never enlarged) with an
    /// area filter, each result pixel the average of the pixels it covers: drawing the copy
    /// needs no further thinning, so fine patterns do not alias. `image` itself when it fits.
    static QImage reduce(const QImage &image, const QSize &boundingSize);
};

/// One widget's line to the decoding threads. `request` queues a file; its picture arrives later on
/// the GUI thread as `decoded`, with the ticket that `request` returned. A cancelled ticket, or one
/// whose queue was destroyed, never arrives. Requests of higher priority are decoded first.
///
/// The queue lives on the GUI thread, usually as a child of the widget it serves, and takes its
/// results with it when it is destroyed, decodes in flight or not.
class LARKSPUR_HOSTKIT_EXPORT ImageDecodeQueue : public QObject
{
    Q_OBJECT

public:
    explicit ImageDecodeQueue(QObject *parent = nullptr);
    ~ImageDecodeQueue() override;

    /// Queues a decode of `path` within `boundingSize` (invalid: full size); returns its ticket
    /// (never 0).
    quint64 request(const QString &path, const QSize &boundingSize = QSize(), int priority = 0);
    /// Queues `ImageDecoder::reduce(image, boundingSize)` for a picture already in memory; the
    /// result arrives like a decode, with `image`'s size as the full size. Returns its ticket.
    quint64 requestReduced(const QImage &image, const QSize &boundingSize, int priority = 0);
    /// Forgets `ticket`: a decode not yet started is dropped, the result of one running is
    /// discarded.
    void cancel(quint64 ticket);
    /// Forgets every ticket of this queue.
    void cancelAll();
    /// True while `ticket` has been requested and has neither arrived nor been cancelled.
    bool isPending(quint64 ticket) const { return _pending.contains(ticket); }
    /// The number of such tickets.
    int pendingCount() const { return int(_pending.size()); }

Q_SIGNALS:
    /// The picture of `ticket` (null when the file could not be read or was refused), with the
    /// picture's full size as shown (invalid when it could not be read).
    void decoded(quint64 ticket, const QImage &image, const QSize &fullSize);

private:
    // Called through the event queue by a worker that left results in the channel.
    Q_INVOKABLE void _deliver();

    std::shared_ptr<DecodeChannel> _channel;
    QSet<quint64> _pending;
};

} // namespace larkspur
