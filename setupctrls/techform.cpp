/*
 * Builds the hidden technical-support window, a stay-on-top form whose memo and Close button come
 * from the shared memo-window helper; the support text fills the memo afterwards.
 */
#include "techform.h"

#include "setupctrls/memowindow.h"

#include <QPlainTextEdit>

TTechForm::TTechForm(QWidget *owner)
    : tk::KitForm(owner)
{
}

TTechForm *TTechForm::build(QWidget *owner, const QString &supportText,
                            const std::function<void(QObject *sender)> &closeClicked)
{
    auto *form = new TTechForm(owner);
    form->setObjectName(QStringLiteral("TechForm"));
    form->setWindowTitle(tr("Technical Support"));
    form->setStayOnTop(true);
    form->setPosition(tk::poDefault);
    const MemoWindowControls controls =
        addMemoAndCloseButton(form, QStringLiteral("TechMemo"), tr("Close"), 165, CloseButtonPlace::CentredAfterFit, closeClicked);
    form->TechMemo = controls.memo;
    form->CloseButton = controls.closeButton;
    // The text goes in only after the helper has made the memo, since TechMemo stays null until
    // then.
    form->TechMemo->setPlainText(supportText);
    return form;
}
