#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// The two card programs' layouts, each copied with its photograph into a folder of its own
// that a test may write to.
class LayoutCopies
{
public:
    LayoutCopies();

    bool isValid() const { return m_directory.isValid(); }
    QString settingsLayout() const;
    QString analogLayout() const;
    // A path in the folder for a layout of the test's own.
    QString path(const QString &name) const;

    static QByteArray read(const QString &path);
    static void write(const QString &path, const QByteArray &text);

private:
    QTemporaryDir m_directory;
};
