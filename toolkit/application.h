#pragma once

#include <QApplication>

#include <functional>

namespace tk {

// The application object: an error that leaves an event handler is shown in the standard
// error report and the event loop goes on.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // The report for an error that escaped a handler; sender is whoever handled the event.
    // Call it inside a catch block. Goes to the host's application-wide error handler when it
    // installed one, otherwise to the standard error report.
    static void handleException(QObject *sender);
    using ExceptionHandler = std::function<void(QObject *sender, const QString &text)>;
    // Installs the host's handler; an empty one restores the standard report. Returns the
    // previous handler.
    static ExceptionHandler setOnException(ExceptionHandler handler);

    // The program's name as its user knows it ("Settings"), the caption of its message boxes.
    // The application name may be a machine's id instead (com.varnel.Settings); without a
    // program name set, it is the application name.
    static QString programName();
    static void setProgramName(const QString &name);

    // The application's main window: closing it ends the event loop.
    static QWidget *mainForm();
    static void setMainForm(QWidget *form);
};

} // namespace tk
