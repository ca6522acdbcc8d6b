// SPDX-License-Identifier: BSD-3-Clause
// The form that Qt Designer saved with every widget of the plugin, compiled by uic against the
// installed pack and shown: the properties set in Designer reach the widgets.
#include "ui_larkspurform.h"

#include <QApplication>

#include <cstdio>

namespace {
int failures = 0;

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "form: %s\n", what);
        ++failures;
    }
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget form;
    Ui::LarkspurForm ui;
    ui.setupUi(&form);
    form.show();
    QApplication::processEvents();

    using larkspur::InfoLevel;
    check(ui.statusLabel->getLevel() == InfoLevel::SUCCESS, "the status level is not SUCCESS");
    check(ui.statusLabel->getText() == QStringLiteral("Connected"), "the status text is lost");
    check(ui.statusLabel->getSpacing() == 10, "the status spacing is lost");
    check(ui.statusDotBadge->level() == InfoLevel::WARNING, "the dot's level is not WARNING");
    check(ui.topNavigationBar->getFlexSpacing() == 12, "the bar's flex spacing is lost");
    check(ui.topNavigationBar->getIndicatorWidth() == 20, "the bar's indicator width is lost");
    check(ui.topNavigationBar->isReturnButtonVisible(), "the bar's return button is hidden");
    check(ui.topNavigationPushButton->text() == QStringLiteral("Photos"),
          "the item's text is lost");
    check(ui.imageViewer->getZoomFactor() == 1.25, "the viewer's zoom factor is lost");
    check(ui.imageViewer->getMaxZoomScale() == 4.0, "the viewer's largest zoom is lost");
    check(ui.thumbnailBar->getThumbnailImageSize() == QSize(48, 48), "the tile size is lost");
    check(!ui.imageGallery->isThumbnailVisible(), "the gallery shows its strip");
    check(ui.imageGallery->isImageNameVisible(), "the gallery hides the names");
    check(ui.toolBox->spacing() == 6, "the tool box's spacing is lost");
    check(ui.audioWaveformWidget->getBarWidth() == 3.5f, "the bar width is lost");
    check(ui.audioWaveformWidget->getGapWidth() == 2.0f, "the gap width is lost");
    check(ui.audioWaveformWidget->getLightPlayedBarColor() == QColor(0, 120, 212),
          "the played colour is lost");
    check(ui.splitter->orientation() == Qt::Vertical, "the splitter is not vertical");
    // uic makes the dialog as it makes any widget: a dialog window of the form's, not shown with it
    // (Designer and QUiLoader embed it through the plugin).
    check(ui.topNavigationDialog->parentWidget() == &form &&
              ui.topNavigationDialog->navigationInterface != nullptr,
          "the dialog is not the form's");
    check(ui.imageGalleryCommandBar->isVisible() && ui.topNavigationSeparator->isVisible() &&
              ui.topNavigationToolButton->isVisible(),
          "a widget of the form is not shown");

    if (failures == 0)
        std::printf("consumer_form: the form made in Designer shows with its properties\n");
    return failures == 0 ? 0 : 1;
}
