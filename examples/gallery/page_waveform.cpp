// SPDX-License-Identifier: BSD-3-Clause
#include "pagekit.h"
#include "pages.h"

#include <larkspur/components/widgets/fennway.h>
#include <larkspur/hostkit/hostkit.h>

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace larkspur;

namespace {

const QString kPageLight = QStringLiteral(
    "QFrame#card { background: rgb(251, 251, 251); border: 1px solid rgba(0, 0, 0, 0.07);"
    " border-radius: 8px; }"
    "QLabel#caption { color: rgba(0, 0, 0, 0.62); font-size: 12px; }"
    "QLabel#time { color: rgba(0, 0, 0, 0.62); font-size: 12px; }"
    "QToolButton { background: rgba(0, 0, 0, 0.04); border: 1px solid rgba(0, 0, 0, 0.06);"
    " border-radius: 18px; }"
    "QToolButton:hover { background: rgba(0, 0, 0, 0.07); }");
const QString kPageDark = QStringLiteral(
    "QFrame#card { background: rgb(43, 43, 43); border: 1px solid rgba(255, 255, 255, 0.06);"
    " border-radius: 8px; }"
    "QLabel#caption { color: rgba(255, 255, 255, 0.62); font-size: 12px; }"
    "QLabel#time { color: rgba(255, 255, 255, 0.62); font-size: 12px; }"
    "QToolButton { background: rgba(255, 255, 255, 0.06); border: 1px solid rgba(255, 255, 255,"
    " 0.08); border-radius: 18px; }"
    "QToolButton:hover { background: rgba(255, 255, 255, 0.1); }");

constexpr int kSampleRate = 22050;

// A short piece rendered in code: a plucked melody over a soft bass, in phrases with rests, so
// the waveform shows attacks, decays and quiet passages. Returns the samples; the length is 24 s.
QList<float> renderEtude()
{
    // (start beat, length in beats, MIDI note, loudness); 0.5 s per beat.
    struct Note
    {
        double beat, length;
        int midi;
        float gain;
    };
    const QList<Note> melody = {
        {0, 1, 72, 0.55f},   {1, 1, 76, 0.5f},      {2, 1, 79, 0.6f},     {3, 1, 84, 0.7f},
        {4, 2, 83, 0.65f},   {6, 1, 79, 0.45f},     {7, 1, 76, 0.4f},     {8, 3, 77, 0.6f},
        {12, 0.5, 74, 0.3f}, {12.5, 0.5, 76, 0.3f}, {13, 0.5, 77, 0.35f}, {13.5, 0.5, 79, 0.4f},
        {14, 1, 81, 0.55f},  {15, 1, 79, 0.5f},     {16, 2, 77, 0.6f},    {18, 1, 76, 0.5f},
        {19, 1, 74, 0.45f},  {20, 3, 72, 0.7f},     {24, 1, 67, 0.25f},   {25, 1, 69, 0.3f},
        {26, 1, 71, 0.35f},  {27, 1, 72, 0.4f},     {28, 1, 76, 0.8f},    {29, 1, 79, 0.85f},
        {30, 2, 84, 0.95f},  {32, 1, 83, 0.7f},     {33, 1, 81, 0.6f},    {34, 2, 79, 0.55f},
        {36, 1, 77, 0.5f},   {37, 1, 76, 0.45f},    {38, 1, 74, 0.4f},    {39, 1, 71, 0.35f},
        {40, 6, 72, 0.75f},
    };
    const QList<Note> bass = {
        {0, 4, 48, 0.3f},   {4, 4, 43, 0.3f},  {8, 4, 41, 0.3f},   {14, 4, 45, 0.25f},
        {18, 4, 43, 0.25f}, {24, 4, 48, 0.2f}, {28, 4, 45, 0.35f}, {32, 4, 41, 0.35f},
        {36, 4, 43, 0.3f},  {40, 6, 36, 0.4f},
    };
    const double beatSeconds = 0.5;
    const int total = 24 * kSampleRate;
    QList<float> out(total, 0.0f);
    const auto addNote = [&](const Note &n, double brightness) {
        const double freq = 440.0 * std::pow(2.0, (n.midi - 69) / 12.0);
        const int start = int(n.beat * beatSeconds * kSampleRate);
        const double held = n.length * beatSeconds;
        const int length = int((held + 0.6) * kSampleRate); // ring on after release
        for (int i = 0; i < length && start + i < total; ++i) {
            const double t = double(i) / kSampleRate;
            // Fast attack, exponential decay, release after the held length.
            double env = std::min(1.0, t / 0.008) * std::exp(-t * 2.2);
            if (t > held)
                env *= std::exp(-(t - held) * 9.0);
            const double w = 2 * M_PI * freq * t;
            const double tone = std::sin(w) +
                                brightness * 0.5 * std::sin(2 * w) * std::exp(-t * 4) +
                                brightness * 0.25 * std::sin(3 * w) * std::exp(-t * 6);
            out[start + i] += float(n.gain * env * tone * 0.6);
        }
    };
    for (const Note &n : melody)
        addNote(n, 1.0);
    for (const Note &n : bass)
        addNote(n, 0.4);
    for (float &x : out)
        x = std::tanh(x); // a gentle limiter keeps the peaks below 1
    return out;
}

QString clock(int ms)
{
    const int s = qMax(0, ms) / 1000;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

class WaveformPage : public GalleryPage
{
public:
    WaveformPage()
    {
        const QList<float> clip = renderEtude();
        const int durationMs = int(qint64(clip.size()) * 1000 / kSampleRate);

        // The player: title, waveform, play button and time.
        auto *player = card(this);
        auto *title = new SubtitleLabel(tr("Morning Etude"), player);
        auto *artist = caption(tr("Generated piano sketch, 24 seconds, 22.05 kHz mono"), player);
        _wave = new AudioWaveformWidget(player);
        _wave->setMinimumHeight(110);
        _wave->setAudioData(clip, durationMs, true);
        _wave->setPosition(durationMs * 38 / 100);

        _play = new QToolButton(player);
        _play->setFixedSize(36, 36);
        _play->setIconSize(QSize(16, 16));
        _play->setCursor(Qt::PointingHandCursor);
        _time = new QLabel(player);
        _time->setObjectName(QStringLiteral("time"));

        auto *controls = new QHBoxLayout;
        controls->addWidget(_play);
        controls->addSpacing(8);
        controls->addWidget(_time);
        controls->addStretch(1);
        auto *hint = caption(tr("Click the waveform to seek"), player);
        hint->setWordWrap(false);
        controls->addWidget(hint);

        auto *playerLayout = new QVBoxLayout(player);
        playerLayout->setContentsMargins(20, 16, 20, 16);
        playerLayout->setSpacing(6);
        playerLayout->addWidget(title);
        playerLayout->addWidget(artist);
        playerLayout->addSpacing(10);
        playerLayout->addWidget(_wave);
        playerLayout->addSpacing(6);
        playerLayout->addLayout(controls);

        // The same clip with wider bars, accent-coloured played bars and the hover marker.
        auto *styled = card(this);
        _styled = new AudioWaveformWidget(styled);
        _styled->setMinimumHeight(80);
        _styled->setBarWidth(4);
        _styled->setGapWidth(2);
        _styled->setLightIndicatorColor(QColor(0, 0, 0, 60));
        _styled->setDarkIndicatorColor(QColor(255, 255, 255, 90));
        _styled->setAudioData(clip, durationMs);
        _styled->setPosition(durationMs * 71 / 100);
        _applyAccent();
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeColorChanged, this,
                [this] { _applyAccent(); });
        auto *styledLayout = new QVBoxLayout(styled);
        styledLayout->setContentsMargins(20, 16, 20, 16);
        styledLayout->addWidget(
            caption(tr("Bars 4 px wide with 2 px gaps, played part in the accent colour, the "
                       "pointer's marker shown"),
                    styled));
        styledLayout->addWidget(_styled);

        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        layout->addWidget(player);
        layout->addWidget(styled);
        layout->addStretch(1);
        larkspur::setStyleSheet(this, kPageLight, kPageDark);

        _timer = new QTimer(this);
        _timer->setInterval(50);
        connect(_timer, &QTimer::timeout, this, [this] {
            const int next = _wave->position() + _timer->interval();
            _wave->setPosition(next >= int(_wave->duration()) ? 0 : next);
            _updateTime();
        });
        connect(_play, &QToolButton::clicked, this, [this] {
            if (_timer->isActive())
                _timer->stop();
            else
                _timer->start();
            _updateTime();
        });
        connect(_wave, &AudioWaveformWidget::positionClicked, this, [this] { _updateTime(); });
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this,
                [this] { _updateTime(); });
        _updateTime();
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        GalleryPage::showEvent(e);
        _timer->start(); // the clip "plays" while the page is visible
        _updateTime();
        // Show the marker as if the pointer rested over the second waveform.
        QTimer::singleShot(0, this, [this] {
            const QPointF pos(_styled->width() * 0.42, _styled->height() / 2.0);
            QMouseEvent move(QEvent::MouseMove, pos, _styled->mapToGlobal(pos), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(_styled, &move);
        });
    }

    void hideEvent(QHideEvent *e) override
    {
        _timer->stop();
        GalleryPage::hideEvent(e);
    }

private:
    void _applyAccent()
    {
        _styled->setLightPlayedBarColor(themeColor());
        _styled->setDarkPlayedBarColor(themeColorShade(2));
    }

    void _updateTime()
    {
        _play->setIcon(
            toQIcon(_timer && _timer->isActive() ? SorrelIcon::PAUSE : SorrelIcon::PLAY));
        _time->setText(clock(_wave->position()) + QStringLiteral(" / ") +
                       clock(int(_wave->duration())));
    }

    AudioWaveformWidget *_wave;
    AudioWaveformWidget *_styled;
    QToolButton *_play;
    QLabel *_time;
    QTimer *_timer = nullptr;
};

} // namespace

GalleryPage *createWaveformPage()
{
    return new WaveformPage;
}
