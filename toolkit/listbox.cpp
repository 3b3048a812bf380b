/*
 * Exposes a QListWidget's rows as one list of lines that a stored layout reads and writes.
 */
#include "listbox.h"

TListBox::TListBox(QWidget *parent)
    : PlacedWidget(parent)
{
}

QStringList TListBox::items() const
{
    QStringList lines;
    lines.reserve(count());
    for (int i = 0; i < count(); ++i)
        lines << item(i)->text();
    return lines;
}

void TListBox::setItems(const QStringList &lines)
{
    // Equal lines return early, so the rows are not cleared and rebuilt.
    if (lines == items())
        return;
    clear();
    addItems(lines);
}
