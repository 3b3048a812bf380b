#pragma once

#include <QStringList>

// The layouts opened last, newest first, kept in the designer's settings between sessions.
class RecentFiles
{
public:
    static constexpr int Limit = 8;

    static QStringList list();
    // Puts path first (once), keeping at most Limit.
    static void add(const QString &path);
    static void remove(const QString &path);
    // Takes over the list an earlier version kept under another application name (of the same
    // organisation), unless there is a list already.
    static void adoptFrom(const QString &formerApplicationName);

    // The list with path put first: the rule add follows, without settings.
    static QStringList withFirst(QStringList list, const QString &path);
};
