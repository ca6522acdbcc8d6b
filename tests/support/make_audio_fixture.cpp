// SPDX-License-Identifier: BSD-3-Clause
// Makes the audio files that the tests, benchmarks and demo read, from a real recording (speech
// spoken by espeak-ng): the recording is resampled to the wanted rate and repeated, with pauses of
// varying length between the repetitions, until the wanted length is reached.
//
//   make_audio_fixture IN OUT RATE SECONDS [CHANNELS]
//
// OUT's suffix picks the format: .wav (16-bit PCM) or .flac (16-bit). With two channels the right
// channel is the speech a tenth of a second later at half the level, so a mix-down differs from
// either channel.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int fail(const std::string &message)
{
    std::fprintf(stderr, "make_audio_fixture: %s\n", message.c_str());
    return 1;
}

bool endsWith(const std::string &s, const std::string &suffix)
{
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5)
        return fail("usage: make_audio_fixture IN OUT RATE SECONDS [CHANNELS]");
    const std::string in = argv[1];
    const std::string out = argv[2];
    const int rate = std::atoi(argv[3]);
    const double seconds = std::atof(argv[4]);
    const int channels = argc > 5 ? std::atoi(argv[5]) : 1;
    if (rate <= 0 || !(seconds > 0) || channels < 1 || channels > 2)
        return fail("bad rate, length or channel count");

    SF_INFO inInfo{};
    SNDFILE *src = sf_open(in.c_str(), SFM_READ, &inInfo);
    if (!src)
        return fail(in + ": " + sf_strerror(nullptr));
    std::vector<float> interleaved(size_t(inInfo.frames) * size_t(inInfo.channels));
    sf_readf_float(src, interleaved.data(), inInfo.frames);
    sf_close(src);
    std::vector<float> speech(size_t(inInfo.frames));
    for (size_t i = 0; i < speech.size(); ++i)
        speech[i] = interleaved[i * size_t(inInfo.channels)];
    if (speech.empty())
        return fail(in + ": no samples");

    // Linear interpolation to the output rate.
    const double ratio = double(inInfo.samplerate) / rate;
    const size_t resampledCount = size_t(double(speech.size()) / ratio);
    std::vector<float> voice(resampledCount);
    for (size_t i = 0; i < resampledCount; ++i) {
        const double at = double(i) * ratio;
        const size_t k = size_t(at);
        const double frac = at - double(k);
        const float a = speech[std::min(k, speech.size() - 1)];
        const float b = speech[std::min(k + 1, speech.size() - 1)];
        voice[i] = float(a + (b - a) * frac);
    }

    SF_INFO outInfo{};
    outInfo.samplerate = rate;
    outInfo.channels = channels;
    outInfo.format = (endsWith(out, ".flac") ? SF_FORMAT_FLAC : SF_FORMAT_WAV) | SF_FORMAT_PCM_16;
    SNDFILE *dst = sf_open(out.c_str(), SFM_WRITE, &outInfo);
    if (!dst)
        return fail(out + ": " + sf_strerror(nullptr));

    const sf_count_t total = sf_count_t(std::llround(seconds * rate));
    const sf_count_t delay = rate / 10;
    // The output in repetitions of the speech, each followed by 0.2 .. 0.9 s of silence.
    std::vector<float> cycle;
    std::vector<float> frame(size_t(channels) * 65536);
    sf_count_t written = 0;
    unsigned pauseSeed = 1;
    while (written < total) {
        pauseSeed = pauseSeed * 1103515245u + 12345u;
        const size_t pause = size_t(rate) * (2 + (pauseSeed >> 16) % 8) / 10;
        cycle.assign(voice.begin(), voice.end());
        cycle.resize(voice.size() + pause, 0.0f);
        const sf_count_t n = std::min<sf_count_t>(sf_count_t(cycle.size()), total - written);
        for (sf_count_t done = 0; done < n;) {
            const sf_count_t chunk = std::min<sf_count_t>(65536, n - done);
            for (sf_count_t i = 0; i < chunk; ++i) {
                const sf_count_t at = done + i;
                if (channels == 1) {
                    frame[size_t(i)] = cycle[size_t(at)];
                } else {
                    frame[size_t(2 * i)] = cycle[size_t(at)];
                    frame[size_t(2 * i + 1)] =
                        at >= delay ? 0.5f * cycle[size_t(at - delay)] : 0.0f;
                }
            }
            if (sf_writef_float(dst, frame.data(), chunk) != chunk) {
                sf_close(dst);
                return fail(out + ": write failed");
            }
            done += chunk;
        }
        written += n;
    }
    sf_close(dst);
    return 0;
}
