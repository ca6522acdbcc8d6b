// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Registration of the pack's accessibility interfaces. Not installed: applications do not use it.

#include <QAccessible>

namespace larkspur {

/// Installs `factory` with Qt's accessibility framework. Each module calls it once, from the
/// initialiser of a namespace-scope constant, so its interfaces are known as soon as it is loaded:
/// `const bool kAccessibleInstalled = installAccessibleFactory(&moduleAccessible);`
inline bool installAccessibleFactory(QAccessible::InterfaceFactory factory)
{
    QAccessible::installFactory(factory);
    return true;
}

} // namespace larkspur
