// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QObject>
#include <QSet>
#include <QWidget>

namespace larkspur::test {

/// Base class of the pack's test objects. Before each test function it records the application's
/// widgets; after it, it flushes deferred deletions and fails the test if a widget created during
/// the test is still alive (LeakSanitizer cannot see a parentless widget that Qt still lists).
/// Leftover widgets are deleted so that one leak does not cascade into the next test.
///
/// Derived classes put per-test set-up in initTestFunction() / cleanupTestFunction(), not in their
/// own init() / cleanup() slots.
class WidgetLeakCheck : public QObject
{
    Q_OBJECT
protected:
    virtual void initTestFunction() {}
    virtual void cleanupTestFunction() {}

private Q_SLOTS:
    void init();
    void cleanup();

private:
    QSet<QWidget *> m_before;
};

} // namespace larkspur::test
