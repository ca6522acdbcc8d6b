# SPDX-License-Identifier: BSD-3-Clause
"""The host kit from Python: theme, icons, the navigation history, badges, actions, style sheets,
the backdrop blur, the flip view and the decoding threads."""

import gc
import pathlib

import pytest
from PyQt6 import sip
from PyQt6.QtCore import QLocale, QPoint, QSize
from PyQt6.QtGui import QColor, QIcon
from PyQt6.QtWidgets import QLabel, QStackedWidget, QWidget

import larkspur
from conftest import Recorder, image, settle, wait_for_decodes


def test_theme_switch_reaches_python_slots():
    dark = Recorder()
    larkspur.ThemeNotifier.instance().themeChanged.connect(dark)
    try:
        larkspur.setTheme(larkspur.Theme.DARK)
        assert larkspur.isDarkTheme()
        assert larkspur.theme() == larkspur.Theme.DARK
        assert larkspur.themed("light", "dark") == "dark"
        larkspur.setTheme(larkspur.Theme.LIGHT)
        assert larkspur.themed("light", "dark") == "light"
        assert dark.calls == [(True,), (False,)]
    finally:
        larkspur.ThemeNotifier.instance().themeChanged.disconnect(dark)


def test_accent_colour_and_its_signal():
    colours = Recorder()
    notifier = larkspur.ThemeNotifier.instance()
    notifier.themeColorChanged.connect(colours)
    try:
        larkspur.setThemeColor(QColor(200, 10, 10))
        assert larkspur.themeColor() == QColor(200, 10, 10)
        assert colours.calls == [(QColor(200, 10, 10),)]
        larkspur.setThemeColor(QColor())  # invalid: ignored
        assert larkspur.themeColor() == QColor(200, 10, 10)
    finally:
        larkspur.setThemeColor(QColor(larkspur.defaultThemeColor))
        notifier.themeColorChanged.disconnect(colours)


def test_router_goes_back_and_reports_emptiness(window):
    stack = QStackedWidget(window)
    for name in ("a", "b", "c"):
        page = QWidget()
        page.setObjectName(name)
        stack.addWidget(page)
    router = larkspur.qrouter()
    assert router is larkspur.Router.instance()
    router.clear()
    empty = Recorder()
    router.emptyChanged.connect(empty)
    try:
        router.setDefaultRouteKey(stack, "a")
        stack.setCurrentIndex(1)
        router.push(stack, "b")
        stack.setCurrentIndex(2)
        router.push(stack, "c")
        assert router.history() == ["b", "c"]
        router.pop()
        assert stack.currentWidget().objectName() == "b"
        router.pop()
        assert stack.currentWidget().objectName() == "a"
        assert router.isEmpty()
        assert empty.calls == [(False,), (True,)]
    finally:
        router.emptyChanged.disconnect(empty)
        router.clear()


def test_router_forgets_a_key_per_stacked_widget(window):
    first, second = QStackedWidget(window), QStackedWidget(window)
    router = larkspur.qrouter()
    router.clear()
    try:
        for stack in (first, second):
            router.push(stack, "a")
            router.push(stack, "b")
        router.remove(first, "a")
        assert router.history() == ["b", "a", "b"]
        router.remove(None, "b")             # nothing happens for none
        router.remove("b")
        assert router.history() == ["a"]
        # A bar forgets the keys of the items it removes in its own stacked widget only.
        bar = larkspur.TopNavigationBar(window)
        assert bar.stackedWidget() is None
        bar.setStackedWidget(second)
        assert bar.stackedWidget() is second
        bar.addItem("a", "A")
        router.push(first, "a")
        bar.removeWidget("a")
        assert router.history() == ["a"]
        bar.setStackedWidget(None)
        assert bar.stackedWidget() is None
    finally:
        router.clear()


@pytest.mark.parametrize("given, expected", [
    (larkspur.SorrelIcon.HOME, larkspur.SorrelIcon.HOME),
    ("/tmp/some-icon.svg", "/tmp/some-icon.svg"),
    (pathlib.Path("/tmp/some-icon.svg"), "/tmp/some-icon.svg"),
    (None, None),
])
def test_icon_arguments_come_back_as_given(window, given, expected):
    button = larkspur.PushButton("Text", window, given)
    assert button.iconArg() == expected


def test_a_qicon_is_shown_as_it_is(window):
    icon = QIcon(larkspur.SorrelIcon.PHOTO.path())
    button = larkspur.ToolButton(icon, window)
    assert isinstance(button.iconArg(), QIcon)
    assert not larkspur.toQIcon(larkspur.SorrelIcon.PHOTO).isNull()


@pytest.mark.parametrize("wrong", [42, 1.5, b"bytes", [larkspur.SorrelIcon.HOME], object()])
def test_wrong_icon_types_raise_type_error(window, wrong):
    with pytest.raises(TypeError):
        larkspur.PushButton("Text", window, wrong)
    with pytest.raises(TypeError):
        larkspur.IconWidget(window).setIcon(wrong)


def test_icons_compare_hash_and_list():
    icons = larkspur.SorrelIcon.all()
    assert len(icons) == 22 and icons[0] == larkspur.SorrelIcon.CARE_LEFT_SOLID
    assert larkspur.SorrelIcon("home") == larkspur.SorrelIcon.HOME
    assert len({larkspur.SorrelIcon("home"), larkspur.SorrelIcon.HOME}) == 1
    assert larkspur.VesperIcon.all() == [larkspur.VesperIcon.FLIP]
    assert larkspur.SorrelIconBase().isNull()


def test_style_sheet_names_from_python_outlive_the_call(window):
    sheet = larkspur.VesperStyleSheet("bell" + "mast")
    gc.collect()
    assert sheet.name() == "bellmast"
    assert sheet.content() == larkspur.VesperStyleSheet.BELLMAST.content() != ""
    label = QLabel(window)
    before = larkspur.styleSheetRegisterSize()
    sheet.apply(label)
    assert larkspur.styleSheetRegisterSize() == before + 1
    assert label.styleSheet() != ""


class Below(larkspur.InfoBadgeManager):
    """A placement style written in Python: the badge under the target's bottom-left corner."""

    def position(self):
        return self.target.geometry().bottomLeft() + QPoint(0, 1)


def test_badge_placement_styles_written_in_python(window):
    larkspur.InfoBadgeManager.registerManager("Below", Below)
    assert larkspur.InfoBadgeManager.isRegistered("Below")
    target = QLabel("target", window)
    target.setGeometry(20, 30, 80, 20)
    badge = larkspur.InfoBadge(7, window, larkspur.InfoLevel.ERROR)
    target.show()   # added to a shown window: hidden until shown
    badge.show()
    manager = larkspur.InfoBadgeManager.make("Below", target, badge)
    assert isinstance(manager, Below)
    del manager
    gc.collect()   # the badge owns its manager; Python dropping it changes nothing
    target.move(50, 60)
    settle()
    assert badge.pos() == QPoint(50, 80)
    assert badge.text() == "7" and badge.level() == larkspur.InfoLevel.ERROR
    assert larkspur.InfoBadgeManager.make("nope", target, badge) is None
    assert larkspur.InfoBadgeManager.make("TopRight", None, badge) is None


def test_a_badge_factory_returning_no_manager_is_reported(window, capfd):
    """A placement style that returns something else gives no manager and a printed TypeError."""
    larkspur.InfoBadgeManager.registerManager("NotAManager", lambda target, badge: "a string")
    target = QLabel("target", window)
    badge = larkspur.InfoBadge("1", window)
    assert larkspur.InfoBadgeManager.make("NotAManager", target, badge) is None
    assert "TypeError" in capfd.readouterr().err
    # A badge placed over itself stays where it is instead of chasing its own moves.
    badge.move(5, 6)
    manager = larkspur.InfoBadgeManager(badge, badge)
    badge.move(40, 50)
    settle()
    assert badge.pos() == QPoint(40, 50) and manager.badge is badge


def test_action_runs_its_python_callable(window):
    ran = Recorder()
    action = larkspur.Action(larkspur.SorrelIcon.SETTING, "Settings", window, ran)
    action.trigger()
    action.trigger()
    assert len(ran.calls) == 2
    assert action.iconArg() == larkspur.SorrelIcon.SETTING
    with pytest.raises(TypeError):
        larkspur.Action("Not callable", window, "print")


def test_a_raising_callback_is_reported_not_fatal(window, capfd):
    def boom():
        raise RuntimeError("from the callback")
    action = larkspur.Action("Boom", window, boom)
    action.trigger()
    assert "from the callback" in capfd.readouterr().err


def test_blur_changes_the_image_in_place():
    img = image(32, 32, "white")
    for x in range(16):
        for y in range(32):
            img.setPixelColor(x, y, QColor("black"))
    larkspur.AcrylicBrush.blur(img, 4)
    assert 0 < img.pixelColor(16, 16).red() < 255


def test_flip_view_pages_and_signals(window):
    view = larkspur.FlipView(window)
    changed = Recorder()
    view.currentIndexChanged.connect(changed)
    view.addImages([image(), image(color="red")])
    view.addImage(image(color="blue").copy())
    assert view.count() == 3 and view.currentIndex() == 0
    view.setCurrentIndex(2)
    assert changed.calls[-1] == (2,)
    assert view.itemImage(1).pixelColor(0, 0) == QColor("red")
    assert view.itemImage(9).isNull()


def test_flip_view_keeps_paths_as_paths(window, tmp_path):
    path = str(tmp_path / "photo.png")
    assert image(80, 60, "green").save(path)
    view = larkspur.FlipView(window)
    view.addImages([image()])
    view.addImage(path)
    assert view.itemPath(1) == path
    assert view.itemPath(0) == "" and view.itemPath(5) == ""
    assert view.itemImage(1).isNull()                   # not read until asked for
    assert view.itemImage(1, True).size() == QSize(80, 60)


def test_decoding_threads_deliver_to_python_slots(tmp_path):
    path = str(tmp_path / "photo.png")
    assert image(400, 300, "red").save(path)
    threads = larkspur.ImageDecoder.maxThreadCount()
    larkspur.ImageDecoder.setMaxThreadCount(0)         # ignored
    assert larkspur.ImageDecoder.maxThreadCount() == threads
    assert larkspur.ImageDecoder.decode(path, QSize(100, 100)).size() == QSize(100, 75)
    assert larkspur.ImageDecoder.decode(str(tmp_path / "missing.png")).isNull()

    queue = larkspur.ImageDecodeQueue()
    got = Recorder()
    queue.decoded.connect(got)
    dropped = queue.request(path)
    ticket = queue.request(path, QSize(100, 100), 5)
    missing = queue.request(str(tmp_path / "missing.png"))
    queue.cancel(dropped)
    assert queue.isPending(ticket) and not queue.isPending(dropped)
    assert queue.pendingCount() == 2
    wait_for_decodes()
    assert queue.pendingCount() == 0
    results = {call[0]: call[1:] for call in got.calls}
    assert sorted(results) == sorted([ticket, missing])
    picture, full = results[ticket]
    assert picture.size() == QSize(100, 75) and full == QSize(400, 300)
    assert picture.pixelColor(50, 37) == QColor("red")
    assert results[missing][0].isNull() and not results[missing][1].isValid()


def test_command_bar_does_not_own_its_actions(window):
    bar = larkspur.CommandBar(window)
    actions = [larkspur.Action(f"Command {i}", window) for i in range(3)]
    for action in actions:
        assert isinstance(bar.addAction(action), larkspur.CommandButton)
    assert bar.commandActions() == actions
    assert all(not sip.isdeleted(a) for a in actions)


def test_expand_card_takes_its_widgets(window):
    card = larkspur.ExpandGroupSettingCard(larkspur.SorrelIcon.INFO, "Title", "Text", window)
    card.addGroupWidget(QLabel("inside"))
    card.addWidget(QLabel("beside"))
    gc.collect()
    for text in ("inside", "beside"):
        labels = [w for w in card.findChildren(QLabel) if w.text() == text]
        assert len(labels) == 1 and not sip.ispyowned(labels[0])
    card.setExpand(True)
    assert card.isExpand()
    card.addGroupWidget(None)   # ignored, as in C++


def test_stacked_widget_slides_and_reports(window):
    stack = larkspur.SlideAniStackedWidget(window)
    pages = [QWidget(), QWidget()]
    for p in pages:
        stack.addWidget(p)
    started = Recorder()
    stack.currentAboutToChanged.connect(started)
    stack.setTransitionDuration(0)
    stack.setCurrentWidget(pages[1])
    assert stack.currentIndex() == 1 and started.calls == [(1,)]


def test_focus_ring_belongs_to_its_widget(window):
    target = larkspur.PushButton("Focus", window)
    ring = larkspur.FocusRing.attach(target, 6)
    assert larkspur.FocusRing.of(target) is ring and ring.radius() == 6
    sip.delete(target)
    assert sip.isdeleted(ring)


def test_image_reader_limit_and_missing_files():
    limit = larkspur.imageAllocationLimit()
    larkspur.setImageAllocationLimit(0)   # ignored
    assert larkspur.imageAllocationLimit() == limit
    assert larkspur.readImageFile("/nonexistent/photo.jpg").isNull()
    with pytest.raises(TypeError):
        larkspur.readImageFile(12)


def test_menu_and_tool_tip(window):
    menu = larkspur.RoundMenu(window)
    menu.addAction(larkspur.Action("One", menu))
    assert menu.view.count() == 1
    assert isinstance(menu.view, larkspur.MenuActionListWidget)
    tip = larkspur.ToolTip("Hello", window)
    assert tip.text() == "Hello"
    owner = QLabel("with tip", window)
    owner.installEventFilter(larkspur.ToolTipFilter(owner))


def test_translations_follow_the_locale():
    assert larkspur.installTranslator(QLocale(QLocale.Language.German))
    assert not larkspur.installTranslator(QLocale(QLocale.Language.English))
