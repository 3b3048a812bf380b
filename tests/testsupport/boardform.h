#pragma once

#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/radiopanel.h"
#include "toolkit/mainmenu.h"
#include "toolkit/menuitem.h"

#include <QStringList>
#include <QWidget>

class TPopupForm;

// A form as the kit expects its owner to be: a menu bar holding "&File" (File1) and, unless
// told otherwise, "&Help" (Help1), and a board image that names that menu bar. The board
// shows a grey 600 x 407 picture laid out at (134, 74) and stays where it is put.
class BoardForm : public QWidget
{
public:
    explicit BoardForm(bool withHelp = true);

    TMainMenu *menu = nullptr;
    TBoardImage *board = nullptr;

    TBoardHighlight *addHighlight(const QString &name, const QString &title, THighlightType type = htOptions,
                                  const QRect &geometry = QRect(10, 10, 33, 65));
    // An info panel laid out on the form, as a designer leaves it.
    TRadioPanel *addPanel(const QString &name, const QRect &geometry = QRect(80, 184, 201, 9),
                          const QStringList &lines = {});

    // The board's first paint, as the window system would do it: it records where the board
    // was laid out, and every visible highlight prepares its looks and its menu entry.
    void paintBoard();

    QStringList menuCaptions() const;
    QStringList menuNames() const;
    // The title item captioned title inside the top-level item captioned category.
    TMenuItem *titleItem(const QString &category, const QString &title) const;
};

// A genuine pointer notification, as the toolkit sends it.
void enter(QWidget *control);
void leave(QWidget *control);
// The pointer leaving the popup window (or one of its controls) while the pointer is elsewhere.
void leavePopup(TPopupForm *popup);
// The group's popup as the application's list of windows shows it, hidden ones included.
QList<TPopupForm *> popupWindows();
