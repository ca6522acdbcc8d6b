// SPDX-License-Identifier: BSD-3-Clause
#include "card.h"

#include <larkspur/hostkit/pointer_p.h>
#include <larkspur/hostkit/stylesheet.h>
#include <larkspur/hostkit/theme.h>

#include <QEnterEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace larkspur {

namespace {

// Card colours, one row per theme: header fill, header fill under the mouse, content fill,
// border, separator lines.
struct CardColors
{
    // Fill of the header strip, drawn by the card's paintEvent under the header widget.
    QColor header;
    // Shade the header widget paints over its strip while the mouse is on it.
    QColor headerHover;
    QColor content;
    // Drawn last by the card's paintEvent, over both fills.
    QColor border;
    // Used for the rule under the header and for every GroupSeparator.
    QColor line;
};
// Light-theme row; cardColors() picks this or kCardDark at each call, so a repaint after a theme
// switch uses the new row.
const CardColors kCardLight{QColor(251, 251, 251), QColor(246, 246, 246), QColor(249, 249, 249),
                            QColor(0, 0, 0, 19), QColor(0, 0, 0, 15)};
const CardColors kCardDark{QColor(255, 255, 255, 13), QColor(255, 255, 255, 21),
                           QColor(255, 255, 255, 8), QColor(0, 0, 0, 48), QColor(0, 0, 0, 40)};

// Header texts, one row per theme: title, description; disabled texts use lower alphas.
struct TextColors
{
    QColor title;
    QColor content;
    QColor titleDisabled;
    QColor contentDisabled;
};
// Light-theme row of header text colours; _applyTextColors turns each pair into a style sheet.
const TextColors kTextLight{QColor(0, 0, 0, 228), QColor(96, 96, 96), QColor(0, 0, 0, 92),
                            QColor(0, 0, 0, 80)};
const TextColors kTextDark{QColor(255, 255, 255), QColor(206, 206, 206), QColor(255, 255, 255, 92),
                           QColor(255, 255, 255, 80)};

// Expand button shades, one row per theme: under the mouse, pressed.
struct ExpandButtonColors
{
    QColor hover;
    QColor pressed;
};
// Light-theme row; ExpandButton::paintEvent picks its row through themed() at paint time.
const ExpandButtonColors kExpandButtonLight{QColor(0, 0, 0, 10), QColor(0, 0, 0, 6)};
const ExpandButtonColors kExpandButtonDark{QColor(255, 255, 255, 14), QColor(255, 255, 255, 8)};

// Corner radius of the card's outline; the header's hover shade uses kRadius - 1 so that it stays
// inside the outline.
constexpr int kRadius = 6;
// Shared by the chevron's turn and the card's height animation, so that the arrow and the card
// finish together.
constexpr int kAnimationMs = 200;
// Header height while a description is shown; ExpandCardHeader::setContent chooses between this
// and kHeaderHeight.
constexpr int kHeaderHeightWithContent = 68;
constexpr int kHeaderHeight = 50;

// The space between two widgets of `layout`: its spacing, or 0 when that is negative (a negative
// spacing would stack the widgets over each other).
int gapOf(const QLayout *layout)
{
    // Example: a spacing of -1 (which a layout may report when no style gives one) gives a gap of
    // 0.
    return qMax(0, layout->spacing());
}

CardColors cardColors()
{
    return themed(kCardLight, kCardDark);
}

// A thin horizontal rule between two widgets of a card's group.
class GroupSeparator : public QWidget
{
public:
    // Every separator is a child of a card's content area, so it is laid out by that area's
    // ExpandLayout like any other widget.
    explicit GroupSeparator(QWidget *parent)
        : QWidget(parent)
    {
        // A fixed 3-pixel height keeps the separator's height constant, and the line drawn at y =
        // 1 leaves one blank pixel above and below it.
        setFixedHeight(3);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(cardColors().line);
        painter.drawLine(0, 1, width(), 1);
    }
};

} // namespace

// ExpandLayout

ExpandLayout::ExpandLayout(QWidget *parent)
    : QLayout(parent)
{}

// The layout owns its items and deletes them here; deleting a widget item leaves its widget alive,
// so the filter is removed from each widget first.
ExpandLayout::~ExpandLayout()
{
    while (!_items.isEmpty()) {
        QLayoutItem *item = _items.takeLast();
        if (QWidget *w = item->widget())
            w->removeEventFilter(this);
        delete item;
    }
}

void ExpandLayout::addItem(QLayoutItem *item)
{
    // Each widget gets this layout as event filter, so that its resize, show and hide events reach
    // eventFilter and re-stack the column.
    _items.append(item);
    if (QWidget *w = item->widget())
        w->installEventFilter(this);
    invalidate();
}

QLayoutItem *ExpandLayout::itemAt(int index) const
{
    // Returning null past the end is what lets callers that walk itemAt(0), itemAt(1)… stop.
    return index >= 0 && index < _items.size() ? _items.at(index) : nullptr;
}

QLayoutItem *ExpandLayout::takeAt(int index)
{
    if (index < 0 || index >= _items.size())
        return nullptr;
    // The caller now owns the returned item; the widget no longer reports its height changes here.
    QLayoutItem *item = _items.takeAt(index);
    if (QWidget *w = item->widget())
        w->removeEventFilter(this);
    invalidate();
    return item;
}

int ExpandLayout::count() const
{
    return int(_items.size());
}

// Example: no margins, visible widgets 40, 3 and 40 high with spacing 6 give 40 + 3 + 40 + 2 × 6 =
// 95; hidden widgets and items without a widget add nothing and count for no gap.
int ExpandLayout::_stackHeight() const
{
    // Summed in 64 bits and capped at the largest widget size, so that a huge spacing cannot
    // overflow.
    const QMargins m = contentsMargins();
    qint64 height = qint64(m.top()) + m.bottom();
    qint64 visible = 0;
    for (const QLayoutItem *item : _items) {
        const QWidget *w = item->widget();
        if (!w || w->isHidden())
            continue;
        height += w->height();
        ++visible;
    }
    if (visible > 1)
        height += qint64(gapOf(this)) * (visible - 1);
    // Clamped so that the int result is never negative and never above what a widget may be.
    return int(qBound(qint64(0), height, qint64(QWIDGETSIZE_MAX)));
}

QSize ExpandLayout::sizeHint() const
{
    const QMargins m = contentsMargins();
    int width = 0;
    // Width is the widest minimum size hint among visible widgets, plus the side margins.
    for (const QLayoutItem *item : _items) {
        const QWidget *w = item->widget();
        if (w && !w->isHidden())
            width = qMax(width, w->minimumSizeHint().width());
    }
    return QSize(width + m.left() + m.right(), _stackHeight());
}

QSize ExpandLayout::minimumSize() const
{
    // Equal to sizeHint so that a parent layout can never give this column less height than its
    // widgets take.
    return sizeHint();
}

Qt::Orientations ExpandLayout::expandingDirections() const
{
    // Only horizontal: the column's height follows its content and must not be stretched.
    return Qt::Horizontal;
}

void ExpandLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QMargins m = contentsMargins();
    // Clamped at 0 for a rectangle narrower than the side margins.
    const int width = qMax(0, rect.width() - m.left() - m.right());
    qint64 y = qint64(rect.y()) + m.top();
    for (QLayoutItem *item : _items) {
        QWidget *w = item->widget();
        if (!w || w->isHidden())
            continue;
        // Only the position and width are set; each widget keeps the height it already has, which
        // is what makes an expanding card push the widgets below it down.
        w->setGeometry(rect.x() + m.left(), int(qMin(y, qint64(QWIDGETSIZE_MAX))), width,
                       w->height());
        // Kept in 64 bits, like _stackHeight, so that many tall widgets cannot overflow the
        // running y.
        y += qint64(w->height()) + gapOf(this);
    }
}

bool ExpandLayout::eventFilter(QObject *watched, QEvent *event)
{
    // Only height changes re-stack the column: a width-only resize, such as the one setGeometry
    // itself makes, does not start another layout pass.
    if (event->type() == QEvent::Resize) {
        const auto *re = static_cast<QResizeEvent *>(event);
        if (re->oldSize().height() != re->size().height()) {
            invalidate();
            // Move the widgets below at once rather than a frame late, then let the host's own
            // parent learn the new height.
            if (QWidget *host = parentWidget()) {
                // activate() lays the widgets out now; a hidden host is laid out when it is shown.
                if (host->isVisible())
                    activate();
                host->updateGeometry();
            }
        }
    } else if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        // Showing or hiding a widget changes the stack height, because hidden widgets are skipped.
        invalidate();
    }
    // The event is passed on, never consumed here.
    return QLayout::eventFilter(watched, event);
}

// IconWidget

IconWidget::IconWidget(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(16, 16);
    // Mouse events pass through, so a click on the icon lands on the widget under it (the card
    // header, which turns it into a toggle).
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

IconWidget::IconWidget(const IconArg &icon, QWidget *parent)
    : IconWidget(parent)
{
    // Set after the delegated constructor; no repaint is needed before the widget is shown.
    _icon = icon;
}

void IconWidget::setIcon(const IconArg &icon)
{
    _icon = icon;
    update();
}

QIcon IconWidget::getIcon() const
{
    return toQIcon(_icon);
}

void IconWidget::paintEvent(QPaintEvent *)
{
    // A null icon leaves the widget blank.
    if (_icon.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (!isEnabled())
        painter.setOpacity(0.36);
    drawIcon(_icon, &painter, QRectF(rect()));
}

// ExpandButton

ExpandButton::ExpandButton(QWidget *parent)
    : QAbstractButton(parent)
    , rotateAni(new QPropertyAnimation(this, "angle", this))
{
    // rotateAni drives the "angle" property, so each animation step goes through setAngle and
    // repaints.
    setFixedSize(30, 30);
    setCursor(Qt::PointingHandCursor);
    rotateAni->setDuration(kAnimationMs);
    rotateAni->setEasingCurve(QEasingCurve::OutQuad);
}

void ExpandButton::setAngle(float angle)
{
    _angle = angle;
    update();
}

void ExpandButton::enterEvent(QEnterEvent *event)
{
    // paintEvent reads _hover to choose the hover shade.
    trackHover(this, true, _hover);
    QAbstractButton::enterEvent(event);
}

void ExpandButton::leaveEvent(QEvent *event)
{
    trackHover(this, false, _hover);
    QAbstractButton::leaveEvent(event);
}

void ExpandButton::paintEvent(QPaintEvent *)
{
    const ExpandButtonColors colors = themed(kExpandButtonLight, kExpandButtonDark);
    QColor shade;
    // A pressed button shows the pressed shade even under the mouse; with neither state the colour
    // stays invalid and no background is drawn.
    if (isDown())
        shade = colors.pressed;
    else if (_hover)
        shade = colors.hover;

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (shade.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        // The half-pixel inset puts the edges on pixel centres for antialiasing.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    if (!isEnabled())
        painter.setOpacity(0.36);
    // Rotating about the centre turns the chevron in place; the 14 × 14 box at (-7, -7) is centred
    // on that point, and 180 degrees turns it to point up.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(_angle);
    SorrelIcon::CHEVRON_DOWN.render(&painter, QRectF(-7, -7, 14, 14));
}

// ExpandCardHeader

ExpandCardHeader::ExpandCardHeader(const IconArg &icon, const QString &title,
                                   const QString &content, QWidget *parent)
    : QWidget(parent)
    , iconLabel(new IconWidget(icon, this))
    , titleLabel(new QLabel(title, this))
    , contentLabel(new QLabel(content, this))
    , expandButton(new ExpandButton(this))
    , hBoxLayout(new QHBoxLayout(this))
{
    // The stretches above and below centre the title and description vertically in the header.
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->addStretch(1);
    texts->addWidget(titleLabel);
    texts->addWidget(contentLabel);
    texts->addStretch(1);

    hBoxLayout->setSpacing(0);
    // Row from left: 16 margin, icon, 16 gap, the texts taking all spare width (stretch 1), 12
    // gap, expand button, 10 before the right edge.
    hBoxLayout->setContentsMargins(16, 0, 0, 0);
    hBoxLayout->addWidget(iconLabel, 0, Qt::AlignVCenter);
    hBoxLayout->addSpacing(16);
    hBoxLayout->addLayout(texts, 1);
    hBoxLayout->addSpacing(12);
    hBoxLayout->addWidget(expandButton, 0, Qt::AlignVCenter);
    hBoxLayout->addSpacing(10);

    larkspur::setFont(titleLabel, 14);
    larkspur::setFont(contentLabel, 12);
    // Mouse events pass through the labels, so presses anywhere on the texts reach the header's
    // own handlers.
    titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    contentLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    iconLabel->setVisible(!icon.isNull());
    // Also fixes the header height, which the card reads as headerHeight().
    setContent(content);
    _applyTextColors();
}

void ExpandCardHeader::setContent(const QString &content)
{
    contentLabel->setText(content);
    contentLabel->setVisible(!content.isEmpty());
    // Example: an empty description gives a 50-pixel header, a non-empty one 68.
    setFixedHeight(content.isEmpty() ? kHeaderHeight : kHeaderHeightWithContent);
}

void ExpandCardHeader::_applyTextColors()
{
    // Style sheets rather than palettes: a sheet on an ancestor would reset a palette.
    const auto sheet = [](const QColor &on, const QColor &off) {
        // %1 is the enabled colour and %2 the disabled one; HexArgb keeps the alpha, so (0, 0, 0,
        // 228) becomes #e4000000.
        return QStringLiteral("QLabel { color: %1; } QLabel:disabled { color: %2; }")
            .arg(on.name(QColor::HexArgb), off.name(QColor::HexArgb));
    };
    // Each call passes a light-theme and a dark-theme sheet for the same label.
    larkspur::setStyleSheet(titleLabel, sheet(kTextLight.title, kTextLight.titleDisabled),
                            sheet(kTextDark.title, kTextDark.titleDisabled));
    larkspur::setStyleSheet(contentLabel, sheet(kTextLight.content, kTextLight.contentDisabled),
                            sheet(kTextDark.content, kTextDark.contentDisabled));
}

void ExpandCardHeader::changeEvent(QEvent *event)
{
    // Repaints because paintEvent draws the hover shade only while the header is enabled.
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

void ExpandCardHeader::enterEvent(QEnterEvent *event)
{
    _hover = true;
    update();
    QWidget::enterEvent(event);
}

void ExpandCardHeader::leaveEvent(QEvent *event)
{
    _hover = false;
    // Clearing the press on leave means a drag that leaves the header and is released elsewhere is
    // not a click.
    _pressed = false;
    update();
    QWidget::leaveEvent(event);
}

void ExpandCardHeader::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        _pressed = true;
    QWidget::mousePressEvent(event);
}

void ExpandCardHeader::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs a left-button press that started on the header and a release inside its
    // rectangle.
    const bool click = _pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    _pressed = false;
    QWidget::mouseReleaseEvent(event);
    // The whole header toggles the card, through the button so that its listeners hear it.
    if (click)
        expandButton->click();
}

void ExpandCardHeader::paintEvent(QPaintEvent *)
{
    // The card paints the header's fill; the header adds only the hover shade.
    if (!_hover || !isEnabled())
        return;
    const CardColors c = cardColors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c.headerHover);
    QPainterPath path;
    // Inset by one pixel at the top and sides and by half a pixel at the bottom, with a radius one
    // smaller than the card's, so that the shade stays inside the card's border.
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -0.5), kRadius - 1, kRadius - 1);
    painter.drawPath(path);
}

// ExpandGroupSettingCard

ExpandGroupSettingCard::ExpandGroupSettingCard(const IconArg &icon, const QString &title,
                                               const QString &content, QWidget *parent)
    : QFrame(parent)
    , card(new ExpandCardHeader(icon, title, content, this))
    , view(new QWidget(this))
    , viewLayout(new ExpandLayout(view))
    , _heightAni(new QVariantAnimation(this))
{
    // SetNoConstraint keeps the layout from resizing the view itself; the card sizes the view
    // through _fitView.
    viewLayout->setSpacing(0);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    viewLayout->setSizeConstraint(QLayout::SetNoConstraint);
    // The card watches the view for LayoutRequest events (see eventFilter).
    view->installEventFilter(this);
    view->hide();
    // A hidden, zero-height content area matches the collapsed start.
    view->resize(view->width(), 0);
    // The header stays on top, so that content placed partly under it during the slide is covered.
    card->raise();

    _heightAni->setDuration(kAnimationMs);
    _heightAni->setEasingCurve(QEasingCurve::OutQuad);
    // Each animation step fixes the card's height; the resulting resizeEvent moves the header and
    // content through _placeChildren.
    connect(_heightAni, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { setFixedHeight(v.toInt()); });
    connect(_heightAni, &QVariantAnimation::finished, this, [this] {
        // The content is hidden only once a collapse has finished, so that it stays visible while
        // it slides away.
        if (!_isExpand)
            view->hide();
    });
    connect(card->expandButton, &QAbstractButton::clicked, this,
            &ExpandGroupSettingCard::toggleExpand);

    // Collapsed at first: the card is exactly as tall as its header.
    setFixedHeight(headerHeight());
}

ExpandGroupSettingCard::~ExpandGroupSettingCard()
{
    // Content widgets die with the view; their resize events must not reach a half-gone card.
    view->removeEventFilter(this);
    // Stopped so that no further height steps reach the card while it is being destroyed.
    _heightAni->stop();
}

int ExpandGroupSettingCard::headerHeight() const
{
    return card->height();
}

void ExpandGroupSettingCard::addGroupWidget(QWidget *widget)
{
    if (!widget)
        return;
    // Items are counted, separators included: the first widget gets no separator, the second gets
    // one before it, giving three items.
    if (viewLayout->count() > 0)
        addWidget(new GroupSeparator(view));
    addWidget(widget);
}

void ExpandGroupSettingCard::addWidget(QWidget *widget)
{
    if (!widget)
        return;
    // The view, and so the card, becomes the widget's parent.
    widget->setParent(view);
    // The content keeps its own height: its preferred one unless it fixes a height itself.
    if (widget->minimumHeight() != widget->maximumHeight()) {
        const QSize hint = widget->sizeHint();
        if (hint.isValid())
            widget->resize(widget->width(), qMax(hint.height(), widget->minimumHeight()));
    }
    viewLayout->addWidget(widget);
    widget->show();
    _adjustViewSize();
}

int ExpandGroupSettingCard::_fitView()
{
    // The stack height of the content widgets; the view takes it at the card's width and is laid
    // out at once from the origin.
    const int h = viewLayout->sizeHint().height();
    view->resize(width(), h);
    viewLayout->setGeometry(QRect(0, 0, width(), h));
    return h;
}

void ExpandGroupSettingCard::_adjustViewSize()
{
    const int h = _fitView();
    // Only an open card changes height; a closed one stays at its header height. While animating,
    // the animation's end moves so that it lands on the new height.
    if (_isExpand) {
        if (_heightAni->state() == QAbstractAnimation::Running)
            _heightAni->setEndValue(headerHeight() + h);
        else
            setFixedHeight(headerHeight() + h);
    }
    _placeChildren();
}

void ExpandGroupSettingCard::setExpand(bool isExpand)
{
    _isExpand = isExpand;
    auto *ani = card->expandButton->rotateAni;
    // The running turn is stopped; on screen the chevron turns from its current angle to 0 or 180,
    // off screen it jumps there.
    ani->stop();
    ani->setEndValue(isExpand ? 180.0f : 0.0f);
    if (isVisible())
        ani->start();
    else
        card->expandButton->setAngle(isExpand ? 180.0f : 0.0f);
    if (isExpand)
        view->show();
    const int h = _fitView();
    _animateTo(headerHeight() + (isExpand ? h : 0));
}

void ExpandGroupSettingCard::toggleExpand()
{
    setExpand(!_isExpand);
}

void ExpandGroupSettingCard::_animateTo(int height)
{
    // Stopping first lets a reversal mid-slide start from the current height.
    _heightAni->stop();
    // Nothing on screen to animate: take the height at once, so that the card is laid out right
    // when it first shows.
    if (!isVisible())
        setFixedHeight(height);
    // No change to animate (already at the height, or not visible): a collapsing card hides its
    // content here, since no finished signal follows.
    if (this->height() == height) {
        if (!_isExpand)
            view->hide();
        return;
    }
    _heightAni->setStartValue(this->height());
    _heightAni->setEndValue(height);
    _heightAni->start();
}

void ExpandGroupSettingCard::_placeChildren()
{
    const int header = headerHeight();
    card->setGeometry(0, 0, width(), header);
    // The content hangs from the card's bottom edge, so it slides down out of the header while
    // the card grows and back under it while the card shrinks.
    const int y = qMin(header, height() - view->height());
    view->setGeometry(0, y, width(), view->height());
}

void ExpandGroupSettingCard::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // Only the width follows the card here; the content height is set by _fitView.
    if (event->oldSize().width() != event->size().width())
        view->resize(width(), view->height());
    _placeChildren();
}

bool ExpandGroupSettingCard::eventFilter(QObject *watched, QEvent *event)
{
    // The content area's layout asks to be redone when a widget comes, goes (also when the
    // application deletes it) or changes its height: re-fit the area then.
    if (watched == view && event->type() == QEvent::LayoutRequest)
        _adjustViewSize();
    // The event still goes on to the view.
    return QFrame::eventFilter(watched, event);
}

void ExpandGroupSettingCard::paintEvent(QPaintEvent *)
{
    const CardColors c = cardColors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half-pixel inset so that the one-pixel border lies on pixel centres.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const int header = headerHeight();

    QPainterPath all;
    all.addRoundedRect(outer, kRadius, kRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c.content);
    painter.drawPath(all);

    QPainterPath top;
    top.addRect(QRectF(0, 0, width(), header));
    painter.setBrush(c.header);
    // Intersecting the header strip with the rounded outline keeps the header fill inside the
    // card's rounded top corners.
    painter.drawPath(all.intersected(top));

    // The rule under the header is drawn only once the card is taller than its header, that is
    // while open or sliding.
    if (height() > header + 1) {
        painter.setPen(c.line);
        painter.drawLine(QPointF(1, header - 0.5), QPointF(width() - 1, header - 0.5));
    }
    // The border goes on last, over both fills.
    painter.setPen(c.border);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(outer, kRadius, kRadius);
}

} // namespace larkspur
