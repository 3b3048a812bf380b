/*
 * Shows the classic flag-driven message box with QMessageBox, or hands it to a replaceable
 * handler. The low four bits pick the buttons, the next four the icon and the next the default
 * button. The answer is the ID paired with the clicked button.
 */
#include "messagebox.h"

#include "toolkit/application.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tk {

namespace {

MessageBoxHandler &installedHandler()
{
    // Empty until setMessageBoxHandler installs one.
    static MessageBoxHandler handler;
    return handler;
}

QMessageBox::Icon iconFor(unsigned flags)
{
    // MB_YESNO | MB_ICONQUESTION is 0x24; 0x24 & 0xF0 is 0x20, which gives Question.
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

struct ButtonChoice
{
    QMessageBox::StandardButton button;
    int answer;
};

QList<ButtonChoice> buttonsFor(unsigned flags)
{
    // 0x24 & 0x0F is 4, which gives Yes then No; an unlisted type such as 2 falls back to OK
    // alone.
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
    }
}

int realMessageBox(const QString &text, const QString &caption, unsigned flags)
{
    QMessageBox box(iconFor(flags), caption, text);
    const auto choices = buttonsFor(flags);
    for (const auto &choice : choices)
        box.addButton(choice.button);
    // MB_DEFBUTTON2 picks the second choice; other default values pick the first.
    const int defaultIndex = (flags & MB_DEFMASK) == MB_DEFBUTTON2 ? 1 : 0;
    // An OK-only box has one choice, so MB_DEFBUTTON2 leaves OK as its default.
    if (defaultIndex < choices.size())
        box.setDefaultButton(choices[defaultIndex].button);
    if (flags & MB_TOPMOST)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The box is shown, raised and activated before exec so it comes in front.
    if (flags & MB_SETFOREGROUND) {
        box.show();
        box.raise();
        box.activateWindow();
    }
    box.exec();
    // A box closed without a button gives NoButton, which matches no choice.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto &choice : choices) {
        if (choice.button == clicked)
            return choice.answer;
    }
    // Closed with Escape or the close box: the cancelling answer where there is one.
    return choices.size() > 1 ? choices.last().answer : choices.first().answer;
}

} // namespace

int messageBox(const QString &text, const QString &caption, unsigned flags)
{
    // An installed handler answers instead, and no box is shown.
    if (installedHandler())
        return installedHandler()(text, caption, flags);
    return realMessageBox(text, caption, flags);
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler)
{
    // The old handler is moved out before the new one replaces it, so the caller gets it back
    // whole; an empty handler tests false, sending later boxes to the real one.
    MessageBoxHandler previous = std::move(installedHandler());
    installedHandler() = std::move(handler);
    return previous;
}

bool confirmYesNo(const QString &text)
{
    return messageBox(text, Application::programName(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void errorBox(const QString &text)
{
    messageBox(text, Application::programName(), MB_OK | MB_ICONERROR);
}

void showErrorReport(const QString &text)
{
    messageBox(text, Application::programName(), MB_OK | MB_ICONERROR);
}

} // namespace tk
