// SPDX-License-Identifier: BSD-3-Clause
#include "widgetleakcheck.h"

#include <QApplication>
#include <QTest>

namespace larkspur::test {

namespace {

void flushDeferredDeletes()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Widgets that Qt itself creates once and keeps for the application's lifetime.
bool isQtInternal(const QWidget *w)
{
    const char *name = w->metaObject()->className();
    // The desktop widget stands for a screen; Qt makes it on demand (a cursor set on a widget whose
    // window has gone, for one) and deletes it itself when the application ends.
    return qstrcmp(name, "QTipLabel") == 0 || w->windowType() == Qt::Desktop;
}

} // namespace

void WidgetLeakCheck::init()
{
    flushDeferredDeletes();
    const auto widgets = QApplication::allWidgets();
    m_before = QSet<QWidget *>(widgets.begin(), widgets.end());
    initTestFunction();
}

void WidgetLeakCheck::cleanup()
{
    cleanupTestFunction();
    flushDeferredDeletes();
    QStringList leaked;
    QList<QWidget *> roots;
    const auto widgets = QApplication::allWidgets();
    for (QWidget *w : widgets) {
        if (m_before.contains(w) || isQtInternal(w))
            continue;
        leaked.append(QString::fromLatin1(w->metaObject()->className()));
        if (!w->parentWidget())
            roots.append(w);
    }
    qDeleteAll(roots);
    m_before.clear();
    if (!leaked.isEmpty()) {
        leaked.sort();
        QFAIL(qPrintable(QStringLiteral("widgets left alive after the test: ") +
                         leaked.join(QStringLiteral(", "))));
    }
}

} // namespace larkspur::test
