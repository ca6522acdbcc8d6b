// SPDX-License-Identifier: BSD-3-Clause
// Peak computation over one hour of 44.1 kHz mono: the plain loop, the SSE2 loop and a bare read of
// the same buffer (the memory-bound floor), then the cost of a new bar count (a resize) worked out
// from the block summary against a full rescan of the samples.
#include <larkspur/components/widgets/fennway.h>
// The peak computation: a private header of the source tree, not installed.
#include <larkspur/components/widgets/fennway_p.h>

#include <benchmark/benchmark.h>

#include <QList>

#include <cmath>
#include <random>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace larkspur::waveform;

namespace {

// 3600 seconds at 44,100 samples each gives 158,760,000 floats, or 635,040,000 bytes of buffer.
constexpr qsizetype kSamples = qsizetype(3600) * 44100; // 158,760,000

const QList<float> &hourOfAudio()
{
    // The static local makes the hour get generated once, on the first call, and shared by every
    // benchmark here.
    static const QList<float> kData = [] {
        QList<float> d(kSamples);
        // The fixed seed gives every run the same samples.
        std::minstd_rand rng(1);
        float phase = 0;
        for (qsizetype i = 0; i < kSamples; ++i) {
            // A step of 0.0627 rad repeats about every 100.2 samples, near 440 Hz at 44.1 kHz.
            // Wrapping at 2π keeps the float phase small over the whole hour.
            phase += 0.0627f;
            if (phase > 6.2831853f)
                phase -= 6.2831853f;
            // rng() % 2001 gives 0 to 2000, which maps to [-1, 1]. After the 0.6 and 0.05 weights,
            // every sample stays within ±0.65.
            const float noise = float(rng() % 2001) / 1000.0f - 1.0f;
            d[i] = 0.6f * std::sin(phase) + 0.05f * noise;
        }
        return d;
    }();
    return kData;
}

const PeakSummary &summary()
{
    // The summary is built once, so BM_ResizeFromSummary times only the resize and not the build.
    static const PeakSummary kSummary = [] {
        PeakSummary p;
        p.build(hourOfAudio().constData(), kSamples, true);
        return p;
    }();
    return kSummary;
}

Slicing slicesFor(benchmark::State &state)
{
    // state.range(0) is the bar count, 640 or 2560, set by bars().
    return slicing(int(state.range(0)), 1.0, kSamples);
}

void BM_ReadPass(benchmark::State &state)
{
    const float *p = hourOfAudio().constData();
    for (auto _ : state) {
#if defined(__SSE2__)
        // The four independent accumulators let the loads overlap. OR is used because only the
        // reads matter. 158,760,000 / 16 = 9,922,500 steps, so no sample is left over.
        __m128 a0 = _mm_setzero_ps(), a1 = a0, a2 = a0, a3 = a0;
        qsizetype i = 0;
        for (; i + 16 <= kSamples; i += 16) {
            a0 = _mm_or_ps(a0, _mm_loadu_ps(p + i));
            a1 = _mm_or_ps(a1, _mm_loadu_ps(p + i + 4));
            a2 = _mm_or_ps(a2, _mm_loadu_ps(p + i + 8));
            a3 = _mm_or_ps(a3, _mm_loadu_ps(p + i + 12));
        }
        __m128 all = _mm_or_ps(_mm_or_ps(a0, a1), _mm_or_ps(a2, a3));
        benchmark::DoNotOptimize(all);
#else
        float sum = 0;
        for (qsizetype i = 0; i < kSamples; ++i)
            sum += p[i];
        benchmark::DoNotOptimize(sum);
#endif
    }
    // Counting the whole buffer per iteration puts this floor and both peak loops on the same
    // bytes-per-second scale.
    state.SetBytesProcessed(state.iterations() * kSamples * qsizetype(sizeof(float)));
}

void BM_PeaksPlain(benchmark::State &state)
{
    const Slicing s = slicesFor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(reduceSlices(hourOfAudio().constData(), s, false));
    state.SetBytesProcessed(state.iterations() * kSamples * qsizetype(sizeof(float)));
}

void BM_PeaksVectorised(benchmark::State &state)
{
    const Slicing s = slicesFor(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(reduceSlices(hourOfAudio().constData(), s, true));
    state.SetBytesProcessed(state.iterations() * kSamples * qsizetype(sizeof(float)));
}

void BM_SummaryBuild(benchmark::State &state)
{
    for (auto _ : state) {
        PeakSummary p;
        p.build(hourOfAudio().constData(), kSamples, true);
        // Keeping p alive stops the build from being optimised away.
        benchmark::DoNotOptimize(p);
    }
}

void BM_ResizeFromSummary(benchmark::State &state)
{
    const Slicing s = slicesFor(state);
    const PeakSummary &p = summary();
    for (auto _ : state)
        benchmark::DoNotOptimize(p.reduceSlices(s, true));
}

void BM_ResizeFullRescan(benchmark::State &state)
{
    const Slicing s = slicesFor(state);
    // This is the same call as BM_PeaksVectorised, timed here beside the summary-based resize for
    // the same bar count.
    for (auto _ : state)
        benchmark::DoNotOptimize(reduceSlices(hourOfAudio().constData(), s, true));
}

void configure(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

void bars(benchmark::internal::Benchmark *b)
{
    configure(b);
    // Each bar-count benchmark runs once per argument, 640 and 2560.
    b->Arg(640)->Arg(2560);
}

} // namespace

BENCHMARK(BM_ReadPass)->Apply(configure);
BENCHMARK(BM_PeaksPlain)->Apply(bars);
BENCHMARK(BM_PeaksVectorised)->Apply(bars);
BENCHMARK(BM_SummaryBuild)->Apply(configure);
BENCHMARK(BM_ResizeFromSummary)->Apply(bars);
BENCHMARK(BM_ResizeFullRescan)->Apply(bars);

BENCHMARK_MAIN();
