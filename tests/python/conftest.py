# SPDX-License-Identifier: BSD-3-Clause
"""Shared fixtures of the Python tests: one QApplication, and a shown top-level window per test."""

import gc

import pytest
from PyQt6 import sip
from PyQt6.QtCore import QCoreApplication, QEvent
from PyQt6.QtGui import QColor, QImage
from PyQt6.QtWidgets import QApplication, QWidget

import larkspur


@pytest.fixture(scope="session", autouse=True)
def app():
    application = QApplication.instance() or QApplication([])
    yield application


def settle():
    """Runs pending events, deferred deletes included."""
    for _ in range(3):
        QCoreApplication.sendPostedEvents(None, QEvent.Type.DeferredDelete)
        QCoreApplication.processEvents()


def wait_for_decodes(timeout_ms=30000):
    """Runs events until the decoding threads are idle and their results delivered."""
    for _ in range(100):
        assert larkspur.ImageDecoder.waitForDone(timeout_ms)
        QCoreApplication.sendPostedEvents()
        QCoreApplication.processEvents()
        if larkspur.ImageDecoder.isIdle():
            return
    raise AssertionError("the decoding threads kept finding work")


@pytest.fixture
def window():
    """A shown top-level window that the test fills; deleted (with its children) afterwards."""
    w = QWidget()
    w.resize(640, 480)
    w.show()
    yield w
    if not sip.isdeleted(w):
        sip.delete(w)
    settle()
    gc.collect()


@pytest.fixture(autouse=True)
def light_theme():
    larkspur.setTheme(larkspur.Theme.LIGHT)
    yield
    larkspur.setTheme(larkspur.Theme.LIGHT)


def image(width=40, height=30, color="darkcyan"):
    img = QImage(width, height, QImage.Format.Format_RGB32)
    img.fill(QColor(color))
    return img


class Recorder:
    """A Python slot that records what it receives."""

    def __init__(self):
        self.calls = []

    def __call__(self, *args):
        self.calls.append(args)
