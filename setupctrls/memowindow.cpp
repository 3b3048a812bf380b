/*
 * Puts the shared body of a memo window onto a given form: a read-only memo above a Close button
 * that passes its clicks to the caller's handler. Then it fits the form to the two controls and
 * anchors both for resizing.
 */
#include "memowindow.h"

#include "toolkit/anchors.h"
#include "toolkit/kitform.h"

#include <QPlainTextEdit>
#include <QPushButton>

MemoWindowControls addMemoAndCloseButton(tk::KitForm *window, const QString &memoName, const QString &closeCaption,
                                         int closeLeft,
                                         CloseButtonPlace place,
                                         const std::function<void(QObject *sender)> &closeClicked)
{
    // A control added to a window already on screen shows only when told to.
    const bool shown = window->isVisible();

    auto *memo = new QPlainTextEdit(window);
    memo->setObjectName(memoName);
    memo->setGeometry(8, 8, 305, 89);
    memo->setReadOnly(true);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    if (shown)
        memo->show();

    auto *button = new QPushButton(window);
    button->setObjectName(QStringLiteral("CloseButton"));
    button->setGeometry(closeLeft, 105, 73, 25);
    button->setText(closeCaption);
    window->setCancelButton(button);
    QWidget::setTabOrder(button, memo);
    button->setFocus();
    if (shown)
        button->show();
    // The handler is copied into the lambda, so the caller's function object need not outlive this
    // call. If the handler is empty, clicks do nothing. With the window as context, the connection
    // ends when the window goes.
    QObject::connect(button, &QPushButton::clicked, window, [closeClicked, button] {
        if (closeClicked)
            closeClicked(button);
    });

    window->fitToControlsOnce();
    tk::setAnchors(memo, tk::akLeft | tk::akTop | tk::akRight | tk::akBottom);
    // The button is centred on the fitted width and keeps its fitted top: in a window 321 wide,
    // the 73-wide button goes to (321 - 73) / 2 = 124.
    if (place == CloseButtonPlace::CentredAfterFit)
        button->move((window->width() - button->width()) / 2, button->y());
    tk::setAnchors(button, tk::akBottom);
    return {memo, button};
}
