# SPDX-License-Identifier: BSD-3-Clause
"""Tool box, waveform, status label and splitter from Python."""

import gc
import math

import pytest
from PyQt6 import sip
from PyQt6.QtCore import QPoint, QSize, Qt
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
