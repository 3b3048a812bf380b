#pragma once

#include <QDialog>
#include <QMetaEnum>

class QListWidget;

// Chooses the set of a flags property, such as a control's anchors: one check box a flag.
class FlagsDialog : public QDialog
{
    Q_OBJECT

public:
    FlagsDialog(const QMetaEnum &flags, int value, const QString &title, QWidget *parent = nullptr);

    int value() const;

private:
    QMetaEnum m_flags;
    QListWidget *m_list;
};
