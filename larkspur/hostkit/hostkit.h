// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The host kit in one include: theme and accent colour, fonts, style sheets, icons, the navigation
// history, badges, labels, buttons, menus, animations, scroll areas, command bars, cards and
// their layout, tool tips, the dialog frame, the sliding stacked widget, the acrylic backdrop,
// the flip view, the keyboard focus ring and the translations of the pack's texts.
#include <larkspur/hostkit/animation.h>
#include <larkspur/hostkit/backdrop.h>
#include <larkspur/hostkit/button.h>
#include <larkspur/hostkit/card.h>
#include <larkspur/hostkit/commandbar.h>
#include <larkspur/hostkit/dialog.h>
#include <larkspur/hostkit/flipview.h>
#include <larkspur/hostkit/focusring.h>
#include <larkspur/hostkit/icon.h>
#include <larkspur/hostkit/imagereader.h>
#include <larkspur/hostkit/infobadge.h>
#include <larkspur/hostkit/label.h>
#include <larkspur/hostkit/menu.h>
#include <larkspur/hostkit/router.h>
#include <larkspur/hostkit/scrollarea.h>
#include <larkspur/hostkit/scrollbutton.h>
#include <larkspur/hostkit/stackedwidget.h>
#include <larkspur/hostkit/stylesheet.h>
#include <larkspur/hostkit/theme.h>
#include <larkspur/hostkit/tooltip.h>
#include <larkspur/hostkit/translation.h>
