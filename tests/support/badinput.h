// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Shared by the bad-input tests of every module: the boundary values of an index, and painting a
// widget through a recording paint device that fails on any NaN or infinite coordinate.

#include "support/paintrecorder.h"

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QTest>
#include <QWidget>

#include <climits>
#include <memory>

namespace larkspur::test {

/// The four boundary values of an index into a list of `count` entries.
inline const QList<QPair<const char *, int>> &boundaries()
{
    static const QList<QPair<const char *, int>> list = {{"INT_MIN", INT_MIN},
                                                         {"-1", -1},
                                                         {"count", -2 /* replaced by the count */},
                                                         {"INT_MAX", INT_MAX}};
    return list;
}

inline int boundary(int value, int count)
{
    return value == -2 ? count : value;
}

/// Paints `widget` through the recorder and through the raster engine; fails the test on a
/// non-finite coordinate. Returns the recorder for counting primitives.
inline std::unique_ptr<PaintRecorder> paintChecked(QWidget *widget)
{
    // Widgets added to a shown parent show, and layouts settle, from the event loop.
    QCoreApplication::processEvents();
    auto recorder = PaintRecorder::paintWidget(widget);
    const QStringList faults = recorder->faults();
    if (!faults.isEmpty())
        qWarning().noquote() << faults.join(QLatin1Char('\n'));
    [&] { QVERIFY2(faults.isEmpty(), "painted geometry is not finite"); }();
    widget->grab();
    return recorder;
}

} // namespace larkspur::test

/// paintChecked(), returning from the test function when it failed.
#define PAINT_CHECKED(widget)                                                                      \
    larkspur::test::paintChecked(widget);                                                          \
    if (QTest::currentTestFailed())                                                                \
        return;
