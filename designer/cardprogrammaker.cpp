#include "cardprogrammaker.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString CardProgramMaker::scriptIn(const QString &folder)
{
    if (folder.isEmpty())
        return QString();
    const QString script = QDir(folder).filePath(QStringLiteral("scripts/new-card-program.sh"));
    return QFileInfo(script).isFile() ? script : QString();
}

QString CardProgramMaker::builtFromTree()
{
#ifdef DESIGNER_SOURCE_TREE
    const QString tree = QStringLiteral(DESIGNER_SOURCE_TREE);
    return scriptIn(tree).isEmpty() ? QString() : tree;
#else
    return QString();
#endif
}

QString CardProgramMaker::nameProblem(const QString &name)
{
    static const QRegularExpression programName(QStringLiteral("^[A-Z][A-Za-z0-9]{0,39}$"));
    if (programName.match(name).hasMatch())
        return QString();
    return QStringLiteral("The card program's name must be letters and digits, starting with a capital letter "
                          "(at most 40), such as MyCardSettings: \"%1\" is not.")
        .arg(name);
}

QString CardProgramMaker::layoutPath(const QString &folder, const QString &name)
{
    const QString lower = name.toLower();
    return QDir(folder).filePath(QStringLiteral("programs/%1/%1form.json").arg(lower));
}

bool CardProgramMaker::start(const QString &folder, const QString &name, const QString &photo)
{
    m_problem.clear();
    const QString script = scriptIn(folder);
    if (script.isEmpty())
        m_problem = QStringLiteral("%1 has no card-program template (scripts/new-card-program.sh): choose the folder of "
                                   "a Settings source tree.")
                        .arg(folder);
    else if (!nameProblem(name).isEmpty())
        m_problem = nameProblem(name);
    else if (!QFileInfo(photo).isFile())
        m_problem = QStringLiteral("There is no photograph %1.").arg(photo);
    else if (isRunning())
        m_problem = QStringLiteral("A card program is being made already.");
    if (!m_problem.isEmpty())
        return false;

    auto *process = new QProcess(this);
    m_process = process;
    process->setWorkingDirectory(folder);
    process->setProcessChannelMode(QProcess::MergedChannels);
    const QString layout = layoutPath(folder, name);
    connect(process, &QProcess::finished, this, [this, process, layout](int code, QProcess::ExitStatus status) {
        const QString output = QString::fromLocal8Bit(process->readAll());
        process->deleteLater();
        emit finished(status == QProcess::NormalExit && code == 0 && QFileInfo(layout).isFile(), layout, output);
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        emit finished(false, QString(), QStringLiteral("bash could not be started: %1").arg(process->errorString()));
    });
    // Each argument on its own: nothing in them is read by a shell.
    process->start(QStringLiteral("bash"), {script, name, QFileInfo(photo).absoluteFilePath()});
    return true;
}
