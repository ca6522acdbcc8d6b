# SPDX-License-Identifier: BSD-3-Clause
"""Image viewer, thumbnail strip, gallery and light boxes from Python: every kind of image source,
the pack's message for an unsupported one, signals, and who owns what."""

import gc
import pathlib

import pytest
from PyQt6 import sip
from PyQt6.QtCore import QPoint, QSize, Qt
from PyQt6.QtGui import QImage, QPixmap
from PyQt6.QtTest import QTest
from PyQt6.QtWidgets import QLabel, QWidget

import larkspur
from conftest import Recorder, image, settle, wait_for_decodes

UNSUPPORTED = "Unsupported image type. Use str, QImage, or QPixmap."


@pytest.fixture
def photo(tmp_path):
    path = tmp_path / "photo.png"
    assert image(60, 40, "orange").save(str(path))
    return path


@pytest.mark.parametrize("kind", ["str", "path", "qimage", "qpixmap"])
def test_viewer_shows_every_kind_of_source(window, photo, kind):
    source = {"str": str(photo), "path": photo, "qimage": image(60, 40),
              "qpixmap": QPixmap.fromImage(image(60, 40))}[kind]
    viewer = larkspur.ImageViewer(window)
    viewer.resize(300, 200)
    viewer.setImage(source)
    if kind in ("str", "path"):
        assert viewer.pixmap.isNull()  # decoded on a worker thread
        wait_for_decodes()
    assert viewer.pixmap.size().width() == 60 and viewer.pixmap.size().height() == 40
    assert not viewer.isOverflowing()
    viewer.show()
    viewer.resize(30, 20)
    viewer.zoomToOriginal()
    assert viewer.isOverflowing() and viewer.isDragEnabled()
    viewer.setImage(None)
    assert viewer.pixmap.isNull()


@pytest.mark.parametrize("wrong", [3, 2.5, b"/tmp/x.png", ["a.png"], {"path": "a.png"}, object()])
def test_unsupported_sources_raise_the_packs_message(window, wrong):
    viewer = larkspur.ImageViewer(window)
    viewer.setImage(image())
    with pytest.raises(TypeError, match=UNSUPPORTED.replace(".", r"\.")):
        viewer.setImage(wrong)
    assert viewer.pixmap.width() == 40      # the call never reached the viewer
    gallery = larkspur.ImageGallery(window)
    with pytest.raises(TypeError, match="Unsupported image type"):
        gallery.addImages([image(), wrong])
    assert gallery.count() == 0             # the list is refused as a whole
    with pytest.raises(TypeError, match="Unsupported image type"):
        larkspur.ThumbnailImageLabel(wrong)


def test_gallery_keeps_sources_as_given_and_pages(window, photo):
    gallery = larkspur.ImageGallery(window)
    gallery.resize(600, 400)
    changed = Recorder()
    gallery.currentIndexChanged.connect(changed)
    pixmap = QPixmap.fromImage(image(color="red"))
    gallery.addImages([str(photo), image(), pixmap, photo], ["one", "two", "three", "four"])
    kinds = [type(s) for s in gallery.images()]
    assert kinds == [str, QImage, QPixmap, str]
    assert gallery.images()[3] == str(photo)
    assert gallery.imageNames() == ["one", "two", "three", "four"]
    assert gallery.currentIndex() == 0 and changed.calls == [(0,)]
    gallery.goNext()
    gallery.goNext()
    assert changed.calls[-1] == (2,)
    decoded = gallery.imageAt(0)
    assert isinstance(decoded, QImage) and decoded.width() == 60
    assert gallery.imageAt(99) is None or gallery.imageAt(99).isNull()
    assert isinstance(gallery.imageViewer, larkspur.ImageViewer)
    assert isinstance(gallery.thumbnailBar, larkspur.ThumbnailBar)
    assert isinstance(gallery.commandBar, larkspur.ImageGalleryCommandBar)


def test_the_parts_of_a_widget_cannot_be_replaced(window):
    """The widgets a widget is made of are read-only: a part replaced from Python would leave
    the C++ widget with a pointer it does not own, or none."""
    gallery = larkspur.ImageGallery(window)
    view = larkspur.CommandBarView(window)
    for owner, part in ((gallery, "imageViewer"), (gallery, "thumbnailBar"), (view, "bar")):
        with pytest.raises(AttributeError):
            setattr(owner, part, None)
    view.resizeToSuitableWidth()
    gallery.addImage(image())
    assert gallery.imageViewer.pixmap.width() == 40


def test_gallery_shows_files_decoded_on_the_threads(window, photo):
    gallery = larkspur.ImageGallery(window)
    gallery.resize(600, 400)
    gallery.show()
    gallery.addImages([photo, image(30, 20)])
    settle()
    wait_for_decodes()
    assert gallery.imageViewer.imageSize() == QSize(60, 40)
    tile = gallery.thumbnailBar.thumbnails()[0]
    assert tile.isImageLoaded() and not tile.thumbnailPixmap().isNull()
    assert tile.imageSize() == QSize(60, 40)
    gallery.goNext()
    assert gallery.imageViewer.imageSize() == QSize(30, 20)


def test_a_gallery_closed_deletes_itself_and_python_notices(window):
    gallery = larkspur.ImageGallery(window)
    gallery.addImage(image(), "only")
    assert gallery.testAttribute(Qt.WidgetAttribute.WA_DeleteOnClose)
    gallery.close()
    settle()
    assert sip.isdeleted(gallery)
    with pytest.raises(RuntimeError):
        gallery.count()


def test_a_top_level_gallery_closed_from_python_is_freed_once(app):
    gallery = larkspur.ImageGallery()
    gallery.addImage(image())
    gallery.show()
    gallery.close()
    settle()
    assert sip.isdeleted(gallery)
    del gallery
    gc.collect()


def test_thumbnail_strip_reports_clicks(window):
    bar = larkspur.ThumbnailBar(window)
    bar.resize(400, 90)
    tiles = [bar.addImage(image(color=c)) for c in ("red", "green", "blue")]
    assert bar.thumbnails() == tiles
    assert all(isinstance(t, larkspur.ThumbnailImageLabel) for t in tiles)
    changed = Recorder()
    bar.currentIndexChanged.connect(changed)
    settle()
    QTest.mouseClick(tiles[2], Qt.MouseButton.LeftButton)
    assert bar.currentIndex() == 2 and changed.calls == [(2,)]
    bar.removeImage(0)
    assert bar.count() == 2


def test_unknown_light_box_kind_raises_value_error(window):
    manager = larkspur.ImageLightBoxManager.instance()
    with pytest.raises(ValueError, match="Unknown light box type: NOPE"):
        manager.createLightBox("NOPE", window)
    box = manager.createLightBox(larkspur.ImageLightBoxType.SIMPLE, window)
    assert isinstance(box, larkspur.SimpleImageLightBox)
    assert isinstance(manager.createLightBox("STANDARD", window), larkspur.ImageLightBox)
    with pytest.raises(TypeError):
        manager.createLightBox(3, window)


def test_a_light_box_factory_returning_no_light_box_opens_none(window, capfd):
    manager = larkspur.ImageLightBoxManager.instance()
    larkspur.ImageLightBoxManager.registerLightBox("not-a-box", lambda parent: "a string")
    assert manager.createLightBox("not-a-box", window) is None
    assert "TypeError" in capfd.readouterr().err
    larkspur.ImageLightBoxManager.registerLightBox("a-label", lambda parent: QLabel(parent))
    assert manager.createLightBox("a-label", window) is None
    assert "TypeError" in capfd.readouterr().err


def test_a_light_box_needs_a_parent():
    with pytest.raises(TypeError):
        larkspur.ImageLightBox(None)
    with pytest.raises(TypeError):
        larkspur.SimpleImageLightBox(None)


class CaptionedLightBox(larkspur.SimpleImageLightBox):
    """A kind of light box written in Python."""

    def __init__(self, parent):
        super().__init__(parent)
        self.setPageNumberFormatter("{} of {}")


def test_clicking_a_registered_image_opens_a_python_light_box(window, photo):
    larkspur.ImageLightBoxManager.registerLightBox("captioned", CaptionedLightBox)
    label = QLabel(window)
    label.setPixmap(QPixmap(str(photo)))
    label.resize(60, 40)
    manager = larkspur.ImageLightBoxManager.instance()
    manager.registerImage(label, window, photo, "Photo", "py-group", "captioned")
    entries = manager.groupEntries("py-group")
    assert len(entries) == 1 and entries[0].widget is label and entries[0].imageSource == str(photo)
    assert entries[0].lightBoxType == "captioned"
    created = Recorder()
    manager.lightBoxCreated.connect(created)
    try:
        QTest.mouseClick(label, Qt.MouseButton.LeftButton)
        settle()
        assert len(created.calls) == 1
        box, group = created.calls[0]
        assert isinstance(box, CaptionedLightBox) and group == "py-group"
        assert box.pageNumberButton.text() == "1 of 1"
        box.fadeOut()
    finally:
        manager.lightBoxCreated.disconnect(created)
    sip.delete(label)
    assert manager.groupEntries("py-group")[0].widget is None


def test_flip_view_registration_returns_its_group(window):
    view = larkspur.FlipView(window)
    group = larkspur.ImageLightBoxManager.instance().registerFlipView(view, window)
    assert len(group) == 32 and group in larkspur.ImageLightBoxManager.instance().groupNames()
