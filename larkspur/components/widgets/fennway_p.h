// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The peak computation of AudioWaveformWidget: min/max reduction of sample runs, the slicing of a
// clip into bars, and the block summary that makes a new bar count cheap. Not installed:
// applications use the widget; the pack's tests, benchmarks and fuzzers use these directly.

#include <larkspur/export/fennway_export.h>

#include <QList>
#include <QPair>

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
    bool isEmpty() const { return _count == 0; }

    /// The min/max of samples [begin, end) of the summarised data.
    MinMax reduce(qsizetype begin, qsizetype end, bool vectorised) const;

    /// Every slice of `s`, as reduceSlices() would give it.
    QList<QPair<float, float>> reduceSlices(Slicing s, bool vectorised) const;

private:
    const float *_data = nullptr;
    qsizetype _count = 0;
    QList<MinMax> _blocks;
    QList<MinMax> _groups;
};

} // namespace waveform

} // namespace larkspur
