#pragma once

#include "toolkit/layoutmainwindow.h"

class TSetupSupporter;

// The main window of a card program, read from its stored layout, with the handlers every such
// window binds: the first activation starts the supporter, and the File and Help menus close the
// window and show the supporter's help and technical-support windows. A card program derives
// its form from this and adds only handlers of its own, such as the supporter's card lines.
class TSetupForm : public tk::LayoutMainWindow
{
    Q_OBJECT

public:
    explicit TSetupForm(QWidget *parent = nullptr);

    // The supporter the layout put on this form; nullptr when it has none.
    TSetupSupporter *supporter() const;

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

private:
    bool m_startUpFailureReported = false;
};
