#include "listbox.h"

#include "anchors.h"

TListBox::TListBox(QWidget *parent)
    : QListWidget(parent)
{
}

void TListBox::setLeft(int value)
{
    if (value != x())
        move(value, y());
}

void TListBox::setTop(int value)
{
    if (value != y())
        move(x(), value);
}

void TListBox::setWidth(int value)
{
    if (value != width())
        resize(value, height());
}

void TListBox::setHeight(int value)
{
    if (value != height())
        resize(width(), value);
}

tk::TAnchors TListBox::anchors() const
{
    return tk::anchorsOf(this);
}

void TListBox::setAnchors(tk::TAnchors value)
{
    tk::setAnchors(this, value);
}

bool TListBox::visibleFlag() const
{
    // A child that was never hidden explicitly shows with its parent.
    return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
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
    if (lines == items())
        return;
    clear();
    addItems(lines);
}
