// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Helpers for tests that use the image widgets as an application does: real top-level windows,
// shown and active, input sent through the window system, and checks of what the user sees.

#include <larkspur/components/widgets/tarnwick.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QWindow>
#include <QtTest>

namespace tarnwick_app {

using namespace larkspur;

/// A picture of one colour; the pictures of a gallery are told apart by their colours.
inline QImage picture(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

inline QColor colourOf(int i)
{
    return QColor(QColor::fromHsv(i * 37 % 360, 200, 210).rgb());
}

inline QList<ImageSource> pictures(int n, const QSize &size = QSize(60, 40))
{
    QList<ImageSource> list;
    for (int i = 0; i < n; ++i)
        list.append(picture(size, colourOf(i)));
    return list;
}

/// Shows `window` and waits until it is the active window, as a user's window is.
inline bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

/// A key press and release as the window system delivers it: to the window, which hands it to
/// its focus widget after the shortcut map has seen it.
inline void pressKey(QWidget *anyWidgetOfTheWindow, Qt::Key key)
{
    QTest::keyClick(anyWidgetOfTheWindow->window()->windowHandle(), key);
}

inline QPoint centreInWindow(const QWidget *widget)
{
    return widget->mapTo(widget->window(), widget->rect().center());
}

/// A left click on `widget`'s centre, delivered through its window.
inline void clickThroughWindow(QWidget *widget)
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {}, centreInWindow(widget));
}

/// True when the user sees all of tile `index`: the tile is shown, lies wholly inside the strip's
/// viewport, and the viewport lies wholly inside the window.
inline bool tileInView(const ThumbnailBar *strip, int index)
{
    const ThumbnailImageLabel *tile = strip->thumbnails().value(index);
    if (!tile || !tile->isVisible() || !strip->isVisible())
        return false;
    const QWidget *viewport = strip->viewport();
    const QRect inViewport(tile->mapTo(viewport, QPoint()), tile->size());
    const QRect viewportInWindow(viewport->mapTo(strip->window(), QPoint()), viewport->size());
    return viewport->rect().contains(inViewport) &&
           strip->window()->rect().contains(viewportInWindow);
}

inline bool allTilesInView(const ThumbnailBar *strip)
{
    for (int i = 0; i < strip->count(); ++i) {
        if (!tileInView(strip, i))
            return false;
    }
    return strip->count() > 0;
}

/// The command button of `bar` whose action has `text`.
inline QAbstractButton *command(CommandBarView *bar, const QString &text)
{
    const auto buttons = bar->findChildren<CommandButton *>();
    for (CommandButton *button : buttons) {
        if (button->defaultAction() && button->defaultAction()->text() == text)
            return button;
    }
    return nullptr;
}

/// A group name of its own per registration: the light-box manager is shared by all tests.
inline QString freshGroup()
{
    static int n = 0;
    return QStringLiteral("app-group-%1").arg(++n);
}

/// The light boxes open over `parent`.
inline QList<ImageLightBox *> lightBoxesOver(const QWidget *parent)
{
    return parent->findChildren<ImageLightBox *>(Qt::FindDirectChildrenOnly);
}

/// A label showing a picture, registered with the light-box manager in `group` over `parent`.
inline QLabel *registeredPhoto(QWidget *container, QWidget *parent, const QString &group,
                               const QColor &color,
                               ImageLightBoxType kind = ImageLightBoxType::STANDARD)
{
    auto *label = new QLabel(container);
    label->setPixmap(QPixmap::fromImage(picture(QSize(48, 36), color)));
    ImageLightBoxManager::instance()->registerImage(
        label, parent, picture(QSize(1600, 1000), color), QString(), group, kind);
    return label;
}

} // namespace tarnwick_app
