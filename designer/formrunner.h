#pragma once

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class DesignDocument;
namespace tk {
class LayoutMainWindow;
}

// Form > Run: the form as it is now, unsaved changes and all, running as its program runs it,
// in a window of its own. It is made afresh from the layout text, so what it does (the
// supporter starting, popups, menus, the tour) never reaches the form being designed. A form
// class the designer knows (a registered one) runs with its own code; any other runs as the
// kit's form, with the handlers that form has. When the program's built executable is known, the
// program itself runs instead, with the edited layout (--layout), so its own handlers run.
class FormRunner : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~FormRunner() override;

    // Shows the running form, or brings the one already running to the front. Raises
    // tk::ToolkitError when the form cannot be made.
    void run(const DesignDocument &document);
    // Starts the program at executable with the document's layout as it is now; false, starting
    // nothing, while a program started so is still running. Raises tk::ToolkitError when the
    // layout cannot be written for it.
    bool runProgram(const DesignDocument &document, const QString &executable);
    tk::LayoutMainWindow *running() const;
    // The program started by runProgram, while it runs.
    QProcess *program() const;
    // Handlers the form's events name that the running form does not have.
    const QStringList &unbound() const { return m_unbound; }

signals:
    void finished();
    // The program ended with an error: what it said.
    void programFailed(const QString &output);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void end();

    QPointer<tk::LayoutMainWindow> m_form;
    QPointer<QWidget> m_previousMainForm;
    QStringList m_unbound;
    QPointer<QProcess> m_program;
    std::unique_ptr<QTemporaryDir> m_programLayout;
};
