# SPDX-License-Identifier: BSD-3-Clause
"""Tool box, waveform, status label and splitter from Python."""

import gc
import math
import struct
import wave

import pytest
from PyQt6 import sip
from PyQt6.QtCore import QObject, QPoint, QSize, Qt, pyqtSignal
from PyQt6.QtGui import QColor
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QLabel, QTextEdit

import larkspur
from conftest import Recorder, settle


def test_tool_box_takes_its_widgets_and_reports_the_current_card(window):
    box = larkspur.ToolBox(window)
    box.resize(300, 400)
    box.addItem(QLabel("first"), "First", larkspur.SorrelIcon.SETTING, "Details")
    card = box.addItem(QTextEdit(), "Second")
    gc.collect()     # no Python reference is left to either widget
    assert isinstance(card, larkspur.ToolBoxCard) and box.card(1) is card
    assert box.count() == 2 and box.widget(0).text() == "first"
    assert not sip.ispyowned(box.widget(1))
    changed = Recorder()
    box.currentChanged.connect(changed)
    box.setCurrentIndex(1)
    assert changed.calls == [(1,)] and isinstance(box.currentWidget(), QTextEdit)
    assert box.itemText(7) == "" and box.widget(7) is None and not box.isItemEnabled(-1)
    box.addItem(None, "Empty")       # ignored content, as in C++
    assert box.count() == 3
    with pytest.raises(TypeError):
        box.addItem("not a widget", "Title")


def test_waveform_reduces_samples_and_reports_clicks(window):
    wave = larkspur.AudioWaveformWidget(window)
    wave.resize(300, 60)
    samples = [math.sin(i / 20.0) for i in range(3000)]
    wave.setAudioData(samples, 3000)
    settle()
    peaks = wave.displayPeaks()
    assert peaks and all(isinstance(p, tuple) and len(p) == 2 for p in peaks)
    assert -1.0 <= min(p[0] for p in peaks) < 0 < max(p[1] for p in peaks) <= 1.0
    clicked = Recorder()
    wave.positionClicked.connect(clicked)
    QTest.mouseClick(wave, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier, QPoint(150, 30))
    assert len(clicked.calls) == 1 and 1300 < clicked.calls[0][0] < 1700
    wave.setPosition(1500)
    assert 0 < wave.playedBarCount() < len(peaks)
    with pytest.raises(TypeError):
        wave.setAudioData("not samples", 10)
    with pytest.raises(TypeError):
        wave.setAudioData([0.1, "x"], 10)


def test_status_label_levels(window):
    status = larkspur.StatusLabel("Connected", window, larkspur.InfoLevel.SUCCESS)
    assert status.getLevel() == larkspur.InfoLevel.SUCCESS and status.getText() == "Connected"
    status.error()
    assert status.getLevel() == larkspur.InfoLevel.ERROR
    light, dark = status.levelColor()
    assert isinstance(light, QColor) and isinstance(dark, QColor)
    assert isinstance(status.badge, larkspur.StatusDotBadge)
    status.setDotSize(QSize(10, 10))
    assert status.badge.size() == QSize(10, 10)
    with pytest.raises(TypeError):
        status.setLevel(3)
    # INFORMATION is the neutral level under its intended spelling, the same as INFOAMTION.
    status.setLevel(larkspur.InfoLevel.INFORMATION)
    assert status.getLevel() is larkspur.InfoLevel.INFOAMTION
    # The level is a Qt property too, named by its enum.
    assert status.setProperty("level", larkspur.InfoLevel.WARNING)
    assert status.getLevel() == larkspur.InfoLevel.WARNING


def test_splitter_makes_themed_handles(window):
    splitter = larkspur.Splitter(Qt.Orientation.Horizontal, window)
    splitter.addWidget(QLabel("left"))
    splitter.addWidget(QLabel("right"))
    handle = splitter.handle(1)
    assert isinstance(handle, larkspur.SplitterHandle)
    assert handle.sizeHint().width() == 16


def write_wav(path, seconds=0.5, rate=8000):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(b"".join(struct.pack("<h", int(12000 * math.sin(i / 8.0)))
                                 for i in range(int(seconds * rate))))


def wait_until(condition, ms=10000):
    for _ in range(ms // 10):
        if condition():
            return True
        QTest.qWait(10)
    return condition()


def test_waveform_loads_a_file_in_the_background(window, tmp_path):
    path = tmp_path / "tone.wav"
    write_wav(path)
    wave_widget = larkspur.AudioWaveformWidget(window)
    wave_widget.resize(300, 60)
    loader = wave_widget.loader()
    assert isinstance(loader, larkspur.AudioWaveformLoader) and loader is wave_widget.loader()
    assert loader.waveform() is wave_widget and loader.channel() == larkspur.AudioWaveformLoader.kMixDown
    finished, errors = Recorder(), Recorder()
    loader.finished.connect(finished)
    loader.errorOccurred.connect(errors)
    wave_widget.loadFile(str(path))
    assert wait_until(lambda: finished.calls and wave_widget.displayPeaks())
    assert not loader.isLoading() and errors.calls == []
    assert loader.sampleRate() == 8000 and loader.channelCount() == 1
    assert loader.durationMs() == 500 and wave_widget.duration() == 500
    assert len(loader.samples()) == 4000 and loader.fileName() == str(path)
    missing = str(tmp_path / "missing.wav")
    loader.load(missing)
    assert wait_until(lambda: errors.calls)
    assert missing in errors.calls[0][0] and loader.errorString() == errors.calls[0][0]
    assert wave_widget.displayPeaks() == [] and loader.samples() == []
    # A loader of its own: a waveform that goes away while it decodes cancels the load.
    own = larkspur.AudioWaveformLoader()
    other = larkspur.AudioWaveformWidget(window)
    own.setWaveform(other)
    own.load(str(path))
    sip.delete(other)
    assert own.waveform() is None and not own.isLoading()
    own.load(str(path))
    assert wait_until(lambda: not own.isLoading()) and len(own.samples()) == 4000
    own.setWaveform(None)
    with pytest.raises(TypeError):
        own.setWaveform(QLabel())


def test_vectorised_flag_has_both_names(window):
    wave_widget = larkspur.AudioWaveformWidget(window)
    assert wave_widget.useVectorised is False
    wave_widget.useVectorised = True
    assert wave_widget.useNumpy is True
    wave_widget.setAudioData([0.5, -0.5] * 50, 100, False)
    assert wave_widget.useVectorised is False


class FakePlayer(QObject):
    """The members of QMediaPlayer that a waveform follows, in milliseconds."""

    durationChanged = pyqtSignal("qint64")
    positionChanged = pyqtSignal("qint64")

    def __init__(self, duration=0):
        super().__init__()
        self._duration = duration
        self._position = 0

    def duration(self):
        return self._duration

    def position(self):
        return self._position

    def setPosition(self, ms):
        self._position = ms
        self.positionChanged.emit(ms)


def test_waveform_follows_a_media_player(window):
    wave_widget = larkspur.AudioWaveformWidget(window)
    wave_widget.resize(300, 60)
    wave_widget.setAudioData([math.sin(i / 5.0) for i in range(2000)], 2000)
    player = FakePlayer(duration=4000)
    larkspur.followMediaPlayer(wave_widget, player)
    assert wave_widget.duration() == 4000 and wave_widget.position() == 0
    player.setPosition(1000)
    assert wave_widget.position() == 1000
    player.durationChanged.emit(2**40)       # past int's range: held at its end
    assert wave_widget.duration() == 2**31 - 1
    player.durationChanged.emit(4000)
    settle()
    QTest.mouseClick(wave_widget, Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier,
                     QPoint(225, 30))
    assert 2800 < player.position() < 3200 and wave_widget.position() == player.position()
    sip.delete(wave_widget)
    player.setPosition(10)                   # the waveform has gone: nothing happens
    with pytest.raises(AttributeError):
        larkspur.followMediaPlayer(larkspur.AudioWaveformWidget(window), QObject())
    with pytest.raises(TypeError):
        larkspur.followMediaPlayer(None, player)
    with pytest.raises(TypeError):
        larkspur.followMediaPlayer(larkspur.AudioWaveformWidget(window), None)
