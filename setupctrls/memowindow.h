#pragma once

#include <QString>

#include <functional>

class QObject;
class QPlainTextEdit;
class QPushButton;

namespace tk {
class KitForm;
}

// The two controls of a memo window: the support window's and the installed cards'.
struct MemoWindowControls
{
    QPlainTextEdit *memo = nullptr;
    QPushButton *closeButton = nullptr;
};

// Where the Close button goes along the bottom of a memo window.
enum class CloseButtonPlace {
    AsPlaced,        // where it was put, moving with the fit like the memo
    CentredAfterFit  // centred on the window once the window is fitted
};

// Puts a memo window's controls on the window: a read-only memo called memoName at (8, 8),
// 305 x 89, with a vertical scroll bar only, wrapping at its width; and the Close button
// "CloseButton" (captioned closeCaption) at (closeLeft, 105), 73 x 25, the window's cancel button, first in the tab order
// and focused, which calls closeClicked with itself as the sender. Then fits the window once to
// the two (which moves both 8 pixels up and left) and anchors the memo to all four sides and the
// button to the bottom. On a window already on screen the two show at once.
MemoWindowControls addMemoAndCloseButton(tk::KitForm *window, const QString &memoName, const QString &closeCaption,
                                         int closeLeft,
                                         CloseButtonPlace place,
                                         const std::function<void(QObject *sender)> &closeClicked);
