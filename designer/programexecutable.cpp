/*
 * Finds a layout's program executable. The first choice is the path remembered in QSettings for
 * that layout, if it is still an executable file; otherwise the program name is read from the
 * CMakeLists.txt beside the layout and tried in two build locations. Settings keys hold the
 * layout's absolute path, so one file reached through different relative paths shares one entry.
 */
#include "programexecutable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

namespace {

QString settingsKey(const QString &layoutPath)
{
    // QSettings keys treat slashes as groups: the path goes in whole, percent-encoded.
    return QStringLiteral("programs/") + QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(layoutPath).absoluteFilePath()));
}

bool runnable(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

QString ProgramExecutable::projectProgramName(const QString &layoutPath)
{
    QFile cmake(QFileInfo(layoutPath).absoluteDir().filePath(QStringLiteral("CMakeLists.txt")));
    if (!cmake.open(QIODevice::ReadOnly))
        return QString();
    // Takes the first identifier after the call's opening parenthesis, with spaces allowed:
    // "settings_add_card_program( MyCard SOURCES" gives MyCard. Only the first mebibyte of the
    // file is searched.
    static const QRegularExpression call(QStringLiteral(R"(settings_add_card_program\s*\(\s*([A-Za-z][A-Za-z0-9_]*))"));
    const QRegularExpressionMatch match = call.match(QString::fromUtf8(cmake.read(1 << 20)));
    return match.hasMatch() ? match.captured(1) : QString();
}

QString ProgramExecutable::forLayout(const QString &layoutPath)
{
    if (layoutPath.isEmpty())
        return QString();
    const QString chosen = remembered(layoutPath);
    // A remembered path that is gone or no longer executable is passed over, not forgotten, and
    // the search goes on.
    if (runnable(chosen))
        return chosen;
    const QString name = projectProgramName(layoutPath);
    if (name.isEmpty())
        return QString();
    const QDir project = QFileInfo(layoutPath).absoluteDir();
    // For a layout in X/programs/MyCard naming MyCard, the candidates are
    // X/programs/MyCard/build/MyCard and then X/build/programs/MyCard/MyCard. The first runnable
    // one wins.
    const QStringList candidates{
        project.filePath(QStringLiteral("build/") + name),
        project.filePath(QStringLiteral("../../build/programs/%1/%2").arg(project.dirName(), name)),
    };
    for (const QString &candidate : candidates) {
        if (runnable(candidate))
            return QFileInfo(candidate).absoluteFilePath();
    }
    return QString();
}

void ProgramExecutable::remember(const QString &layoutPath, const QString &executable)
{
    QSettings settings;
    if (executable.isEmpty())
        settings.remove(settingsKey(layoutPath));
    else
        settings.setValue(settingsKey(layoutPath), QFileInfo(executable).absoluteFilePath());
}

QString ProgramExecutable::remembered(const QString &layoutPath)
{
    return QSettings().value(settingsKey(layoutPath)).toString();
}
