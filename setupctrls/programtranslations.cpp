#include "programtranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QSet>
#include <QTranslator>

namespace {

// Loads the first of the locale's languages that the domain has in the folder, and installs it.
QString install(const QLocale &locale, const QString &domain, const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, domain, QStringLiteral("_"), folder) || translator->isEmpty()
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return QString();
    }
    return translator->filePath();
}

} // namespace

QString embeddedTranslationsFolder()
{
    return QStringLiteral(":/translations");
}

QStringList installProgramTranslations(const QLocale &locale)
{
    QStringList installed;
    if (!QCoreApplication::instance())
        return installed;
    // Qt's own first: a translator installed later is asked first, and the program's texts win.
    const QString qtFile = install(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!qtFile.isEmpty())
        installed << qtFile;
    QSet<QString> domains;
    const QStringList files = QDir(embeddedTranslationsFolder()).entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const QString domain = file.section(QLatin1Char('_'), 0, 0);
        if (domains.contains(domain))
            continue;
        domains.insert(domain);
        const QString path = install(locale, domain, embeddedTranslationsFolder());
        if (!path.isEmpty())
            installed << path;
    }
    return installed;
}
