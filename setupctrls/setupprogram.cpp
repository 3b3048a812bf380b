#include "setupprogram.h"

#include "setupctrls/programtranslations.h"
#include "setupctrls/setupcontrols.h"
#include "setupctrls/setupform.h"
#include "setupctrls/windowclasskeeper.h"
#include "toolkit/application.h"
#include "toolkit/codecs/icondecoder.h"
#include "toolkit/deferrediconstyle.h"
#include "toolkit/graphicformats.h"
#include "toolkit/layout/layoutreader.h"
#include "toolkit/messagebox.h"
#include "toolkit/toolkiterror.h"

#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// What the messages before the application object exists need: plain C strings, as the
// message handler below is a plain function.
QByteArray &programName()
{
    static QByteArray name;
    return name;
}

QByteArray &programPath()
{
    static QByteArray path;
    return path;
}

void sayNoDisplay(const char *reason)
{
    std::fprintf(stderr, "%s: %s; run it under a virtual one: xvfb-run -a %s\n", programName().constData(), reason,
                 programPath().constData());
}

// The value of one of Qt's own options on the command line (-platform offscreen, -display :1),
// empty when it is not given.
QByteArray qtOptionValue(int argc, char **argv, const char *name)
{
    for (int i = 1; i + 1 < argc; ++i) {
        const char *argument = argv[i];
        if (argument[0] == '-' && argument[1] == '-')
            ++argument;
        if (argument[0] == '-' && std::strcmp(argument + 1, name) == 0)
            return QByteArray(argv[i + 1]);
    }
    return QByteArray();
}

// Qt aborts when it cannot reach a display; say what is wrong and how to run it instead. The
// command line's -platform and -display count before the environment, as they do for Qt.
bool displayAvailable(int argc, char **argv)
{
    QByteArray platform = qtOptionValue(argc, argv, "platform");
    if (platform.isEmpty())
        platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;
    return !qtOptionValue(argc, argv, "display").isEmpty() || !qgetenv("DISPLAY").isEmpty()
        || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

// What Qt says while it connects to the display is held back: a display that is named but
// cannot be reached makes Qt end with a fatal message and an abort, and then one clear line
// replaces all of it.
QStringList &heldStartupMessages()
{
    static QStringList held;
    return held;
}

void holdStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        const QByteArray display = qgetenv("DISPLAY");
        const QByteArray reason = display.isEmpty()
            ? QByteArray("cannot reach a display to show its window on")
            : "cannot reach the display " + display + " to show its window on";
        sayNoDisplay(reason.constData());
        std::fflush(stderr);
        // The application object is half made: leave without running any destructor.
        std::_Exit(2);
    }
    heldStartupMessages().append(qFormatLogMessage(type, context, text));
    if (type == QtFatalMsg) {
        for (const QString &line : std::as_const(heldStartupMessages()))
            std::fprintf(stderr, "%s\n", qPrintable(line));
        std::abort();
    }
}

// The internet domain a reverse-domain id stands for: com.varnel.Settings gives varnel.com.
QString organizationDomainOf(const QString &applicationId)
{
    QStringList labels = applicationId.split(QLatin1Char('.'));
    if (labels.size() < 2)
        return QString();
    labels.removeLast();
    std::reverse(labels.begin(), labels.end());
    return labels.join(QLatin1Char('.'));
}

} // namespace

SetupProgram::SetupProgram(QString name, QString layoutPath, FormFactory createForm)
    : m_name(std::move(name))
    , m_layoutPath(std::move(layoutPath))
    , m_createForm(std::move(createForm))
{
}

void SetupProgram::readLayout(tk::LayoutMainWindow *form, const QString &layoutPath)
{
    tk::LayoutReader::readFile(form, layoutPath);
}

int SetupProgram::exec(int &argc, char **argv) const
{
    programName() = m_name.toLocal8Bit();
    programPath() = argc > 0 && argv[0] ? QByteArray(argv[0]) : programName();
    if (!displayAvailable(argc, argv)) {
        sayNoDisplay("no display to show its window on (DISPLAY is not set)");
        return 2;
    }
    const QtMessageHandler standardOutput = qInstallMessageHandler(holdStartupMessage);
    tk::Application app(argc, argv);
    qInstallMessageHandler(standardOutput);
    for (const QString &line : std::as_const(heldStartupMessages()))
        std::fprintf(stderr, "%s\n", qPrintable(line));
    heldStartupMessages().clear();

    prepareApplication();
    return run();
}

void SetupProgram::prepareApplication() const
{
    // The application's name is the program's plain name: what a screen reader announces, boxes
    // carry and the settings file is named after (<organization>/<name>.conf in the user's
    // configuration folder). The application id names the desktop entry: the Wayland app id
    // (the desktop file name) and the windows' X11 class, which the entry's file name and
    // StartupWMClass repeat, so that a task bar ties the windows to their launcher.
    const QString id = m_applicationId.isEmpty() ? m_name : m_applicationId;
    if (!m_organization.isEmpty())
        tk::Application::setOrganizationName(m_organization);
    if (!m_applicationId.isEmpty())
        tk::Application::setOrganizationDomain(organizationDomainOf(m_applicationId));
    tk::Application::setApplicationName(m_name);
    tk::Application::setDesktopFileName(id);
    tk::Application::setProgramName(m_name);
    WindowClassKeeper::keep(id);
    installProgramTranslations();
    // The style's icons that widgets take when made but seldom show are read when shown.
    if (!qobject_cast<tk::DeferredIconStyle *>(QApplication::style()))
        QApplication::setStyle(new tk::DeferredIconStyle(QApplication::style()));
}

void SetupProgram::registerClasses() const
{
    // Main form layouts carry a JPEG picture: its reader must be there first.
    tk::registerJpegFormat();
    registerSetupControls();
    if (m_registerClasses)
        m_registerClasses();
}

std::unique_ptr<tk::LayoutMainWindow> SetupProgram::createMainForm() const
{
    std::unique_ptr<tk::LayoutMainWindow> form;
    if (m_createForm)
        form = m_createForm(m_layoutPath);
    if (!form)
        throw tk::LayoutError(QStringLiteral("%1: no main form was made").arg(m_layoutPath));
    if (auto *setupForm = qobject_cast<TSetupForm *>(form.get()))
        setupForm->addProgramCommands(m_name, m_describe);
    return form;
}

QIcon SetupProgram::windowIcon() const
{
    if (m_iconPath.isEmpty())
        return QIcon();
    // An icon file is read here: Qt's reader gives the same pixels, but first fills tables
    // for colour conversions, code and memory that stay with the program to its end.
    if (QFileInfo(m_iconPath).suffix().compare(QLatin1String("ico"), Qt::CaseInsensitive) == 0) {
        QFile file(m_iconPath);
        if (file.open(QIODevice::ReadOnly)) {
            try {
                QIcon icon;
                for (const QImage &image : tk::decodeIcon(file.readAll(), m_iconPath))
                    icon.addPixmap(QPixmap::fromImage(image));
                return icon;
            } catch (const tk::GraphicError &error) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(m_name), error.what());
            }
        }
    }
    return QIcon(m_iconPath);
}

int SetupProgram::run() const
{
    registerClasses();
    std::unique_ptr<tk::LayoutMainWindow> form;
    try {
        form = createMainForm();
    } catch (const tk::ToolkitError &error) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(m_name), error.what());
        tk::showErrorReport(error.message());
        return 1;
    }
    if (!m_iconPath.isEmpty())
        QApplication::setWindowIcon(windowIcon());
    if (m_mainFormChanged)
        m_mainFormChanged(form.get());
    tk::Application::setMainForm(form.get());
    form->showAsDesigned();
    const int status = QApplication::exec();
    tk::Application::setMainForm(nullptr);
    if (m_mainFormChanged)
        m_mainFormChanged(nullptr);
    form.reset();
    return status;
}
