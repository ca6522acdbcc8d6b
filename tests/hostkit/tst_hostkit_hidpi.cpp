// SPDX-License-Identifier: BSD-3-Clause
// Runs on an offscreen screen at device pixel ratio 2 (QT_SCALE_FACTOR=2 in the test's
// environment): the host kit's icons must be drawn at device resolution, not drawn at logical
// resolution and magnified.
#include <larkspur/hostkit/button.h>
#include <larkspur/hostkit/icon.h>
#include <larkspur/hostkit/theme.h>

#include "support/widgetleakcheck.h"

#include <QPainter>
#include <QtTest>

#include <algorithm>

using namespace larkspur;

namespace {

// How far two pictures of one size differ in shape, 0 .. 255: each is reduced to its grey levels
// stretched to the full range, so that a different stroke colour does not count, only where and
// how sharply the strokes lie.
double shapeDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return 255;
    const auto levels = [](const QImage &image) {
        QList<double> out;
        for (int j = 0; j < image.height(); ++j) {
            for (int i = 0; i < image.width(); ++i)
                out.append(qGray(image.pixel(i, j)));
        }
        const auto [lo, hi] = std::minmax_element(out.cbegin(), out.cend());
        const double low = *lo;
        const double range = qMax(1.0, *hi - low);
        for (double &v : out)
            v = (v - low) * 255 / range;
        return out;
    };
    const QList<double> x = levels(a);
    const QList<double> y = levels(b);
    double sum = 0;
    for (qsizetype i = 0; i < x.size(); ++i)
        sum += qAbs(x.at(i) - y.at(i));
    return sum / double(x.size());
}

// `image` over an opaque grey, so that colour differences show wherever the alpha differs.
QImage flatten(const QImage &image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(QColor(128, 128, 128));
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

// `icon` drawn at `logical` pixels, into an image of `device` pixels.
QImage iconImage(const SorrelIconBase &icon, int logical, int device)
{
    QImage image(device, device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(double(device) / logical, double(device) / logical);
    icon.render(&painter, QRectF(0, 0, logical, logical));
    painter.end();
    return flatten(image);
}

} // namespace

class TestHostkitHiDpi : public larkspur::test::WidgetLeakCheck
{
    Q_OBJECT

private:
    void initTestFunction() override { setTheme(Theme::LIGHT); }

private Q_SLOTS:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    void iconButtonsDrawIconsAtDeviceResolution_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void iconButtonsDrawIconsAtDeviceResolution()
    {
        QFETCH(bool, dark);
        setTheme(dark ? Theme::DARK : Theme::LIGHT);
        TransparentToolButton button(SorrelIcon::CLOSE);
        button.setFixedSize(32, 32);
        button.setIconSize(QSize(16, 16));
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        const QPixmap grab = button.grab();
        QCOMPARE(grab.devicePixelRatio(), 2.0);
        QCOMPARE(grab.size(), QSize(64, 64));

        // The icon's 16 logical pixels span 32 device pixels in the middle of the button.
        QImage shot = grab.toImage();
        shot.setDevicePixelRatio(1);
        const QImage drawn = flatten(shot.copy(16, 16, 32, 32));
        const QImage crisp = iconImage(SorrelIcon::CLOSE, 16, 32);
        const QImage magnified =
            iconImage(SorrelIcon::CLOSE, 16, 16)
                .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double toCrisp = shapeDifference(drawn, crisp);
        const double toMagnified = shapeDifference(drawn, magnified);
        QVERIFY2(toCrisp < 2.0, qPrintable(QString::number(toCrisp)));
        QVERIFY2(toCrisp < toMagnified / 4,
                 qPrintable(QStringLiteral("%1 vs %2").arg(toCrisp).arg(toMagnified)));
    }
};

QTEST_MAIN(TestHostkitHiDpi)
#include "tst_hostkit_hidpi.moc"
