// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/fennway_export.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>

namespace larkspur {

class AudioWaveformWidget;

namespace waveform {
class Mailbox;
class PeakSummary;
} // namespace waveform

/// Decodes an audio file on a worker thread into mono samples for an AudioWaveformWidget.
///
/// load() opens the file with libsndfile (WAV, AIFF, FLAC, Ogg Vorbis, Opus and MP3, as the
/// installed libsndfile supports them) and mixes all channels down to one, or takes the one
/// channel chosen with setChannel(). Progress and the outcome come back as signals in the
/// loader's thread; the waveform set with setWaveform() (or the widget whose loadFile() made the
/// loader) is cleared when a load starts and filled when it finishes, with the clip's duration in
/// milliseconds, the unit QMediaPlayer uses. The widget then summarises a long clip in the
/// background too and draws it once the summary is ready: the GUI thread never waits for a file.
///
/// A new load() cancels the one in progress, and so do cancel() and the loader's destruction:
/// the worker stops at its next block of samples and nothing of the old request is reported.
/// On an error (a missing, unreadable, empty, unsupported or corrupt file) errorOccurred() names
/// the file and the reason, the loader holds no samples and the waveform stays empty.
class LARKSPUR_FENNWAY_EXPORT AudioWaveformLoader : public QObject
{
    Q_OBJECT

public:
    /// Mix all channels down to one (their mean): the default channel.
    static constexpr int kMixDown = -1;

    /// A loader with no waveform; results are read with samples() and sampleRate().
    explicit AudioWaveformLoader(QObject *parent = nullptr);
    /// Cancels a load in progress.
    ~AudioWaveformLoader() override;

    /// The widget that shows each loaded clip; not owned, and forgotten when destroyed.
    void setWaveform(AudioWaveformWidget *waveform);
    AudioWaveformWidget *waveform() const { return _waveform; }

    /// The channel the next load() takes (0 is the first); kMixDown, by default, averages them.
    void setChannel(int channel) { _channel = channel; }
    int channel() const { return _channel; }

    /// Starts decoding `fileName` in the background, cancelling any load in progress. Clears the
    /// samples held so far and the waveform.
    void load(const QString &fileName);
    /// Cancels the load in progress, if any; nothing more is reported for it.
    void cancel();
    /// True from load() until finished() or errorOccurred() (or cancel()).
    bool isLoading() const { return _loading; }

    /// The file of the last load().
    QString fileName() const { return _fileName; }
    /// The decoded mono samples of the last finished load (-1 .. 1); shared, not copied.
    QList<float> samples() const { return _samples; }
    /// Frames per second of the last finished load; 0 before one.
    int sampleRate() const { return _sampleRate; }
    /// The number of channels in the last finished load's file; 0 before one.
    int channelCount() const { return _channelCount; }
    /// The last finished load's length in milliseconds; 0 before one.
    qint64 durationMs() const;
    /// The message of the last error; empty after a successful load.
    QString errorString() const { return _errorString; }

Q_SIGNALS:
    /// `decodedFrames` of `totalFrames` are decoded; sent about every percent.
    void progressChanged(qint64 decodedFrames, qint64 totalFrames);
    /// The file is decoded: samples(), sampleRate() and durationMs() hold it, and the waveform
    /// (if any) has it.
    void finished();
    /// The file could not be loaded; `message` names it and says why.
    void errorOccurred(const QString &message);

private:
    void _deliver(quint64 request, QList<float> samples, waveform::PeakSummary summary,
                  int sampleRate, int channels);
    void _fail(quint64 request, const QString &message);
    void _progress(quint64 request, qint64 done, qint64 total);

    QPointer<AudioWaveformWidget> _waveform;
    int _channel = kMixDown;
    QString _fileName;
    QList<float> _samples;
    int _sampleRate = 0;
    int _channelCount = 0;
    QString _errorString;
    bool _loading = false;
    quint64 _request = 0;
    std::shared_ptr<waveform::Mailbox> _mailbox;
    std::shared_ptr<std::atomic<bool>> _cancel;
    QMetaObject::Connection _waveformGone;
};

} // namespace larkspur
