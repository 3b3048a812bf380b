/*
 * Paints a panel through the shared frame painter and centres its caption, with & mnemonics, in
 * what the frame leaves. The caption setter repaints only on change.
 */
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
        // A stripped copy is used, so "&Save" is read out as "Save" while the caption keeps its
        // mnemonic.
        setAccessibleName(QString(caption).remove(QLatin1Char('&')));
        update();
    }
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
