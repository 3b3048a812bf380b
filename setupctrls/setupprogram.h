#pragma once

#include "toolkit/layout/classregistry.h"
#include "toolkit/layoutmainwindow.h"

#include <QIcon>
#include <QString>

#include <functional>
#include <memory>

// One card program made of the kit: its name, its main form's stored layout, how that form is
// created, and its window icon. A card program describes itself in one function,
//
//     SetupProgram myCardProgram()
//     {
//         return SetupProgram::forForm<TMyCardForm>(QStringLiteral("MyCard"), QStringLiteral(":/mycardform.json"),
//                                                   QStringLiteral(":/mycardicon.ico"));
//     }
//
// and its main(), which settings_add_card_program writes, reads the command line (--help,
// --version) and then is myCardProgram().exec(argc, argv).
//
// Everything the programs share lives here: the one-line message and status 2 when there is no
// display, the application object, the JPEG reader and the kit's classes, the error report and
// status 1 for a layout that cannot be read, the icon, the main window and the event loop.
class SetupProgram
{
public:
    // Creates the main form from the layout at the path; raises tk::ToolkitError (a LayoutError
    // or GraphicError) when the layout cannot be read.
    using FormFactory = std::function<std::unique_ptr<tk::LayoutMainWindow>(const QString &layoutPath)>;

    SetupProgram(QString name, QString layoutPath, FormFactory createForm);

    // A program whose main form is of class Form: Form is registered with the layout reader,
    // and created with its parent-taking constructor and then read from the layout.
    template<class Form>
    static SetupProgram forForm(QString name, QString layoutPath, QString iconPath = QString());

    const QString &name() const { return m_name; }
    const QString &layoutPath() const { return m_layoutPath; }
    void setLayoutPath(const QString &path) { m_layoutPath = path; }
    // The reverse-domain application id (com.varnel.Settings): the name of the program's desktop
    // entry, icon and AppStream component. The windows carry it, as their X11 class (WM_CLASS)
    // and Wayland app id, so that a task bar ties them to the launcher. Empty: the name. The
    // application name stays the plain name, which a screen reader announces.
    const QString &applicationId() const { return m_applicationId; }
    void setApplicationId(const QString &id) { m_applicationId = id; }
    // The organization the program's settings are kept under (the card's maker, "Varnel"): the
    // user's settings file is <configuration folder>/<organization>/<name>.conf. Empty: the name.
    const QString &organization() const { return m_organization; }
    void setOrganization(const QString &organization) { m_organization = organization; }
    // One line on what the program does, for its About box and its --help; asked when it is
    // shown, so that it can speak the language the program runs in.
    QString description() const { return m_describe ? m_describe() : QString(); }
    void setDescription(std::function<QString()> describe) { m_describe = std::move(describe); }
    // A resource or file with the window icon; none when empty.
    const QString &iconPath() const { return m_iconPath; }
    void setIconPath(const QString &path) { m_iconPath = path; }
    // The window icon read from iconPath; an empty icon without one.
    QIcon windowIcon() const;
    // Registers the program's own classes (its form class) with the layout reader.
    void setRegisterClasses(std::function<void()> registerClasses) { m_registerClasses = std::move(registerClasses); }
    // Told about the main form once it exists, before it shows: for a program that keeps it in
    // a global of its own. Told nullptr once the event loop has ended.
    void setMainFormChanged(std::function<void(tk::LayoutMainWindow *)> changed) { m_mainFormChanged = std::move(changed); }

    // The whole program, for main(). Without a display to show the window on it says so in one
    // line on the error output and returns 2; otherwise it creates the application object,
    // installs the translations for the user's language and returns run()'s status.
    int exec(int &argc, char **argv) const;

    // What exec() does once the application object exists, before run(): names the application
    // and its windows as above and installs the translations for the user's language.
    void prepareApplication() const;

    // The program once the application object exists: registers what layouts need, creates the
    // main form, makes it the application's main window, shows it and runs the event loop. A
    // layout that cannot be read is written to the error output and shown in the standard error
    // report, and gives status 1.
    int run() const;

    // The JPEG reader, the kit's component classes and the program's own classes.
    void registerClasses() const;

    // The main form read from the layout, not shown, with the program's About command in its
    // Help menu and its keys (TSetupForm::addProgramCommands); the classes must be registered. Raises tk::ToolkitError when the layout cannot
    // be read.
    std::unique_ptr<tk::LayoutMainWindow> createMainForm() const;

private:
    template<class Form>
    static std::unique_ptr<tk::LayoutMainWindow> createFromLayout(const QString &layoutPath);
    static void readLayout(tk::LayoutMainWindow *form, const QString &layoutPath);

    QString m_name;
    QString m_layoutPath;
    QString m_applicationId;
    QString m_organization;
    QString m_iconPath;
    std::function<QString()> m_describe;
    FormFactory m_createForm;
    std::function<void()> m_registerClasses;
    std::function<void(tk::LayoutMainWindow *)> m_mainFormChanged;
};

template<class Form>
std::unique_ptr<tk::LayoutMainWindow> SetupProgram::createFromLayout(const QString &layoutPath)
{
    auto form = std::make_unique<Form>(nullptr);
    readLayout(form.get(), layoutPath);
    return form;
}

template<class Form>
SetupProgram SetupProgram::forForm(QString name, QString layoutPath, QString iconPath)
{
    SetupProgram program(std::move(name), std::move(layoutPath), &SetupProgram::createFromLayout<Form>);
    program.setIconPath(std::move(iconPath));
    program.setRegisterClasses([] { tk::ClassRegistry::registerClass<Form>(); });
    return program;
}
