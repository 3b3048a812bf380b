#include "application.h"

#include "toolkit/classicfont.h"
#include "toolkit/messagebox.h"
#include "toolkit/toolkiterror.h"

#include <QPointer>
#include <QWidget>

#include <exception>

namespace tk {

namespace {
QPointer<QWidget> &mainFormSlot()
{
    static QPointer<QWidget> form;
    return form;
}
QString &programNameSlot()
{
    static QString name;
    return name;
}
Application::ExceptionHandler &exceptionHandlerSlot()
{
    static Application::ExceptionHandler handler;
    return handler;
}
} // namespace

QString Application::programName()
{
    return programNameSlot().isEmpty() ? QCoreApplication::applicationName() : programNameSlot();
}

void Application::setProgramName(const QString &name)
{
    programNameSlot() = name;
}

QWidget *Application::mainForm()
{
    return mainFormSlot();
}

void Application::setMainForm(QWidget *form)
{
    mainFormSlot() = form;
}

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
#if !defined(Q_OS_MACOS)
    // A form's menu bar is part of the window it was laid out in: the client area, the board's
    // centring and the popups' places all count it. A desktop's global menu would take it out
    // of the window, and asking the session bus whether there is one holds up the first menu
    // bar made.
    setAttribute(Qt::AA_DontUseNativeMenuBar);
#endif
    // Everything was laid out for the classic default font; named faces fall back to
    // installed ones of similar proportions.
    substituteClassicFaces();
    setFont(classicDefaultFont());
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(receiver);
        return true;
    }
}

Application::ExceptionHandler Application::setOnException(ExceptionHandler handler)
{
    auto previous = std::move(exceptionHandlerSlot());
    exceptionHandlerSlot() = std::move(handler);
    return previous;
}

void Application::handleException(QObject *sender)
{
    QString text;
    try {
        throw;
    } catch (const ToolkitError &error) {
        text = error.message();
    } catch (const std::exception &error) {
        text = QString::fromLocal8Bit(error.what());
    } catch (...) {
        text = tr("An unknown error occurred.");
    }
    // A copy: the handler may replace itself.
    const ExceptionHandler handler = exceptionHandlerSlot();
    if (handler)
        handler(sender, text);
    else
        showErrorReport(text);
}

} // namespace tk
