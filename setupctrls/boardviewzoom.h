#pragma once

#include "setupctrls/zoomsetting.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class TBoardImage;

// The zoom of a card program's board, as its main window offers it: a View menu beside the
// classic menus (Zoom In, Zoom Out, Actual Size, Fit to Window, with the standard shortcuts,
// which work from the program's popups too), Ctrl and the mouse wheel over the window, and,
// while "Fit to Window" is chosen, the board as large as the client area allows below the
// title line. Each choice is kept in the program's settings and shown again at the next start.
class BoardViewZoom : public QObject
{
    Q_OBJECT
public:
    // The menu goes into menuBar directly after the "&File" menu (first without one). Starts
    // with the setting stored for the program, without storing it again.
    BoardViewZoom(QMainWindow *window, TBoardImage *board, QMenuBar *menuBar);

    const ZoomSetting &setting() const { return m_setting; }
    TBoardImage *board() const { return m_board; }

    // The user's choices: each is shown at once and stored.
    void zoomIn();
    void zoomOut();
    void actualSize();
    void fitToWindow();
    void choose(const ZoomSetting &setting);

    // The height kept free at the top of the client area while fitting: the title line.
    void setReservedTop(std::function<int()> reservedTop) { m_reservedTop = std::move(reservedTop); }
    // Fits the board again, if fitting: the client area or the title line changed.
    void refit();

    QMenu *viewMenu() const { return m_menu; }
    QAction *zoomInAction() const { return m_zoomIn; }
    QAction *zoomOutAction() const { return m_zoomOut; }
    QAction *actualSizeAction() const { return m_actualSize; }
    QAction *fitToWindowAction() const { return m_fit; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu(QMenuBar *menuBar);
    void apply(const ZoomSetting &setting);
    void updateActions();
    double currentZoom() const;

    QPointer<QMainWindow> m_window;
    QPointer<TBoardImage> m_board;
    QPointer<QMenu> m_menu;
    QAction *m_zoomIn = nullptr;
    QAction *m_zoomOut = nullptr;
    QAction *m_actualSize = nullptr;
    QAction *m_fit = nullptr;
    ZoomSetting m_setting;
    std::function<int()> m_reservedTop;
    // Wheel turns not yet worth a whole step (touchpads turn in small parts).
    int m_wheelRest = 0;
};
