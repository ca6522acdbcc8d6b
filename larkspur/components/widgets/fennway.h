#pragma once

#include <larkspur/export/fennway_export.h>

#include <larkspur/components/widgets/fennway/audiowaveformloader.h>

#include <QColor>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace larkspur {

namespace waveform {

/// The smallest and the largest sample of a run of samples. A run without a number (empty, or
/// NaN only) holds the identity (+inf, -inf).
struct MinMax
{
    /// The smallest sample; +inf when the run holds no number.
    float min;
    /// The largest sample; -inf when the run holds no number.
    float max;
};

/// The smallest and largest non-NaN sample of `data[0 .. count)`. `vectorised` selects the SIMD
/// loop (SSE2 on x86-64, the plain loop elsewhere); both give bit-identical results once the pair
/// has been finished with finishPair().
LARKSPUR_FENNWAY_EXPORT MinMax reduceSamples(const float *data, qsizetype count, bool vectorised);

/// The pair a bar shows for a reduced slice: signed zeros become +0 (so the result does not depend
/// on the order in which samples were compared) and a slice without a number becomes (0, 0).
LARKSPUR_FENNWAY_EXPORT QPair<float, float> finishPair(MinMax m);

/// The bar count and slice length for `sampleCount` samples in `width` pixels at `step` pixels
/// per bar; {0, 0} when nothing is drawn (no width, step not positive, fewer samples than bars).
struct Slicing
{
    /// The number of bars.
    qsizetype numBars = 0;
    /// The number of samples each bar covers.
    qsizetype frameLength = 0;
};
LARKSPUR_FENNWAY_EXPORT Slicing slicing(int width, double step, qsizetype sampleCount);

/// Reduces every slice by scanning its samples: slice i covers samples
/// [i * frameLength, (i + 1) * frameLength).
LARKSPUR_FENNWAY_EXPORT QList<QPair<float, float>> reduceSlices(const float *data, Slicing s,
                                                                bool vectorised);

/// Min/max of fixed-size blocks of a clip, in two levels (blocks of kBlock samples and of
/// kBlock * kGroup samples), built with one pass over the samples. A slice is then reduced from the
/// blocks it covers whole and from the samples of its ragged ends only, so a new bar count costs
/// a small fraction of a rescan and gives the very same pairs.
class LARKSPUR_FENNWAY_EXPORT PeakSummary
{
public:
    /// Samples per block of the first level.
    static constexpr qsizetype kBlock = 256;
    /// Blocks of the first level per block of the second level.
    static constexpr qsizetype kGroup = 64;

    /// Summarises `data[0 .. count)`; the samples must outlive the summary's use.
    void build(const float *data, qsizetype count, bool vectorised);
    /// Summarises a clip that grew at its end: `data` now holds `count` samples, the first of
    /// which were summarised before (at the same or another address). Gives what build() gives.
    void extend(const float *data, qsizetype count, bool vectorised);
    /// Forgets the summary; isEmpty() is then true.
    void clear();
    /// True before build() and after clear(), or for an empty clip.
    bool isEmpty() const { return m_count == 0; }

    /// The min/max of samples [begin, end) of the summarised data.
    MinMax reduce(qsizetype begin, qsizetype end, bool vectorised) const;

    /// Every slice of `s`, as reduceSlices() would give it.
    QList<QPair<float, float>> reduceSlices(Slicing s, bool vectorised) const;

private:
    const float *m_data = nullptr;
    qsizetype m_count = 0;
    QList<MinMax> m_blocks;
    QList<MinMax> m_groups;
};

} // namespace waveform

/// A row of thin vertical bars showing an audio clip: one bar per slice of the samples, from the
/// slice's lowest to its highest sample around the mid-line (the range -1 .. 1 fills the height).
/// Bars before the play position are drawn in the played colour, the others in the unplayed
/// colour; a rounded marker follows the pointer, and a left click reports and moves the position.
///
/// Hand over the samples and duration with setAudioData(), then move the position with
/// setPosition() as the clip plays. The bars are recomputed only when the data or the widget's size
/// changes, from a block summary built once per clip. A long clip is summarised on a worker
/// thread: the widget shows nothing until the summary is back, then draws the whole clip, so the
/// GUI thread never waits for it. loadFile() decodes an audio file in the background (see
/// AudioWaveformLoader); followMediaPlayer() (fennway/mediaplayerlink.h) ties the widget to a
/// QMediaPlayer.
///
/// From the keyboard the widget seeks like a slider, reporting each step with positionClicked as
/// a click would: Left/Right move a hundredth of the duration, Page Up/Page Down a tenth, Home/End
/// to the start and the end. Time runs left to right in right-to-left layouts too. Accessibility
/// tools see a slider whose value is the position.
class LARKSPUR_FENNWAY_EXPORT AudioWaveformWidget : public QWidget
{
    Q_OBJECT
    /// Width of a bar in pixels; 2 by default.
    Q_PROPERTY(float barWidth READ getBarWidth WRITE setBarWidth)
    /// Width of the gap after a bar in pixels; 1 by default.
    Q_PROPERTY(float gapWidth READ getGapWidth WRITE setGapWidth)
    /// The unplayed bars' colour in the dark theme.
    Q_PROPERTY(
        QColor darkUnplayedBarColor READ getDarkUnplayedBarColor WRITE setDarkUnplayedBarColor)
    /// The hover marker's colour in the light theme.
    Q_PROPERTY(QColor lightIndicatorColor READ getLightIndicatorColor WRITE setLightIndicatorColor)
    /// The hover marker's colour in the dark theme.
    Q_PROPERTY(QColor darkIndicatorColor READ getDarkIndicatorColor WRITE setDarkIndicatorColor)
    /// The unplayed bars' colour in the light theme.
    Q_PROPERTY(
        QColor lightUnplayedBarColor READ getLightUnplayedBarColor WRITE setLightUnplayedBarColor)
    /// The played bars' colour in the dark theme.
    Q_PROPERTY(QColor darkPlayedBarColor READ getDarkPlayedBarColor WRITE setDarkPlayedBarColor)
    /// The played bars' colour in the light theme.
    Q_PROPERTY(QColor lightPlayedBarColor READ getLightPlayedBarColor WRITE setLightPlayedBarColor)

public:
    /// An empty waveform: no samples, duration and position 0.
    explicit AudioWaveformWidget(QWidget *parent = nullptr);
    /// Cancels a load or summary in progress.
    ~AudioWaveformWidget() override;

    /// Selects the vectorised min/max reduction; false by default. Both give the same bars.
    bool useNumpy = false;

    /// Shows `data` (samples, -1 .. 1 fills the height; shared, not copied) lasting `duration`,
    /// moves the position back to 0 and recomputes the bars. NaN samples are skipped; a slice
    /// without a number shows as silence. A clip of two million samples or more is summarised in
    /// the background: until then displayPeaks() is empty and nothing is drawn. Cancels a load
    /// started with loadFile().
    void setAudioData(const QList<float> &data, int duration, bool useNumpy = false);

    /// Decodes `fileName` in the background with loader() and shows it when ready, its duration
    /// in milliseconds; the waveform is empty meanwhile, and stays empty if the load fails.
    void loadFile(const QString &fileName);
    /// The widget's loader (made on first use), for its progress and error signals, the channel
    /// to show and the sample rate.
    AudioWaveformLoader *loader();

    /// The clip's length, in the application's time unit; 0 by default. A double, so that every
    /// int duration (an hour in samples, say) comes back exact.
    double duration() const { return m_duration; }
    /// Sets the length and repaints; a duration of 0 or less shows every bar unplayed and no
    /// marker.
    void setDuration(int duration);

    /// The play position, in the duration's unit; 0 by default. Not clamped to the duration.
    int position() const { return m_position; }
    /// Moves the play position and repaints; emits nothing.
    void setPosition(int position);

    ///@{
    /// Width of a bar and of the gap after it, in pixels; 2 and 1 by default. Repaints without
    /// recomputing the bars (the bar count follows at the next resize or setAudioData()).
    float getBarWidth() const { return m_barWidth; }
    void setBarWidth(float width);
    float getGapWidth() const { return m_gapWidth; }
    void setGapWidth(float width);
    ///@}

    ///@{
    /// Bar and marker colours per theme. Defaults: played black / white at alpha 168, unplayed
    /// black at alpha 40 / white at alpha 52, marker white at alpha 168 / alpha 30.
    QColor getLightPlayedBarColor() const { return m_lightPlayedBarColor; }
    QColor getLightUnplayedBarColor() const { return m_lightUnplayedBarColor; }
    QColor getDarkPlayedBarColor() const { return m_darkPlayedBarColor; }
    QColor getDarkUnplayedBarColor() const { return m_darkUnplayedBarColor; }
    QColor getLightIndicatorColor() const { return m_lightIndicatorColor; }
    QColor getDarkIndicatorColor() const { return m_darkIndicatorColor; }
    void setLightPlayedBarColor(const QColor &color);
    void setLightUnplayedBarColor(const QColor &color);
    void setDarkPlayedBarColor(const QColor &color);
    void setDarkUnplayedBarColor(const QColor &color);
    void setLightIndicatorColor(const QColor &color);
    void setDarkIndicatorColor(const QColor &color);
    ///@}

    ///@{
    /// The colours of the current theme.
    QColor getPlayedBarColor() const;
    QColor getUnplayedBarColor() const;
    QColor getIndicatorColor() const;
    ///@}

    /// The cached (minimum, maximum) pair of every bar; empty when nothing is drawn.
    QList<QPair<float, float>> displayPeaks() const { return m_displayPeaks; }

    /// The number of bars drawn as played at the current position.
    int playedBarCount() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    /// A left click asked for `position` (the time under the pointer, in the duration's unit).
    void positionClicked(int position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class AudioWaveformLoader;
    void _setAudioData(const QList<float> &data, int duration,
                       waveform::PeakSummary *summary = nullptr);
    void _summarizeInBackground();
    void _calculateDisplayPeaks();
    void _drawBar(QPainter &painter);
    void _drawIndicator(QPainter &painter);

    QList<float> m_audioData;
    int m_duration = 0;
    QList<QPair<float, float>> m_displayPeaks;
    int m_position = 0;
    std::optional<QPointF> m_hoverPos;
    float m_barWidth = 2;
    float m_gapWidth = 1;
    QColor m_lightPlayedBarColor;
    QColor m_lightUnplayedBarColor;
    QColor m_darkPlayedBarColor;
    QColor m_darkUnplayedBarColor;
    QColor m_lightIndicatorColor;
    QColor m_darkIndicatorColor;
    waveform::PeakSummary m_summary;
    QPointer<AudioWaveformLoader> _loader;
    // Where background summaries come back; made with the first one.
    std::shared_ptr<waveform::Mailbox> _mailbox;
    // Counts clips handed over, so that the summary of a replaced clip is dropped.
    quint64 _summaryRequest = 0;
};

} // namespace larkspur
