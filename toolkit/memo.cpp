/*
 * Maps the memo's stored properties onto QPlainTextEdit: lines split and join on '\n', WordWrap
 * picks the wrap mode, and a kept scroll style picks both scroll bar policies.
 */
#include "memo.h"

TMemo::TMemo(QWidget *parent)
    : PlacedWidget(parent)
{
    // The size a memo placed on a form starts with.
    resize(185, 89);
    // Applies ssNone so both bars are really off, matching the field's start and the declared
    // default.
    setScrollBars(tk::ssNone);
}

QStringList TMemo::lines() const
{
    const QString text = toPlainText();
    // Splitting an empty text would give one empty line; "a\nb" gives two.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TMemo::setLines(const QStringList &lines)
{
    // The document is replaced only when the lines differ.
    if (lines != this->lines())
        setPlainText(lines.join(QLatin1Char('\n')));
}

void TMemo::setWordWrap(bool value)
{
    setLineWrapMode(value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::setScrollBars(tk::TScrollStyle value)
{
    // Kept because two separate policies cannot give the style back.
    m_scrollBars = value;
    const bool horizontal = value == tk::ssHorizontal || value == tk::ssBoth;
    const bool vertical = value == tk::ssVertical || value == tk::ssBoth;
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}
