#include "fennway.h"

#include "fennway/backgroundwork_p.h"

#include <larkspur/hostkit/focusring.h>
#include <larkspur/hostkit/theme.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>
#include <limits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace larkspur {

namespace {

// Default colours, one row per theme: played bars, unplayed bars, hover marker.
struct WaveformColors
{
    QRgb played;
    QRgb unplayed;
    QRgb indicator;
};
constexpr WaveformColors kLightColors{qRgba(0, 0, 0, 168), qRgba(0, 0, 0, 40),
                                      qRgba(255, 255, 255, 168)};
constexpr WaveformColors kDarkColors{qRgba(255, 255, 255, 168), qRgba(255, 255, 255, 52),
                                     qRgba(255, 255, 255, 30)};

constexpr float kInf = std::numeric_limits<float>::infinity();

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

} // namespace

// ---------------------------------------------------------------------------------------------
// Reduction

namespace waveform {

namespace {

// Both loops compare with the sample as the first operand: `x < acc ? x : acc` keeps the
// accumulator when x is NaN, which is exactly what SSE's minps/maxps do with (x, acc). The result
// can differ between the loops only in the sign of a zero, which finishPair() removes.
inline MinMax reducePlain(const float *p, qsizetype n, MinMax acc)
{
    float lo = acc.min;
    float hi = acc.max;
    for (qsizetype i = 0; i < n; ++i) {
        const float x = p[i];
        lo = x < lo ? x : lo;
        hi = x > hi ? x : hi;
    }
    return {lo, hi};
}

inline MinMax combine(MinMax a, MinMax b)
{
    return {b.min < a.min ? b.min : a.min, b.max > a.max ? b.max : a.max};
}

#if defined(__SSE2__)
// SSE2 is part of the x86-64 baseline, so this runs on every x86-64 CPU.
inline MinMax reduceSse2(const float *p, qsizetype n, MinMax acc)
{
    __m128 lo0 = _mm_set1_ps(kInf), lo1 = lo0, lo2 = lo0, lo3 = lo0;
    __m128 hi0 = _mm_set1_ps(-kInf), hi1 = hi0, hi2 = hi0, hi3 = hi0;
    qsizetype i = 0;
    // Four independent accumulators hide the latency of min/max.
    for (; i + 16 <= n; i += 16) {
        const __m128 x0 = _mm_loadu_ps(p + i);
        const __m128 x1 = _mm_loadu_ps(p + i + 4);
        const __m128 x2 = _mm_loadu_ps(p + i + 8);
        const __m128 x3 = _mm_loadu_ps(p + i + 12);
        lo0 = _mm_min_ps(x0, lo0);
        hi0 = _mm_max_ps(x0, hi0);
        lo1 = _mm_min_ps(x1, lo1);
        hi1 = _mm_max_ps(x1, hi1);
        lo2 = _mm_min_ps(x2, lo2);
        hi2 = _mm_max_ps(x2, hi2);
        lo3 = _mm_min_ps(x3, lo3);
        hi3 = _mm_max_ps(x3, hi3);
    }
    for (; i + 4 <= n; i += 4) {
        const __m128 x = _mm_loadu_ps(p + i);
        lo0 = _mm_min_ps(x, lo0);
        hi0 = _mm_max_ps(x, hi0);
    }
    // The accumulators hold no NaN, so the order of combining them does not matter.
    const __m128 lo = _mm_min_ps(_mm_min_ps(lo0, lo1), _mm_min_ps(lo2, lo3));
    const __m128 hi = _mm_max_ps(_mm_max_ps(hi0, hi1), _mm_max_ps(hi2, hi3));
    alignas(16) float los[4];
    alignas(16) float his[4];
    _mm_store_ps(los, lo);
    _mm_store_ps(his, hi);
    for (int k = 0; k < 4; ++k)
        acc = combine(acc, {los[k], his[k]});
    return reducePlain(p + i, n - i, acc);
}
#endif

inline MinMax reduceInto(const float *p, qsizetype n, MinMax acc, bool vectorised)
{
#if defined(__SSE2__)
    if (vectorised)
        return reduceSse2(p, n, acc);
#else
    Q_UNUSED(vectorised);
#endif
    return reducePlain(p, n, acc);
}

constexpr MinMax kIdentity{kInf, -kInf};

} // namespace

MinMax reduceSamples(const float *data, qsizetype count, bool vectorised)
{
    if (!data || count <= 0)
        return kIdentity;
    return reduceInto(data, count, kIdentity, vectorised);
}

QPair<float, float> finishPair(MinMax m)
{
    if (!(m.min <= m.max)) // no number in the slice
        return {0.0f, 0.0f};
    // Adding +0 turns -0 into +0 and leaves every other value as it is.
    return {m.min + 0.0f, m.max + 0.0f};
}

Slicing slicing(int width, double step, qsizetype sampleCount)
{
    if (width <= 0 || !(step > 0) || sampleCount <= 0)
        return {};
    const double bars = std::floor(double(width) / step);
    // More bars than samples leaves every slice empty; this bound also keeps the cast in range.
    if (!(bars >= 1) || bars > double(sampleCount))
        return {};
    Slicing s;
    s.numBars = qsizetype(bars);
    s.frameLength = sampleCount / s.numBars;
    if (s.frameLength == 0)
        return {};
    return s;
}

QList<QPair<float, float>> reduceSlices(const float *data, Slicing s, bool vectorised)
{
    QList<QPair<float, float>> peaks;
    if (!data || s.numBars <= 0 || s.frameLength <= 0)
        return peaks;
    peaks.reserve(s.numBars);
    for (qsizetype i = 0; i < s.numBars; ++i)
        peaks.append(
            finishPair(reduceSamples(data + i * s.frameLength, s.frameLength, vectorised)));
    return peaks;
}

void PeakSummary::build(const float *data, qsizetype count, bool vectorised)
{
    clear();
    extend(data, count, vectorised);
}

void PeakSummary::extend(const float *data, qsizetype count, bool vectorised)
{
    if (!data || count <= m_count) {
        if (!data || count <= 0)
            clear();
        return;
    }
    m_data = data;
    m_count = count;
    // Blocks and groups already summarised stay; those completed by the new samples are added.
    const qsizetype blocks = count / kBlock;
    for (qsizetype b = m_blocks.size(); b < blocks; ++b)
        m_blocks.append(reduceInto(data + b * kBlock, kBlock, kIdentity, vectorised));
    const qsizetype groups = blocks / kGroup;
    for (qsizetype g = m_groups.size(); g < groups; ++g) {
        MinMax acc = kIdentity;
        for (qsizetype k = 0; k < kGroup; ++k)
            acc = combine(acc, m_blocks[g * kGroup + k]);
        m_groups.append(acc);
    }
}

void PeakSummary::clear()
{
    m_data = nullptr;
    m_count = 0;
    m_blocks.clear();
    m_groups.clear();
}

MinMax PeakSummary::reduce(qsizetype begin, qsizetype end, bool vectorised) const
{
    begin = qBound<qsizetype>(0, begin, m_count);
    end = qBound<qsizetype>(begin, end, m_count);
    if (end - begin < 2 * kBlock)
        return reduceSamples(m_data + begin, end - begin, vectorised);

    // Ragged ends from the samples, whole blocks from the summary.
    const qsizetype firstBlock = (begin + kBlock - 1) / kBlock;
    const qsizetype endBlock = end / kBlock;
    MinMax acc = reduceInto(m_data + begin, firstBlock * kBlock - begin, kIdentity, vectorised);
    acc = reduceInto(m_data + endBlock * kBlock, end - endBlock * kBlock, acc, vectorised);

    const qsizetype firstGroup = (firstBlock + kGroup - 1) / kGroup;
    const qsizetype endGroup = endBlock / kGroup;
    if (firstGroup < endGroup) {
        for (qsizetype b = firstBlock; b < firstGroup * kGroup; ++b)
            acc = combine(acc, m_blocks[b]);
        for (qsizetype g = firstGroup; g < endGroup; ++g)
            acc = combine(acc, m_groups[g]);
        for (qsizetype b = endGroup * kGroup; b < endBlock; ++b)
            acc = combine(acc, m_blocks[b]);
    } else {
        for (qsizetype b = firstBlock; b < endBlock; ++b)
            acc = combine(acc, m_blocks[b]);
    }
    return acc;
}

QList<QPair<float, float>> PeakSummary::reduceSlices(Slicing s, bool vectorised) const
{
    QList<QPair<float, float>> peaks;
    if (!m_data || s.numBars <= 0 || s.frameLength <= 0 || s.numBars * s.frameLength > m_count)
        return peaks;
    peaks.reserve(s.numBars);
    for (qsizetype i = 0; i < s.numBars; ++i)
        peaks.append(finishPair(reduce(i * s.frameLength, (i + 1) * s.frameLength, vectorised)));
    return peaks;
}

} // namespace waveform

// ---------------------------------------------------------------------------------------------
// AudioWaveformWidget

AudioWaveformWidget::AudioWaveformWidget(QWidget *parent)
    : QWidget(parent)
    , m_lightPlayedBarColor(QColor::fromRgba(kLightColors.played))
    , m_lightUnplayedBarColor(QColor::fromRgba(kLightColors.unplayed))
    , m_darkPlayedBarColor(QColor::fromRgba(kDarkColors.played))
    , m_darkUnplayedBarColor(QColor::fromRgba(kDarkColors.unplayed))
    , m_lightIndicatorColor(QColor::fromRgba(kLightColors.indicator))
    , m_darkIndicatorColor(QColor::fromRgba(kDarkColors.indicator))
{
    installEventFilter(this);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    FocusRing::attach(this, 4);
}

AudioWaveformWidget::~AudioWaveformWidget()
{
    if (_mailbox)
        _mailbox->close();
    m_summary.clear();
    waveform::releaseInBackground(std::move(m_audioData));
}

void AudioWaveformWidget::setAudioData(const QList<float> &data, int duration, bool useNumpy_)
{
    // The application's clip wins over one still being decoded for it.
    if (_loader)
        _loader->cancel();
    useNumpy = useNumpy_;
    _setAudioData(data, duration);
}

void AudioWaveformWidget::_setAudioData(const QList<float> &data, int duration,
                                        waveform::PeakSummary *summary)
{
    m_summary.clear(); // it points into the samples being replaced
    waveform::releaseInBackground(std::exchange(m_audioData, data));
    m_duration = duration;
    const bool moved = m_position != 0;
    m_position = 0;
    ++_summaryRequest;
    if (summary) {
        // Built with the samples, on the loader's worker.
        m_summary = std::move(*summary);
        _calculateDisplayPeaks();
    } else if (m_audioData.size() >= waveform::kBackgroundSamples) {
        // No bars until the summary is back: a part of the clip is never drawn as the whole.
        m_displayPeaks.clear();
        _summarizeInBackground();
    } else {
        // One pass over the samples; every later bar count is worked out from the summary.
        m_summary.build(m_audioData.constData(), m_audioData.size(), useNumpy);
        _calculateDisplayPeaks();
    }
    update();
    if (moved) {
        QAccessibleValueChangeEvent changed(this, m_position);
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
                               data = m_audioData, vectorised = useNumpy] {
        waveform::PeakSummary summary;
        summary.build(data.constData(), data.size(), vectorised);
        mailbox->post([this, request, summary] {
            if (request != _summaryRequest)
                return;
            m_summary = summary;
            _calculateDisplayPeaks();
            update();
        });
    });
}

void AudioWaveformWidget::setDuration(int duration)
{
    if (duration == m_duration)
        return;
    m_duration = duration;
    update();
}

void AudioWaveformWidget::setPosition(int position)
{
    if (position == m_position)
        return;
    m_position = position;
    update();
    QAccessibleValueChangeEvent changed(this, position);
    QAccessible::updateAccessibility(&changed);
}

void AudioWaveformWidget::setBarWidth(float width)
{
    m_barWidth = width;
    update();
}

void AudioWaveformWidget::setGapWidth(float width)
{
    m_gapWidth = width;
    update();
}

void AudioWaveformWidget::setLightPlayedBarColor(const QColor &color)
{
    m_lightPlayedBarColor = color;
    update();
}

void AudioWaveformWidget::setLightUnplayedBarColor(const QColor &color)
{
    m_lightUnplayedBarColor = color;
    update();
}

void AudioWaveformWidget::setDarkPlayedBarColor(const QColor &color)
{
    m_darkPlayedBarColor = color;
    update();
}

void AudioWaveformWidget::setDarkUnplayedBarColor(const QColor &color)
{
    m_darkUnplayedBarColor = color;
    update();
}

void AudioWaveformWidget::setLightIndicatorColor(const QColor &color)
{
    m_lightIndicatorColor = color;
    update();
}

void AudioWaveformWidget::setDarkIndicatorColor(const QColor &color)
{
    m_darkIndicatorColor = color;
    update();
}

QColor AudioWaveformWidget::getPlayedBarColor() const
{
    return isDarkTheme() ? getDarkPlayedBarColor() : getLightPlayedBarColor();
}

QColor AudioWaveformWidget::getUnplayedBarColor() const
{
    return isDarkTheme() ? getDarkUnplayedBarColor() : getLightUnplayedBarColor();
}

QColor AudioWaveformWidget::getIndicatorColor() const
{
    return isDarkTheme() ? getDarkIndicatorColor() : getLightIndicatorColor();
}

int AudioWaveformWidget::playedBarCount() const
{
    // With no duration nothing counts as played (and nothing is divided by zero).
    if (m_duration <= 0 || m_displayPeaks.isEmpty())
        return 0;
    const double count = double(m_displayPeaks.size()) * m_position / m_duration;
    // Positions are not clamped by the widget; bound the count before truncating it.
    return int(std::trunc(qBound(0.0, count, double(m_displayPeaks.size()))));
}

namespace {

// The keys the waveform seeks with, pressed without modifiers.
bool isSeekKey(const QKeyEvent *event)
{
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

bool AudioWaveformWidget::eventFilter(QObject *watched, QEvent *event)
{
    // While the waveform has the focus its seek keys reach it, not a window-wide shortcut on the
    // same key (an image gallery's Left and Right, say).
    if (watched == this && event->type() == QEvent::ShortcutOverride && m_duration > 0 &&
        isSeekKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    if (watched == this && event->type() == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        if (resize->oldSize() != resize->size())
            _calculateDisplayPeaks();
    }
    return QWidget::eventFilter(watched, event);
}

void AudioWaveformWidget::_calculateDisplayPeaks()
{
    const double step = double(m_barWidth) + double(m_gapWidth);
    const waveform::Slicing s = waveform::slicing(width(), step, m_audioData.size());
    m_displayPeaks = m_summary.reduceSlices(s, useNumpy);
}

void AudioWaveformWidget::paintEvent(QPaintEvent *)
{
    if (m_displayPeaks.isEmpty())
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
    const double barWidth = m_barWidth;
    const double stepWidth = double(m_barWidth) + double(m_gapWidth);
    const int played = playedBarCount();
    const QColor playedColor = getPlayedBarColor();
    const QColor unplayedColor = getUnplayedBarColor();
    const double radius = barWidth / 2;

    painter.setBrush(playedColor);
    bool playedBrush = true;
    // Widths set by the application may be anything; non-finite ones draw nothing.
    if (!std::isfinite(stepWidth) || !std::isfinite(barWidth))
        return;
    const double right = width();
    const qsizetype count = m_displayPeaks.size();
    const auto *pairs = m_displayPeaks.constData();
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
        const bool isPlayed = i < played;
        if (isPlayed != playedBrush) {
            painter.setBrush(isPlayed ? playedColor : unplayedColor);
            playedBrush = isPlayed;
        }
        painter.drawRoundedRect(QRectF(left, yTop, barWidth, yBottom - yTop), radius, radius);
    }
}

void AudioWaveformWidget::_drawIndicator(QPainter &painter)
{
    if (!m_hoverPos || m_duration <= 0)
        return;
    const double x = m_hoverPos->x();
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
    m_hoverPos = event->position();
    update();
}

void AudioWaveformWidget::leaveEvent(QEvent *)
{
    m_hoverPos.reset();
    update();
}

} // namespace larkspur

// ---------------------------------------------------------------------------------------------
// Keyboard and accessibility

namespace larkspur {

void AudioWaveformWidget::keyPressEvent(QKeyEvent *event)
{
    if (m_duration <= 0 || !isSeekKey(event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Steps start from the position as shown: one outside the clip counts as its nearer end.
    const qint64 from = qBound(qint64(0), qint64(m_position), qint64(m_duration));
    const qint64 small = seekStep(m_duration, kSmallStepsPerDuration);
    const qint64 large = seekStep(m_duration, kLargeStepsPerDuration);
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
        to = m_duration;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    const int position = int(qBound(qint64(0), to, qint64(m_duration)));
    event->accept();
    if (position == m_position)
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

const bool kWaveformAccessibleInstalled = [] {
    QAccessible::installFactory(&waveformAccessible);
    return true;
}();

} // namespace

} // namespace larkspur
