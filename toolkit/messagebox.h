#pragma once

#include <QString>

#include <functional>

namespace tk {

// Flags and answers of the classic modal message box, so callers state buttons, icon, default
// button and window behaviour the way the kit's designs do.
constexpr unsigned MB_OK = 0x00000000;
constexpr unsigned MB_OKCANCEL = 0x00000001;
constexpr unsigned MB_YESNOCANCEL = 0x00000003;
constexpr unsigned MB_YESNO = 0x00000004;
constexpr unsigned MB_RETRYCANCEL = 0x00000005;
constexpr unsigned MB_ICONERROR = 0x00000010;
constexpr unsigned MB_ICONQUESTION = 0x00000020;
constexpr unsigned MB_ICONWARNING = 0x00000030;
constexpr unsigned MB_ICONINFORMATION = 0x00000040;
constexpr unsigned MB_DEFBUTTON2 = 0x00000100;
constexpr unsigned MB_SETFOREGROUND = 0x00010000;
constexpr unsigned MB_TOPMOST = 0x00040000;

constexpr unsigned MB_TYPEMASK = 0x0000000F;
constexpr unsigned MB_ICONMASK = 0x000000F0;
constexpr unsigned MB_DEFMASK = 0x00000F00;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDRETRY = 4;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

using MessageBoxHandler = std::function<int(const QString &text, const QString &caption, unsigned flags)>;

// Shows a modal box and returns the answer (one of the ID values). Goes through the installed
// handler when there is one, so tests can answer boxes without a display.
int messageBox(const QString &text, const QString &caption, unsigned flags);

// Replaces the box; an empty handler restores the real one. Returns the previous handler.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);

// The design-time dialogs: a confirmation with Yes and No, and an error with OK.
bool confirmYesNo(const QString &text);
void errorBox(const QString &text);

// The application's standard error report: a box with the error text and an OK button.
void showErrorReport(const QString &text);

} // namespace tk
