#include "formrunner.h"

#include "designer/designdocument.h"
#include "setupctrls/setupform.h"
#include "toolkit/application.h"
#include "toolkit/layout/classregistry.h"
#include "toolkit/componentstate.h"
#include "toolkit/designmode.h"
#include "toolkit/layout/layoutclass.h"
#include "toolkit/layoutmainwindow.h"
#include "toolkit/layout/layoutreader.h"
#include "toolkit/namedevents.h"

#include "toolkit/toolkiterror.h"

#include <QEvent>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

#include <memory>

FormRunner::~FormRunner()
{
    end();
    delete m_form.data();
    if (m_program) {
        m_program->disconnect(this);
        m_program->kill();
        m_program->waitForFinished(5000);
    }
}

QProcess *FormRunner::program() const
{
    return m_program && m_program->state() != QProcess::NotRunning ? m_program.data() : nullptr;
}

bool FormRunner::runProgram(const DesignDocument &document, const QString &executable)
{
    if (program())
        return false;
    // Pictures go inline, so the layout needs no file beside it.
    const QByteArray text = document.layoutText(tk::PictureStorage::Inline);
    auto folder = std::make_unique<QTemporaryDir>();
    const QString path = folder->filePath(QFileInfo(document.filePath()).fileName());
    QSaveFile file(path);
    if (!folder->isValid() || !file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw tk::ToolkitError(tr("The edited layout could not be written for the program: %1").arg(file.errorString()));
    auto *process = new QProcess(this);
    process->setProcessChannelMode(QProcess::MergedChannels);
    m_program = process;
    m_programLayout = std::move(folder);
    connect(process, &QProcess::finished, this, [this, process](int code, QProcess::ExitStatus status) {
        const QString output = QString::fromLocal8Bit(process->readAll()).trimmed();
        process->deleteLater();
        m_programLayout.reset();
        if (status != QProcess::NormalExit || code != 0)
            emit programFailed(output.isEmpty() ? tr("It ended with status %1.").arg(code) : output);
        emit finished();
    });
    connect(process, &QProcess::errorOccurred, this, [this, process, executable](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        m_programLayout.reset();
        emit programFailed(tr("%1 could not be started: %2").arg(executable, process->errorString()));
        emit finished();
    });
    process->start(executable, {QStringLiteral("--layout"), path});
    return true;
}

tk::LayoutMainWindow *FormRunner::running() const
{
    return m_form;
}

void FormRunner::run(const DesignDocument &document)
{
    if (m_form) {
        m_form->raise();
        m_form->activateWindow();
        return;
    }
    // Pictures go inline: one chosen in this session may not lie beside the layout yet.
    const QByteArray text = document.layoutText(tk::PictureStorage::Inline);
    const QString className = document.layoutClass();
    const QString source = tr("%1 (running)").arg(document.filePath());
    const QString directory = QFileInfo(document.filePath()).absolutePath();
    std::unique_ptr<tk::LayoutMainWindow> form;
    m_unbound.clear();
    auto *known = tk::ClassRegistry::isRegistered(className)
        ? qobject_cast<tk::LayoutMainWindow *>(tk::ClassRegistry::create(className))
        : nullptr;
    if (known) {
        form.reset(known);
        tk::LayoutReader::read(form.get(), text, source, directory);
    } else {
        // The kit's form in its place: read as for designing, so that handlers it does not
        // have are no error, then bound where it has them and started as a program starts it.
        form = std::make_unique<TSetupForm>(nullptr);
        tk::setLayoutClassName(form.get(), className);
        tk::setDesigning(form.get(), true);
        tk::LayoutReader::read(form.get(), text, source, directory);
        tk::setDesigningTree(form.get(), false);
        m_unbound = tk::bindNamedEvents(form.get());
    }
    m_form = form.release();
    m_form->installEventFilter(this);
    // The running form is the application's main window while it runs, as in its program:
    // the supporter puts its title and windows there.
    m_previousMainForm = tk::Application::mainForm();
    tk::Application::setMainForm(m_form);
    m_form->showAsDesigned();
}

bool FormRunner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form && event->type() == QEvent::Close) {
        // Before the form's own close handling: it must not end the designer as it ends its
        // program.
        tk::Application::setMainForm(m_previousMainForm);
    } else if (watched == m_form && event->type() == QEvent::Hide && !m_form->isVisible()) {
        QTimer::singleShot(0, this, [this] {
            if (m_form && !m_form->isVisible()) {
                end();
                m_form->deleteLater();
                m_form = nullptr;
                emit finished();
            }
        });
    }
    return QObject::eventFilter(watched, event);
}

void FormRunner::end()
{
    if (m_form && tk::Application::mainForm() == m_form)
        tk::Application::setMainForm(m_previousMainForm);
}
