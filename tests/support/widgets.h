// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Small helpers that several test files share: a window that holds the focus, the accessible
// interface of a widget, and colours and pictures compared within a tolerance.

#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace larkspur::test {

/// Shows `window` as the active window, so that setFocus() delivers focus events. Fails the
/// calling test if the window does not become active.
inline void showActive(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

/// The accessible interface that assistive tools see for `object`.
inline QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

/// Whether no colour channel of `a` and `b` differs by more than `tolerance` (alpha not compared).
inline bool near(const QColor &a, const QColor &b, int tolerance = 24)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

/// Same size, and no channel of any pixel, alpha included, differs by more than `tolerance`.
inline bool sameWithin(const QImage &a, const QImage &b, int tolerance)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (!near(p, q, tolerance) || qAbs(p.alpha() - q.alpha()) > tolerance)
                return false;
        }
    }
    return true;
}

/// `widget` and its children rendered over transparency, at the widget's size.
inline QImage render(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

} // namespace larkspur::test
