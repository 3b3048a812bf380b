/*
 * Opens the running program's user-scope settings, named after the application and its
 * organisation.
 */
#include "programsettings.h"

#include <QCoreApplication>

std::unique_ptr<QSettings> openProgramSettings()
{
    const QString application = QCoreApplication::applicationName();
    if (application.isEmpty())
        return nullptr;
    QString organisation = QCoreApplication::organizationName();
    // Without an organisation, the application's name serves as both.
    if (organisation.isEmpty())
        organisation = application;
    return std::make_unique<QSettings>(QSettings::UserScope, organisation, application);
}
