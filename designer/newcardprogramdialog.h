#pragma once

#include <QDialog>

class QLineEdit;
class QLabel;

// File > New Card Program: the card's photograph (a JPEG), the program's name and the folder to
// make it in, a new one (~/cards/<name> unless the user chooses another).
class NewCardProgramDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NewCardProgramDialog(QWidget *parent = nullptr);

    QString photo() const;
    QString name() const;
    QString folder() const;

    void setPhoto(const QString &path);
    void setName(const QString &name);
    void setFolder(const QString &path);

    void accept() override;

private:
    QLineEdit *m_photo;
    QLineEdit *m_name;
    QLineEdit *m_folder;
    // The folder follows the name until the user edits it.
    bool m_folderChosen = false;
};
