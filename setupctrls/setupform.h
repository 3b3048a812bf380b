#pragma once

#include "toolkit/layoutmainwindow.h"

#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class TAboutBox;
class BoardViewZoom;
class SetupSheetCommands;
class TSetupSupporter;

// The main window of a card program, read from its stored layout, with the handlers every such
// window binds: the first activation starts the supporter, and the File and Help menus close the
// window and show the supporter's help and technical-support windows. It also brings the zoom
// of its board (BoardViewZoom, with its View menu) and the setup sheet's commands in the File
// menu (SetupSheetCommands) when it first shows. A card program derives
// its form from this and adds only handlers of its own, such as the supporter's card lines.
//
// A program's main window (not one a designer edits) gets more beside the layout's menus: the
// About command in the Help menu and the keys a desktop user expects, in every window of the
// program: F1 shows the help window, Ctrl+Q ends the program as File > Exit does.
class TSetupForm : public tk::LayoutMainWindow
{
    Q_OBJECT

public:
    explicit TSetupForm(QWidget *parent = nullptr);

    // The supporter the layout put on this form; nullptr when it has none.
    TSetupSupporter *supporter() const;
    // The zoom of the window's board, from the window's first showing on; nullptr before, and
    // for a window without a board image.
    BoardViewZoom *viewZoom() const { return m_viewZoom; }
    // The setup sheet's commands in the File menu (print, preview, export), from the window's
    // first showing on; nullptr before.
    SetupSheetCommands *sheetCommands() const { return m_sheetCommands; }

    // Makes this the program's main window: adds "About <program>" at the end of the Help menu
    // (a Help menu of its own when the layout has none with entries), and the keys F1 and
    // Ctrl+Q. The box tells the program's name, the project's version and what describe()
    // says; it is asked when the box is made, so that it speaks the language the program runs
    // in. Once only: later calls change only what the box tells.
    void addProgramCommands(const QString &programName, std::function<QString()> describe);
    QAction *aboutAction() const { return m_aboutAction; }
    // The box while it exists: made at the first About, kept (hidden) after it closes.
    TAboutBox *aboutBox() const;

public slots:
    // OnActivate: starts the supporter at the first activation only. If StartUp fails, the
    // handler stays, so the next activation tries again; only the first failure is reported.
    void FormActivate(QObject *sender);
    // "Exit": closes the window, which ends the program.
    void ExitClick(QObject *sender);
    // "How to use this program" and "Technical Support": show the supporter's window non-modal,
    // or bring it to the front; nothing while it does not exist yet.
    void HowToUseClick(QObject *sender);
    void TechnicalSupportClick(QObject *sender);
    // "About": shows the About box, modal to this window.
    void AboutClick(QObject *sender);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QMenu *helpMenu();

    bool m_startUpFailureReported = false;
    QString m_programName;
    std::function<QString()> m_describe;
    QPointer<QAction> m_aboutAction;
    QPointer<TAboutBox> m_aboutBox;
    BoardViewZoom *m_viewZoom = nullptr;
    SetupSheetCommands *m_sheetCommands = nullptr;
};
