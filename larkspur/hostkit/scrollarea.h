// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <QScrollArea>

class QPropertyAnimation;

namespace larkspur {

/// A scroll area that scrolls in one direction only, without scroll bars of its own drawn: the
/// mouse wheel (vertical or horizontal turns alike) moves it smoothly along its orientation.
///
/// Used for strips of tiles and similar rows; `enableTransparentBackground()` lets the widgets
/// behind it show through.
class LARKSPUR_HOSTKIT_EXPORT SingleDirectionScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    /// A scroll area along `orient`; vertical by default.
    explicit SingleDirectionScrollArea(QWidget *parent = nullptr,
                                       Qt::Orientation orient = Qt::Vertical);
    ~SingleDirectionScrollArea() override;

    /// The direction the area scrolls in.
    Qt::Orientation orientation() const { return _orient; }

    /// The scroll area draws no background and no frame of its own, nor do its viewport and its
    /// scrolled widget. Off by default.
    void enableTransparentBackground();

    ///@{
    /// The duration of a wheel step's scroll animation, in milliseconds; 200 by default. 0 scrolls
    /// at once.
    int scrollDuration() const { return _duration; }
    void setScrollDuration(int milliseconds);
    ///@}

protected:
    void wheelEvent(QWheelEvent *e) override;

private:
    Qt::Orientation _orient;
    int _duration = 200;
    QPropertyAnimation *_animation;
};

} // namespace larkspur
