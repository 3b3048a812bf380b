#pragma once

#include <QApplication>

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
    static void handleException(QObject *sender);

    // The application's main window: closing it ends the event loop.
    static QWidget *mainForm();
    static void setMainForm(QWidget *form);
};

} // namespace tk
