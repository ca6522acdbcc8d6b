// SPDX-License-Identifier: BSD-3-Clause
#include "fennway.h"

#include "fennway/backgroundwork_p.h"
#include "fennway_p.h"

#include <larkspur/hostkit/accessible_p.h>
#include <larkspur/hostkit/focusring.h>
#include <larkspur/hostkit/keys_p.h>
#include <larkspur/hostkit/languageannouncer_p.h>
#include <larkspur/hostkit/theme.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

namespace larkspur {

namespace {

// Default colours by role, each for the light and the dark theme.
struct ThemedRgb
{
    QRgb light;
    QRgb dark;
};
constexpr ThemedRgb kPlayedBar{qRgba(0, 0, 0, 168), qRgba(255, 255, 255, 168)};
constexpr ThemedRgb kUnplayedBar{qRgba(0, 0, 0, 40), qRgba(255, 255, 255, 52)};
constexpr ThemedRgb kIndicator{qRgba(255, 255, 255, 168), qRgba(255, 255, 255, 30)};

// The keys the waveform seeks with, pressed without modifiers.
constexpr std::initializer_list<int> kSeekKeys = {Qt::Key_Left,     Qt::Key_Right, Qt::Key_PageUp,
                                                  Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End};

// Keyboard seeking: the small step (arrow keys) and the large step (page keys) as fractions of the
// duration, at least one unit each.
constexpr qint64 kSmallStepsPerDuration = 100;
constexpr qint64 kLargeStepsPerDuration = 10;

qint64 seekStep(int duration, qint64 stepsPerDuration)
{
    return qMax<qint64>(1, duration / stepsPerDuration);
}

// Sample values reach the painter clamped to this magnitude: anything past +-1 already runs past
// the widget's edge, and an infinite sample must not become infinite geometry.
constexpr double kDrawLimit = 2.0;

// Horizontal bands of the widget for drawing its bars (see _drawBar()): band i runs from edge(i)
// to edge(i + 1) in widget coordinates, and each edge maps to a whole device row.
struct BarBands
{
    int count = 1;
    double firstRow = 0; // device row of edge(0)
    int rows = 0;        // device rows per band
    double scale = 1;
    double offset = 0;

    double edge(int i) const { return (firstRow + double(i) * rows - offset) / scale; }
};

BarBands barBands(const QTransform &toDevice, int height, double barWidth, double stepWidth)
{
    constexpr int kMaxSpans = 95; // one more, and the raster engine shares the fill out
    BarBands bands;
    if (toDevice.type() > QTransform::TxScale || !(toDevice.m22() > 0) || height <= 0)
        return bands;
    const auto whole = [](double v) { return v == std::round(v); };
    const double sx = toDevice.m11();
    const bool wholePixels = whole(toDevice.dx()) && whole(barWidth * sx) && whole(stepWidth * sx);
    const int rowSpans = wholePixels ? 1 : 3;
    // The rows of a rounded end may break into a span per pixel; a band can hold both ends.
    const double capRows = std::ceil(barWidth / 2 * toDevice.m22());
    const double capSpans = std::ceil(barWidth * sx) + 2;
    const double spare = 2 * capRows * qMax(0.0, capSpans - rowSpans);
    if (!(spare < kMaxSpans - 8 * rowSpans))
        return bands; // bars so wide that bands would be thinner than their rounded ends
    bands.rows = int((kMaxSpans - spare) / rowSpans);
    bands.scale = toDevice.m22();
    bands.offset = toDevice.dy();
    bands.firstRow = std::floor(bands.offset);
    const double lastRow = bands.offset + height * bands.scale;
    const double count = std::ceil((lastRow - bands.firstRow) / bands.rows);
    if (!(count > 1) || count > 4096)
        return bands;
    bands.count = int(count);
    for (int i = 0; i <= bands.count; ++i) {
        // The engine maps an edge with the same multiply and add: it must come out whole.
        if (bands.edge(i) * bands.scale + bands.offset != bands.firstRow + double(i) * bands.rows) {
            bands.count = 1;
            break;
        }
    }
    return bands;
}

} // namespace

AudioWaveformWidget::AudioWaveformWidget(QWidget *parent)
    : QWidget(parent)
    , _lightPlayedBarColor(QColor::fromRgba(kPlayedBar.light))
    , _lightUnplayedBarColor(QColor::fromRgba(kUnplayedBar.light))
    , _darkPlayedBarColor(QColor::fromRgba(kPlayedBar.dark))
    , _darkUnplayedBarColor(QColor::fromRgba(kUnplayedBar.dark))
    , _lightIndicatorColor(QColor::fromRgba(kIndicator.light))
    , _darkIndicatorColor(QColor::fromRgba(kIndicator.dark))
    , _summary(std::make_unique<waveform::PeakSummary>())
{
    installEventFilter(this);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    FocusRing::attach(this, 4);
    // Its accessible name is translated when asked.
    LanguageChangeAnnouncer::attach(this, {QAccessible::NameChanged});
}

AudioWaveformWidget::~AudioWaveformWidget()
{
    if (_mailbox)
        _mailbox->close();
    _summary->clear();
    waveform::releaseInBackground(std::move(_audioData));
}

void AudioWaveformWidget::setAudioData(const QList<float> &data, int duration, bool vectorised)
{
    // The application's clip wins over one still being decoded for it.
    if (_loader)
        _loader->cancel();
    useNumpy = vectorised;
    _setAudioData(data, duration);
}

void AudioWaveformWidget::_setAudioData(const QList<float> &data, int duration,
                                        waveform::PeakSummary *summary)
{
    _summary->clear(); // it points into the samples being replaced
    waveform::releaseInBackground(std::exchange(_audioData, data));
    _duration = duration;
    const bool moved = _position != 0;
    _position = 0;
    ++_summaryRequest;
    if (summary) {
        // Built with the samples, on the loader's worker.
        *_summary = std::move(*summary);
        _calculateDisplayPeaks();
    } else if (_audioData.size() >= waveform::kBackgroundSamples) {
        // No bars until the summary is back: a part of the clip is never drawn as the whole.
        _displayPeaks.clear();
        _summarizeInBackground();
    } else {
        // One pass over the samples; every later bar count is worked out from the summary.
        _summary->build(_audioData.constData(), _audioData.size(), useNumpy);
        _calculateDisplayPeaks();
    }
    update();
    if (moved) {
        QAccessibleValueChangeEvent changed(this, _position);
        QAccessible::updateAccessibility(&changed);
    }
}

void AudioWaveformWidget::_summarizeInBackground()
{
    if (!_mailbox)
        _mailbox = std::make_shared<waveform::Mailbox>(this);
    // The job keeps its own reference to the samples, so the summary's pointer into them stays
    // valid whatever the widget does meanwhile; it is used only if the clip is still current.
    waveform::runInBackground([this, mailbox = _mailbox, request = _summaryRequest,
                               data = _audioData, vectorised = useNumpy] {
        waveform::PeakSummary summary;
        summary.build(data.constData(), data.size(), vectorised);
        mailbox->post([this, request, summary] {
            if (request != _summaryRequest)
                return;
            *_summary = summary;
            _calculateDisplayPeaks();
            update();
        });
    });
}

void AudioWaveformWidget::setDuration(int duration)
{
    if (duration == _duration)
        return;
    _duration = duration;
    update();
}

void AudioWaveformWidget::setPosition(int position)
{
    if (position == _position)
        return;
    _position = position;
    update();
    QAccessibleValueChangeEvent changed(this, position);
    QAccessible::updateAccessibility(&changed);
}

void AudioWaveformWidget::setBarWidth(float width)
{
    _barWidth = width;
    update();
}

void AudioWaveformWidget::setGapWidth(float width)
{
    _gapWidth = width;
    update();
}

void AudioWaveformWidget::setLightPlayedBarColor(const QColor &color)
{
    _lightPlayedBarColor = color;
    update();
}

void AudioWaveformWidget::setLightUnplayedBarColor(const QColor &color)
{
    _lightUnplayedBarColor = color;
    update();
}

void AudioWaveformWidget::setDarkPlayedBarColor(const QColor &color)
{
    _darkPlayedBarColor = color;
    update();
}

void AudioWaveformWidget::setDarkUnplayedBarColor(const QColor &color)
{
    _darkUnplayedBarColor = color;
    update();
}

void AudioWaveformWidget::setLightIndicatorColor(const QColor &color)
{
    _lightIndicatorColor = color;
    update();
}

void AudioWaveformWidget::setDarkIndicatorColor(const QColor &color)
{
    _darkIndicatorColor = color;
    update();
}

QColor AudioWaveformWidget::getPlayedBarColor() const
{
    return themed(getLightPlayedBarColor(), getDarkPlayedBarColor());
}

QColor AudioWaveformWidget::getUnplayedBarColor() const
{
    return themed(getLightUnplayedBarColor(), getDarkUnplayedBarColor());
}

QColor AudioWaveformWidget::getIndicatorColor() const
{
    return themed(getLightIndicatorColor(), getDarkIndicatorColor());
}

int AudioWaveformWidget::playedBarCount() const
{
    // With no duration nothing counts as played (and nothing is divided by zero).
    if (_duration <= 0 || _displayPeaks.isEmpty())
        return 0;
    const double count = double(_displayPeaks.size()) * _position / _duration;
    // Positions are not clamped by the widget; bound the count before truncating it.
    return int(std::trunc(qBound(0.0, count, double(_displayPeaks.size()))));
}

bool AudioWaveformWidget::eventFilter(QObject *watched, QEvent *event)
{
    // While the waveform has the focus its seek keys reach it, not a window-wide shortcut on the
    // same key (an image gallery's Left and Right, say).
    if (watched == this && _duration > 0 && claimShortcutOverride(event, kSeekKeys))
        return true;
    if (watched == this && event->type() == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        if (resize->oldSize() != resize->size())
            _calculateDisplayPeaks();
    }
    return QWidget::eventFilter(watched, event);
}

void AudioWaveformWidget::_calculateDisplayPeaks()
{
    const double step = double(_barWidth) + double(_gapWidth);
    const waveform::Slicing s = waveform::slicing(width(), step, _audioData.size());
    _displayPeaks = _summary->reduceSlices(s, useNumpy);
}

void AudioWaveformWidget::paintEvent(QPaintEvent *)
{
    if (_displayPeaks.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    _drawBar(painter);
    _drawIndicator(painter);
}

void AudioWaveformWidget::_drawBar(QPainter &painter)
{
    const double centerY = height() / 2.0;
    const double barWidth = _barWidth;
    const double stepWidth = double(_barWidth) + double(_gapWidth);
    const int played = playedBarCount();
    const QColor playedColor = getPlayedBarColor();
    const QColor unplayedColor = getUnplayedBarColor();
    const double radius = barWidth / 2;

    // Widths set by the application may be anything; non-finite ones draw nothing.
    if (!std::isfinite(stepWidth) || !std::isfinite(barWidth))
        return;
    const double right = width();
    const qsizetype count = _displayPeaks.size();
    const auto *pairs = _displayPeaks.constData();

    // Qt's raster engine hands a fill of 96 spans or more to its painting thread pool and waits
    // for it. A tall bar is such a fill (a span per row), so a frame of hundreds of bars made as
    // many round trips to another thread, each as slow as the scheduler on a busy machine. The
    // bars are therefore drawn band by band, each clipped to whole device rows that hold fewer
    // spans; a row of a bar is one span when its edges fall on whole device pixels, otherwise up
    // to three. Bands are used only where their edges land exactly on device rows, so that the
    // picture is the very one an unclipped pass draws. Other devices (a recording, a PDF, a
    // printer) share nothing out and would keep the bands' clips, showing their edges as seams
    // once drawn under another transform: they get the bars whole.
    const bool raster = painter.paintEngine()->type() == QPaintEngine::Raster;
    const BarBands bands =
        raster ? barBands(painter.deviceTransform(), height(), barWidth, stepWidth) : BarBands();

    struct Bar
    {
        QRectF rect;
        bool played;
    };
    QList<Bar> visible;
    visible.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const double left = i * stepWidth;
        // Bars past the right edge (a step widened after the last resize) are not visible.
        if (left >= right || left + barWidth <= 0)
            continue;
        const double minVal = qBound(-kDrawLimit, double(pairs[i].first), kDrawLimit);
        const double maxVal = qBound(-kDrawLimit, double(pairs[i].second), kDrawLimit);
        double yTop = centerY - maxVal * centerY;
        double yBottom = centerY - minVal * centerY;
        if (yBottom - yTop < 1.5) {
            // Silence still shows as a 2-pixel bar on the mid-line.
            yTop = centerY - 1;
            yBottom = centerY + 1;
        }
        visible.append({QRectF(left, yTop, barWidth, yBottom - yTop), i < played});
    }

    painter.setBrush(playedColor);
    bool playedBrush = true;
    for (int band = 0; band < bands.count; ++band) {
        double top = -std::numeric_limits<double>::infinity();
        double bottom = std::numeric_limits<double>::infinity();
        if (bands.count > 1) {
            top = bands.edge(band);
            bottom = bands.edge(band + 1);
            painter.setClipRect(QRectF(0, top, right, bottom - top));
        }
        for (const Bar &bar : std::as_const(visible)) {
            if (bar.rect.bottom() <= top || bar.rect.top() >= bottom)
                continue;
            if (bar.played != playedBrush) {
                painter.setBrush(bar.played ? playedColor : unplayedColor);
                playedBrush = bar.played;
            }
            painter.drawRoundedRect(bar.rect, radius, radius);
        }
    }
    if (bands.count > 1)
        painter.setClipping(false);
}

void AudioWaveformWidget::_drawIndicator(QPainter &painter)
{
    if (!_hoverPos || _duration <= 0)
        return;
    const double x = _hoverPos->x();
    painter.setBrush(getIndicatorColor());
    painter.drawRoundedRect(QRectF(x - 3, height() * 0.05, 6, height() * 0.9), 3, 3);
}

void AudioWaveformWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    double value = 0;
    if (width() > 0)
        value = event->position().x() / width() * duration();
    // Bound before truncating: a point outside the widget must not overflow the int.
    if (!std::isfinite(value))
        value = 0;
    const int position = int(std::trunc(qBound(double(std::numeric_limits<int>::min()), value,
                                               double(std::numeric_limits<int>::max()))));
    Q_EMIT positionClicked(position);
    setPosition(position);
    QWidget::mousePressEvent(event);
}

void AudioWaveformWidget::mouseMoveEvent(QMouseEvent *event)
{
    _hoverPos = event->position();
    update();
}

void AudioWaveformWidget::leaveEvent(QEvent *)
{
    _hoverPos.reset();
    update();
}

// ---------------------------------------------------------------------------------------------
// Keyboard and accessibility

void AudioWaveformWidget::keyPressEvent(QKeyEvent *event)
{
    if (_duration <= 0 || !isPlainKey(event, kSeekKeys)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Steps start from the position as shown: one outside the clip counts as its nearer end.
    const qint64 from = qBound(qint64(0), qint64(_position), qint64(_duration));
    const qint64 small = seekStep(_duration, kSmallStepsPerDuration);
    const qint64 large = seekStep(_duration, kLargeStepsPerDuration);
    qint64 to = from;
    // Time runs left to right in every layout direction, as on a tape: the arrows are not swapped.
    switch (event->key()) {
    case Qt::Key_Left:
        to = from - small;
        break;
    case Qt::Key_Right:
        to = from + small;
        break;
    case Qt::Key_PageUp:
        to = from + large;
        break;
    case Qt::Key_PageDown:
        to = from - large;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = _duration;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    const int position = int(qBound(qint64(0), to, qint64(_duration)));
    event->accept();
    if (position == _position)
        return;
    Q_EMIT positionClicked(position);
    setPosition(position);
}

namespace {

// The waveform as a slider: its value is the play position, its range the clip's duration.
// Setting the value seeks as a click would.
class AudioWaveformAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AudioWaveformAccessible(AudioWaveformWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Slider)
    {}

    AudioWaveformWidget *waveform() const { return static_cast<AudioWaveformWidget *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            return AudioWaveformWidget::tr("Audio position");
        if (t == QAccessible::Value)
            return QString::number(waveform()->position());
        return text;
    }

    QVariant currentValue() const override { return waveform()->position(); }
    void setCurrentValue(const QVariant &value) override
    {
        bool ok = false;
        const qint64 wanted = value.toLongLong(&ok);
        if (!ok)
            return;
        const int position =
            int(qBound(qint64(0), wanted, qint64(qMax(0, int(waveform()->duration())))));
        Q_EMIT waveform()->positionClicked(position);
        waveform()->setPosition(position);
    }
    QVariant maximumValue() const override { return qMax(0, int(waveform()->duration())); }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override
    {
        return int(seekStep(int(waveform()->duration()), kSmallStepsPerDuration));
    }
};

QAccessibleInterface *waveformAccessible(const QString &key, QObject *object)
{
    if (key == QLatin1String("larkspur::AudioWaveformWidget"))
        return new AudioWaveformAccessible(static_cast<AudioWaveformWidget *>(object));
    return nullptr;
}

const bool kWaveformAccessibleInstalled = installAccessibleFactory(&waveformAccessible);

} // namespace

} // namespace larkspur
