#pragma once

#include "setupctrls/setupform.h"

#include <QPointer>

class TBoardHighlight;
class TBoardImage;
class TMainMenu;
class TMenuItem;
class TRadioPanel;
class TSetupSupporter;

// The Settings main window: the card photograph with its three header highlights, the
// hidden info panel, the menu and the supporter, all read from its stored layout. Its own
// code is the four handlers the layout binds.
class TMainForm : public TSetupForm
{
    Q_OBJECT
public:
    using TSetupForm::TSetupForm;

    // The layout's components, bound by name once the layout is read.
    QPointer<TBoardImage> BoardImage1;
    QPointer<TBoardHighlight> HeaderHighlight1;
    QPointer<TBoardHighlight> HeaderHighlight2;
    QPointer<TBoardHighlight> HeaderHighlight3;
    QPointer<TRadioPanel> infoPanel;
    QPointer<TMainMenu> MainMenu1;
    QPointer<TMenuItem> File1;
    QPointer<TMenuItem> Exit2;
    QPointer<TMenuItem> Help1;
    QPointer<TMenuItem> Howtousethisprogram1;
    QPointer<TMenuItem> TechnicalSupport1;
    QPointer<TSetupSupporter> SetSup;

    Q_INVOKABLE void loaded();

public slots:
    // FormActivate, the start-up at the first activation, is the kit form's.
    void Exit2Click(QObject *sender);
    void Howtousethisprogram1Click(QObject *sender);
    void TechnicalSupport1Click(QObject *sender);
};

// The one main window of the program.
extern QPointer<TMainForm> MainForm;
