#pragma once

#include "layoutmainwindow.h"

class BoardViewZoom;
class TSetupSupporter;

// The main window of a card program, read from its stored layout, with the handlers every such
// window binds: the first activation starts the supporter, and the File and Help menus close the
// window and show the supporter's help and technical-support windows. It also brings the zoom
// of its board (BoardViewZoom, with its View menu) when it first shows. A card program derives
// its form from this and adds only handlers of its own, such as the supporter's card lines.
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

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_startUpFailureReported = false;
    BoardViewZoom *m_viewZoom = nullptr;
};
