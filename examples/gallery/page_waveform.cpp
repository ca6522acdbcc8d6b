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

const QString pageLight = QStringLiteral(
    "QFrame#card { background: rgb(251, 251, 251); border: 1px solid rgba(0, 0, 0, 0.07);"
    " border-radius: 8px; }"
    "QLabel#caption { color: rgba(0, 0, 0, 0.62); font-size: 12px; }"
    "QLabel#time { color: rgba(0, 0, 0, 0.62); font-size: 12px; }"
    "QToolButton { background: rgba(0, 0, 0, 0.04); border: 1px solid rgba(0, 0, 0, 0.06);"
    " border-radius: 18px; }"
    "QToolButton:hover { background: rgba(0, 0, 0, 0.07); }");
const QString pageDark = QStringLiteral(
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
const QString kThemeSound = QStringLiteral(LARKSPUR_SOUND_THEME "/phone-incoming-call.oga");

QString clock(int ms)
{
    const int s = qMax(0, ms) / 1000;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QFrame *card(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("card"));
    return frame;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("caption"));
    label->setWordWrap(true);
    return label;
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
        m_wave = new AudioWaveformWidget(player);
        m_wave->setMinimumHeight(110);
        m_wave->useNumpy = true;
        m_player = new QMediaPlayer(this);
        m_audible = !QMediaDevices::audioOutputs().isEmpty();
        if (m_audible)
            m_player->setAudioOutput(new QAudioOutput(m_player));
        m_player->setSource(QUrl::fromLocalFile(kSpeechFile));
        followMediaPlayer(m_wave, m_player);
        showWhenLoaded(m_wave, artist, 38);
        m_wave->loadFile(kSpeechFile);

        m_play = new QToolButton(player);
        m_play->setFixedSize(36, 36);
        m_play->setIconSize(QSize(16, 16));
        m_play->setCursor(Qt::PointingHandCursor);
        m_time = new QLabel(player);
        m_time->setObjectName(QStringLiteral("time"));

        auto *controls = new QHBoxLayout;
        controls->addWidget(m_play);
        controls->addSpacing(8);
        controls->addWidget(m_time);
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
        playerLayout->addWidget(m_wave);
        playerLayout->addSpacing(6);
        playerLayout->addLayout(controls);

        // The same clip with wider bars, accent-coloured played bars and the hover marker.
        auto *styled = card(this);
        m_styled = new AudioWaveformWidget(styled);
        m_styled->setMinimumHeight(80);
        m_styled->setBarWidth(4);
        m_styled->setGapWidth(2);
        m_styled->setLightIndicatorColor(QColor(0, 0, 0, 60));
        m_styled->setDarkIndicatorColor(QColor(255, 255, 255, 90));
        auto *styledCaption =
            caption(tr("A sound of the freedesktop sound theme (Ogg Vorbis): bars 4 px wide with "
                       "2 px gaps, played part in the accent colour, the pointer's marker shown"),
                    styled);
        showWhenLoaded(m_styled, styledCaption, 71);
        m_styled->loadFile(kThemeSound);
        applyAccent();
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeColorChanged, this,
                [this] { applyAccent(); });
        auto *styledLayout = new QVBoxLayout(styled);
        styledLayout->setContentsMargins(20, 16, 20, 16);
        styledLayout->addWidget(styledCaption);
        styledLayout->addWidget(m_styled);

        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        layout->addWidget(player);
        layout->addWidget(styled);
        layout->addStretch(1);
        larkspur::setStyleSheet(this, pageLight, pageDark);

        m_timer = new QTimer(this);
        m_timer->setInterval(50);
        connect(m_timer, &QTimer::timeout, this, [this] {
            const int next = m_wave->position() + m_timer->interval();
            m_wave->setPosition(next >= int(m_wave->duration()) ? 0 : next);
            updateTime();
        });
        connect(m_play, &QToolButton::clicked, this, [this] {
            if (m_audible)
                isPlaying() ? m_player->pause() : m_player->play();
            else if (m_timer->isActive())
                m_timer->stop();
            else
                m_timer->start();
            updateTime();
        });
        connect(m_player, &QMediaPlayer::positionChanged, this, [this] { updateTime(); });
        connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this] { updateTime(); });
        connect(m_wave, &AudioWaveformWidget::positionClicked, this, [this] { updateTime(); });
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this,
                [this] { updateTime(); });
        updateTime();
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        GalleryPage::showEvent(e);
        if (!m_audible)
            m_timer->start(); // without sound the clip "plays" silently while the page is visible
        updateTime();
        // Show the marker as if the pointer rested over the second waveform.
        QTimer::singleShot(0, this, [this] {
            const QPointF pos(m_styled->width() * 0.42, m_styled->height() / 2.0);
            QMouseEvent move(QEvent::MouseMove, pos, m_styled->mapToGlobal(pos), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(m_styled, &move);
        });
    }

    void hideEvent(QHideEvent *e) override
    {
        m_timer->stop();
        m_player->pause();
        GalleryPage::hideEvent(e);
    }

private:
    void applyAccent()
    {
        m_styled->setLightPlayedBarColor(themeColor());
        m_styled->setDarkPlayedBarColor(themeColorShade(2));
    }

    bool isPlaying() const
    {
        return m_audible ? m_player->playbackState() == QMediaPlayer::PlayingState
                         : m_timer && m_timer->isActive();
    }

    // Once `wave` has its clip, shows it `percent` into its length; a failed load's message
    // replaces the caption.
    void showWhenLoaded(AudioWaveformWidget *wave, QLabel *label, int percent)
    {
        connect(wave->loader(), &AudioWaveformLoader::finished, this, [this, wave, percent] {
            const int at = int(wave->duration()) * percent / 100;
            wave->setPosition(at);
            if (wave == m_wave)
                m_player->setPosition(at);
            updateTime();
        });
        connect(wave->loader(), &AudioWaveformLoader::errorOccurred, label, &QLabel::setText);
    }

    void updateTime()
    {
        m_play->setIcon(toQIcon(isPlaying() ? SorrelIcon::PAUSE : SorrelIcon::PLAY));
        m_time->setText(clock(m_wave->position()) + QStringLiteral(" / ") +
                        clock(int(m_wave->duration())));
    }

    AudioWaveformWidget *m_wave;
    AudioWaveformWidget *m_styled;
    QToolButton *m_play;
    QLabel *m_time;
    QTimer *m_timer = nullptr;
    QMediaPlayer *m_player;
    bool m_audible = false;
};

} // namespace

GalleryPage *createWaveformPage()
{
    return new WaveformPage;
}
