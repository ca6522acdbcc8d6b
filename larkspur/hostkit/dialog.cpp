// SPDX-License-Identifier: BSD-3-Clause
#include "dialog.h"

#include <larkspur/hostkit/theme.h>

#include <QPainter>

namespace larkspur {

namespace {

// Window colours, one row per theme: background, title text.
struct WindowColors
{
    QColor background;
    QColor title;
};
const WindowColors kWindowLight{QColor(243, 243, 243), QColor(0, 0, 0, 160)};
const WindowColors kWindowDark{QColor(32, 32, 32), QColor(255, 255, 255, 170)};

constexpr int kTitleStrip = 32;

} // namespace

SorrelDialog::SorrelDialog(QWidget *parent)
    : QDialog(parent)
{
    // The colours are chosen in paintEvent, so a theme change only needs a repaint.
    connect(ThemeNotifier::instance(), &ThemeNotifier::appearanceChanged, this,
            qOverload<>(&QWidget::update));
}

void SorrelDialog::setMicaEffectEnabled(bool isEnabled)
{
    // Only stored; paintEvent does not read it.
    _mica = isEnabled;
}

void SorrelDialog::paintEvent(QPaintEvent *)
{
    const WindowColors c = themed(kWindowLight, kWindowDark);
    QPainter painter(this);
    // The whole dialog is filled opaquely in the theme's background on every paint.
    painter.fillRect(rect(), c.background);
    const QString title = windowTitle();
    if (title.isEmpty())
        return;
    painter.setPen(c.title);
    painter.setFont(getFont(12));
    // The title sits in the 32-pixel strip, 14 pixels in from each side and vertically centred.
    painter.drawText(QRect(14, 0, width() - 28, kTitleStrip), Qt::AlignVCenter | Qt::AlignLeft,
                     title);
}

} // namespace larkspur
