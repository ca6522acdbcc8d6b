// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// What assistive tools see of a flip view, and the events that tell them of its changes. Not
// installed: applications do not use it.

#include <QAccessibleWidget>
#include <QList>
#include <QPointer>

namespace larkspur {

class FlipView;

/// Names the flip view's arrows and makes the flip view announce its paging, its focus and its
/// new names after a language change. Called once, by the flip view's constructor.
void followFlipViewAccessibility(FlipView *view);

/// The flip view as a list of pictures between its two arrows: "Previous", the pictures in order
/// (the current one selected, and focused while the flip view has the focus), "Next". Named
/// "Pictures" unless the application names it.
class FlipViewAccessible : public QAccessibleWidget
{
public:
    explicit FlipViewAccessible(FlipView *view);
    ~FlipViewAccessible() override;

    FlipView *view() const;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    /// The interface of picture `index`; null out of range.
    QAccessibleInterface *item(int index) const;

private:
    // The pictures' interfaces, made when first asked for and registered with Qt's cache, which
    // hands out their ids; they go with the flip view's interface.
    mutable QList<QAccessible::Id> _items;
};

/// One picture of a flip view: a list item named by its place ("Image 2 of 5"). Pressing it makes
/// it current and opens it as a click on the flip view does (a registered flip view opens its
/// light box).
class FlipViewItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    FlipViewItemAccessible(FlipView *view, int index);

    int index() const { return _index; }

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<FlipView> _view;
    int _index;
};

} // namespace larkspur
