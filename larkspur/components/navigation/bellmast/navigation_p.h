// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// What the navigation bar's sources share. Not installed: applications do not use it.

#include <QtGlobal>

namespace larkspur {

/// The property that holds an item's route key, on the item's button and on its overflow menu
/// action.
inline constexpr char kRouteKeyProperty[] = "routeKey";

/// Set on a navigation tool button whose icon shows a direction, which is mirrored right to left.
inline constexpr char kMirroredIconProperty[] = "larkspur_mirroredIcon";

/// The radius of the focus ring around the bar's buttons.
inline constexpr qreal kFocusRingRadius = 5;

} // namespace larkspur
