// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The top navigation module: a bar of routed items (TopNavigationBar), its item buttons and
// separator, and the info badge manager that places badges on its items.

#include <larkspur/components/navigation/bellmast/navigationbadge.h>
#include <larkspur/components/navigation/bellmast/navigationbar.h>
#include <larkspur/components/navigation/bellmast/navigationbuttons.h>
