// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <QFrame>
#include <QPointer>

class QLabel;

namespace larkspur {

/// The host kit's tool tip: a small rounded panel with a thin border and a soft text colour, in
/// both themes. Usually shown by a ToolTipFilter rather than directly.
class LARKSPUR_HOSTKIT_EXPORT ToolTip : public QFrame
{
    Q_OBJECT
public:
    /// A tool tip showing `text`.
    explicit ToolTip(const QString &text = QString(), QWidget *parent = nullptr);

    ///@{
    /// The text shown.
    QString text() const;
    void setText(const QString &text);
    ///@}

    /// Shows the tip with its top-left corner near `globalPos`, kept on the screen.
    void showAt(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _applyTextColor();

    QLabel *_label;
};

/// An event filter that replaces Qt's tool tip of the widget it is installed on with the host
/// kit's ToolTip. Create it for the widget and install it there:
/// `widget->installEventFilter(new ToolTipFilter(widget))`.
///
/// The tip shows the widget's `toolTip()` when Qt would show its own, and hides when the mouse
/// leaves, a button is pressed or the widget hides. It owns its tip and dies with the widget.
class LARKSPUR_HOSTKIT_EXPORT ToolTipFilter : public QObject
{
    Q_OBJECT
public:
    /// A filter for `parent`, owned by it.
    explicit ToolTipFilter(QWidget *parent);
    ~ToolTipFilter() override;

    /// The tip while it exists (created on first show), or null.
    ToolTip *toolTip() const { return _tip; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _hideTip();

    QPointer<ToolTip> _tip;
};

} // namespace larkspur
