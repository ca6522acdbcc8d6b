// SPDX-License-Identifier: BSD-3-Clause
// Builds a window with one widget of each installed module, shows it and checks that the host
// kit's compiled-in resources and translations came along with the libraries.
#include <larkspur/components/navigation/bellmast.h>
#include <larkspur/components/widgets/corbel.h>
#include <larkspur/components/widgets/fennway.h>
#include <larkspur/components/widgets/label.h>
#include <larkspur/components/widgets/splitter.h>
#include <larkspur/components/widgets/tarnwick.h>
#include <larkspur/hostkit/hostkit.h>
#include <larkspur/window/pellory.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The dark theme is set before any widget is built, and the style-sheet check further down
    // looks for a file under the dark folder.
    larkspur::setTheme(larkspur::Theme::DARK);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *bar = new larkspur::TopNavigationBar(&window);
    bar->addItem(QStringLiteral("home"), QStringLiteral("Home"), larkspur::SorrelIcon::HOME);
    bar->setCurrentItem(QStringLiteral("home"));
    layout->addWidget(bar);
    auto *splitter = new larkspur::Splitter(Qt::Horizontal, &window);
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    auto *viewer = new larkspur::ImageViewer(splitter);
    viewer->setImage(image);
    splitter->addWidget(viewer);
    auto *toolBox = new larkspur::ToolBox(splitter);
    splitter->addWidget(toolBox);
    layout->addWidget(splitter, 1);
    auto *waveform = new larkspur::AudioWaveformWidget(&window);
    waveform->setAudioData(QList<float>{0.1f, 0.5f, 0.9f, 0.4f}, 4);
    layout->addWidget(waveform);
    // The label is parented to the window, so the window deletes it along with the other children
    // when main returns.
    layout->addWidget(
        new larkspur::StatusLabel(QStringLiteral("Ready"), &window, larkspur::InfoLevel::SUCCESS));
    window.resize(480, 320);
    window.show();

    // The dialog is declared after the window, so it is destroyed before the window at return and
    // the window never deletes it a second time.
    larkspur::TopNavigationDialog dialog(&window);
    // Runs the pending show, layout and polish events so the checks below see widgets that have
    // finished setting up.
    QApplication::processEvents();

    // The resource path resolves only if the host kit's compiled-in resources were linked into
    // this program.
    if (!QFile::exists(QStringLiteral(":/larkspur/qss/dark/bellmast.qss"))) {
        std::fprintf(stderr, "the host kit's style sheets are missing\n");
        return 1;
    }
    // A false return is read as the translations not being installed with the pack.
    if (!larkspur::installTranslator(QLocale(QLocale::German))) {
        std::fprintf(stderr, "the translations of the pack's texts are missing\n");
        return 1;
    }
    // The viewer's scene and the bar's current item are only expected to exist after the setImage
    // and setCurrentItem calls above.
    if (viewer->scene() == nullptr || bar->currentItem() == nullptr) {
        std::fprintf(stderr, "the widgets did not set themselves up\n");
        return 1;
    }
    // findChildren searches recursively, so the count includes nested widgets such as those inside
    // the bar and the splitter, not just the layout's direct entries.
    std::printf("consumer: window with %d widgets shown\n",
                int(window.findChildren<QWidget *>().size()));
    return 0;
}
