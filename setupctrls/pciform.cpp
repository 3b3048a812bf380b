/*
 * Builds the installed-cards window: a titled, stay-on-top form that is shown at once and then
 * given the shared memo and Close button, with the memo in a Tahoma font.
 */
#include "pciform.h"

#include "setupctrls/memowindow.h"
#include "toolkit/classicfont.h"

#include <QPlainTextEdit>

TPCIForm::TPCIForm(QWidget *owner)
    : tk::KitForm(owner)
{
}

TPCIForm *TPCIForm::build(QWidget *owner, const QString &cardName,
                          const std::function<void(QObject *sender)> &closeClicked)
{
    auto *form = new TPCIForm(owner);
    form->setObjectName(QStringLiteral("PCIForm"));
    form->setWindowTitle(tr("%1 Cards installed").arg(cardName));
    form->setStayOnTop(true);
    form->setPosition(tk::poDefault);
    // The form is shown before the controls go on. That way addMemoAndCloseButton shows each
    // control itself, and the frame width used below is the shown window's.
    form->show();
    // Centred on the window as it is before the fit moves both controls.
    const int closeLeft = (form->frameGeometry().width() - 73) / 2;
    const MemoWindowControls controls =
        addMemoAndCloseButton(form, QStringLiteral("PCIMemo"), tr("Close"), closeLeft, CloseButtonPlace::AsPlaced, closeClicked);
    form->PCIMemo = controls.memo;
    form->CloseButton = controls.closeButton;
    form->PCIMemo->setFont(tk::classicFont(QStringLiteral("Tahoma"), 10, true));
    return form;
}
