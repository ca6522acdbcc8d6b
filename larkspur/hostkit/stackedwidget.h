// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <QPointer>
#include <QStackedWidget>

class QVariantAnimation;

namespace larkspur {

/// A stacked widget whose pages slide: on a switch the new page comes in from the side of the
/// direction of travel (from the right when its index is higher) while the old one leaves on the
/// other side. The slide lasts `transitionDuration` milliseconds, easing out.
///
/// Switch with setCurrentWidget() or setCurrentIndex(): both are slots of this class, so that
/// meta-calls (the navigation history asks for "setCurrentWidget") reach the sliding version.
/// `currentAboutToChanged(index)` is emitted when a switch starts; by then currentWidget() and
/// currentIndex() already name the new page, while the slide is still running. A switch made
/// through QStackedWidget's own functions, or by removing the current page, is reported too,
/// but does not slide.
class LARKSPUR_HOSTKIT_EXPORT SlideAniStackedWidget : public QStackedWidget
{
    Q_OBJECT
public:
    /// An empty stacked widget.
    explicit SlideAniStackedWidget(QWidget *parent = nullptr);
    ~SlideAniStackedWidget() override;

    ///@{
    /// Length of one slide in milliseconds; 250 by default. 0 switches at once.
    void setTransitionDuration(int msecs);
    int transitionDuration() const { return _duration; }
    ///@}

    /// True while a slide runs.
    bool isAnimating() const;

public Q_SLOTS:
    /// Shows `widget` with a slide. A widget that is not a page, or the current page, is ignored.
    void setCurrentWidget(QWidget *widget);
    /// Shows the page at `index` with a slide. A bad index, or the current one, is ignored.
    void setCurrentIndex(int index);

Q_SIGNALS:
    /// A switch to the page at `index` has started. The name (rather than "aboutToChange") is the
    /// one applications connect to, so it stays.
    void currentAboutToChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void _step(qreal progress);
    void _finish();

    QVariantAnimation *_ani;
    QPointer<QWidget> _from;
    QPointer<QWidget> _to;
    int _direction = 1;
    int _duration = 250;
    bool _switching = false;
};

} // namespace larkspur
