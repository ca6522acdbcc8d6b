// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// How assistive tools see a splitter handle. Not installed: applications do not use it.

#include <QAccessibleWidget>

namespace larkspur {

class SplitterHandle;

/// A splitter handle as a focusable separator with a value: its position in pixels from the
/// splitter's start, within the range its neighbours allow. Setting the value moves the handle.
/// It is named after the widgets on either side when both have names ("Resize Notes and
/// Preview"), else after the direction it resizes in.
class SplitterHandleAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit SplitterHandleAccessible(SplitterHandle *handle);

    SplitterHandle *handle() const;

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    QString _neighbourName(int index) const;
};

} // namespace larkspur
