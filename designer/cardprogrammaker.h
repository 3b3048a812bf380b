#pragma once

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>

// Makes a new card program with the kit's card-program template, new-card-program.sh: a project
// of its own in a folder the user chooses (a layout with the photograph, a form class, an icon,
// a CMakeLists.txt that finds the installed kit, a README). The script is the kit's installed
// one, or that of the source tree the designer was built from. It is run with its arguments as
// a list, never through a shell line, so a name or a path cannot turn into a command.
class CardProgramMaker : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The template script the designer uses; empty when there is none.
    QString script() const;
    void setScript(const QString &path) { m_script = path; }
    // The installed kit's script beside the designer's prefix, else the source tree's.
    static QString foundScript();
    // Why name cannot be a card program's name (it becomes a class, a target and a folder);
    // empty when it can.
    static QString nameProblem(const QString &name);
    // Why the program cannot be made in folder; empty when it can (a folder not there yet, or
    // an empty one).
    static QString folderProblem(const QString &folder);
    // The layout the template makes for name in folder.
    static QString layoutPath(const QString &folder, const QString &name);
    // Where a new program goes when the user names no folder: ~/cards/<name in lower case>.
    static QString defaultFolder(const QString &name);

    // Starts the script; finished tells how it went. False (and problem set) when it cannot
    // start: no script, a bad name or folder, no photograph.
    bool start(const QString &folder, const QString &name, const QString &photo);
    bool isRunning() const { return m_process && m_process->state() != QProcess::NotRunning; }
    const QString &problem() const { return m_problem; }

signals:
    // ok: the program was made, and layout is its layout. output: what the script said (what it
    // made, and the commands that build and start it).
    void finished(bool ok, const QString &layout, const QString &output);

private:
    QPointer<QProcess> m_process;
    QString m_problem;
    QString m_script;
};
