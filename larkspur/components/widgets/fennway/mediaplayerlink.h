// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/components/widgets/fennway.h>

#include <QObject>

#include <limits>

namespace larkspur {

/// Ties `waveform` to a media player: the waveform follows the player's position and duration,
/// and a click (or a seek key) on the waveform seeks the player there. Works with QMediaPlayer,
/// or any QObject with its position()/duration() getters, setPosition(qint64) and
/// positionChanged(qint64)/durationChanged(qint64) signals, all in milliseconds; a template, so
/// that fennway itself does not link Qt Multimedia.
///
///     auto *player = new QMediaPlayer(window);
///     player->setAudioOutput(new QAudioOutput(player));
///     player->setSource(QUrl::fromLocalFile(path));
///     waveform->loadFile(path);
///     larkspur::followMediaPlayer(waveform, player);
///
/// The connections end when either object is destroyed. Call it once per pair; the clip shown
/// should be the player's (loadFile() gives the duration in milliseconds as well), so that its
/// bars line up with the player's time.
template <typename Player>
void followMediaPlayer(AudioWaveformWidget *waveform, Player *player)
{
    // Times past int's range (about 596 hours) stay at its end instead of wrapping.
    const auto toInt = [](qint64 ms) {
        return int(qBound(qint64(0), ms, qint64(std::numeric_limits<int>::max())));
    };
    QObject::connect(player, &Player::durationChanged, waveform,
                     [waveform, toInt](qint64 ms) { waveform->setDuration(toInt(ms)); });
    QObject::connect(player, &Player::positionChanged, waveform,
                     [waveform, toInt](qint64 ms) { waveform->setPosition(toInt(ms)); });
    QObject::connect(waveform, &AudioWaveformWidget::positionClicked, player,
                     [player](int ms) { player->setPosition(qint64(ms)); });
    // A clip handed over before the player knew its media keeps the player's word on timing.
    if (player->duration() > 0)
        waveform->setDuration(toInt(player->duration()));
    waveform->setPosition(toInt(player->position()));
}

} // namespace larkspur
