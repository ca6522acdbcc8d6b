// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Waiting for the image widgets' decoding threads in tests: until nothing is being decoded and
// every result has reached the GUI thread (results may start further decodes, such as preloads).

#include <larkspur/hostkit/imagedecoder.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace larkspur::test {

/// Runs the GUI thread's events until the decoding threads are idle and every result has been
/// delivered; false when that takes longer than `msecs`.
inline bool waitForDecodes(int msecs = 30000)
{
    const QDeadlineTimer deadline(msecs);
    for (;;) {
        if (!ImageDecoder::waitForDone(int(qMax<qint64>(0, deadline.remainingTime()))))
            return false;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (ImageDecoder::isIdle())
            return true;
        if (deadline.hasExpired())
            return false;
    }
}

} // namespace larkspur::test
