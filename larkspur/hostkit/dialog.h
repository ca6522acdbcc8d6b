// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <QDialog>

namespace larkspur {

/// The pack's dialog frame: a QDialog that paints the host kit's window background for the theme
/// and shows its window title in the strip along its top edge (32 pixels; a layout on the dialog
/// leaves that strip free with its top margin).
///
/// `accept()` and `reject()` are QDialog's. `setMicaEffectEnabled` asks for a translucent system
/// backdrop; where the platform has none (every platform Qt reaches here), the dialog keeps its
/// opaque background and only records the wish.
class LARKSPUR_HOSTKIT_EXPORT SorrelDialog : public QDialog
{
    Q_OBJECT
public:
    /// A dialog painted in the theme's background colour.
    explicit SorrelDialog(QWidget *parent = nullptr);

    ///@{
    /// Records whether a system backdrop is wanted; false by default. Changes nothing visible.
    void setMicaEffectEnabled(bool isEnabled);
    bool isMicaEffectEnabled() const { return _mica; }
    ///@}

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _mica = false;
};

} // namespace larkspur
