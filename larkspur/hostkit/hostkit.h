#pragma once

// The host kit in one include: theme and accent colour, fonts, style sheets, icons, badges,
// labels and the navigation history.
#include <larkspur/hostkit/icon.h>
#include <larkspur/hostkit/infobadge.h>
#include <larkspur/hostkit/label.h>
#include <larkspur/hostkit/router.h>
#include <larkspur/hostkit/stylesheet.h>
#include <larkspur/hostkit/theme.h>
