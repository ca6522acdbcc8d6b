# SPDX-License-Identifier: BSD-3-Clause
"""The navigation bar and the navigation dialog from Python: click slots, signals, the route-key
error, None for no current item, and the pages the dialog takes over."""

import gc

import pytest
from PyQt6 import sip
from PyQt6.QtCore import Qt
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QLabel, QWidget

import larkspur
from conftest import Recorder, settle


def test_items_run_python_slots_and_report_selection(window):
    bar = larkspur.TopNavigationBar(window)
    bar.resize(500, 39)
    clicks = Recorder()
    changed = Recorder()
    bar.currentItemChanged.connect(changed)
    assert bar.currentRouteKey() is None and bar.currentItem() is None
    home = bar.addItem("home", "Home", larkspur.SorrelIcon.HOME, clicks)
    music = bar.addItem("music", "", larkspur.SorrelIcon.MUSIC)
    bar.addSeparator(larkspur.TopNavigationPosition.RIGHT)
    assert isinstance(home, larkspur.TopNavigationPushButton)
    assert isinstance(music, larkspur.TopNavigationToolButton)
    settle()
    QTest.mouseClick(home, Qt.MouseButton.LeftButton)
    assert len(clicks.calls) == 1
    assert bar.currentRouteKey() == "home" and changed.calls == [("home",)]
    bar.setCurrentItem("music")
    assert bar.currentItem() is music and bar.routeKey(music) == "music"
    assert bar.items() == {"home": home, "music": music}
    assert bar.addItem("home", "Again") is None
    assert isinstance(bar.rightItems()[0], larkspur.TopNavigationSeparator)


def test_unknown_route_key_raises_route_key_error(window):
    bar = larkspur.TopNavigationBar(window)
    with pytest.raises(larkspur.RouteKeyError, match="`missing` is illegal.") as info:
        bar.item("missing")
    assert isinstance(info.value, LookupError)
    assert str(info.value) == "`missing` is illegal."


def test_callers_buttons_and_wrong_types(window):
    bar = larkspur.TopNavigationBar(window)
    own = larkspur.TopNavigationPushButton("Own", bar)
    bar.addWidget("own", own)
    assert bar.item("own") is own
    bar.addWidget("none", None)      # ignored, as in C++
    assert "none" not in bar.items()
    with pytest.raises(TypeError):
        bar.addItem("x", "X", 5)
    with pytest.raises(TypeError):
        bar.addItem("x", "X", None, "not callable")
    with pytest.raises(TypeError):
        bar.setCurrentItem(3)
    bar.removeWidget("own")
    settle()
    assert sip.isdeleted(own)


def test_badge_follows_a_navigation_item(window):
    bar = larkspur.TopNavigationBar(window)
    item = bar.addItem("inbox", "Inbox")
    badge = larkspur.InfoBadge(3, bar)
    manager = larkspur.InfoBadgeManager.make("TopNav", item, badge)
    assert isinstance(manager, larkspur.TopNavigationInfoBadgeManager)


def named(name):
    page = QLabel(name)
    page.setObjectName(name)
    return page


def test_dialog_takes_its_pages_and_emits_apply(window):
    dialog = larkspur.TopNavigationDialog(window)
    page = named("general")
    item = dialog.addSubInterface(page, larkspur.SorrelIcon.SETTING, "General")
    assert isinstance(item, larkspur.TopNavigationPushButton)
    assert not sip.ispyowned(page)          # the dialog owns it now
    del page
    gc.collect()
    assert dialog.stackedWidget.widget(0).objectName() == "general"
    applied = Recorder()
    dialog.applySignal.connect(applied)
    dialog.applyButton.click()
    assert applied.calls == [()]
    dialog.addSubInterface(named("more"), larkspur.SorrelIcon.INFO, "More")
    dialog.navigationInterface.setCurrentItem("more")
    assert dialog.stackedWidget.currentWidget().objectName() == "more"


def test_a_page_without_name_raises_and_stays_the_callers(window):
    dialog = larkspur.TopNavigationDialog(window)
    page = QLabel("no name")
    message = "The object name of `interface` can't be empty string."
    with pytest.raises(ValueError) as info:
        dialog.addSubInterface(page, larkspur.SorrelIcon.SETTING, "Nameless")
    assert str(info.value) == message
    assert sip.ispyowned(page) and page.parent() is None
    with pytest.raises(ValueError):
        dialog.addSubInterface(None, None, "None")
    assert dialog.stackedWidget.count() == 0


class Refusing(larkspur.TopNavigationDialog):
    """A dialog whose check, written in Python, keeps it open."""

    checks = 0

    def validate(self):
        Refusing.checks += 1
        return False


def test_validate_written_in_python_keeps_the_dialog_open(window):
    dialog = Refusing(window)
    dialog.show()
    dialog.yesButton.click()
    assert Refusing.checks == 1 and dialog.isVisible()
