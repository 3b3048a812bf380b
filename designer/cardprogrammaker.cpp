/*
 * Finds and runs the card-program template script. The script is looked for next to the installed
 * program or in the source tree. The program name, target folder and photograph are checked, then
 * the script is run under bash in a child process. A refusal is reported by start returning false
 * with problem() set; otherwise the outcome arrives later through the finished signal.
 */
#include "cardprogrammaker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString CardProgramMaker::foundScript()
{
    // Installed: <prefix>/bin/setupdesigner and <prefix>/share/settingskit/new-card-program.sh.
    const QString installed =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/settingskit/new-card-program.sh"));
    // The canonical path resolves the ".." in the installed location.
    if (QFileInfo(installed).isFile())
        return QFileInfo(installed).canonicalFilePath();
#ifdef DESIGNER_SOURCE_TREE
    // The source-tree copy is only looked for when the build defines DESIGNER_SOURCE_TREE.
    const QString tree = QStringLiteral(DESIGNER_SOURCE_TREE "/scripts/new-card-program.sh");
    if (QFileInfo(tree).isFile())
        return tree;
#endif
    return QString();
}

QString CardProgramMaker::script() const
{
    // A script path set in m_script wins over the searched locations.
    return m_script.isEmpty() ? foundScript() : m_script;
}

QString CardProgramMaker::nameProblem(const QString &name)
{
    // One capital, then at most 39 letters or digits, so 40 characters in all: "MyCardSettings"
    // passes, "myCard" and "My_Card" do not.
    static const QRegularExpression programName(QStringLiteral("^[A-Z][A-Za-z0-9]{0,39}$"));
    if (programName.match(name).hasMatch())
        return QString();
    return tr("The card program's name must be letters and digits, starting with a capital letter "
                          "(at most 40), such as MyCardSettings: \"%1\" is not.")
        .arg(name);
}

QString CardProgramMaker::folderProblem(const QString &folder)
{
    if (folder.isEmpty())
        return tr("Choose the folder to make the card program in.");
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return tr("%1 is a file, not a folder.").arg(folder);
    // A folder that does not exist yet passes; an existing one must hold no entries at all, with
    // hidden and system entries counted.
    if (info.isDir() && !QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return tr("%1 is not empty: choose a new folder for the card program.").arg(folder);
    return QString();
}

QString CardProgramMaker::layoutPath(const QString &folder, const QString &name)
{
    // For "MyCard" in /tmp/x this gives /tmp/x/mycardform.json.
    return QDir(folder).filePath(QStringLiteral("%1form.json").arg(name.toLower()));
}

QString CardProgramMaker::defaultFolder(const QString &name)
{
    return QDir::home().filePath(QStringLiteral("cards/%1").arg(name.toLower()));
}

bool CardProgramMaker::start(const QString &folder, const QString &name, const QString &photo)
{
    m_problem.clear();
    const QString templateScript = script();
    // The checks run in this order, and only the first one that fails is reported.
    if (templateScript.isEmpty())
        m_problem = tr("The card-program template (new-card-program.sh) is not installed: install the "
                                   "Settings kit's development package.");
    else if (!nameProblem(name).isEmpty())
        m_problem = nameProblem(name);
    else if (!folderProblem(folder).isEmpty())
        m_problem = folderProblem(folder);
    else if (!QFileInfo(photo).isFile())
        m_problem = tr("There is no photograph %1.").arg(photo);
    else if (isRunning())
        m_problem = tr("A card program is being made already.");
    if (!m_problem.isEmpty())
        return false;

    // The same absolute folder is given to the script and used for the layout path that the result
    // is checked against.
    const QString target = QFileInfo(folder).absoluteFilePath();
    auto *process = new QProcess(this);
    m_process = process;
    process->setProcessChannelMode(QProcess::MergedChannels);
    const QString layout = layoutPath(target, name);
    connect(process, &QProcess::finished, this, [this, process, layout](int code, QProcess::ExitStatus status) {
        const QString output = QString::fromLocal8Bit(process->readAll());
        process->deleteLater();
        // Success needs a normal exit with code 0 and the layout file actually present; the merged
        // output is passed on either way.
        emit finished(status == QProcess::NormalExit && code == 0 && QFileInfo(layout).isFile(), layout, output);
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // Only a failure to start is handled here, because QProcess emits no finished signal in
        // that case; a run that did start ends in the finished handler above.
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        emit finished(false, QString(), tr("bash could not be started: %1").arg(process->errorString()));
    });
    // Each argument on its own: nothing in them is read by a shell.
    process->start(QStringLiteral("bash"), {templateScript, name, QFileInfo(photo).absoluteFilePath(), target});
    return true;
}
