// SPDX-License-Identifier: BSD-3-Clause
// Audio files in the waveform: real recordings decoded in the background, checked against a
// reading of the same files that shares no code with the library, every error case, cancellation,
// long clips summarised off the GUI thread, and the tie to a media player.
#include <larkspur/components/widgets/fennway.h>
#include <larkspur/components/widgets/fennway/backgroundwork_p.h>
#include <larkspur/components/widgets/fennway/mediaplayerlink.h>
#include <larkspur/components/widgets/fennway_p.h>

#include "support/widgetleakcheck.h"

#include <QLabel>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtEndian>
#include <QtTest>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace larkspur;
using Peaks = QList<QPair<float, float>>;

namespace {

QString audioFile(const QString &name)
{
    return QStringLiteral(LARKSPUR_AUDIO_DIR "/") + name;
}

// A 16-bit PCM WAV file, read by walking its RIFF chunks.
struct Pcm
{
    int rate = 0;
    int channels = 0;
    QList<qint16> samples; // interleaved
};

Pcm readPcmWav(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    Pcm pcm;
    const auto u16 = [&](qsizetype at) {
        return qFromLittleEndian<quint16>(bytes.constData() + at);
    };
    const auto u32 = [&](qsizetype at) {
        return qFromLittleEndian<quint32>(bytes.constData() + at);
    };
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return {};
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = u32(at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt ") {
            if (u16(body) != 1 || u16(body + 14) != 16)
                return {}; // not 16-bit PCM
            pcm.channels = u16(body + 2);
            pcm.rate = int(u32(body + 4));
        } else if (id == "data") {
            const qsizetype count = (qMin(size, bytes.size() - body)) / 2;
            pcm.samples.resize(count);
            for (qsizetype i = 0; i < count; ++i)
                pcm.samples[i] = qint16(u16(body + 2 * i));
            return pcm;
        }
        at = body + size + (size & 1);
    }
    return {};
}

// The mono signal the waveform should show: the mean of the channels, or one channel, scaled so
// that -32768 is -1.
QList<float> monoOf(const Pcm &pcm, int channel)
{
    const qsizetype frames = pcm.samples.size() / pcm.channels;
    QList<float> mono(frames);
    for (qsizetype f = 0; f < frames; ++f) {
        double v = 0;
        if (channel < 0) {
            for (int c = 0; c < pcm.channels; ++c)
                v += pcm.samples[f * pcm.channels + c] / 32768.0;
            v /= pcm.channels;
        } else {
            v = pcm.samples[f * pcm.channels + channel] / 32768.0;
        }
        mono[f] = float(v);
    }
    return mono;
}

// The bars as a plain scan computes them: floor(width / step) bars of n / bars samples each.
Peaks referencePeaks(const QList<float> &mono, int width, double step)
{
    const qsizetype bars = qsizetype(std::floor(width / step));
    if (bars <= 0 || mono.size() / bars == 0)
        return {};
    const qsizetype frame = mono.size() / bars;
    Peaks peaks;
    for (qsizetype i = 0; i < bars; ++i) {
        const auto [lo, hi] =
            std::minmax_element(mono.cbegin() + i * frame, mono.cbegin() + (i + 1) * frame);
        peaks.append({*lo, *hi});
    }
    return peaks;
}

QImage render(QWidget &w)
{
    QImage image(w.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    w.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

bool isBlank(const QImage &image)
{
    QImage blank(image.size(), image.format());
    blank.fill(Qt::transparent);
    return image == blank;
}

// A player card as an application builds it: a title, the waveform and a time label in one
// shown window.
struct PlayerWindow
{
    explicit PlayerWindow(int waveWidth = 300)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("Recording"), &window));
        wave = new AudioWaveformWidget(&window);
        wave->setFixedSize(waveWidth, 80);
        layout->addWidget(wave);
        layout->addWidget(new QLabel(QStringLiteral("0:00"), &window));
        window.show();
    }
    QWidget window;
    AudioWaveformWidget *wave;
};

// A stand-in with QMediaPlayer's timing interface, whose seeks can be seen without any media.
class FakePlayer : public QObject
{
    Q_OBJECT
public:
    qint64 position() const { return _position; }
    qint64 duration() const { return _duration; }
    void setPosition(qint64 position)
    {
        _position = position;
        seeks.append(position);
        Q_EMIT positionChanged(position);
    }
    void play(qint64 duration)
    {
        _duration = duration;
        Q_EMIT durationChanged(duration);
    }
    QList<qint64> seeks;
Q_SIGNALS:
    void positionChanged(qint64 position);
    void durationChanged(qint64 duration);

private:
    qint64 _position = 0;
    qint64 _duration = 0;
};

} // namespace

class TestFennwayLoader : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

public:
    // Qt Multimedia's GStreamer backend needs plugins this pack does not use; its FFmpeg backend
    // ships with Qt itself.
    static void initMain() { qputenv("QT_MEDIA_BACKEND", "ffmpeg"); }

protected:
    void cleanupTestFunction() override
    {
        // No job of one test may still report into the next.
        waveform::waitForBackgroundWork();
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void barsMatchAnIndependentReading_data();
    void barsMatchAnIndependentReading();
    void decodesFlacAndOggRecordings();
    void readsStreamsOfUnknownLength();
    void reportsEveryBadFile_data();
    void reportsEveryBadFile();
    void secondLoadCancelsTheFirst();
    void destructionCancelsTheLoad();
    void discardedResultIsFreedOnAWorker_data();
    void discardedResultIsFreedOnAWorker();
    void failedLongDecodeIsFreedOnAWorker();
    void handsBackOnlyWholePagesOfTheSamples_data();
    void handsBackOnlyWholePagesOfTheSamples();
    void summarisesLongClipsInTheBackground();
    void summaryGrownInUnevenStepsMatchesOneBuild();
    void followsAMediaPlayer();
};

void TestFennwayLoader::barsMatchAnIndependentReading_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("width");
    QTest::addColumn<float>("barWidth");
    QTest::addColumn<float>("gapWidth");

    const QString mono = QStringLiteral("speech.wav");
    const QString stereo = QStringLiteral("speech_stereo.wav");
    const QString longClip = QStringLiteral("speech_long.wav");
    QTest::newRow("mono, 300 px") << mono << -1 << 300 << 2.f << 1.f;
    QTest::newRow("mono, 641 px") << mono << -1 << 641 << 2.f << 1.f;
    QTest::newRow("mono, 1280 px, 1 px bars") << mono << -1 << 1280 << 1.f << 0.f;
    QTest::newRow("mono, 97 px, wide bars") << mono << -1 << 97 << 4.f << 2.f;
    QTest::newRow("mono, too narrow for a bar") << mono << -1 << 2 << 2.f << 1.f;
    QTest::newRow("stereo mixed down, 300 px") << stereo << -1 << 300 << 2.f << 1.f;
    QTest::newRow("stereo mixed down, 1001 px") << stereo << -1 << 1001 << 2.f << 1.f;
    QTest::newRow("stereo left channel") << stereo << 0 << 641 << 2.f << 1.f;
    QTest::newRow("stereo right channel") << stereo << 1 << 641 << 2.f << 1.f;
    QTest::newRow("long clip, summarised in the background") << longClip << -1 << 641 << 2.f << 1.f;
}

void TestFennwayLoader::barsMatchAnIndependentReading()
{
    QFETCH(QString, file);
    QFETCH(int, channel);
    QFETCH(int, width);
    QFETCH(float, barWidth);
    QFETCH(float, gapWidth);

    const Pcm pcm = readPcmWav(audioFile(file));
    QVERIFY(pcm.channels > 0 && !pcm.samples.isEmpty());
    const QList<float> mono = monoOf(pcm, channel);
    const Peaks expected = referencePeaks(mono, width, double(barWidth) + double(gapWidth));

    PlayerWindow w(width);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.wave->setBarWidth(barWidth);
    w.wave->setGapWidth(gapWidth);
    AudioWaveformLoader *loader = w.wave->loader();
    loader->setChannel(channel);
    QSignalSpy finished(loader, &AudioWaveformLoader::finished);
    QSignalSpy progress(loader, &AudioWaveformLoader::progressChanged);
    QSignalSpy failed(loader, &AudioWaveformLoader::errorOccurred);
    w.wave->loadFile(audioFile(file));
    QVERIFY(loader->isLoading());
    QVERIFY(w.wave->displayPeaks().isEmpty());

    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(failed.count(), 0);
    QVERIFY(!loader->isLoading());
    QCOMPARE(loader->sampleRate(), pcm.rate);
    QCOMPARE(loader->channelCount(), pcm.channels);
    QCOMPARE(loader->samples(), mono);
    QCOMPARE(qint64(w.wave->duration()), qint64(mono.size()) * 1000 / pcm.rate);
    QCOMPARE(progress.last().at(0).toLongLong(), qint64(mono.size()));
    QCOMPARE(progress.last().at(1).toLongLong(), qint64(mono.size()));

    // The long clip's bars come from a summary built on a worker, after finished().
    QTRY_COMPARE_WITH_TIMEOUT(w.wave->displayPeaks(), expected, 60000);
    if (expected.isEmpty()) {
        QVERIFY(isBlank(render(*w.wave)));
        return;
    }
    // The loudest bar reaches near the edge the reference says it does.
    qsizetype loudest = 0;
    for (qsizetype i = 1; i < expected.size(); ++i) {
        if (expected[i].second > expected[loudest].second)
            loudest = i;
    }
    const int x = int(loudest * (barWidth + gapWidth) + barWidth / 2);
    const int top = int(std::ceil(40 - expected[loudest].second * 40)) + 1;
    const QImage image = render(*w.wave);
    QVERIFY(image.pixelColor(x, top).alpha() > 0);
    QCOMPARE(image.pixelColor(x, qMax(0, top - 3)).alpha(), 0);
}

void TestFennwayLoader::decodesFlacAndOggRecordings()
{
    // FLAC is lossless: the same speech as the WAV, sample for sample.
    AudioWaveformLoader wav;
    AudioWaveformLoader flac;
    QSignalSpy wavDone(&wav, &AudioWaveformLoader::finished);
    QSignalSpy flacDone(&flac, &AudioWaveformLoader::finished);
    wav.load(audioFile(QStringLiteral("speech_stereo.wav")));
    flac.load(audioFile(QStringLiteral("speech_stereo.flac")));
    QTRY_COMPARE_WITH_TIMEOUT(wavDone.count() + flacDone.count(), 2, 60000);
    QCOMPARE(flac.samples(), wav.samples());
    QCOMPARE(flac.sampleRate(), 44100);
    QCOMPARE(flac.durationMs(), 12000);

    // An Ogg Vorbis sound of the freedesktop theme, shown in a waveform.
    PlayerWindow w;
    QSignalSpy done(w.wave->loader(), &AudioWaveformLoader::finished);
    w.wave->loadFile(QStringLiteral(LARKSPUR_SOUND_THEME "/complete.oga"));
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 60000);
    const AudioWaveformLoader *ogg = w.wave->loader();
    QVERIFY(ogg->sampleRate() > 0);
    QVERIFY(ogg->durationMs() > 100);
    QCOMPARE(qint64(w.wave->duration()), ogg->durationMs());
    const Peaks peaks = w.wave->displayPeaks();
    QCOMPARE(peaks.size(), 100);
    float loudest = 0;
    for (const auto &p : peaks) {
        QVERIFY(p.first >= -1.01f && p.second <= 1.01f && p.first <= p.second);
        loudest = qMax(loudest, p.second);
    }
    QVERIFY(loudest > 0.05f); // a sound, not silence
    QVERIFY(!isBlank(render(*w.wave)));
}

void TestFennwayLoader::readsStreamsOfUnknownLength()
{
    // Writers that cannot go back to the header leave the length out: a FLAC stream with no total
    // in its STREAMINFO, a WAV whose data chunk has the placeholder size. Both hold the whole clip.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto patched = [&](const QString &source, const QString &name, auto patch) {
        QFile in(audioFile(source));
        if (!in.open(QIODevice::ReadOnly))
            return QString();
        QByteArray bytes = in.readAll();
        patch(bytes);
        QFile out(dir.filePath(name));
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return QString();
        return out.fileName();
    };
    const QString flac = patched(QStringLiteral("speech_stereo.flac"),
                                 QStringLiteral("stream.flac"), [](QByteArray &b) {
                                     // The 36-bit total sample count ends STREAMINFO's first 18
                                     // bytes (at 8).
                                     b[21] = char(b[21] & 0xf0);
                                     b[22] = b[23] = b[24] = b[25] = 0;
                                 });
    const QString wav = patched(QStringLiteral("speech_stereo.wav"), QStringLiteral("stream.wav"),
                                [](QByteArray &b) { b.replace(40, 4, "\xff\xff\xff\xff", 4); });
    QVERIFY(!flac.isEmpty() && !wav.isEmpty());
    const QList<float> mono =
        monoOf(readPcmWav(audioFile(QStringLiteral("speech_stereo.wav"))), -1);

    for (const QString &path : {flac, wav}) {
        PlayerWindow w;
        AudioWaveformLoader *loader = w.wave->loader();
        QSignalSpy finished(loader, &AudioWaveformLoader::finished);
        QSignalSpy failed(loader, &AudioWaveformLoader::errorOccurred);
        QSignalSpy progress(loader, &AudioWaveformLoader::progressChanged);
        w.wave->loadFile(path);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count() + failed.count(), 1, 60000);
        QVERIFY2(failed.isEmpty(), qPrintable(loader->errorString()));
        QCOMPARE(loader->samples(), mono);
        QCOMPARE(w.wave->duration(), 12000.0);
        QCOMPARE(w.wave->displayPeaks(), referencePeaks(mono, 300, 3.0));
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(0).toLongLong(), qint64(mono.size()));
        QCOMPARE(progress.last().at(1).toLongLong(), qint64(mono.size()));
    }
}

void TestFennwayLoader::reportsEveryBadFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << "missing"
                             << "does not exist";
    QTest::newRow("folder") << "folder"
                            << "folder";
    QTest::newRow("zero bytes") << "empty"
                                << "file is empty";
    QTest::newRow("WAV without frames") << "no frames"
                                        << "holds no audio";
    QTest::newRow("text named .wav") << "text"
                                     << "not supported or the file is corrupt";
    QTest::newRow("FLAC marker, then noise") << "garbage flac"
                                             << "not supported or the file is corrupt";
    QTest::newRow("FLAC cut short") << "truncated flac"
                                    << "ends early";
    QTest::newRow("WAV cut short") << "truncated wav"
                                   << "ends early, after 238140 of 529200 frames";
    QTest::newRow("channel out of range") << "channel"
                                          << "channel 2 does not exist";
    QTest::newRow("empty name") << "no name"
                                << "does not exist";
}

void TestFennwayLoader::reportsEveryBadFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return QString();
        return f.fileName();
    };
    const auto readAll = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    QString path;
    int channel = AudioWaveformLoader::kMixDown;
    if (kind == QLatin1String("missing")) {
        path = dir.filePath(QStringLiteral("missing.wav"));
    } else if (kind == QLatin1String("folder")) {
        path = dir.path();
    } else if (kind == QLatin1String("empty")) {
        path = write(QStringLiteral("empty.wav"), QByteArray());
    } else if (kind == QLatin1String("no frames")) {
        // A complete header for 16-bit mono at 8 kHz, and a data chunk of length 0.
        QByteArray h(
            "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0"
            "data\0\0\0\0",
            44);
        path = write(QStringLiteral("silent.wav"), h);
    } else if (kind == QLatin1String("text")) {
        path = write(QStringLiteral("notes.wav"), "Meeting notes, not a recording.\n");
    } else if (kind == QLatin1String("garbage flac")) {
        QByteArray noise("fLaC");
        for (int i = 0; i < 4096; ++i)
            noise.append(char((i * 7919) >> 3));
        path = write(QStringLiteral("noise.flac"), noise);
    } else if (kind == QLatin1String("truncated flac")) {
        const QByteArray whole = readAll(audioFile(QStringLiteral("speech_stereo.flac")));
        path = write(QStringLiteral("cut.flac"), whole.left(whole.size() * 45 / 100));
    } else if (kind == QLatin1String("truncated wav")) {
        // The 44-byte header states the whole length; 45 % of the frames follow it.
        const QByteArray whole = readAll(audioFile(QStringLiteral("speech_stereo.wav")));
        path = write(QStringLiteral("cut.wav"), whole.left(44 + 529200 * 4 * 45 / 100));
    } else if (kind == QLatin1String("channel")) {
        path = audioFile(QStringLiteral("speech_stereo.wav"));
        channel = 2;
    }
    QVERIFY(kind == QLatin1String("no name") || !path.isEmpty());

    // A good clip first: a failed load must not leave it standing as if it were the new file.
    PlayerWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    AudioWaveformLoader *loader = w.wave->loader();
    QSignalSpy finished(loader, &AudioWaveformLoader::finished);
    QSignalSpy failed(loader, &AudioWaveformLoader::errorOccurred);
    w.wave->loadFile(audioFile(QStringLiteral("speech.wav")));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QVERIFY(!w.wave->displayPeaks().isEmpty());

    loader->setChannel(channel);
    w.wave->loadFile(path);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 60000);
    const QString message = failed.at(0).at(0).toString();
    QVERIFY2(message.startsWith(
                 QStringLiteral("Cannot load \"%1\": ").arg(QDir::toNativeSeparators(path))),
             qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QCOMPARE(loader->errorString(), message);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!loader->isLoading());
    QVERIFY(loader->samples().isEmpty());
    QCOMPARE(loader->sampleRate(), 0);
    QVERIFY(w.wave->displayPeaks().isEmpty());
    QCOMPARE(w.wave->duration(), 0.0);
    QVERIFY(isBlank(render(*w.wave)));

    // The loader is as good as new afterwards.
    loader->setChannel(1);
    w.wave->loadFile(audioFile(QStringLiteral("speech_stereo.wav")));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 60000);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(w.wave->displayPeaks().size(), 100);
}

void TestFennwayLoader::secondLoadCancelsTheFirst()
{
    const QString longPath = audioFile(QStringLiteral("speech_long.wav"));
    const QString shortPath = audioFile(QStringLiteral("speech.wav"));
    const QList<float> shortMono = monoOf(readPcmWav(shortPath), -1);

    PlayerWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    AudioWaveformLoader *loader = w.wave->loader();
    QSignalSpy finished(loader, &AudioWaveformLoader::finished);
    QSignalSpy failed(loader, &AudioWaveformLoader::errorOccurred);
    QSignalSpy progress(loader, &AudioWaveformLoader::progressChanged);

    // Superseded by a second load at once, and after the first has had time to queue progress
    // (or even its result) that must now be ignored.
    w.wave->loadFile(longPath);
    w.wave->loadFile(shortPath);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    progress.clear();
    w.wave->loadFile(longPath);
    QThread::msleep(300); // no event processing: the worker's posts pile up
    w.wave->loadFile(shortPath);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 60000);
    waveform::waitForBackgroundWork();
    QCoreApplication::processEvents();

    QCOMPARE(finished.count(), 2);
    QCOMPARE(failed.count(), 0);
    for (const QList<QVariant> &p : progress) // nothing of the long file came through
        QCOMPARE(p.at(1).toLongLong(), qint64(shortMono.size()));
    QCOMPARE(loader->samples(), shortMono);
    QCOMPARE(w.wave->displayPeaks(), referencePeaks(shortMono, 300, 3.0));

    // setAudioData() by the application also supersedes a load in progress.
    w.wave->loadFile(longPath);
    w.wave->setAudioData(shortMono, 5000);
    waveform::waitForBackgroundWork();
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 2);
    QVERIFY(!loader->isLoading());
    QCOMPARE(w.wave->duration(), 5000.0);
    QCOMPARE(w.wave->displayPeaks(), referencePeaks(shortMono, 300, 3.0));
}

void TestFennwayLoader::destructionCancelsTheLoad()
{
    const QString longPath = audioFile(QStringLiteral("speech_long.wav"));

    // The widget goes while its own loader decodes.
    {
        PlayerWindow w;
        w.wave->loadFile(longPath);
        delete w.wave;
    }
    // A loader goes after it has begun reporting.
    {
        auto *loader = new AudioWaveformLoader;
        QSignalSpy progress(loader, &AudioWaveformLoader::progressChanged);
        loader->load(longPath);
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() || !loader->isLoading(), 60000);
        delete loader;
    }
    // The waveform of a separate loader goes: the loader stops and reports nothing more.
    AudioWaveformLoader loader;
    QSignalSpy finished(&loader, &AudioWaveformLoader::finished);
    {
        PlayerWindow w;
        loader.setWaveform(w.wave);
        loader.load(longPath);
        QVERIFY(loader.isLoading());
    }
    QVERIFY(!loader.isLoading());
    QCOMPARE(loader.waveform(), nullptr);
    waveform::waitForBackgroundWork();
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 0);
}

void TestFennwayLoader::discardedResultIsFreedOnAWorker_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancelled") << QStringLiteral("cancel");
    QTest::newRow("superseded") << QStringLiteral("load");
    QTest::newRow("loader destroyed") << QStringLiteral("delete");
}

// A long clip decoded and posted back, then dropped before the GUI thread takes it: its memory
// must go back on a worker like any replaced clip's, not on the GUI thread (freeing a ten-hour
// clip there takes a good part of a second).
void TestFennwayLoader::discardedResultIsFreedOnAWorker()
{
    QFETCH(QString, how);
    auto loader = std::make_unique<AudioWaveformLoader>();
    QSignalSpy finished(loader.get(), &AudioWaveformLoader::finished);
    loader->load(audioFile(QStringLiteral("speech_long.wav")));
    QVERIFY(waveform::waitForBackgroundWork(60000)); // decoded; the result waits in the queue
    const quint64 before = waveform::backgroundReleaseCount();

    if (how == QLatin1String("cancel"))
        loader->cancel();
    else if (how == QLatin1String("load"))
        loader->load(audioFile(QStringLiteral("speech.wav"))); // a short clip, freed anywhere
    else
        loader.reset();
    QCoreApplication::processEvents();
    QVERIFY(waveform::waitForBackgroundWork(60000));
    QCoreApplication::processEvents();

    QCOMPARE(waveform::backgroundReleaseCount() - before, quint64(1));
    QCOMPARE(finished.count(), how == QLatin1String("load") ? 1 : 0);
    if (loader) // the long clip is nowhere: cancelled, nothing; superseded, the short clip
        QCOMPARE(loader->samples().isEmpty(), how == QLatin1String("cancel"));
}

// A long FLAC file cut short fails only once most of it is decoded: those samples go back on a
// worker too, like any long clip's.
void TestFennwayLoader::failedLongDecodeIsFreedOnAWorker()
{
    const QList<float> mono = monoOf(readPcmWav(audioFile(QStringLiteral("speech_long.wav"))), -1);
    QVERIFY(mono.size() > waveform::kBackgroundSamples * 5 / 4);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.flac"));
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE *file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    QVERIFY(file);
    QCOMPARE(sf_writef_float(file, mono.constData(), mono.size()), sf_count_t(mono.size()));
    sf_close(file);
    QFile cut(path);
    QVERIFY(cut.resize(cut.size() * 9 / 10));

    AudioWaveformLoader loader;
    QSignalSpy failed(&loader, &AudioWaveformLoader::errorOccurred);
    const quint64 before = waveform::backgroundReleaseCount();
    loader.load(path);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 60000);
    QVERIFY(failed.at(0).at(0).toString().contains(QLatin1String("ends early")));
    QVERIFY(waveform::waitForBackgroundWork(60000));
    QCOMPARE(waveform::backgroundReleaseCount() - before, quint64(1));
    QVERIFY(loader.samples().isEmpty());
}

void TestFennwayLoader::handsBackOnlyWholePagesOfTheSamples_data()
{
    QTest::addColumn<quintptr>("begin");
    QTest::addColumn<quintptr>("bytes");
    constexpr quintptr kPage = 4096;
    QTest::newRow("after a header, ending mid-page") << 7 * kPage + 16 << 9 * kPage + 100;
    QTest::newRow("on page edges") << 7 * kPage << 9 * kPage;
    QTest::newRow("ending on a page edge") << 7 * kPage + 16 << 9 * kPage - 16;
    QTest::newRow("one page, straddling two") << 7 * kPage + 16 << kPage;
    QTest::newRow("less than a page") << 7 * kPage + 16 << quintptr(100);
    QTest::newRow("empty") << 7 * kPage << quintptr(0);
}

// A freed clip's pages are handed back before it is freed: only whole pages inside its samples,
// never the list's header before them nor whatever lies after them; and every such page.
void TestFennwayLoader::handsBackOnlyWholePagesOfTheSamples()
{
    QFETCH(quintptr, begin);
    QFETCH(quintptr, bytes);
    constexpr quintptr kPage = 4096;
    const auto [first, last] = waveform::wholePagesWithin(begin, bytes, kPage);
    QCOMPARE(first % kPage, quintptr(0));
    QCOMPARE(last % kPage, quintptr(0));
    QVERIFY(first <= last);
    if (first == last) {
        QVERIFY(bytes < 2 * kPage); // no whole page was left out
        return;
    }
    QVERIFY(first >= begin && first - begin < kPage);
    QVERIFY(last <= begin + bytes && begin + bytes - last < kPage);
}

void TestFennwayLoader::summarisesLongClipsInTheBackground()
{
    const auto ramp = [](qsizetype count, float from, float to) {
        QList<float> data(count);
        for (qsizetype i = 0; i < count; ++i)
            data[i] = from + (to - from) * float(i) / float(count);
        return data;
    };
    const qsizetype longCount = waveform::kBackgroundSamples + 12345;
    const QList<float> rising = ramp(longCount, -1.0f, 1.0f);
    const QList<float> falling = ramp(longCount + 1, 0.5f, -0.5f);

    PlayerWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.wave->setAudioData(rising, 1000);
    // Nothing partial in the meantime, not even when a resize asks for bars.
    QVERIFY(w.wave->displayPeaks().isEmpty());
    w.wave->setFixedWidth(299);
    QVERIFY(w.wave->displayPeaks().isEmpty());
    QVERIFY(isBlank(render(*w.wave)));
    QTRY_COMPARE_WITH_TIMEOUT(w.wave->displayPeaks(), referencePeaks(rising, 299, 3.0), 60000);

    // Replaced before its summary is back: only the second clip's bars ever show.
    w.wave->setAudioData(rising, 1000);
    w.wave->setAudioData(falling, 1000);
    waveform::waitForBackgroundWork();
    QCoreApplication::processEvents();
    QCOMPARE(w.wave->displayPeaks(), referencePeaks(falling, 299, 3.0));

    // A short clip right after a long one: the long clip's summary, back later, is not applied to
    // the short clip's samples.
    const QList<float> shortClip = ramp(44100, 0.25f, -0.25f);
    w.wave->setAudioData(rising, 1000);
    w.wave->setAudioData(shortClip, 1000);
    waveform::waitForBackgroundWork();
    QCoreApplication::processEvents();
    QCOMPARE(w.wave->displayPeaks(), referencePeaks(shortClip, 299, 3.0));

    // Short clips stay synchronous; a waveform destroyed mid-summary is harmless.
    w.wave->setAudioData(ramp(44100, -1, 1), 1000);
    QCOMPARE(w.wave->displayPeaks().size(), 99);
    auto *doomed = new AudioWaveformWidget;
    doomed->resize(200, 50);
    doomed->setAudioData(rising, 1000);
    delete doomed;
}

void TestFennwayLoader::summaryGrownInUnevenStepsMatchesOneBuild()
{
    // A decoder hands over chunks of any length (a three-channel file's chunks are not a whole
    // number of blocks): a summary grown chunk by chunk gives what one build over the clip gives.
    QList<float> data(3 * waveform::PeakSummary::kBlock * waveform::PeakSummary::kGroup + 777);
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = float(std::sin(double(i) * 0.37) * (0.2 + double(i % 5003) / 5003.0));
    waveform::PeakSummary whole;
    whole.build(data.constData(), data.size(), false);
    waveform::PeakSummary grown;
    qsizetype count = 0;
    for (const qsizetype step : {1, 255, 257, 16383, 3, 349525}) {
        count = qMin(data.size(), count + step);
        grown.extend(data.constData(), count, true);
    }
    grown.extend(data.constData(), data.size(), true);
    for (const int width : {3, 300, 641, 1280}) {
        const waveform::Slicing s = waveform::slicing(width, 1.0, data.size());
        QCOMPARE(grown.reduceSlices(s, false), whole.reduceSlices(s, false));
    }
}

void TestFennwayLoader::followsAMediaPlayer()
{
    PlayerWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.wave->setAudioData(QList<float>(44100, 0.5f), 1000);

    // A real QMediaPlayer, no media and no sound device: its signals drive the waveform.
    {
        QMediaPlayer player;
        followMediaPlayer(w.wave, &player);
        Q_EMIT player.durationChanged(60000);
        Q_EMIT player.positionChanged(15000);
        QCOMPARE(w.wave->duration(), 60000.0);
        QCOMPARE(w.wave->position(), 15000);
        QCOMPARE(w.wave->playedBarCount(), 25);
        Q_EMIT player.positionChanged(qint64(1) << 40); // past int: held at the end
        QCOMPARE(w.wave->playedBarCount(), 100);
    }
    // The player is gone: the connections went with it, and clicks still move the waveform.
    QTest::mouseClick(w.wave, Qt::LeftButton, Qt::NoModifier, QPoint(150, 40));
    QCOMPARE(w.wave->position(), 30000);

    // Seeking: a click sets the player's position, which comes back to the waveform.
    FakePlayer fake;
    fake.play(90000);
    followMediaPlayer(w.wave, &fake);
    QCOMPARE(w.wave->duration(), 90000.0);
    QCOMPARE(w.wave->position(), 0);
    QTest::mouseClick(w.wave, Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    QCOMPARE(fake.seeks, QList<qint64>{30000});
    QCOMPARE(w.wave->position(), 30000);
    QTest::keyClick(w.wave, Qt::Key_End);
    QCOMPARE(fake.seeks.last(), 90000);
    fake.setPosition(45000);
    QCOMPARE(w.wave->playedBarCount(), 50);
}

QTEST_MAIN(TestFennwayLoader)
#include "tst_fennway_loader.moc"
