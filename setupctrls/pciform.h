#pragma once

#include "toolkit/kitform.h"

#include <functional>

class QPlainTextEdit;
class QPushButton;

// The installed-cards window: the list of cards in a read-only memo and a Close button.
class TPCIForm : public tk::KitForm
{
    Q_OBJECT
public:
    explicit TPCIForm(QWidget *owner);

    // Builds the window and shows it at once, empty; the caller fills PCIMemo. closeClicked is
    // the Close button's click handler (the supporter's), called with the button as sender.
    static TPCIForm *build(QWidget *owner, const QString &cardName,
                           const std::function<void(QObject *sender)> &closeClicked);

    QPlainTextEdit *PCIMemo = nullptr;
    QPushButton *CloseButton = nullptr;
};
