/*
 * Copies the two card programs' layouts and photographs from the source tree into a temporary
 * folder, under settings/ and analog/, so that tests may change and save them without touching the
 * sources. The accessors give paths inside that folder, and read and write are whole-file helpers.
 */
#include "designfixture.h"

#include <QDir>
#include <QFile>

namespace {

void copy(const QString &from, const QString &to)
{
    // Makes the target's folder first, since QFile::copy does not create folders.
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::copy(from, to);
}

} // namespace

LayoutCopies::LayoutCopies()
{
    const QString source = QStringLiteral(SETTINGS_SOURCE_DIR);
    copy(source + QStringLiteral("/programs/settings/mainform.json"), settingsLayout());
    copy(source + QStringLiteral("/programs/settings/card.jpg"), m_directory.filePath(QStringLiteral("settings/card.jpg")));
    copy(source + QStringLiteral("/programs/analogsettings/analogform.json"), analogLayout());
    copy(source + QStringLiteral("/programs/analogsettings/nva1616.jpg"), m_directory.filePath(QStringLiteral("analog/nva1616.jpg")));
}

QString LayoutCopies::settingsLayout() const
{
    return m_directory.filePath(QStringLiteral("settings/mainform.json"));
}

QString LayoutCopies::analogLayout() const
{
    return m_directory.filePath(QStringLiteral("analog/analogform.json"));
}

QString LayoutCopies::path(const QString &name) const
{
    return m_directory.filePath(name);
}

QByteArray LayoutCopies::read(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void LayoutCopies::write(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}
