// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <larkspur/hostkit/icon.h>

#include <QAbstractButton>
#include <QFrame>
#include <QLayout>
#include <QList>

class QHBoxLayout;
class QLabel;
class QPropertyAnimation;
class QVariantAnimation;

namespace larkspur {

/// A vertical layout that keeps each widget at its own height and gives it the full width.
///
/// Unlike a box layout it never stretches or squeezes a widget vertically: it stacks the widgets
/// one under the other at the height they have, and lays them out again whenever one of them
/// changes its height (a card that expands or collapses). Its minimum and preferred heights are
/// the sum of those heights, so the widget it sits on grows and shrinks with its content.
class LARKSPUR_HOSTKIT_EXPORT ExpandLayout : public QLayout
{
    Q_OBJECT
public:
    /// An empty layout, installed on `parent` when one is given.
    explicit ExpandLayout(QWidget *parent = nullptr);
    ~ExpandLayout() override;

    /// Adds `item` under the others.
    void addItem(QLayoutItem *item) override;
    /// The item at `index`; none when out of range.
    QLayoutItem *itemAt(int index) const override;
    /// Removes and returns the item at `index`; none when out of range.
    QLayoutItem *takeAt(int index) override;
    /// The number of items.
    int count() const override;

    /// The sum of the widgets' heights, plus margins and spacing.
    QSize sizeHint() const override;
    /// The same as sizeHint(): widgets are never squeezed.
    QSize minimumSize() const override;
    /// Expands horizontally only.
    Qt::Orientations expandingDirections() const override;
    /// Stacks the widgets at their own heights within `rect`, at its full width.
    void setGeometry(const QRect &rect) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Height of the stack: margins plus visible widgets and the spacing between them.
    int _stackHeight() const;

    QList<QLayoutItem *> _items;
};

/// Shows one icon (any icon argument) centred in its rectangle; themed artwork follows the theme.
class LARKSPUR_HOSTKIT_EXPORT IconWidget : public QWidget
{
    Q_OBJECT
public:
    /// An icon widget without icon.
    explicit IconWidget(QWidget *parent = nullptr);
    /// An icon widget showing `icon`.
    explicit IconWidget(const IconArg &icon, QWidget *parent = nullptr);

    /// Sets the icon and repaints; a null icon shows nothing.
    void setIcon(const IconArg &icon);
    /// The icon as a QIcon; a null QIcon when there is none. Named `getIcon` rather than Qt's
    /// `icon()` because applications call it so.
    QIcon getIcon() const;
    /// The icon as it was given.
    IconArg iconArg() const { return _icon; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IconArg _icon;
};

/// The round button at the right of an expandable card's header: a chevron that points down
/// while the card is collapsed and turns to point up while it is open.
///
/// `rotateAni` animates the chevron's `angle` (degrees, 0 = down, 180 = up); callers set its end
/// value and start it. The button also repaints its hover and pressed shades.
class LARKSPUR_HOSTKIT_EXPORT ExpandButton : public QAbstractButton
{
    Q_OBJECT
    /// The chevron's turn in degrees; 0 (pointing down) by default.
    Q_PROPERTY(float angle READ getAngle WRITE setAngle)
public:
    /// A chevron pointing down (angle 0).
    explicit ExpandButton(QWidget *parent = nullptr);

    /// The chevron's turn in degrees; 0 (pointing down) by default. Named `getAngle` rather than
    /// Qt's `angle()` because applications call it so; the property is `angle`.
    float getAngle() const { return _angle; }
    /// Turns the chevron to `angle` degrees and repaints.
    void setAngle(float angle);

    /// Turns the chevron; 200 ms, easing out.
    QPropertyAnimation *rotateAni;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    float _angle = 0;
    bool _hover = false;
};

/// The header of an ExpandGroupSettingCard: an icon, a title with an optional description under
/// it, and the expand button at the right, in one row (`hBoxLayout`). A click anywhere on the
/// header acts as a click on `expandButton`.
class LARKSPUR_HOSTKIT_EXPORT ExpandCardHeader : public QWidget
{
    Q_OBJECT
public:
    /// A header showing `icon` (hidden while null), `title` and the description `content` (hidden
    /// while empty).
    ExpandCardHeader(const IconArg &icon, const QString &title, const QString &content,
                     QWidget *parent = nullptr);

    /// Sets the description under the title; an empty text hides it.
    void setContent(const QString &content);

    /// The card's icon; hidden while the icon is null.
    IconWidget *iconLabel;
    /// The card's title.
    QLabel *titleLabel;
    /// The description under the title; hidden while empty.
    QLabel *contentLabel;
    /// The chevron that shows whether the card is open.
    ExpandButton *expandButton;
    /// The row: margins 16, 0, 0, 0 by default; the icon, the texts, a stretch, the button.
    QHBoxLayout *hBoxLayout;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void _applyTextColors();

    bool _hover = false;
    bool _pressed = false;
};

/// A card with a header (icon, title, description, expand button) and a group of widgets under
/// it that the card reveals and hides with a short sliding animation.
///
/// Widgets added with `addGroupWidget` or `addWidget` stack in the card's content area at their
/// own heights; when one of them changes its height the card re-fits the area. The card is
/// collapsed at first; the expand button (or a click on the header) toggles it.
class LARKSPUR_HOSTKIT_EXPORT ExpandGroupSettingCard : public QFrame
{
    Q_OBJECT
public:
    /// A collapsed card whose header shows `icon`, `title` and the description `content`.
    ExpandGroupSettingCard(const IconArg &icon, const QString &title,
                           const QString &content = QString(), QWidget *parent = nullptr);
    ~ExpandGroupSettingCard() override;

    /// Adds `widget` to the group, under a thin separator when it is not the first one. The
    /// widget goes in through addWidget().
    void addGroupWidget(QWidget *widget);
    /// Places `widget` in the content area (reparenting it into the card) at its own height and
    /// re-fits the area.
    virtual void addWidget(QWidget *widget);

    /// Opens (true) or closes (false) the card with the sliding animation and turns the arrow.
    void setExpand(bool isExpand);
    /// True while the card is open or opening. `setExpand`/`isExpand` (not "expanded") are the
    /// names applications use.
    bool isExpand() const { return _isExpand; }
    /// Opens a closed card, closes an open one.
    void toggleExpand();

    /// Re-fits the content area to the heights of its widgets; an open card takes the new height.
    /// Public despite its leading underscore: derived cards and applications call it by this name
    /// after changing a content widget's height themselves.
    void _adjustViewSize();

    /// Height of the header alone (the card's height while collapsed).
    int headerHeight() const;

    /// The header. Named `card` because applications reach the header through this name.
    ExpandCardHeader *card;
    /// The content area under the header.
    QWidget *view;
    /// Stacks the content widgets inside `view`.
    ExpandLayout *viewLayout;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _placeChildren();
    int _fitView();
    void _animateTo(int height);

    QVariantAnimation *_heightAni;
    bool _isExpand = false;
};

} // namespace larkspur
