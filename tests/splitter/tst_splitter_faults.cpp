// SPDX-License-Identifier: BSD-3-Clause
#include <larkspur/components/widgets/splitter.h>
#include <larkspur/hostkit/theme.h>

#include "support/widgetleakcheck.h"
#include "support/widgets.h"

#include <QtTest>

using namespace larkspur;

using larkspur::test::render;

namespace {

void sendMouse(QWidget *w, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestSplitterFaults : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

protected:
    void initTestFunction() override { setTheme(Theme::LIGHT); }

private Q_SLOTS:
    void handleWithoutSplitterIsUsable_data();
    void handleWithoutSplitterIsUsable();
};

void TestSplitterFaults::handleWithoutSplitterIsUsable_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::newRow("horizontal") << Qt::Horizontal;
    QTest::newRow("vertical") << Qt::Vertical;
}

void TestSplitterFaults::handleWithoutSplitterIsUsable()
{
    // The constructor's default parent is none: such a handle must size, show, paint and take
    // the mouse without a splitter to consult, and a drag moves nothing.
    QFETCH(Qt::Orientation, orientation);
    SplitterHandle handle(orientation);
    QCOMPARE(handle.splitter(), nullptr);

    // As long as it is thick: a layout that places it by its hint shows its grip.
    QCOMPARE(handle.sizeHint(), QSize(16, 16));

    handle.resize(orientation == Qt::Horizontal ? QSize(16, 120) : QSize(120, 16));
    handle.show();
    QVERIFY(QTest::qWaitForWindowExposed(&handle));
    handle.resize(orientation == Qt::Horizontal ? QSize(16, 200) : QSize(200, 16));

    sendMouse(&handle, QEvent::MouseButtonPress, QPointF(8, 8), Qt::LeftButton);
    QVERIFY(handle.isPressed);
    sendMouse(&handle, QEvent::MouseMove, QPointF(40, 40), Qt::LeftButton);
    sendMouse(&handle, QEvent::MouseButtonRelease, QPointF(40, 40), Qt::NoButton);
    QVERIFY(!handle.isPressed);

    // The grip still shows, centred.
    const QImage image = render(&handle);
    QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(129, 129, 129));
}

QTEST_MAIN(TestSplitterFaults)
#include "tst_splitter_faults.moc"
