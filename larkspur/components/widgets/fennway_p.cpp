// SPDX-License-Identifier: BSD-3-Clause
#include "fennway_p.h"

#include <QtGlobal>

#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace larkspur {

namespace waveform {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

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
    if (!data || count <= _count) {
        if (!data || count <= 0)
            clear();
        return;
    }
    _data = data;
    _count = count;
    // Blocks and groups already summarised stay; those completed by the new samples are added.
    const qsizetype blocks = count / kBlock;
    for (qsizetype b = _blocks.size(); b < blocks; ++b)
        _blocks.append(reduceInto(data + b * kBlock, kBlock, kIdentity, vectorised));
    const qsizetype groups = blocks / kGroup;
    for (qsizetype g = _groups.size(); g < groups; ++g) {
        MinMax acc = kIdentity;
        for (qsizetype k = 0; k < kGroup; ++k)
            acc = combine(acc, _blocks[g * kGroup + k]);
        _groups.append(acc);
    }
}

void PeakSummary::clear()
{
    _data = nullptr;
    _count = 0;
    _blocks.clear();
    _groups.clear();
}

MinMax PeakSummary::reduce(qsizetype begin, qsizetype end, bool vectorised) const
{
    begin = qBound<qsizetype>(0, begin, _count);
    end = qBound<qsizetype>(begin, end, _count);
    if (end - begin < 2 * kBlock)
        return reduceSamples(_data + begin, end - begin, vectorised);

    // Ragged ends from the samples, whole blocks from the summary.
    const qsizetype firstBlock = (begin + kBlock - 1) / kBlock;
    const qsizetype endBlock = end / kBlock;
    MinMax acc = reduceInto(_data + begin, firstBlock * kBlock - begin, kIdentity, vectorised);
    acc = reduceInto(_data + endBlock * kBlock, end - endBlock * kBlock, acc, vectorised);

    const qsizetype firstGroup = (firstBlock + kGroup - 1) / kGroup;
    const qsizetype endGroup = endBlock / kGroup;
    if (firstGroup < endGroup) {
        for (qsizetype b = firstBlock; b < firstGroup * kGroup; ++b)
            acc = combine(acc, _blocks[b]);
        for (qsizetype g = firstGroup; g < endGroup; ++g)
            acc = combine(acc, _groups[g]);
        for (qsizetype b = endGroup * kGroup; b < endBlock; ++b)
            acc = combine(acc, _blocks[b]);
    } else {
        for (qsizetype b = firstBlock; b < endBlock; ++b)
            acc = combine(acc, _blocks[b]);
    }
    return acc;
}

QList<QPair<float, float>> PeakSummary::reduceSlices(Slicing s, bool vectorised) const
{
    QList<QPair<float, float>> peaks;
    if (!_data || s.numBars <= 0 || s.frameLength <= 0 || s.numBars * s.frameLength > _count)
        return peaks;
    peaks.reserve(s.numBars);
    for (qsizetype i = 0; i < s.numBars; ++i)
        peaks.append(finishPair(reduce(i * s.frameLength, (i + 1) * s.frameLength, vectorised)));
    return peaks;
}

} // namespace waveform

} // namespace larkspur
