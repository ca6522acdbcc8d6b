// SPDX-License-Identifier: BSD-3-Clause
#include "pagekit.h"
#include "pages.h"

#include <larkspur/components/widgets/fennway.h>
#include <larkspur/components/widgets/fennway/mediaplayerlink.h>
#include <larkspur/hostkit/hostkit.h>

#include <QApplication>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

using namespace larkspur;

namespace {

// The light and dark sheets style labels only by their object names "caption" and "time". A tool
// button 36 px square with an 18 px radius is drawn as a circle.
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

// Real recordings: speech spoken by espeak-ng when the demo was built, and a sound of the
// freedesktop sound theme (Ogg Vorbis).
const QString kSpeechFile = QStringLiteral(LARKSPUR_AUDIO_DIR "/speech.wav");
// Both paths are built from macros fixed at build time; nothing here checks that the files exist,
// and a failed load shows up through _showWhenLoaded.
const QString kThemeSound = QStringLiteral(LARKSPUR_SOUND_THEME "/phone-incoming-call.oga");

// Formats milliseconds as minutes and zero-padded seconds; for example, 65432 ms gives 65 s, shown
// as "1:05".
QString clock(int ms)
{
    // Negative input counts as zero; integer division drops any part of a second.
    const int s = qMax(0, ms) / 1000;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

class WaveformPage : public GalleryPage
{
public:
    WaveformPage()
    {
        // The player: title, waveform, play button and time. The waveform decodes the file in
        // the background and follows the media player, which plays the same file where there is
        // a sound device; without one the play button moves the position silently.
        auto *player = card(this);
        auto *title = new SubtitleLabel(tr("Speech sample"), player);
        auto *artist =
            caption(tr("Spoken by espeak-ng when the demo was built, 22.05 kHz mono WAV"), player);
        _wave = new AudioWaveformWidget(player);
        _wave->setMinimumHeight(110);
        _wave->useNumpy = true;
        _player = new QMediaPlayer(this);
        // Decided once: if no audio output exists at construction, the page uses the silent timer
        // path for its whole life, even if a device appears later.
        _audible = !QMediaDevices::audioOutputs().isEmpty();
        if (_audible)
            _player->setAudioOutput(new QAudioOutput(_player));
        _player->setSource(QUrl::fromLocalFile(kSpeechFile));
        followMediaPlayer(_wave, _player);
        // Connected before loadFile, so the loader's finished or error signal cannot arrive before
        // anyone listens.
        _showWhenLoaded(_wave, artist, 38);
        _wave->loadFile(kSpeechFile);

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
        // caption() turns wrapping on; turning it off keeps the hint on one line beside the
        // controls.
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
        auto *styledCaption =
            caption(tr("A sound of the freedesktop sound theme (Ogg Vorbis): bars 4 px wide with "
                       "2 px gaps, played part in the accent colour, the pointer's marker shown"),
                    styled);
        // The second clip starts 71 percent into its length once it has loaded; this widget has no
        // player behind it.
        _showWhenLoaded(_styled, styledCaption, 71);
        _styled->loadFile(kThemeSound);
        // The played-bar colours are set now and again on every theme colour change.
        _applyAccent();
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeColorChanged, this,
                [this] { _applyAccent(); });
        auto *styledLayout = new QVBoxLayout(styled);
        styledLayout->setContentsMargins(20, 16, 20, 16);
        styledLayout->addWidget(styledCaption);
        styledLayout->addWidget(_styled);

        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        layout->addWidget(player);
        layout->addWidget(styled);
        layout->addStretch(1);
        larkspur::setStyleSheet(this, kPageLight, kPageDark);

        // The silent player: every 50 ms it moves the position forward by one interval and wraps
        // to 0 at the end. For a 3000 ms clip at 2960, next is 3010, which is at least 3000, so
        // the position becomes 0. While the duration is still 0, every tick resets to 0.
        _timer = new QTimer(this);
        _timer->setInterval(50);
        connect(_timer, &QTimer::timeout, this, [this] {
            const int next = _wave->position() + _timer->interval();
            _wave->setPosition(next >= int(_wave->duration()) ? 0 : next);
            _updateTime();
        });
        // With sound, the click toggles the media player; without it, the click toggles the timer.
        // _updateTime runs at once so the icon changes even before any player signal arrives.
        connect(_play, &QToolButton::clicked, this, [this] {
            if (_audible)
                _isPlaying() ? _player->pause() : _player->play();
            else if (_timer->isActive())
                _timer->stop();
            else
                _timer->start();
            _updateTime();
        });
        // Position, state, seek clicks and theme changes all go through _updateTime, so the icon,
        // the accessible name and the time text stay in step.
        connect(_player, &QMediaPlayer::positionChanged, this, [this] { _updateTime(); });
        connect(_player, &QMediaPlayer::playbackStateChanged, this, [this] { _updateTime(); });
        connect(_wave, &AudioWaveformWidget::positionClicked, this, [this] { _updateTime(); });
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this,
                [this] { _updateTime(); });
        _updateTime();
    }

protected:
    // Without sound, showing the page starts the silent clock, and hideEvent stops it.
    void showEvent(QShowEvent *e) override
    {
        GalleryPage::showEvent(e);
        if (!_audible)
            _timer->start(); // without sound the clip "plays" silently while the page is visible
        _updateTime();
        // Show the marker as if the pointer rested over the second waveform.
        QTimer::singleShot(0, this, [this] {
            // Deferred by a zero-length single shot so the widget has its laid-out size. On a
            // widget 500 px wide, the marker sits at x 210, at half the height.
            const QPointF pos(_styled->width() * 0.42, _styled->height() / 2.0);
            QMouseEvent move(QEvent::MouseMove, pos, _styled->mapToGlobal(pos), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(_styled, &move);
        });
    }

    // Both the timer and the player stop before the base class runs, so leaving the page silences
    // it.
    void hideEvent(QHideEvent *e) override
    {
        _timer->stop();
        _player->pause();
        GalleryPage::hideEvent(e);
    }

private:
    // Light themes draw played bars in the theme colour itself; dark themes use
    // themeColorShade(2).
    void _applyAccent()
    {
        _styled->setLightPlayedBarColor(themeColor());
        _styled->setDarkPlayedBarColor(themeColorShade(2));
    }

    bool _isPlaying() const
    {
        // With sound, the player's state decides. Without it, the timer does, with a check for
        // _timer still being null before the constructor creates it.
        return _audible ? _player->playbackState() == QMediaPlayer::PlayingState
                        : _timer && _timer->isActive();
    }

    // Once `wave` has its clip, shows it `percent` into its length; a failed load's message
    // replaces the caption.
    void _showWhenLoaded(AudioWaveformWidget *wave, QLabel *label, int percent)
    {
        connect(wave->loader(), &AudioWaveformLoader::finished, this, [this, wave, percent] {
            // Integer arithmetic: a 5000 ms clip at 38 percent gives 190000 / 100 = 1900 ms. Only
            // the main waveform moves the media player too.
            const int at = int(wave->duration()) * percent / 100;
            wave->setPosition(at);
            if (wave == _wave)
                _player->setPosition(at);
            _updateTime();
        });
        // On a load error, the loader's message replaces the card's caption text.
        connect(wave->loader(), &AudioWaveformLoader::errorOccurred, label, &QLabel::setText);
    }

    void _updateTime()
    {
        // _isPlaying is asked twice, once for the icon and once for the accessible name, so both
        // describe the same state.
        _play->setIcon(toQIcon(_isPlaying() ? SorrelIcon::PAUSE : SorrelIcon::PLAY));
        _play->setAccessibleName(_isPlaying() ? tr("Pause") : tr("Play"));
        // The time always shows the main waveform, whichever widget triggered the update.
        _time->setText(clock(_wave->position()) + QStringLiteral(" / ") +
                       clock(int(_wave->duration())));
    }

    // The main waveform, synced to _player; _styled is the decorated second clip.
    AudioWaveformWidget *_wave;
    AudioWaveformWidget *_styled;
    QToolButton *_play;
    QLabel *_time;
    // Null until the constructor creates it; _isPlaying depends on this default.
    QTimer *_timer = nullptr;
    QMediaPlayer *_player;
    // True when an audio output existed at construction; it picks between the player path and the
    // timer path everywhere.
    bool _audible = false;
};

} // namespace

// Builds a new waveform page on every call.
GalleryPage *createWaveformPage()
{
    return new WaveformPage;
}
