#include "techform.h"

#include "anchors.h"

#include <QPlainTextEdit>
#include <QPushButton>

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

    form->TechMemo = new QPlainTextEdit(form);
    form->TechMemo->setObjectName(QStringLiteral("TechMemo"));
    form->TechMemo->setGeometry(8, 8, 305, 89);
    form->TechMemo->setReadOnly(true);
    form->TechMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    form->TechMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    form->TechMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    form->TechMemo->setPlainText(supportText);

    form->CloseButton = new QPushButton(form);
    form->CloseButton->setObjectName(QStringLiteral("CloseButton"));
    form->CloseButton->setGeometry(165, 105, 73, 25);
    form->CloseButton->setText(tr("Close"));
    form->setCancelButton(form->CloseButton);
    QWidget::setTabOrder(form->CloseButton, form->TechMemo);
    form->CloseButton->setFocus();
    QPushButton *button = form->CloseButton;
    QObject::connect(button, &QPushButton::clicked, form, [closeClicked, button] {
        if (closeClicked)
            closeClicked(button);
    });

    form->fitToControlsOnce();
    tk::setAnchors(form->TechMemo, tk::akLeft | tk::akTop | tk::akRight | tk::akBottom);
    form->CloseButton->move((form->width() - form->CloseButton->width()) / 2, form->CloseButton->y());
    tk::setAnchors(form->CloseButton, tk::akBottom);
    return form;
}
