/*
 * Supplies TComboBox's layout setters, each of which does nothing when the value is already held,
 * plus its visibility test and its item list.
 */
#include "combobox.h"

#include "toolkit/anchors.h"

TComboBox::TComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

void TComboBox::setLeft(int value)
{
    if (value != x())
        move(value, y());
}

void TComboBox::setTop(int value)
{
    if (value != y())
        move(x(), value);
}

void TComboBox::setWidth(int value)
{
    if (value != width())
        resize(value, height());
}

void TComboBox::setHeight(int value)
{
    if (value != height())
        resize(width(), value);
}

tk::TAnchors TComboBox::anchors() const
{
    return tk::anchorsOf(this);
}

void TComboBox::setAnchors(tk::TAnchors value)
{
    tk::setAnchors(this, value);
}

bool TComboBox::visibleFlag() const
{
    // A child that was never hidden explicitly shows with its parent.
    return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
}

QStringList TComboBox::items() const
{
    QStringList choices;
    choices.reserve(count());
    for (int i = 0; i < count(); ++i)
        choices << itemText(i);
    return choices;
}

void TComboBox::setItems(const QStringList &choices)
{
    // An unchanged list returns here, so reloading a layout does not clear the box and lose the
    // chosen item.
    if (choices == items())
        return;
    // The index is read before clear() resets it; with three choices and index 2, shrinking to two
    // choices leaves it unrestored.
    const int chosen = currentIndex();
    clear();
    addItems(choices);
    if (chosen >= 0 && chosen < count())
        setCurrentIndex(chosen);
}
