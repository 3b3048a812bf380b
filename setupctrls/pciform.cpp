#include "pciform.h"

#include "anchors.h"
#include "classicfont.h"

#include <QPlainTextEdit>
#include <QPushButton>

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
    form->show();

    form->PCIMemo = new QPlainTextEdit(form);
    form->PCIMemo->setObjectName(QStringLiteral("PCIMemo"));
    form->PCIMemo->setGeometry(8, 8, 305, 89);
    form->PCIMemo->setFont(tk::classicFont(QStringLiteral("Tahoma"), 10, true));
    form->PCIMemo->setReadOnly(true);
    form->PCIMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    form->PCIMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    form->PCIMemo->show();

    form->CloseButton = new QPushButton(form);
    form->CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // Centred on the window as it is before the fit below moves both controls.
    const int outerWidth = form->frameGeometry().width();
    form->CloseButton->setGeometry((outerWidth - 73) / 2, 105, 73, 25);
    form->CloseButton->setText(tr("Close"));
    form->setCancelButton(form->CloseButton);
    QWidget::setTabOrder(form->CloseButton, form->PCIMemo);
    form->CloseButton->setFocus();
    form->CloseButton->show();
    QPushButton *button = form->CloseButton;
    QObject::connect(button, &QPushButton::clicked, form, [closeClicked, button] {
        if (closeClicked)
            closeClicked(button);
    });

    form->fitToControlsOnce();
    tk::setAnchors(form->PCIMemo, tk::akLeft | tk::akTop | tk::akRight | tk::akBottom);
    tk::setAnchors(form->CloseButton, tk::akBottom);
    return form;
}
