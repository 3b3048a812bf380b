#include "zoomsetting.h"

#include "setupctrls/boardzoom.h"
#include "setupctrls/programsettings.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>

#include <cmath>

namespace {

const QString Key = QStringLiteral("View/Zoom");
const QString Fit = QStringLiteral("fit");

// Earlier versions named the store after the application id, as both the organisation and the
// application, in an .ini file (~/.config/com.varnel.Settings/com.varnel.Settings.ini). A zoom
// kept there and not yet in the program's store moves over, so that the user keeps it; the old
// file is left as it was.
void adoptFormerZoom(QSettings &store)
{
    const QString id = QGuiApplication::desktopFileName();
    if (id.isEmpty() || store.contains(Key))
        return;
    QSettings former(QSettings::IniFormat, QSettings::UserScope, id, id);
    if (former.fileName() == store.fileName() || !QFileInfo::exists(former.fileName()) || former.status() != QSettings::NoError
        || !former.contains(Key))
        return;
    store.setValue(Key, former.value(Key));
    store.sync();
}

} // namespace

ZoomSetting ZoomSetting::factor(double zoom)
{
    ZoomSetting setting;
    setting.m_zoom = BoardZoom::bounded(zoom);
    return setting;
}

ZoomSetting ZoomSetting::fitToWindow()
{
    ZoomSetting setting;
    setting.m_fit = true;
    return setting;
}

QString ZoomSetting::text() const
{
    if (m_fit)
        return Fit;
    return QString::number(m_zoom * 100.0, 'g', 6);
}

ZoomSetting ZoomSetting::fromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(Fit, Qt::CaseInsensitive) == 0)
        return fitToWindow();
    bool ok = false;
    const double percent = trimmed.toDouble(&ok);
    const double zoom = percent / 100.0;
    if (!ok || !std::isfinite(zoom) || zoom < BoardZoom::Minimum || zoom > BoardZoom::Maximum)
        return ZoomSetting();
    return factor(zoom);
}

ZoomSetting ZoomSetting::load(QSettings &store)
{
    if (store.status() != QSettings::NoError)
        return ZoomSetting();
    const QVariant value = store.value(Key);
    if (!value.isValid() || !value.canConvert<QString>())
        return ZoomSetting();
    return fromText(value.toString());
}

void ZoomSetting::save(QSettings &store) const
{
    store.setValue(Key, text());
    store.sync();
}

ZoomSetting ZoomSetting::load()
{
    const std::unique_ptr<QSettings> store = openProgramSettings();
    if (!store)
        return ZoomSetting();
    adoptFormerZoom(*store);
    return load(*store);
}

void ZoomSetting::save() const
{
    if (const std::unique_ptr<QSettings> store = openProgramSettings())
        save(*store);
}
