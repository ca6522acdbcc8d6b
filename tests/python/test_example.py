# SPDX-License-Identifier: BSD-3-Clause
"""The Python example builds its window, with each widget, and shows it."""

import importlib.util
import os
import pathlib

from PyQt6 import sip
from PyQt6.QtWidgets import QWidget

import larkspur
from conftest import settle


def load_example():
    path = pathlib.Path(os.environ.get("LARKSPUR_EXAMPLES_DIR",
                                       pathlib.Path(__file__).parents[2] / "examples" / "python"))
    found = importlib.util.spec_from_file_location("larkspur_example", path / "larkspur_example.py")
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def test_example_window_shows_each_widget():
    window = load_example().build_window()
    window.show()
    settle()
    for kind in (larkspur.TopNavigationBar, larkspur.ImageGallery, larkspur.ToolBox,
                 larkspur.Splitter, larkspur.AudioWaveformWidget, larkspur.StatusLabel,
                 larkspur.PrimaryPushButton):
        assert window.findChildren(kind), kind.__name__
    gallery = window.findChildren(larkspur.ImageGallery)[0]
    assert gallery.count() == 3 and gallery.isVisible()
    sip.delete(window)
    settle()
