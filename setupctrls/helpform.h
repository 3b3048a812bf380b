#pragma once

#include "toolkit/kitform.h"

#include <QSize>

class QLabel;
class QPushButton;
class QTextEdit;

// The help window: a heading, the help document in a read-only rich-text box and a Start
// button that hides the window and starts the guided tour on the main window's board image.
class THelpForm : public tk::KitForm
{
    Q_OBJECT
public:
    explicit THelpForm(QWidget *owner);

    // Builds the window, hidden, with its controls, the document (RTF) loaded and its size
    // scaled to a screen of that size.
    static THelpForm *build(QWidget *owner, const QString &rtfDocument, const QSize &screen);

    QTextEdit *HelpRich = nullptr;
    QLabel *HelpLabel = nullptr;
    QPushButton *StartButton = nullptr;

public slots:
    void StartButtonClick(QObject *sender);
};

// The help window's client size on a screen of that size: the fitted size grown by the smaller
// of the screen's height / 450 and width / 800 (never below 1), each side rounded to the
// nearest integer with halves going to the even neighbour.
QSize scaledHelpClientSize(const QSize &fitted, const QSize &screen);

// The first board image (or derived) among the window's controls, in child order; for a main
// window, among the controls of its client area.
QWidget *firstBoardImageOf(QWidget *window);
