// SPDX-License-Identifier: BSD-3-Clause
#include "stylesheet.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace larkspur {

const VesperStyleSheet VesperStyleSheet::TARNWICK("tarnwick");
const VesperStyleSheet VesperStyleSheet::BELLMAST("bellmast");
const VesperStyleSheet VesperStyleSheet::SORREL_WINDOW("sorrel_window");

namespace {

// One entry per widget whose sheet the host kit keeps up to date. Entries are removed when the
// widget is destroyed, so the register never keeps a widget alive nor points at a dead one.
struct Entry
{
    QString light; // resource path or text, per `isPath`
    QString dark;
    bool isPath = false;
};

QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

class StyleSheetRegister : public QObject
{
public:
    static StyleSheetRegister *instance()
    {
        static QPointer<StyleSheetRegister> reg;
        if (!reg)
            reg = new StyleSheetRegister(QCoreApplication::instance());
        return reg;
    }

    void add(QWidget *widget, Entry entry)
    {
        if (!_entries.contains(widget))
            connect(widget, &QObject::destroyed, this, [this](QObject *o) { _entries.remove(o); });
        _entries.insert(widget, std::move(entry));
        _applyTo(widget);
    }

    int size() const { return int(_entries.size()); }

private:
    explicit StyleSheetRegister(QObject *parent)
        : QObject(parent)
    {
        connect(ThemeNotifier::instance(), &ThemeNotifier::appearanceChanged, this,
                &StyleSheetRegister::_applyAll);
    }

    void _applyAll()
    {
        // Copy the keys: applying a sheet may destroy nothing, but never iterate a hash that a
        // slot could touch.
        const auto widgets = _entries.keys();
        for (QObject *o : widgets)
            _applyTo(static_cast<QWidget *>(o));
    }

    void _applyTo(QWidget *widget)
    {
        const auto it = _entries.constFind(widget);
        if (it == _entries.constEnd())
            return;
        QString text = themed(it->light, it->dark);
        if (it->isPath)
            text = readResource(text);
        widget->setStyleSheet(applyThemeColor(text));
    }

    QHash<QObject *, Entry> _entries;
};

} // namespace

QString StyleSheetBase::content(Theme theme) const
{
    return applyThemeColor(readResource(path(theme)));
}

void StyleSheetBase::apply(QWidget *widget) const
{
    if (!widget)
        return;
    StyleSheetRegister::instance()->add(widget, {path(Theme::LIGHT), path(Theme::DARK), true});
}

QString VesperStyleSheet::path(Theme theme) const
{
    const bool dark = theme == Theme::AUTO ? isDarkTheme() : theme == Theme::DARK;
    return QStringLiteral(":/larkspur/qss/%1/%2.qss")
        .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"), name());
}

void setStyleSheet(QWidget *widget, const QString &lightSheet, const QString &darkSheet)
{
    if (!widget)
        return;
    StyleSheetRegister::instance()->add(widget, {lightSheet, darkSheet, false});
}

QString applyThemeColor(const QString &sheet)
{
    if (!sheet.contains(QLatin1String("--ThemeColor")))
        return sheet;
    QString out = sheet;
    // Longest names first, so that "--ThemeColorLight1" is not cut by a shorter match.
    const struct
    {
        const char *name;
        int level;
    } shades[] = {{"--ThemeColorPrimary", 0}, {"--ThemeColorLight3", 3}, {"--ThemeColorLight2", 2},
                  {"--ThemeColorLight1", 1},  {"--ThemeColorDark3", -3}, {"--ThemeColorDark2", -2},
                  {"--ThemeColorDark1", -1}};
    for (const auto &shade : shades)
        out.replace(QLatin1String(shade.name), themeColorShade(shade.level).name());
    return out;
}

int styleSheetRegisterSize()
{
    return StyleSheetRegister::instance()->size();
}

} // namespace larkspur
