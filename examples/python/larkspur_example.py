#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
"""A window with each widget of the Larkspur pack, from Python.

    PYTHONPATH=<where the larkspur module is> /usr/bin/python3 larkspur_example.py [photo]

A navigation bar switches between two pages: a gallery beside a tool box in a splitter, and a
waveform over a status label. A photo opens in a light box when clicked, and the Settings button
opens a dialog whose pages a navigation bar switches.
"""

import math
import sys

from PyQt6.QtCore import Qt
from PyQt6.QtGui import QColor, QImage, QLinearGradient, QPainter, QPixmap
from PyQt6.QtWidgets import QApplication, QLabel, QStackedWidget, QVBoxLayout, QWidget

import larkspur


def sample_image(width=640, height=400, hue=200):
    """A gradient picture, so the example runs without any photo at hand."""
    image = QImage(width, height, QImage.Format.Format_RGB32)
    painter = QPainter(image)
    gradient = QLinearGradient(0, 0, width, height)
    gradient.setColorAt(0, QColor.fromHsv(hue, 160, 240))
    gradient.setColorAt(1, QColor.fromHsv((hue + 60) % 360, 200, 120))
    painter.fillRect(image.rect(), gradient)
    painter.end()
    return image


def build_window(photo=None):
    """Builds the example's window; `photo` is a path (str or pathlib.Path) or None."""
    window = QWidget()
    window.setWindowTitle("Larkspur from Python")
    layout = QVBoxLayout(window)

    # A top navigation bar: one item per page; a click runs the Python callable given with it.
    bar = larkspur.TopNavigationBar(window)
    pages = QStackedWidget(window)
    bar.addItem("photos", "Photos", larkspur.SorrelIcon.PHOTO, lambda: pages.setCurrentIndex(0))
    bar.addItem("music", "Music", larkspur.SorrelIcon.MUSIC, lambda: pages.setCurrentIndex(1))
    layout.addWidget(bar)
    layout.addWidget(pages, 1)

    # Page 1: a gallery and a tool box side by side in a splitter with themed handles.
    splitter = larkspur.Splitter(Qt.Orientation.Horizontal)
    gallery = larkspur.ImageGallery(splitter)
    # Images may be paths (str or pathlib.Path), QImages or QPixmaps.
    gallery.addImages([photo or sample_image(hue=20), sample_image(hue=120),
                       QPixmap.fromImage(sample_image(hue=260))],
                      ["First", "Second", "Third"])
    tool_box = larkspur.ToolBox(splitter)
    tool_box.addItem(QLabel("Exposure, contrast..."), "Adjust", larkspur.SorrelIcon.SETTING)
    tool_box.addItem(QLabel("Title, date, place"), "Details", larkspur.SorrelIcon.INFO)
    tool_box.setCurrentIndex(0)
    splitter.setSizes([600, 240])
    pages.addWidget(splitter)

    # Page 2: an audio waveform that seeks where it is clicked, and a status label.
    music = QWidget()
    music_layout = QVBoxLayout(music)
    waveform = larkspur.AudioWaveformWidget(music)
    waveform.setAudioData([math.sin(i / 40.0) * math.sin(i / 9000.0) for i in range(48000)], 48000)
    waveform.setFixedHeight(64)
    status = larkspur.StatusLabel("Nothing played yet", music, larkspur.InfoLevel.ATTENTION)
    waveform.positionClicked.connect(waveform.setPosition)
    waveform.positionClicked.connect(
        lambda position: (status.setText(f"Playing from {position / 48000:.1%}"), status.success()))
    music_layout.addWidget(waveform)
    music_layout.addWidget(status)
    music_layout.addStretch(1)
    pages.addWidget(music)

    # A photo that opens in a light box over the window when clicked.
    thumbnail = QLabel(window)
    picture = QPixmap(str(photo)) if photo else QPixmap.fromImage(sample_image(hue=20))
    thumbnail.setPixmap(picture.scaledToHeight(72, Qt.TransformationMode.SmoothTransformation))
    larkspur.ImageLightBoxManager.instance().registerImage(
        thumbnail, window, photo or sample_image(hue=20), "Photo")
    layout.addWidget(thumbnail)

    # A dialog whose pages a navigation bar switches; each page's object name is its key.
    def open_settings():
        dialog = larkspur.TopNavigationDialog(window)
        general = QLabel("General settings")
        general.setObjectName("general")
        dialog.addSubInterface(general, larkspur.SorrelIcon.SETTING, "General")
        dialog.applySignal.connect(lambda: status.setText("Settings applied"))
        dialog.resize(520, 400)
        dialog.exec()
        dialog.deleteLater()

    settings = larkspur.PrimaryPushButton("Settings...", window, larkspur.SorrelIcon.SETTING)
    settings.clicked.connect(open_settings)
    layout.addWidget(settings)

    bar.setCurrentItem("photos")
    window.resize(960, 640)
    return window


def main():
    app = QApplication(sys.argv)
    larkspur.setTheme(larkspur.Theme.AUTO)             # or Theme.LIGHT / Theme.DARK
    larkspur.setThemeColor(QColor(0, 120, 212))        # the accent colour
    window = build_window(sys.argv[1] if len(sys.argv) > 1 else None)
    window.show()
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())
