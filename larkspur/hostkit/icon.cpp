// SPDX-License-Identifier: BSD-3-Clause
#include "icon.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace larkspur {

namespace {

// The colour that themed artwork is drawn in, per theme: near-black strokes on light backgrounds,
// white on dark ones.
const QColor kArtworkLight(0, 0, 0, 228);
// Opaque, so renderSvg draws dark-theme artwork without lowering the painter's opacity.
const QColor kArtworkDark(255, 255, 255);

// Builds the resource path of an artwork file; for example, folder "sorrel" and name "zoom" give
// ":/larkspur/icons/sorrel/zoom.svg".
QString iconPath(const char *folder, const char *name)
{
    return QStringLiteral(":/larkspur/icons/%1/%2.svg")
        .arg(QLatin1String(folder), QLatin1String(name));
}

// The artwork of a file, read once. Icons are small and few, so the cache is never trimmed.
QByteArray svgData(const QString &path)
{
    // A function-local static with no lock, shared by every caller of svgData.
    static QHash<QString, QByteArray> cache;
    auto it = cache.constFind(path);
    if (it != cache.constEnd())
        return *it;
    QFile file(path);
    QByteArray data;
    if (file.open(QIODevice::ReadOnly))
        data = file.readAll();
    // A file that cannot be opened is cached as empty, so it is not read again and renderSvg draws
    // nothing for it.
    cache.insert(path, data);
    return data;
}

void renderSvg(const QString &path, QPainter *painter, const QRectF &rect, const QColor &color)
{
    QByteArray data = svgData(path);
    if (data.isEmpty())
        return;
    // HexRgb drops the alpha: kArtworkLight becomes "#000000", and its alpha of 228 is applied
    // below as painter opacity (228/255, about 0.89).
    const QByteArray rgb = color.name(QColor::HexRgb).toLatin1();
    // Only the exact text #000000 is recoloured, in every place it occurs; the bytes held in the
    // cache are not changed.
    data.replace("#000000", rgb);
    QSvgRenderer renderer(data);
    if (!renderer.isValid())
        return;
    // Saving and restoring keeps the opacity change from reaching the caller's painter.
    painter->save();
    if (color.alphaF() < 1.0)
        painter->setOpacity(painter->opacity() * color.alphaF());
    // The artwork is fitted into rect with its proportions kept, not stretched.
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(painter, rect);
    painter->restore();
}

// Renders themed artwork for QIcon. The colour is chosen when the icon is drawn, so one QIcon
// follows theme switches; disabled icons are drawn faded.
class SorrelIconEngine : public QIconEngine
{
public:
    // The engine keeps its own copies of the artwork, theme and colour, and clone() copies all
    // three.
    SorrelIconEngine(const SorrelIconBase &icon, Theme theme, const QColor &color)
        : _icon(icon)
        , _theme(theme)
        , _color(color)
    {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        // Only Disabled is faded, to 36% of the current opacity; the other modes draw like Normal.
        if (mode == QIcon::Disabled)
            painter->setOpacity(painter->opacity() * 0.36);
        // With an invalid _color the colour comes from _theme at each paint, so Theme::AUTO
        // follows theme switches.
        _icon.render(painter, rect, _theme, _color);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // A plain pixmap request is tagged with ratio 1.
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // QIcon hands over the size in device pixels already; `scale` is the ratio to tag.
        if (size.isEmpty() || !(scale > 0))
            return QPixmap();
        // The pixmap has exactly `size` pixels; a request for 32x32 at scale 2 gives 32x32 pixels
        // that lay out as 16x16.
        const QSize device = size;
        QImage image(device, QImage::Format_ARGB32_Premultiplied);
        // The transparent fill keeps the pixels outside the artwork see-through.
        image.fill(Qt::transparent);
        {
            // The painter is scoped so that it finishes before the image becomes a pixmap.
            QPainter painter(&image);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            paint(&painter, QRect(QPoint(0, 0), device), mode, state);
        }
        QPixmap pixmap = QPixmap::fromImage(std::move(image));
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    // The artwork is vector, so every requested size is reported back unchanged.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine *clone() const override { return new SorrelIconEngine(*this); }
    QString key() const override { return QStringLiteral("larkspur-sorrel"); }
    // Lets QIcon treat an engine with null artwork as a null icon.
    bool isNull() override { return _icon.isNull(); }

private:
    SorrelIconBase _icon;
    Theme _theme;
    QColor _color;
};

} // namespace

// Defines each ready-made icon from its file name in the sorrel folder.
#define LARKSPUR_SORREL_ICON(name, file) const SorrelIcon SorrelIcon::name(file)
LARKSPUR_SORREL_ICON(CARE_LEFT_SOLID, "care_left_solid");
LARKSPUR_SORREL_ICON(CARE_RIGHT_SOLID, "care_right_solid");
LARKSPUR_SORREL_ICON(ZOOM_IN, "zoom_in");
LARKSPUR_SORREL_ICON(ZOOM_OUT, "zoom_out");
LARKSPUR_SORREL_ICON(ROTATE, "rotate");
LARKSPUR_SORREL_ICON(ZOOM, "zoom");
LARKSPUR_SORREL_ICON(CANCEL, "cancel");
LARKSPUR_SORREL_ICON(CLOSE, "close");
LARKSPUR_SORREL_ICON(RETURN, "return");
LARKSPUR_SORREL_ICON(MORE, "more");
LARKSPUR_SORREL_ICON(ACCEPT, "accept");
LARKSPUR_SORREL_ICON(CHEVRON_DOWN, "chevron_down");
LARKSPUR_SORREL_ICON(PLAY, "play");
LARKSPUR_SORREL_ICON(PAUSE, "pause");
LARKSPUR_SORREL_ICON(SETTING, "setting");
LARKSPUR_SORREL_ICON(FOLDER, "folder");
LARKSPUR_SORREL_ICON(PHOTO, "photo");
LARKSPUR_SORREL_ICON(MUSIC, "music");
LARKSPUR_SORREL_ICON(HOME, "home");
LARKSPUR_SORREL_ICON(INFO, "info");
LARKSPUR_SORREL_ICON(PALETTE, "palette");
LARKSPUR_SORREL_ICON(BRIGHTNESS, "brightness");
#undef LARKSPUR_SORREL_ICON

const VesperIcon VesperIcon::FLIP("flip");

SorrelIcon::SorrelIcon(const char *name)
    : SorrelIconBase(iconPath("sorrel", name))
{}

QList<SorrelIcon> SorrelIcon::all()
{
    // The list is written out by hand, so a new icon must be added here as well to appear in
    // all().
    return {CARE_LEFT_SOLID, CARE_RIGHT_SOLID, ZOOM_IN, ZOOM_OUT, ROTATE,       ZOOM, CANCEL,
            CLOSE,           RETURN,           MORE,    ACCEPT,   CHEVRON_DOWN, PLAY, PAUSE,
            SETTING,         FOLDER,           PHOTO,   MUSIC,    HOME,         INFO, PALETTE,
            BRIGHTNESS};
}

VesperIcon::VesperIcon(const char *name)
    : SorrelIconBase(iconPath("vesper", name))
{}

QList<VesperIcon> VesperIcon::all()
{
    return {FLIP};
}

QColor SorrelIconBase::themeIconColor(Theme theme)
{
    // AUTO asks isDarkTheme() on each call; any other value except DARK gives the light colour.
    const bool dark = theme == Theme::AUTO ? isDarkTheme() : theme == Theme::DARK;
    return dark ? kArtworkDark : kArtworkLight;
}

QIcon SorrelIconBase::icon(Theme theme, const QColor &color) const
{
    if (isNull())
        return QIcon();
    // The QIcon takes ownership of the engine.
    return QIcon(new SorrelIconEngine(*this, theme, color));
}

void SorrelIconBase::render(QPainter *painter, const QRectF &rect, Theme theme,
                            const QColor &color) const
{
    if (isNull() || !painter)
        return;
    // A valid colour passed by the caller wins over the theme's colour.
    renderSvg(_path, painter, rect, color.isValid() ? color : themeIconColor(theme));
}

QIcon IconArg::toQIcon() const
{
    switch (_kind) {
    case None:
        return QIcon();
    case QtIcon:
        return _icon;
    case Path:
        return QIcon(_path);
    case Sorrel:
        return _sorrel.icon();
    }
    // Reached only if _kind holds a value outside the enum.
    return QIcon();
}

bool IconArg::operator==(const IconArg &other) const
{
    if (_kind != other._kind)
        return false;
    switch (_kind) {
    case None:
        return true;
    case QtIcon:
        // QIcons are equal only when they share data; two identical icons loaded separately
        // compare unequal.
        return _icon.cacheKey() == other._icon.cacheKey();
    case Path:
        return _path == other._path;
    case Sorrel:
        return _sorrel == other._sorrel;
    }
    return false;
}

QIcon toQIcon(const IconArg &icon)
{
    return icon.toQIcon();
}

void drawIcon(const IconArg &icon, QPainter *painter, const QRectF &rect, QIcon::State state,
              QIcon::Mode mode)
{
    if (icon.isNull() || !painter)
        return;
    // Themed artwork is drawn directly, in the AUTO theme's colour; `state` is ignored and only
    // Disabled mode fades it.
    if (icon.isSorrelIcon()) {
        painter->save();
        if (mode == QIcon::Disabled)
            painter->setOpacity(painter->opacity() * 0.36);
        icon.sorrelIcon().render(painter, rect);
        painter->restore();
        return;
    }
    // The rect is rounded to whole pixels for QIcon::paint.
    icon.toQIcon().paint(painter, rect.toRect(), Qt::AlignCenter, mode, state);
}

} // namespace larkspur
