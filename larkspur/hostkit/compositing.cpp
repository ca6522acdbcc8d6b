// SPDX-License-Identifier: BSD-3-Clause
#include "compositing_p.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#if defined(LARKSPUR_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
// Defined only when built with XCB support, so the X11 query below exists only then.
#define LARKSPUR_ASK_X11 1
#endif

namespace larkspur {

namespace {

std::optional<bool> &forcedAnswer()
{
    // Empty means ask the window system; set only through overrideCompositingActive.
    static std::optional<bool> answer;
    return answer;
}

#ifdef LARKSPUR_ASK_X11
// A compositing manager owns the selection _NET_WM_CM_S<n> of the screen n it composites.
bool x11CompositorRunning()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Without an X11 native interface or connection, the answer is no composition.
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;

    int screen = 0;
    char *host = nullptr;
    int display = 0;
    // A null name makes XCB parse DISPLAY; ":0.1" gives screen 1. The host string is freed on
    // success; on failure the screen falls back to 0.
    if (xcb_parse_display(nullptr, &host, &display, &screen))
        std::free(host);
    else
        screen = 0;

    const QByteArray name = QByteArrayLiteral("_NET_WM_CM_S") + QByteArray::number(screen);
    // The 1 asks only for an existing atom, so the query never creates one and answers
    // XCB_ATOM_NONE when no client ever made it.
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()),
        nullptr);
    if (!atom)
        return false;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    // The atom does not even exist: no compositor ever ran on this display.
    if (selection == XCB_ATOM_NONE)
        return false;

    xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    if (!owner)
        return false;
    // Any owner window means a compositing manager holds the selection right now.
    const bool running = owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return running;
}
#endif

} // namespace

bool isCompositingActive()
{
    // An override set by tests wins over everything else.
    if (forcedAnswer())
        return *forcedAnswer();
    if (!qGuiApp)
        return false;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
#ifdef LARKSPUR_ASK_X11
        return x11CompositorRunning();
#else
        return false; // cannot ask: opaque is right everywhere
#endif
    }
    static const QLatin1String kWithoutComposition[] = {
        QLatin1String("offscreen"),   QLatin1String("minimal"), QLatin1String("minimalegl"),
        QLatin1String("linuxfb"),     QLatin1String("eglfs"),   QLatin1String("vnc"),
        QLatin1String("vkkhrdisplay")};
    for (QLatin1String name : kWithoutComposition) {
        if (platform == name)
            return false;
    }
    // Every other platform is taken to composite.
    return true;
}

void overrideCompositingActive(std::optional<bool> active)
{
    forcedAnswer() = active;
}

} // namespace larkspur
