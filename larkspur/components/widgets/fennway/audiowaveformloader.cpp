// SPDX-License-Identifier: BSD-3-Clause
#include "audiowaveformloader.h"

#include "backgroundwork_p.h"

#include <larkspur/components/widgets/fennway.h>
#include <larkspur/components/widgets/fennway_p.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <sndfile.h>

#include <algorithm>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace larkspur {

namespace {

// Frames decoded per read: small enough to cancel within a few milliseconds, large enough that
// the per-call cost of the decoder does not show.
constexpr sf_count_t kChunkFrames = 65536;
// The interleaved read buffer holds at most this many samples, whatever the channel count.
constexpr sf_count_t kChunkSamples = sf_count_t(1) << 20;
// No clip is longer than this (16 GiB of samples): a corrupt header claiming more is refused
// rather than allocated.
constexpr sf_count_t kMaxFrames = sf_count_t(1) << 32;
// A WAV data chunk at least this long is a placeholder that a streaming writer could not go back
// and correct, not a length: such a file is read to its end.
constexpr quint32 kWavPlaceholderBytes = 0x7ffff000;

struct Decoded
{
    QList<float> samples;          // after an error or a cancellation, what was decoded before it
    waveform::PeakSummary summary; // of the samples, built as they were decoded
    int sampleRate = 0;
    int channels = 0;
    QString error; // the reason, when the file could not be decoded
};

QString reason(const char *text)
{
    return AudioWaveformLoader::tr(text);
}

class SndFile
{
public:
    explicit SndFile(const QString &fileName)
    {
        _file = sf_open(QFile::encodeName(fileName).constData(), SFM_READ, &info);
    }
    ~SndFile()
    {
        if (_file)
            sf_close(_file);
    }
    SndFile(const SndFile &) = delete;
    SndFile &operator=(const SndFile &) = delete;

    SNDFILE *get() const { return _file; }
    SF_INFO info{};

private:
    SNDFILE *_file = nullptr;
};

// The frames that a RIFF WAV file's data chunk says it holds and the frames the file has room for,
// when it has room for fewer; nothing for any other file. libsndfile shortens such a clip to what
// is there without a word, so a file cut short would otherwise pass for a complete one.
std::optional<std::pair<qint64, qint64>> cutWavData(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 fileSize = file.size();
    const QByteArray head = file.read(qint64(1) << 16);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return std::nullopt;
    quint16 blockAlign = 0;
    for (qint64 at = 12; at + 8 <= head.size();) {
        const quint32 size = qFromLittleEndian<quint32>(head.constData() + at + 4);
        const qint64 body = at + 8;
        if (head.mid(at, 4) == "fmt " && body + 14 <= head.size())
            blockAlign = qFromLittleEndian<quint16>(head.constData() + body + 12);
        if (head.mid(at, 4) == "data") {
            if (blockAlign == 0 || size == 0 || size >= kWavPlaceholderBytes ||
                body + qint64(size) <= fileSize)
                return std::nullopt;
            return std::make_pair(qint64(size / blockAlign), (fileSize - body) / blockAlign);
        }
        at = body + qint64(size) + (size & 1);
    }
    return std::nullopt;
}

// Decodes `fileName` into mono samples, on a worker. `progress` is called every percent or so;
// the decode stops, returning nothing, once `cancelled` is set.
template <typename Progress>
Decoded decodeFile(const QString &fileName, int channel, const std::atomic<bool> &cancelled,
                   Progress progress)
{
    Decoded d;
    const QFileInfo fileInfo(fileName);
    if (fileName.isEmpty() || !fileInfo.exists()) {
        d.error = reason("the file does not exist");
        return d;
    }
    if (fileInfo.isDir()) {
        d.error = reason("it is a folder, not a file");
        return d;
    }
    if (!fileInfo.isReadable()) {
        d.error = reason("the file cannot be read");
        return d;
    }
    if (fileInfo.size() == 0) {
        d.error = reason("the file is empty");
        return d;
    }

    SndFile file(fileName);
    if (!file.get()) {
        d.error = AudioWaveformLoader::tr("the format is not supported or the file is corrupt (%1)")
                      .arg(QString::fromLocal8Bit(sf_strerror(nullptr)));
        return d;
    }
    const SF_INFO &info = file.info;
    if (info.channels <= 0 || info.samplerate <= 0) {
        d.error = reason("the file's header is corrupt");
        return d;
    }
    if (channel >= info.channels || channel < AudioWaveformLoader::kMixDown) {
        d.error = AudioWaveformLoader::tr("it has %n channel(s), so channel %1 does not exist",
                                          nullptr, info.channels)
                      .arg(channel);
        return d;
    }
    // Streams written without going back (a FLAC encoder reading a pipe, say) leave the length
    // unknown: they are read to their end.
    const bool lengthKnown = info.frames != SF_COUNT_MAX;
    const sf_count_t frames = lengthKnown ? info.frames : kMaxFrames;
    if (frames <= 0) {
        d.error = reason("the file holds no audio");
        return d;
    }
    if (const auto cut = cutWavData(fileName)) {
        d.error = AudioWaveformLoader::tr("the file ends early, after %1 of %2 frames")
                      .arg(cut->second)
                      .arg(cut->first);
        return d;
    }
    if (frames > kMaxFrames) {
        d.error =
            AudioWaveformLoader::tr("it claims %1 frames, more than a clip may hold").arg(frames);
        return d;
    }

    const int channels = info.channels;
    const sf_count_t chunkFrames =
        std::max<sf_count_t>(1, std::min(kChunkFrames, kChunkSamples / channels));
    std::vector<float> interleaved;
    // A file that states its length is decoded straight into one allocation of that length,
    // which the list adopts at the end. Its pages are touched only as the decode reaches them, so
    // a header that overstates the length costs address space, not memory; and no chunk is
    // zeroed before the decoder overwrites it, as QList::resize() would (a tenth of the time it
    // takes to decode a WAV file). A stream of unknown length grows a list instead.
    QArrayDataPointer<float> buffer;
    QList<float> grown;
    bool allocated = true;
    if (lengthKnown) {
        const auto [header, data] = QTypedArrayData<float>::allocate(qsizetype(frames));
        buffer = QArrayDataPointer<float>(header, data, 0);
        allocated = header != nullptr;
    }
    try {
        if (channels > 1)
            interleaved.resize(size_t(chunkFrames) * size_t(channels));
    } catch (const std::bad_alloc &) {
        allocated = false;
    }
    if (!allocated) {
        d.error =
            AudioWaveformLoader::tr("there is not enough memory for its %1 frames").arg(frames);
        return d;
    }

    // Progress of a stream of unknown length goes out every 64 chunks, with a total of 0.
    const sf_count_t progressStep =
        lengthKnown ? std::max(frames / 100, chunkFrames) : 64 * chunkFrames;
    sf_count_t nextProgress = progressStep;
    sf_count_t done = 0;
    // The samples decoded so far, as a list in `d`; a result that is not delivered still hands
    // them back, so that the caller frees them as gently as any other clip.
    const auto keepDecoded = [&] {
        d.samples = lengthKnown ? QList<float>(std::move(buffer)) : std::move(grown);
        // Shrinking keeps the buffer, so the summary still points into it.
        d.samples.resize(qsizetype(done));
    };
    while (done < frames) {
        if (cancelled.load(std::memory_order_relaxed)) {
            keepDecoded();
            return d;
        }
        const sf_count_t want = std::min(chunkFrames, frames - done);
        if (!lengthKnown) {
            // A stream of unknown length may outgrow the memory there is; that ends its load
            // with an error rather than the process.
            try {
                grown.resize(qsizetype(done + want));
            } catch (const std::bad_alloc &) {
                keepDecoded();
                d.error = AudioWaveformLoader::tr("there is not enough memory for its %1 frames")
                              .arg(done + want);
                return d;
            }
        }
        float *const all = lengthKnown ? buffer.data() : grown.data();
        float *out = all + done;
        sf_count_t got;
        if (channels == 1) {
            got = sf_readf_float(file.get(), out, want);
        } else {
            got = sf_readf_float(file.get(), interleaved.data(), want);
            const float *in = interleaved.data();
            if (channel == AudioWaveformLoader::kMixDown) {
                const float scale = float(channels);
                for (sf_count_t i = 0; i < got; ++i) {
                    float sum = 0.0f;
                    for (int c = 0; c < channels; ++c)
                        sum += in[i * channels + c];
                    out[i] = sum / scale;
                }
            } else {
                for (sf_count_t i = 0; i < got; ++i)
                    out[i] = in[i * channels + channel];
            }
        }
        if (got <= 0)
            break;
        done += got;
        if (lengthKnown)
            buffer.size = qsizetype(done);
        // Summarised while the chunk is still in the cache; the vectorised loop gives the same
        // pairs as the plain one.
        d.summary.extend(all, qsizetype(done), true);
        if (done >= nextProgress || done == frames) {
            progress(qint64(done), lengthKnown ? qint64(frames) : 0);
            nextProgress = done + progressStep;
        }
    }
    keepDecoded();
    // The end of a stream of unknown length is its total.
    if (!lengthKnown && done > 0)
        progress(qint64(done), qint64(done));

    if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
        d.error = AudioWaveformLoader::tr("decoding failed after %1 of %2 frames (%3)")
                      .arg(done)
                      .arg(frames)
                      .arg(QString::fromLocal8Bit(sf_strerror(file.get())));
        return d;
    }
    // The length of an MP3 stream is estimated from its bit rate; every other format states it.
    const bool lengthEstimated = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;
    if (done == 0 || (done < frames && lengthKnown && !lengthEstimated)) {
        d.error = AudioWaveformLoader::tr("the file ends early, after %1 of %2 frames")
                      .arg(done)
                      .arg(frames);
        return d;
    }
    d.sampleRate = info.samplerate;
    d.channels = channels;
    return d;
}

} // namespace

AudioWaveformLoader::AudioWaveformLoader(QObject *parent)
    : QObject(parent)
    , _mailbox(std::make_shared<waveform::Mailbox>(this))
{}

AudioWaveformLoader::~AudioWaveformLoader()
{
    cancel();
    _mailbox->close();
    waveform::releaseInBackground(std::move(_samples));
}

void AudioWaveformLoader::setWaveform(AudioWaveformWidget *waveform)
{
    if (waveform == _waveform)
        return;
    disconnect(_waveformGone);
    _waveform = waveform;
    // A clip decoded for a waveform that is gone is not wanted any more.
    if (waveform)
        _waveformGone = connect(waveform, &QObject::destroyed, this, &AudioWaveformLoader::cancel);
}

qint64 AudioWaveformLoader::durationMs() const
{
    if (_sampleRate <= 0)
        return 0;
    return qint64(_samples.size()) * 1000 / _sampleRate;
}

void AudioWaveformLoader::load(const QString &fileName)
{
    cancel();
    _fileName = fileName;
    waveform::releaseInBackground(std::move(_samples));
    _samples = QList<float>();
    _sampleRate = 0;
    _channelCount = 0;
    _errorString.clear();
    // The previous clip must not pass for the new one while it loads.
    if (_waveform)
        _waveform->_setAudioData(QList<float>(), 0);
    _loading = true;

    const quint64 request = ++_request;
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    _cancel = cancelled;
    std::shared_ptr<waveform::Mailbox> mailbox = _mailbox;
    const int channel = _channel;
    waveform::runInBackground([this, request, cancelled, mailbox, fileName, channel] {
        // Runs on a worker: only the posted calls below touch the loader, in its own thread.
        Decoded d = decodeFile(fileName, channel, *cancelled, [&](qint64 done, qint64 total) {
            mailbox->post([this, request, done, total] { _progress(request, done, total); });
        });
        const bool dropped = cancelled->load();
        if (dropped || !d.error.isEmpty()) {
            // Not delivered: a long clip's memory goes back as a replaced clip's does, so that
            // unmapping it does not hold up a thread that maps memory meanwhile.
            waveform::releaseInBackground(std::move(d.samples));
        }
        if (dropped)
            return;
        if (!d.error.isEmpty()) {
            const QString message =
                tr("Cannot load \"%1\": %2.").arg(QDir::toNativeSeparators(fileName), d.error);
            mailbox->post([this, request, message] { _fail(request, message); });
            return;
        }
        // The call owns the only reference to the samples, so that a result that arrives stale,
        // or is discarded with the loader, is freed on a worker too.
        mailbox->post([this, request, clip = waveform::ClipInTransit(std::move(d.samples)),
                       summary = d.summary, rate = d.sampleRate, channels = d.channels]() mutable {
            _deliver(request, clip.take(), summary, rate, channels);
        });
    });
}

void AudioWaveformLoader::cancel()
{
    if (_cancel)
        _cancel->store(true);
    _cancel.reset();
    ++_request;
    _loading = false;
}

void AudioWaveformLoader::_progress(quint64 request, qint64 done, qint64 total)
{
    if (request != _request)
        return;
    Q_EMIT progressChanged(done, total);
}

void AudioWaveformLoader::_deliver(quint64 request, QList<float> samples,
                                   waveform::PeakSummary summary, int sampleRate, int channels)
{
    if (request != _request) {
        waveform::releaseInBackground(std::move(samples));
        return;
    }
    _cancel.reset();
    _loading = false;
    _samples = std::move(samples);
    _sampleRate = sampleRate;
    _channelCount = channels;
    if (_waveform)
        _waveform->_setAudioData(_samples, int(qMin<qint64>(durationMs(), INT_MAX)), &summary);
    Q_EMIT finished();
}

void AudioWaveformLoader::_fail(quint64 request, const QString &message)
{
    if (request != _request)
        return;
    _cancel.reset();
    _loading = false;
    _errorString = message;
    Q_EMIT errorOccurred(message);
}

// The widget's own loader, made on first use.
AudioWaveformLoader *AudioWaveformWidget::loader()
{
    if (!_loader) {
        _loader = new AudioWaveformLoader(this);
        _loader->setWaveform(this);
    }
    return _loader;
}

void AudioWaveformWidget::loadFile(const QString &fileName)
{
    loader()->load(fileName);
}

} // namespace larkspur
