#include "programtranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QSet>
#include <QTranslator>

namespace {

// The language the program runs in, as its translation files name it ("de", "pt_BR"): the
// first of the UI languages that is English or has a translation. Empty for English, and when
// none of them is spoken (the C locale among them: it asks for no language at all).
QString chosenLanguage(const QStringList &uiLanguages, const QSet<QString> &translated)
{
    for (const QString &entry : uiLanguages) {
        const QLocale::Language language = QLocale(entry).language();
        if (language == QLocale::English)
            return QString();
        if (language == QLocale::C || language == QLocale::AnyLanguage)
            continue;
        // The entry as it is (pt_BR), then its language alone (pt).
        const QString name = QString(entry).replace(QLatin1Char('-'), QLatin1Char('_'));
        if (translated.contains(name))
            return name;
        const QString code = QLocale::languageToCode(language);
        if (translated.contains(code))
            return code;
    }
    return QString();
}

// Loads the domain's file for the language from the folder, and installs it.
QString install(const QString &domain, const QString &language, const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(domain + QLatin1Char('_') + language, folder) || translator->isEmpty()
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
    // English first: the program speaks it without any file, and nothing needs to be looked
    // at (this is the start of every English session).
    const QStringList uiLanguages = locale.uiLanguages();
    if (!uiLanguages.isEmpty() && QLocale(uiLanguages.first()).language() == QLocale::English)
        return installed;
    // <domain>_<language>.qm: the domains, and the languages any of them is translated into.
    // (Picked by their ending: a name filter would need the pattern engine.)
    QStringList domains;
    QSet<QString> languages;
    const QStringList files = QDir(embeddedTranslationsFolder()).entryList(QDir::Files, QDir::Name);
    for (const QString &file : files) {
        if (!file.endsWith(QLatin1String(".qm"), Qt::CaseInsensitive))
            continue;
        const QString base = file.chopped(3);
        const qsizetype separator = base.indexOf(QLatin1Char('_'));
        if (separator <= 0)
            continue;
        if (!domains.contains(base.left(separator)))
            domains << base.left(separator);
        languages.insert(base.mid(separator + 1));
    }
    const QString language = chosenLanguage(uiLanguages, languages);
    if (language.isEmpty())
        return installed;
    // Qt's own first: a translator installed later is asked first, and the program's texts win.
    const QString qtFile = install(QStringLiteral("qtbase"), language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!qtFile.isEmpty())
        installed << qtFile;
    for (const QString &domain : std::as_const(domains)) {
        const QString path = install(domain, language, embeddedTranslationsFolder());
        if (!path.isEmpty())
            installed << path;
    }
    return installed;
}
