// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QPaintDevice>
#include <QSize>
#include <QStringList>

#include <memory>

class QWidget;

namespace larkspur::test {

class RecordingPaintEngine;

/// A paint device that draws nothing and records every primitive painted on it: rectangles,
/// lines, ellipses, paths, points, polygons, pixmaps, images and text positions, each checked
/// together with the painter's transform, clip and pen width. A coordinate that is NaN or
/// infinite, before or after the transform, is listed in faults().
///
/// Render a widget and its children through it with paintWidget().
class PaintRecorder : public QPaintDevice
{
public:
    explicit PaintRecorder(const QSize &size);
    ~PaintRecorder() override;

    QPaintEngine *paintEngine() const override;

    /// The primitives recorded so far, in all and of one kind ("rect", "path", "pixmap", ...).
    int primitives() const;
    int primitives(const QString &kind) const;
    /// One line per non-finite value found: the primitive and what was wrong.
    QStringList faults() const;
    /// Forgets what was recorded.
    void reset();

    /// Renders `widget` and its children into a fresh recorder of the widget's size.
    static std::unique_ptr<PaintRecorder> paintWidget(QWidget *widget);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    std::unique_ptr<RecordingPaintEngine> m_engine;
};

} // namespace larkspur::test
