// SPDX-License-Identifier: BSD-3-Clause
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
class Mailbox;
class PeakSummary;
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
    // The widths are double properties (over float accessors) because Qt Designer cannot edit or
    // save a float property.
    /// Width of a bar in pixels; 2 by default.
    Q_PROPERTY(double barWidth READ getBarWidth WRITE setBarWidth)
    /// Width of the gap after a bar in pixels; 1 by default.
    Q_PROPERTY(double gapWidth READ getGapWidth WRITE setGapWidth)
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
    ~AudioWaveformWidget() override;

    /// Selects the vectorised (SIMD) min/max reduction of the bars; false by default. Both
    /// reductions give the same bars, the vectorised one sooner on long clips. setAudioData()
    /// sets it too. The name comes from the array library that computed the vectorised reduction
    /// where this widget's interface was first written; it is public API and keeps working.
    /// useVectorised is the same flag under a name that says what it does.
    bool useNumpy = false;
    /// The same flag as useNumpy (a reference to it): reading or writing either reads or writes
    /// both.
    bool &useVectorised = useNumpy;

    /// Shows `data` (samples, -1 .. 1 fills the height; shared, not copied) lasting `duration`,
    /// moves the position back to 0 and recomputes the bars. `vectorised` is stored in useNumpy.
    /// NaN samples are skipped; a slice without a number shows as silence. A clip of two million
    /// samples or more is summarised in the background: until then displayPeaks() is empty and
    /// nothing is drawn. Cancels a load started with loadFile().
    void setAudioData(const QList<float> &data, int duration, bool vectorised = false);

    /// Decodes `fileName` in the background with loader() and shows it when ready, its duration
    /// in milliseconds; the waveform is empty meanwhile, and stays empty if the load fails.
    void loadFile(const QString &fileName);
    /// The widget's loader (made on first use), for its progress and error signals, the channel
    /// to show and the sample rate.
    AudioWaveformLoader *loader();

    /// The clip's length, in the application's time unit; 0 by default. A double, so that every
    /// int duration (an hour in samples, say) comes back exact.
    double duration() const { return _duration; }
    /// Sets the length and repaints; a duration of 0 or less shows every bar unplayed and no
    /// marker.
    void setDuration(int duration);

    /// The play position, in the duration's unit; 0 by default. Not clamped to the duration.
    int position() const { return _position; }
    /// Moves the play position and repaints; emits nothing.
    void setPosition(int position);

    ///@{
    /// Width of a bar and of the gap after it, in pixels; 2 and 1 by default. Repaints without
    /// recomputing the bars (the bar count follows at the next resize or setAudioData()).
    float getBarWidth() const { return _barWidth; }
    void setBarWidth(float width);
    float getGapWidth() const { return _gapWidth; }
    void setGapWidth(float width);
    ///@}

    ///@{
    /// Bar and marker colours per theme. Defaults: played black / white at alpha 168, unplayed
    /// black at alpha 40 / white at alpha 52, marker white at alpha 168 / alpha 30.
    QColor getLightPlayedBarColor() const { return _lightPlayedBarColor; }
    QColor getLightUnplayedBarColor() const { return _lightUnplayedBarColor; }
    QColor getDarkPlayedBarColor() const { return _darkPlayedBarColor; }
    QColor getDarkUnplayedBarColor() const { return _darkUnplayedBarColor; }
    QColor getLightIndicatorColor() const { return _lightIndicatorColor; }
    QColor getDarkIndicatorColor() const { return _darkIndicatorColor; }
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
    QList<QPair<float, float>> displayPeaks() const { return _displayPeaks; }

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

    QList<float> _audioData;
    int _duration = 0;
    QList<QPair<float, float>> _displayPeaks;
    int _position = 0;
    std::optional<QPointF> _hoverPos;
    float _barWidth = 2;
    float _gapWidth = 1;
    QColor _lightPlayedBarColor;
    QColor _lightUnplayedBarColor;
    QColor _darkPlayedBarColor;
    QColor _darkUnplayedBarColor;
    QColor _lightIndicatorColor;
    QColor _darkIndicatorColor;
    std::unique_ptr<waveform::PeakSummary> _summary;
    QPointer<AudioWaveformLoader> _loader;
    // Where background summaries come back; made with the first one.
    std::shared_ptr<waveform::Mailbox> _mailbox;
    // Counts clips handed over, so that the summary of a replaced clip is dropped.
    quint64 _summaryRequest = 0;
};

} // namespace larkspur
