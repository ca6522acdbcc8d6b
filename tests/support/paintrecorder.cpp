// SPDX-License-Identifier: BSD-3-Clause
#include "paintrecorder.h"

#include <QHash>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTransform>
#include <QWidget>

#include <cmath>

namespace larkspur::test {

// Paint engine behind PaintRecorder: each draw call adds to the counts and checks its coordinates,
// and nothing is rasterized. begin() and end() always succeed, so a QPainter opened on the
// recorder accepts it.
class RecordingPaintEngine : public QPaintEngine
{
public:
    RecordingPaintEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {}

    // Total of the draw calls recorded; kinds splits the same total by the name each call passes
    // to count().
    int primitives = 0;
    QHash<QString, int> kinds;
    // Descriptions of non-finite values, capped at 20 by fault().
    QStringList faults;

    void count(const char *what)
    {
        ++primitives;
        ++kinds[QLatin1String(what)];
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only the parts that QPainter marks dirty are checked, so each state change is examined once,
    // when it reaches the engine. The clip path is checked point by point through the current
    // transform, like a drawn path.
    void updateState(const QPaintEngineState &s) override
    {
        const QPaintEngine::DirtyFlags dirty = s.state();
        if (dirty & DirtyTransform)
            checkTransform("transform", s.transform());
        if (dirty & DirtyPen) {
            const qreal w = s.pen().widthF();
            if (!std::isfinite(w))
                fault("pen", QStringLiteral("width %1").arg(w));
        }
        if (dirty & DirtyBrush)
            checkTransform("brush", s.brush().transform());
        if (dirty & DirtyClipPath)
            checkPath("clip path", s.clipPath());
    }

    void drawRects(const QRect *rects, int n) override
    {
        for (int i = 0; i < n; ++i)
            rect("rect", QRectF(rects[i]));
    }
    void drawRects(const QRectF *rects, int n) override
    {
        for (int i = 0; i < n; ++i)
            rect("rect", rects[i]);
    }
    void drawLines(const QLine *lines, int n) override
    {
        for (int i = 0; i < n; ++i)
            points("line", {QPointF(lines[i].p1()), QPointF(lines[i].p2())});
    }
    void drawLines(const QLineF *lines, int n) override
    {
        for (int i = 0; i < n; ++i)
            points("line", {lines[i].p1(), lines[i].p2()});
    }
    // Ellipses are checked through their bounding rectangle: its numbers and its two corners.
    void drawEllipse(const QRectF &r) override { rect("ellipse", r); }
    void drawEllipse(const QRect &r) override { rect("ellipse", QRectF(r)); }
    // The path counts once, however many elements it has; checkPath() then checks each element.
    void drawPath(const QPainterPath &path) override
    {
        count("path");
        checkPath("path", path);
    }
    void drawPoints(const QPointF *p, int n) override
    {
        points("points", QList<QPointF>(p, p + n));
    }
    void drawPoints(const QPoint *p, int n) override
    {
        QList<QPointF> list;
        for (int i = 0; i < n; ++i)
            list.append(QPointF(p[i]));
        points("points", list);
    }
    void drawPolygon(const QPointF *p, int n, PolygonDrawMode) override
    {
        points("polygon", QList<QPointF>(p, p + n));
    }
    void drawPolygon(const QPoint *p, int n, PolygonDrawMode) override
    {
        QList<QPointF> list;
        for (int i = 0; i < n; ++i)
            list.append(QPointF(p[i]));
        points("polygon", list);
    }
    // The source rectangle is in the pixmap's own pixels, so rawRect() checks its numbers without
    // mapping it through the painter's transform.
    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &sr) override
    {
        rect("pixmap", r);
        rawRect("pixmap source", sr);
    }
    void drawTiledPixmap(const QRectF &r, const QPixmap &, const QPointF &s) override
    {
        rect("tiled pixmap", r);
        // The offset is passed unmapped, since it is a position inside the pixmap and not on the
        // device.
        points("tiled pixmap offset", {s}, false);
    }
    void drawImage(const QRectF &r, const QImage &, const QRectF &sr,
                   Qt::ImageConversionFlags) override
    {
        rect("image", r);
        rawRect("image source", sr);
    }
    void drawTextItem(const QPointF &p, const QTextItem &) override { points("text", {p}); }

private:
    static bool finite(qreal v) { return std::isfinite(v); }

    void fault(const char *what, const QString &detail)
    {
        // Faults past the twentieth are dropped, while primitives keep being counted.
        if (faults.size() < 20) // the first few tell the story
            faults.append(QStringLiteral("%1: %2").arg(QLatin1String(what), detail));
    }

    void checkTransform(const char *what, const QTransform &t)
    {
        // All nine entries are checked, the projective ones included; the first non-finite entry
        // ends the check, so a matrix yields at most one fault.
        const qreal m[9] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(),
                            t.m23(), t.m31(), t.m32(), t.m33()};
        for (qreal v : m) {
            if (!finite(v)) {
                fault(what, QStringLiteral("matrix entry %1").arg(v));
                return;
            }
        }
    }

    // The logical point is checked first. Only a finite point is then mapped to device
    // coordinates, where overflow can still appear: x = 1e308 under a scale of 10 maps to
    // infinity.
    void checkPoint(const char *what, const QPointF &p, bool mapped)
    {
        if (!finite(p.x()) || !finite(p.y())) {
            fault(what, QStringLiteral("point (%1, %2)").arg(p.x()).arg(p.y()));
            return;
        }
        if (mapped) {
            const QPointF d = state->transform().map(p);
            if (!finite(d.x()) || !finite(d.y()))
                fault(what, QStringLiteral("device point (%1, %2)").arg(d.x()).arg(d.y()));
        }
    }

    void points(const char *what, const QList<QPointF> &list, bool mapped = true)
    {
        count(what);
        for (const QPointF &p : list)
            checkPoint(what, p, mapped);
    }

    void rawRect(const char *what, const QRectF &r)
    {
        if (!finite(r.x()) || !finite(r.y()) || !finite(r.width()) || !finite(r.height()))
            fault(what, QStringLiteral("rect (%1, %2, %3 x %4)")
                            .arg(r.x())
                            .arg(r.y())
                            .arg(r.width())
                            .arg(r.height()));
    }

    // A rectangle can report up to three faults: one for its raw numbers and one for each mapped
    // corner. A width of infinity also makes bottomRight() infinite.
    void rect(const char *what, const QRectF &r)
    {
        count(what);
        rawRect(what, r);
        checkPoint(what, r.topLeft(), true);
        checkPoint(what, r.bottomRight(), true);
    }

    // elementAt() also returns the control points of curves, so these are checked as well.
    void checkPath(const char *what, const QPainterPath &path)
    {
        for (int i = 0; i < path.elementCount(); ++i)
            checkPoint(what, path.elementAt(i), true);
    }
};

// The size is at least 1 x 1, so a widget of 0 x 0 still renders into a device of 1 x 1.
PaintRecorder::PaintRecorder(const QSize &size)
    : m_size(size.expandedTo(QSize(1, 1)))
    , m_engine(std::make_unique<RecordingPaintEngine>())
{}

PaintRecorder::~PaintRecorder() = default;

// The engine is owned by the recorder and lives as long as it does.
QPaintEngine *PaintRecorder::paintEngine() const
{
    return m_engine.get();
}

int PaintRecorder::primitives() const
{
    return m_engine->primitives;
}

int PaintRecorder::primitives(const QString &kind) const
{
    // A kind that was never painted gives 0.
    return m_engine->kinds.value(kind);
}

QStringList PaintRecorder::faults() const
{
    return m_engine->faults;
}

// Clears the counts and faults, so the same recorder can record a second paint on its own.
void PaintRecorder::reset()
{
    m_engine->primitives = 0;
    m_engine->kinds.clear();
    m_engine->faults.clear();
}

std::unique_ptr<PaintRecorder> PaintRecorder::paintWidget(QWidget *widget)
{
    auto recorder = std::make_unique<PaintRecorder>(widget->size());
    // Without the window background: what is recorded is what the widgets themselves draw.
    widget->render(recorder.get(), QPoint(), QRegion(), QWidget::DrawChildren);
    return recorder;
}

// A fixed 96 dpi, with physical sizes derived from it: a width of 96 pixels gives 96 × 25.4 / 96 =
// 25.4 mm, which rounds to 25.
int PaintRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        return qRound(m_size.width() * 25.4 / 96);
    case PdmHeightMM:
        return qRound(m_size.height() * 25.4 / 96);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // With a ratio of 1, this is devicePixelRatioFScale() itself.
        return int(devicePixelRatioFScale());
    }
    // Metrics not listed above report 0.
    return 0;
}

} // namespace larkspur::test
