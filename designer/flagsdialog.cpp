/*
 * Lists each key of a QMetaEnum as a check box, checked where the given value holds all of that
 * key's bits, and reads the ticked keys back as one OR-ed value.
 */
#include "flagsdialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

FlagsDialog::FlagsDialog(const QMetaEnum &flags, int value, const QString &title, QWidget *parent)
    : QDialog(parent)
    , m_flags(flags)
    , m_list(new QListWidget(this))
{
    setWindowTitle(title);
    m_list->setAccessibleName(title);
    for (int i = 0; i < flags.keyCount(); ++i) {
        auto *item = new QListWidgetItem(QString::fromLatin1(flags.key(i)), m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const int bit = flags.value(i);
        // A key of value 0 is never checked, and a key of several bits only when all are set: for
        // key 0x3 and value 0x1 the box is unchecked.
        item->setCheckState(bit != 0 && (value & bit) == bit ? Qt::Checked : Qt::Unchecked);
    }
    m_list->setCurrentRow(0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

int FlagsDialog::value() const
{
    int value = 0;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->checkState() == Qt::Checked)
            value |= m_flags.value(i);
    }
    return value;
}
