#include "panel.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

TPanel::TPanel(QWidget *parent)
    : tk::Control(parent)
{
    m_frame.color = QApplication::palette().color(QPalette::Button);
    // The size a panel placed on a form starts with.
    resize(185, 41);
}

void TPanel::setCaption(const QString &caption)
{
    if (caption != m_caption) {
        m_caption = caption;
        setAccessibleName(QString(caption).remove(QLatin1Char('&')));
        update();
    }
}

void TPanel::setBevelInner(tk::TBevelCut value)
{
    if (m_frame.setBevelInner(value))
        update();
}

void TPanel::setBevelOuter(tk::TBevelCut value)
{
    if (m_frame.setBevelOuter(value))
        update();
}

void TPanel::setBevelWidth(int value)
{
    if (m_frame.setBevelWidth(value))
        update();
}

void TPanel::setBorderWidth(int value)
{
    if (m_frame.setBorderWidth(value))
        update();
}

void TPanel::setBorderStyle(tk::TBorderStyle value)
{
    if (m_frame.setBorderStyle(value))
        update();
}

void TPanel::setColor(const QColor &color)
{
    if (m_frame.setColor(color))
        update();
}

void TPanel::click()
{
    if (m_onClick)
        m_onClick(this);
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect inside = tk::paintPanelFrame(painter, rect(), m_frame);
    if (!m_caption.isEmpty()) {
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(inside, Qt::AlignCenter | Qt::TextShowMnemonic, m_caption);
    }
}
