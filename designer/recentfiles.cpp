/*
 * Keeps the recent-layout list as a string list under one key of the application's default
 * QSettings. Every call reads or writes that store anew, so nothing is held between calls.
 */
#include "recentfiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString Key = QStringLiteral("recentLayouts");
}

QStringList RecentFiles::list()
{
    return QSettings().value(Key).toStringList();
}

QStringList RecentFiles::withFirst(QStringList list, const QString &path)
{
    list.removeAll(path);
    list.prepend(path);
    // Trimming from the end drops the oldest entries. With Limit 8, a ninth new path pushes the
    // eighth-newest off the list.
    while (list.size() > Limit)
        list.removeLast();
    return list;
}

void RecentFiles::add(const QString &path)
{
    QSettings().setValue(Key, withFirst(list(), path));
}

void RecentFiles::remove(const QString &path)
{
    QStringList paths = list();
    paths.removeAll(path);
    QSettings().setValue(Key, paths);
}

void RecentFiles::adoptFrom(const QString &formerApplicationName)
{
    QSettings store;
    if (store.contains(Key))
        return;
    const QSettings former(QCoreApplication::organizationName(), formerApplicationName);
    // A former store that resolves to this same file, has no file, or holds no list gives nothing
    // to adopt.
    if (former.fileName() == store.fileName() || !QFileInfo::exists(former.fileName()) || !former.contains(Key))
        return;
    store.setValue(Key, former.value(Key));
}
