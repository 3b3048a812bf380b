#include "boardhighlight.h"

#include "radiopanel.h"

TBoardHighlight::TBoardHighlight(QWidget *parent)
    : tk::Control(parent)
{
    setWidth(65);
    setHeight(65);
    setHighlightType(htSettings);
}

void TBoardHighlight::setHighlightType(THighlightType value)
{
    if (value == m_highlightType)
        return;
    m_highlightType = value;
    update();
}

TRadioPanel *TBoardHighlight::radioPanel() const
{
    return m_radioPanel;
}

void TBoardHighlight::setRadioPanel(TRadioPanel *panel)
{
    m_radioPanel = panel;
}

void TBoardHighlight::setTitle(const QString &title)
{
    m_title = title;
}

void TBoardHighlight::mouseEnterMessage(tk::Message &)
{
}

void TBoardHighlight::mouseLeaveMessage(tk::Message &)
{
}

void TBoardHighlight::click()
{
    if (m_onClick)
        m_onClick(this);
}
