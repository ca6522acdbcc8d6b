#pragma once

// The host kit in one include: theme and accent colour, fonts, style sheets, icons and the
// navigation history, and the base widgets (scroll area, scroll button, command bar).
#include <larkspur/hostkit/commandbar.h>
#include <larkspur/hostkit/icon.h>
#include <larkspur/hostkit/router.h>
#include <larkspur/hostkit/scrollarea.h>
#include <larkspur/hostkit/scrollbutton.h>
#include <larkspur/hostkit/stylesheet.h>
#include <larkspur/hostkit/theme.h>
