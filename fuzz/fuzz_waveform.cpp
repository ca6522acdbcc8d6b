// SPDX-License-Identifier: BSD-3-Clause
// Fuzzes the waveform's data and sizes: the input's head sets the widget width, the bar and gap
// widths, the duration and the position (and the reduction path); the rest is taken as float
// samples, bit for bit, so every NaN, infinity and denormal occurs.

#include "fuzzapp.h"

#include <larkspur/components/widgets/fennway.h>

#include <QMouseEvent>

#include <cstdint>
#include <cstring>

using namespace larkspur;

namespace {

struct Header
{
    int16_t width;
    uint8_t flags;
    uint8_t clickX;
    float barWidth;
    float gapWidth;
    int32_t duration;
    int32_t position;
};

// Made once and never destroyed: the application outlives every run.
AudioWaveformWidget *wave = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startApplication();
    wave = new AudioWaveformWidget;
    wave->resize(300, 48);
    wave->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Header h{};
    std::memcpy(&h, data, std::min(size, sizeof h));
    const size_t rest = size > sizeof h ? size - sizeof h : 0;
    QList<float> samples(qsizetype(rest / sizeof(float)));
    if (!samples.isEmpty())
        std::memcpy(samples.data(), data + sizeof h, size_t(samples.size()) * sizeof(float));

    // Widths up to 2047 (negative ones become 0 in Qt); heights 0 .. 504 from the flags' upper
    // bits, 48 when they are clear.
    wave->resize(h.width % 2048, ((h.flags >> 2) ^ 6) * 8);
    // Half of the inputs set the widths before the data (they count), half after (drawn only).
    const bool widthsFirst = h.flags & 1;
    if (widthsFirst) {
        wave->setBarWidth(h.barWidth);
        wave->setGapWidth(h.gapWidth);
    } else {
        wave->setBarWidth(2);
        wave->setGapWidth(1);
    }
    // The vectorised and the plain reductions must agree.
    wave->setAudioData(samples, h.duration, !(h.flags & 2));
    const QList<QPair<float, float>> peaks = wave->displayPeaks();
    wave->setAudioData(samples, h.duration, h.flags & 2);
    const QList<QPair<float, float>> other = wave->displayPeaks();
    if (other != peaks) {
        for (qsizetype i = 0; i < qMin(peaks.size(), other.size()); ++i) {
            if (peaks[i] != other[i]) {
                std::fprintf(stderr, "bar %lld: (%g, %g) against (%g, %g)\n", (long long)i,
                             peaks[i].first, peaks[i].second, other[i].first, other[i].second);
                break;
            }
        }
        std::fprintf(stderr, "the two reductions differ (%lld and %lld bars)\n",
                     (long long)peaks.size(), (long long)other.size());
        std::abort();
    }
    wave->setPosition(h.position);
    if (!widthsFirst) {
        wave->setBarWidth(h.barWidth);
        wave->setGapWidth(h.gapWidth);
    }

    // Hover and click at a place from the input (possibly outside the widget).
    const QPointF at(double(h.clickX) * 8 - 512, wave->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, at, wave->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(wave, &move);
    fuzz::paintChecked(wave);
    QMouseEvent press(QEvent::MouseButtonPress, at, wave->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(wave, &press);
    fuzz::paintChecked(wave);
    return 0;
}
