// SPDX-License-Identifier: BSD-3-Clause
#include "pagekit.h"
#include "pages.h"
#include "samples.h"

#include <larkspur/components/widgets/tarnwick.h>
#include <larkspur/hostkit/hostkit.h>

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

using namespace larkspur;

namespace {

// Light and dark style sheets, handed to larkspur::setStyleSheet together at the end of the
// constructor; the selectors reach frames named "card" by card(), and every label and tool button
// on the page.
const QString kFrameLight = QStringLiteral(
    "QFrame#card { background: rgb(251, 251, 251); border: 1px solid rgba(0, 0, 0, 0.07);"
    " border-radius: 8px; }"
    "QLabel { color: rgba(0, 0, 0, 0.62); font-size: 12px; }"
    "QToolButton { background: transparent; border: none; border-radius: 5px; padding: 6px; }"
    "QToolButton:hover { background: rgba(0, 0, 0, 0.06); }"
    "QToolButton:pressed { background: rgba(0, 0, 0, 0.09); }");
const QString kFrameDark = QStringLiteral(
    "QFrame#card { background: rgb(43, 43, 43); border: 1px solid rgba(255, 255, 255, 0.06);"
    " border-radius: 8px; }"
    "QLabel { color: rgba(255, 255, 255, 0.62); font-size: 12px; }"
    "QToolButton { background: transparent; border: none; border-radius: 5px; padding: 6px; }"
    "QToolButton:hover { background: rgba(255, 255, 255, 0.08); }"
    "QToolButton:pressed { background: rgba(255, 255, 255, 0.05); }");

// A page with one large viewer and a toolbar, beside two smaller viewers that each show a preset
// state.
class ViewerPage : public GalleryPage
{
public:
    ViewerPage()
    {
        auto *main = card(this);
        // The main viewer starts on sample photo 0 with no transformation; the toolbar and the
        // viewer's own mouse handling change it from there.
        auto *viewer = new ImageViewer(main);
        viewer->setMinimumSize(200, 200);
        viewer->setImage(samples::photo(0));

        auto *tools = new QHBoxLayout;
        tools->setSpacing(4);
        // The lambda captures tools, main and viewer by reference, which holds only because every
        // call happens inside this constructor. The slot lambdas capture viewer by value because
        // they run later. Each tip is stored untranslated, beside its button, so _retranslateTools
        // can translate it again; the pointer is to a string literal, which lives as long as the
        // program.
        const auto addTool = [&](const IconArg &icon, const char *tip, auto slot) {
            auto *b = new QToolButton(main);
            b->setIcon(toQIcon(icon));
            b->setIconSize(QSize(18, 18));
            b->setCursor(Qt::PointingHandCursor);
            // The viewer is the connection's context, so the connection goes away if the viewer is
            // deleted before the button.
            connect(b, &QToolButton::clicked, viewer, slot);
            tools->addWidget(b);
            _tools.append({b, tip});
        };
        addTool(SorrelIcon::ZOOM_IN, "Zoom In", [viewer] { viewer->zoomIn(); });
        addTool(SorrelIcon::ZOOM_OUT, "Zoom Out", [viewer] { viewer->zoomOut(); });
        addTool(SorrelIcon::ROTATE, "Rotate", [viewer] { viewer->rotateRight(); });
        addTool(VesperIcon::FLIP, "Flip", [viewer] { viewer->flipHorizontal(); });
        addTool(SorrelIcon::ZOOM, "Fit Window", [viewer] { viewer->resetFit(); });
        addTool(SorrelIcon::CANCEL, "Reset", [viewer] { viewer->resetAll(); });
        // Called once all six buttons exist, and again from changeEvent whenever the language
        // changes.
        _retranslateTools();
        tools->addStretch(1);
        tools->addWidget(new QLabel(tr("Wheel or pinch to zoom, double-click for 100 %"), main));

        auto *mainLayout = new QVBoxLayout(main);
        mainLayout->setContentsMargins(8, 8, 8, 8);
        mainLayout->addLayout(tools);
        mainLayout->addWidget(viewer, 1);

        // Two more states beside it: zoomed in, and turned on its side and mirrored.
        auto *side = new QVBoxLayout;
        side->setSpacing(12);
        // Builds one side card. The set-up is not run here: it is stored with its viewer bound
        // into a closure, and showEvent runs it.
        const auto addState = [&](const QString &caption, int photo, auto setUp) {
            auto *frame = card(this);
            auto *v = new ImageViewer(frame);
            v->setMinimumSize(160, 120);
            v->setImage(samples::photo(photo));
            auto *layout = new QVBoxLayout(frame);
            layout->setContentsMargins(8, 8, 8, 8);
            layout->addWidget(new QLabel(caption, frame));
            layout->addWidget(v, 1);
            side->addWidget(frame, 1);
            _setUps.append([v, setUp] { setUp(v); });
        };
        // Photo 3, zoomed in three steps around the centre of the view.
        addState(tr("Zoomed in three steps"), 3,
                 [](ImageViewer *v) { v->zoomIn(3, QGraphicsView::AnchorViewCenter); });
        addState(tr("Rotated right and mirrored"), 5, [](ImageViewer *v) {
            v->rotateRight();
            v->flipHorizontal();
        });

        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        // Stretch factors 3 and 2 share spare width 3 to 2; for example, 500 spare pixels give the
        // main card 300 and the side column 200.
        layout->addWidget(main, 3);
        layout->addLayout(side, 2);
        larkspur::setStyleSheet(this, kFrameLight, kFrameDark);
    }

protected:
    // The base class handles the event first. Only LanguageChange retranslates, and only the tool
    // tips: the hint and the captions keep the text tr returned at construction.
    void changeEvent(QEvent *e) override
    {
        GalleryPage::changeEvent(e);
        if (e->type() == QEvent::LanguageChange)
            _retranslateTools();
    }

    void showEvent(QShowEvent *e) override
    {
        GalleryPage::showEvent(e);
        // The side viewers show their states once they have their final size.
        if (!_setUps.isEmpty()) {
            // Each set-up runs once, and then the list is emptied. Later shows therefore do not
            // zoom or rotate again on top of the state already reached.
            for (const auto &f : std::as_const(_setUps))
                f();
            _setUps.clear();
        }
    }

private:
    // The buttons do what the gallery's commands do, so they read the gallery's translated names.
    void _retranslateTools()
    {
        for (const auto &[button, text] : std::as_const(_tools)) {
            // Looked up under the ImageGallery context rather than this page's, so the text
            // matches the gallery's own command names.
            const QString name = QCoreApplication::translate("larkspur::ImageGallery", text);
            button->setToolTip(name);
            button->setAccessibleName(name);
        }
    }

    // Pairs each toolbar button with its untranslated tip; the constructor fills it, and
    // _retranslateTools reads it.
    QList<std::pair<QToolButton *, const char *>> _tools;
    QList<std::function<void()>> _setUps;
};

} // namespace

// Builds a new page on every call.
GalleryPage *createViewerPage()
{
    return new ViewerPage;
}
