// SPDX-License-Identifier: BSD-3-Clause
#include "tooltip.h"

#include <larkspur/hostkit/theme.h>

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace larkspur {

namespace {

// Tip colours, one row per theme: fill, border, text.
struct TipColors
{
    QColor fill;
    QColor border;
    QColor text;
};
// Both colour rows are constants read on each paint, so the frame needs no stored colours: the
// dark row's text is opaque white, the light row's text and border keep some alpha over the fill.
const TipColors kTipLight{QColor(249, 249, 249), QColor(0, 0, 0, 24), QColor(0, 0, 0, 228)};
const TipColors kTipDark{QColor(43, 43, 43), QColor(0, 0, 0, 90), QColor(255, 255, 255)};

TipColors tipColors()
{
    // `themed` calls isDarkTheme() each time, so every caller gets the row for the theme on show
    // at that moment.
    return themed(kTipLight, kTipDark);
}

} // namespace

// A frameless tool-tip window without the system shadow; the label is its only child and sizes it
// through the layout.
ToolTip::ToolTip(const QString &text, QWidget *parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , _label(new QLabel(text, this))
{
    // Without a translucent background the corners outside the rounded rectangle drawn in
    // paintEvent would show as an opaque square.
    setAttribute(Qt::WA_TranslucentBackground);
    // Showing the tip must not take activation from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 7);
    layout->addWidget(_label);
    larkspur::setFont(_label, 12);
    // Only the label's text colour lives in a palette, so it is set now and again on every theme
    // change; fill and border are read fresh in paintEvent and need no slot.
    _applyTextColor();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this,
            &ToolTip::_applyTextColor);
}

QString ToolTip::text() const
{
    return _label->text();
}

void ToolTip::setText(const QString &text)
{
    _label->setText(text);
    // Resize to the new text at once, so that a longer text is not cut off before the next show.
    adjustSize();
}

void ToolTip::_applyTextColor()
{
    QPalette pal = _label->palette();
    pal.setColor(QPalette::WindowText, tipColors().text);
    _label->setPalette(pal);
    update();
}

void ToolTip::showAt(const QPoint &globalPos)
{
    // Size first: the clamping below needs the tip's final width and height.
    adjustSize();
    QPoint pos = globalPos;
    // When no screen holds the point, the point is used as given, without clamping.
    if (const QScreen *screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        // Example: area left 0, right 1919, tip 200 wide, x 1850 gives an upper bound of 1719 and
        // so x 1719; qMax keeps the upper bound from falling below the left edge when the tip is
        // wider than the screen, so the tip then pins to the left edge.
        pos.setX(qBound(area.left(), pos.x(), qMax(area.left(), area.right() - width())));
        pos.setY(qBound(area.top(), pos.y(), qMax(area.top(), area.bottom() - height())));
    }
    move(pos);
    show();
    raise();
}

void ToolTip::paintEvent(QPaintEvent *)
{
    const TipColors c = tipColors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(c.border);
    painter.setBrush(c.fill);
    // The half-pixel inset puts the one-pixel border on pixel centres inside the widget, so
    // antialiasing does not clip it at the edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

ToolTipFilter::ToolTipFilter(QWidget *parent)
    : QObject(parent)
{}

ToolTipFilter::~ToolTipFilter()
{
    // The tip is created without a parent, so the filter deletes it itself; the QPointer reads
    // null if the tip is already gone, and deleting null does nothing.
    delete _tip;
}

void ToolTipFilter::_hideTip()
{
    if (_tip)
        _tip->hide();
}

bool ToolTipFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Null for a watched object that is not a widget; only the ToolTip case needs the widget.
    auto *widget = qobject_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::ToolTip: {
        if (!widget)
            break;
        const QString text = widget->toolTip();
        // An empty tool tip hides any tip still shown, and the event is consumed so Qt shows none
        // of its own either.
        if (text.isEmpty()) {
            _hideTip();
            return true;
        }
        // One tip per filter, made on the first show and reused, with its text replaced, for every
        // later one.
        if (!_tip)
            _tip = new ToolTip(text);
        else
            _tip->setText(text);
        // Qt delivers QEvent::ToolTip as a QHelpEvent, which carries the cursor's global position.
        const auto *help = static_cast<QHelpEvent *>(event);
        // The tip's corner goes 20 pixels below the cursor, so the tip does not sit under the
        // pointer.
        _tip->showAt(help->globalPos() + QPoint(0, 20));
        return true;
    }
    case QEvent::Leave:
    case QEvent::Hide:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        // The tip hides, but the event goes on (break, not return), so the widget still gets its
        // leave, hide, press or wheel.
        _hideTip();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace larkspur
