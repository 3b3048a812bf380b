#include "application.h"

#include "classicfont.h"
#include "messagebox.h"
#include "toolkiterror.h"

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
} // namespace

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

void Application::handleException(QObject *)
{
    try {
        throw;
    } catch (const ToolkitError &error) {
        showErrorReport(error.message());
    } catch (const std::exception &error) {
        showErrorReport(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showErrorReport(QStringLiteral("An unknown error occurred."));
    }
}

} // namespace tk
