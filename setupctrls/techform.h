#pragma once

#include "toolkit/kitform.h"

#include <functional>

class QPlainTextEdit;
class QPushButton;

// The technical-support window: the support text in a read-only memo and a Close button.
class TTechForm : public tk::KitForm
{
    Q_OBJECT
public:
    explicit TTechForm(QWidget *owner);

    // Builds the window, hidden, with the support text. closeClicked is the Close button's
    // click handler (the supporter's), called with the button as sender.
    static TTechForm *build(QWidget *owner, const QString &supportText,
                            const std::function<void(QObject *sender)> &closeClicked);

    QPlainTextEdit *TechMemo = nullptr;
    QPushButton *CloseButton = nullptr;
};
