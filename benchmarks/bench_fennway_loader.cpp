// SPDX-License-Identifier: BSD-3-Clause
// Loading real recordings into the waveform (speech made by espeak-ng, repeated to length in the
// build tree), each figure stated against its own baseline in the same run:
// - time to first bars of a one-hour 44.1 kHz WAV and FLAC against libsndfile decoding the same
//   file on its own into a buffer (ratio = first_bars / decode; target <= 1.2);
// - the longest the GUI thread was kept from its event loop from the load's start until the
//   loader and its workers are idle again (max_stall_ms; target <= 16), measured by a 1 ms timer
//   on that thread; the same less the time the thread waited for a CPU (max_own_stall_ms); and
//   the most CPU time it used between two ticks (max_busy_ms): on a loaded machine the first
//   measures the machine as much as the code, the other two the code;
// - the peak resident memory the load added, against the decoded samples' size (peak_mem_ratio;
//   target <= 1.3);
// - the same for ten hours at 16 kHz (FLAC);
// - setAudioData() of an hour of samples already in memory: the GUI thread's stall against the
//   synchronous summary it used to wait for (sync_summary_ms).
#include <larkspur/components/widgets/fennway.h>
#include <larkspur/components/widgets/fennway/backgroundwork_p.h>
#include <larkspur/components/widgets/fennway_p.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <sndfile.h>

#include <cstdlib>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <unistd.h>

using namespace larkspur;

namespace {

QString audioFile(const char *name)
{
    return QStringLiteral(LARKSPUR_AUDIO_DIR "/") + QLatin1String(name);
}

// Seconds libsndfile takes to decode the whole file into one buffer, and the frame count.
double decodeOnly(const QString &path, qint64 *frames)
{
    QElapsedTimer t;
    t.start();
    SF_INFO info{};
    SNDFILE *f = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!f)
        return -1;
    std::unique_ptr<float, decltype(&std::free)> buffer(
        static_cast<float *>(std::malloc(size_t(info.frames) * size_t(info.channels) * 4)),
        &std::free);
    const sf_count_t got = sf_readf_float(f, buffer.get(), info.frames);
    sf_close(f);
    benchmark::DoNotOptimize(buffer.get());
    *frames = got;
    return t.nsecsElapsed() / 1e9;
}

qint64 procStatusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// Resets the peak resident size and returns the current one, in bytes.
qint64 resetPeakMemory()
{
    waveform::waitForBackgroundWork();
    QCoreApplication::processEvents();
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    return procStatusKb("VmRSS:") * 1024;
}

// The GUI thread's stalls, from a 1 ms timer on that thread: the longest gap between two ticks
// beyond the 1 ms itself (what a user feels); that gap less the time the thread sat ready to run
// while it waited for a CPU (the kernel's schedstat), which leaves its own work and its waiting
// for a lock or for the kernel; and the most CPU time the thread used between two ticks, its own
// work alone. On a busy machine the first grows with the load, the others hardly.
class StallMeter
{
public:
    StallMeter()
    {
        _schedstat = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
        _timer.setTimerType(Qt::PreciseTimer);
        _timer.setInterval(1);
        QObject::connect(&_timer, &QTimer::timeout, [this] { _tick(); });
        _clock.start();
        _lastSched = readSchedstat();
        _timer.start();
    }
    ~StallMeter()
    {
        if (_schedstat >= 0)
            ::close(_schedstat);
    }
    StallMeter(const StallMeter &) = delete;
    StallMeter &operator=(const StallMeter &) = delete;

    double worstMs() const { return _worst / 1e6; }
    double worstOwnMs() const { return _worstOwn / 1e6; }
    double worstBusyMs() const { return _worstBusy / 1e6; }

private:
    // Nanoseconds this thread has run, and spent runnable but waiting for a CPU; 0 where unknown.
    struct Sched
    {
        qint64 run = 0;
        qint64 wait = 0;
    };
    Sched readSchedstat() const
    {
        char text[96];
        const ssize_t n = _schedstat >= 0 ? ::pread(_schedstat, text, sizeof text - 1, 0) : -1;
        if (n <= 0)
            return {};
        text[n] = '\0';
        const QList<QByteArray> fields = QByteArray(text).split(' ');
        if (fields.size() < 2)
            return {};
        return {fields.at(0).toLongLong(), fields.at(1).toLongLong()};
    }

    void _tick()
    {
        const qint64 now = _clock.nsecsElapsed();
        const Sched sched = readSchedstat();
        const qint64 gap = now - _last - 1000000;
        _worst = qMax(_worst, gap);
        _worstOwn = qMax(_worstOwn, gap - (sched.wait - _lastSched.wait));
        _worstBusy = qMax(_worstBusy, sched.run - _lastSched.run);
        _last = now;
        _lastSched = sched;
    }

    int _schedstat = -1;
    QTimer _timer;
    QElapsedTimer _clock;
    qint64 _last = 0;
    Sched _lastSched;
    qint64 _worst = 0;
    qint64 _worstOwn = 0;
    qint64 _worstBusy = 0;
};

// Runs the event loop until `w` has painted bars, as the application's own loop would.
void waitForBars(AudioWaveformWidget &w, const bool &failed)
{
    struct PaintWatch : QObject
    {
        bool painted = false;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted = painted ||
                          !static_cast<AudioWaveformWidget *>(watched)->displayPeaks().isEmpty();
            return false;
        }
    } watch;
    w.installEventFilter(&watch);
    while (!watch.painted && !failed)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    w.removeEventFilter(&watch);
}

// Runs the event loop on, while a meter ticks, until the loader and fennway's workers are idle,
// and a little longer, so that whatever they posted last has run and been measured.
void settle(const AudioWaveformLoader *loader)
{
    while ((loader && loader->isLoading()) || !waveform::waitForBackgroundWork(0))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 20)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void loadFile(benchmark::State &state, const char *name)
{
    const QString path = audioFile(name);
    double decodeSum = 0, barsSum = 0, memRatioMax = 0, stallMax = 0, ownStallMax = 0, busyMax = 0;
    for (auto _ : state) {
        qint64 frames = 0;
        const double decode = decodeOnly(path, &frames);
        if (decode < 0) {
            state.SkipWithError("missing audio file");
            return;
        }
        const qint64 base = resetPeakMemory();

        auto *w = new AudioWaveformWidget;
        w->resize(1280, 120);
        w->show();
        bool failed = false;
        QObject::connect(w->loader(), &AudioWaveformLoader::errorOccurred,
                         [&failed] { failed = true; });
        QElapsedTimer t;
        double bars;
        {
            StallMeter meter;
            t.start();
            w->loadFile(path);
            waitForBars(*w, failed);
            bars = t.nsecsElapsed() / 1e9;
            settle(w->loader());
            stallMax = qMax(stallMax, meter.worstMs());
            ownStallMax = qMax(ownStallMax, meter.worstOwnMs());
            busyMax = qMax(busyMax, meter.worstBusyMs());
        }
        const qint64 peak = procStatusKb("VmHWM:") * 1024 - base;
        if (failed) {
            state.SkipWithError("load failed");
            delete w;
            return;
        }
        state.SetIterationTime(bars);
        decodeSum += decode;
        barsSum += bars;
        memRatioMax = qMax(memRatioMax, double(peak) / double(frames * qint64(sizeof(float))));
        delete w;
        waveform::waitForBackgroundWork();
    }
    const double n = double(state.iterations());
    state.counters["decode_s"] = decodeSum / n;
    state.counters["first_bars_s"] = barsSum / n;
    state.counters["ratio"] = barsSum / decodeSum;
    state.counters["max_stall_ms"] = stallMax;
    state.counters["max_own_stall_ms"] = ownStallMax;
    state.counters["max_busy_ms"] = busyMax;
    state.counters["peak_mem_ratio"] = memRatioMax;
}

void BM_LoadHourWav(benchmark::State &state)
{
    loadFile(state, "hour.wav");
}

void BM_LoadHourFlac(benchmark::State &state)
{
    loadFile(state, "hour.flac");
}

void BM_LoadTenHoursFlac(benchmark::State &state)
{
    loadFile(state, "tenhours.flac");
}

// An hour of 44.1 kHz samples handed over with setAudioData(), replacing the previous hour.
void BM_SetAudioDataHour(benchmark::State &state)
{
    const qsizetype count = qsizetype(3600) * 44100;
    QList<float> a(count), b(count);
    for (qsizetype i = 0; i < count; ++i) {
        a[i] = float((i * 7919) % 2001) / 1000.0f - 1.0f;
        b[i] = -a[i];
    }
    double syncMs = 0, callMs = 0, stallMax = 0, ownStallMax = 0, busyMax = 0;
    {
        QElapsedTimer t;
        t.start();
        waveform::PeakSummary s;
        s.build(a.constData(), count, true);
        syncMs = t.nsecsElapsed() / 1e6;
    }
    auto *w = new AudioWaveformWidget;
    w->resize(1280, 120);
    w->show();
    bool flip = false;
    const bool failed = false;
    for (auto _ : state) {
        StallMeter meter;
        QElapsedTimer t;
        t.start();
        w->setAudioData(flip ? a : b, 3600000, true);
        callMs = qMax(callMs, t.nsecsElapsed() / 1e6);
        waitForBars(*w, failed);
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        settle(nullptr);
        flip = !flip;
        stallMax = qMax(stallMax, meter.worstMs());
        ownStallMax = qMax(ownStallMax, meter.worstOwnMs());
        busyMax = qMax(busyMax, meter.worstBusyMs());
    }
    {
        // Destroying the widget frees its hour on a worker as well.
        StallMeter meter;
        delete w;
        settle(nullptr);
        stallMax = qMax(stallMax, meter.worstMs());
        ownStallMax = qMax(ownStallMax, meter.worstOwnMs());
        busyMax = qMax(busyMax, meter.worstBusyMs());
    }
    state.counters["sync_summary_ms"] = syncMs;
    state.counters["call_ms"] = callMs;
    state.counters["max_stall_ms"] = stallMax;
    state.counters["max_own_stall_ms"] = ownStallMax;
    state.counters["max_busy_ms"] = busyMax;
}

} // namespace

BENCHMARK(BM_LoadHourWav)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadHourFlac)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadTenHoursFlac)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SetAudioDataHour)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
