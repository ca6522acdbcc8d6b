// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <larkspur/export/hostkit_export.h>

#include <larkspur/hostkit/theme.h>

#include <QColor>
#include <QIcon>
#include <QString>

class QPainter;
class QRectF;

namespace larkspur {

/// An icon drawn from the host kit's vector artwork and recoloured for the theme: dark strokes in
/// the light theme, light strokes in the dark theme, or a colour of the caller's choice. It renders
/// crisply at any size and device pixel ratio.
class LARKSPUR_HOSTKIT_EXPORT SorrelIconBase
{
public:
    /// A null icon.
    SorrelIconBase() = default;
    /// The icon whose artwork is the SVG file (or resource) at `svgPath`. The artwork's black
    /// (#000000) is the colour that the theme replaces.
    explicit SorrelIconBase(const QString &svgPath)
        : _path(svgPath)
    {}

    /// True for the default-constructed (null) icon.
    bool isNull() const { return _path.isEmpty(); }
    /// The artwork's path.
    QString path() const { return _path; }

    /// A QIcon of this artwork. With Theme::AUTO and no colour, the icon picks its colour each time
    /// it is drawn, so it follows theme switches.
    QIcon icon(Theme theme = Theme::AUTO, const QColor &color = QColor()) const;

    /// Draws the artwork into `rect`.
    void render(QPainter *painter, const QRectF &rect, Theme theme = Theme::AUTO,
                const QColor &color = QColor()) const;

    /// The colour of the artwork in `theme` (AUTO: the current theme).
    static QColor themeIconColor(Theme theme = Theme::AUTO);

    /// Icons compare by their artwork's path.
    bool operator==(const SorrelIconBase &other) const { return _path == other._path; }
    /// Icons compare by their artwork's path.
    bool operator!=(const SorrelIconBase &other) const { return !(*this == other); }

private:
    QString _path;
};

/// The base library's ready-made icons.
class LARKSPUR_HOSTKIT_EXPORT SorrelIcon : public SorrelIconBase
{
public:
    ///@{
    /// The icons' artwork: arrows, zoom, rotate, cancel, close, return, more, accept, chevron,
    /// play, pause, settings, folder, photo, music, home, info, palette and brightness. The arrows
    /// are solid carets; `CARE_` (for "caret") is the name applications use, so it stays.
    static const SorrelIcon CARE_LEFT_SOLID;
    static const SorrelIcon CARE_RIGHT_SOLID;
    static const SorrelIcon ZOOM_IN;
    static const SorrelIcon ZOOM_OUT;
    static const SorrelIcon ROTATE;
    static const SorrelIcon ZOOM;
    static const SorrelIcon CANCEL;
    static const SorrelIcon CLOSE;
    static const SorrelIcon RETURN;
    static const SorrelIcon MORE;
    static const SorrelIcon ACCEPT;
    static const SorrelIcon CHEVRON_DOWN;
    static const SorrelIcon PLAY;
    static const SorrelIcon PAUSE;
    static const SorrelIcon SETTING;
    static const SorrelIcon FOLDER;
    static const SorrelIcon PHOTO;
    static const SorrelIcon MUSIC;
    static const SorrelIcon HOME;
    static const SorrelIcon INFO;
    static const SorrelIcon PALETTE;
    static const SorrelIcon BRIGHTNESS;
    ///@}

    /// Every icon above, in declaration order.
    static QList<SorrelIcon> all();

    /// The icon whose artwork is `:/larkspur/icons/sorrel/<name>.svg`.
    explicit SorrelIcon(const char *name);
};

/// The pack's own icons.
class LARKSPUR_HOSTKIT_EXPORT VesperIcon : public SorrelIconBase
{
public:
    /// Two shapes mirrored about an axis.
    static const VesperIcon FLIP;

    /// Every icon above, in declaration order.
    static QList<VesperIcon> all();

    /// The icon whose artwork is `:/larkspur/icons/vesper/<name>.svg`.
    explicit VesperIcon(const char *name);
};

/// An icon argument: a QIcon, an icon file path, or a SorrelIconBase value (which keeps following
/// the theme). Widgets take this and hand it on unchanged to whatever shows it.
class LARKSPUR_HOSTKIT_EXPORT IconArg
{
public:
    IconArg() = default;
    /// A QIcon, shown as it is.
    IconArg(const QIcon &icon)
        : _icon(icon)
        , _kind(icon.isNull() ? None : QtIcon)
    {}
    /// An icon file's path.
    IconArg(const QString &path)
        : _path(path)
        , _kind(path.isEmpty() ? None : Path)
    {}
    /// An icon file's path, in UTF-8.
    IconArg(const char *path)
        : IconArg(QString::fromUtf8(path))
    {}
    /// Themed artwork, which keeps following the theme.
    IconArg(const SorrelIconBase &icon)
        : _sorrel(icon)
        , _kind(icon.isNull() ? None : Sorrel)
    {}

    /// True when no icon was given (or an empty one).
    bool isNull() const { return _kind == None; }
    /// True when the argument is themed artwork.
    bool isSorrelIcon() const { return _kind == Sorrel; }
    /// The themed artwork; null unless isSorrelIcon().
    SorrelIconBase sorrelIcon() const { return _sorrel; }
    /// The file path; empty unless the argument is a path.
    QString path() const { return _path; }

    /// The QIcon to show: the QIcon itself, the file's icon, or the themed artwork.
    QIcon toQIcon() const;

    /// Arguments compare by kind and value (QIcons by their cache key).
    bool operator==(const IconArg &other) const;
    /// Arguments compare by kind and value (QIcons by their cache key).
    bool operator!=(const IconArg &other) const { return !(*this == other); }

private:
    enum Kind { None, QtIcon, Path, Sorrel };
    QIcon _icon;
    QString _path;
    SorrelIconBase _sorrel;
    Kind _kind = None;
};

/// Converts an icon argument to a QIcon.
LARKSPUR_HOSTKIT_EXPORT QIcon toQIcon(const IconArg &icon);

/// Draws an icon argument into `rect`; themed artwork is drawn in the theme's colour, a QIcon in
/// its `state` (On/Off) and `mode`.
LARKSPUR_HOSTKIT_EXPORT void drawIcon(const IconArg &icon, QPainter *painter, const QRectF &rect,
                                      QIcon::State state = QIcon::Off,
                                      QIcon::Mode mode = QIcon::Normal);

} // namespace larkspur
