#pragma once

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>

// Makes a new card program with the kit's card-program template, the script
// scripts/new-card-program.sh of a Settings source tree: it makes programs/<name>/ there (a
// layout with the photograph, a form class, the CMake file) and adds it to the build. The
// script is run with its arguments as a list, never through a shell line, so a name or a path
// cannot turn into a command.
class CardProgramMaker : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The script of the source tree at folder; empty when it has none.
    static QString scriptIn(const QString &folder);
    // The source tree the designer was built from, when it is still there with the script.
    static QString builtFromTree();
    // Why name cannot be a card program's name (it becomes a class, a target and a folder);
    // empty when it can.
    static QString nameProblem(const QString &name);
    // The layout the template makes for name in folder.
    static QString layoutPath(const QString &folder, const QString &name);

    // Starts the script; finished tells how it went. False (and problem set) when it cannot
    // start: no script in the folder, a bad name, no photograph.
    bool start(const QString &folder, const QString &name, const QString &photo);
    bool isRunning() const { return m_process && m_process->state() != QProcess::NotRunning; }
    const QString &problem() const { return m_problem; }

signals:
    // ok: the program was made, and layout is its layout. output: what the script said.
    void finished(bool ok, const QString &layout, const QString &output);

private:
    QPointer<QProcess> m_process;
    QString m_problem;
};
