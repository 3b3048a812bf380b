#include "zoomsetting.h"

#include "setupctrls/boardzoom.h"

#include <QCoreApplication>
#include <QSettings>

#include <cmath>
#include <memory>

namespace {

const QString Key = QStringLiteral("View/Zoom");
const QString Fit = QStringLiteral("fit");

// One store per program: its own name, under its organisation when it has one.
std::unique_ptr<QSettings> programStore()
{
    const QString application = QCoreApplication::applicationName();
    if (application.isEmpty())
        return nullptr;
    QString organisation = QCoreApplication::organizationName();
    if (organisation.isEmpty())
        organisation = application;
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, organisation, application);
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
    const std::unique_ptr<QSettings> store = programStore();
    return store ? load(*store) : ZoomSetting();
}

void ZoomSetting::save() const
{
    if (const std::unique_ptr<QSettings> store = programStore())
        save(*store);
}
