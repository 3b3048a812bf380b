#include "radiopanel.h"

#include "toolkit/anchors.h"
#include "toolkit/componentstate.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>

TRadioPanel::TRadioPanel(QWidget *parent)
    : tk::Control(parent)
{
    setAnchors(tk::akLeft | tk::akTop);
    m_bevelOuter = tk::bvNone;
    m_color = QApplication::palette().color(QPalette::Button);
    setHeight(100);
    setWidth(194);
    setVisibleFlag(false);
    if (auto *application = qobject_cast<QApplication *>(QCoreApplication::instance()))
        connect(application, &QApplication::focusChanged, this, &TRadioPanel::followFocus);
}

void TRadioPanel::followFocus()
{
    const QWidget *focused = window()->focusWidget();
    const bool inside = focused && (focused == this || isAncestorOf(focused));
    if (inside == m_focusInside)
        return;
    m_focusInside = inside;
    const tk::NotifyEvent &handler = inside ? m_onEnter : m_onExit;
    if (handler)
        handler(this);
}

void TRadioPanel::click()
{
    if (m_onClick)
        m_onClick(this);
}

void TRadioPanel::dblClick()
{
    if (m_onDblClick)
        m_onDblClick(this);
}

bool TRadioPanel::canResize(int &newWidth, int &newHeight)
{
    bool resize = true;
    if (m_onCanResize)
        m_onCanResize(this, &newWidth, &newHeight, &resize);
    return resize;
}

void TRadioPanel::constrainedResize(int &minWidth, int &minHeight, int &maxWidth, int &maxHeight)
{
    if (m_onConstrainedResize)
        m_onConstrainedResize(this, &minWidth, &minHeight, &maxWidth, &maxHeight);
}

void TRadioPanel::resizeEvent(QResizeEvent *event)
{
    tk::Control::resizeEvent(event);
    if (m_onResize && !tk::isLoading(this))
        m_onResize(this);
}

void TRadioPanel::setFinalAnchors(tk::TAnchors anchors)
{
    if (m_adopted)
        setAnchors(anchors);
    m_finalAnchors = anchors;
}

void TRadioPanel::setBevelInner(tk::TBevelCut value)
{
    if (value != m_bevelInner) {
        m_bevelInner = value;
        update();
    }
}

void TRadioPanel::setBevelOuter(tk::TBevelCut value)
{
    if (value != m_bevelOuter) {
        m_bevelOuter = value;
        update();
    }
}

void TRadioPanel::setBevelWidth(int value)
{
    if (value != m_bevelWidth) {
        m_bevelWidth = qMax(1, value);
        update();
    }
}

void TRadioPanel::setBorderWidth(int value)
{
    if (value != m_borderWidth) {
        m_borderWidth = qMax(0, value);
        update();
    }
}

void TRadioPanel::setBorderStyle(tk::TBorderStyle value)
{
    if (value != m_borderStyle) {
        m_borderStyle = value;
        update();
    }
}

void TRadioPanel::setColor(const QColor &color)
{
    if (color != m_color) {
        m_color = color;
        update();
    }
}

QPlainTextEdit *TRadioPanel::popupMemo() const
{
    return m_popupMemo;
}

void TRadioPanel::setPopupMemo(QPlainTextEdit *memo)
{
    m_popupMemo = memo;
}

void TRadioPanel::drawBevel(QPainter &painter, QRect &rect, tk::TBevelCut cut) const
{
    if (cut == tk::bvNone)
        return;
    const QPalette &colors = QApplication::palette();
    const QColor light = cut == tk::bvLowered ? colors.color(QPalette::Dark) : colors.color(QPalette::Light);
    const QColor dark = cut == tk::bvLowered ? colors.color(QPalette::Light) : colors.color(QPalette::Dark);
    for (int i = 0; i < m_bevelWidth && rect.width() > 1 && rect.height() > 1; ++i) {
        if (cut != tk::bvSpace) {
            painter.setPen(light);
            painter.drawLine(rect.topLeft(), rect.topRight());
            painter.drawLine(rect.topLeft(), rect.bottomLeft());
            painter.setPen(dark);
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
            painter.drawLine(rect.topRight(), rect.bottomRight());
        }
        rect.adjust(1, 1, -1, -1);
    }
}

void TRadioPanel::paintEvent(QPaintEvent *)
{
    if (tk::isDesigning(this) && !m_designHidden) {
        // Hide once at the first design-time paint; showing it again in the designer sticks.
        setVisibleFlag(false);
        m_designHidden = true;
    }
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    QRect inner = rect();
    if (m_borderStyle == tk::bsSingle) {
        painter.setPen(Qt::black);
        painter.drawRect(inner.adjusted(0, 0, -1, -1));
        inner.adjust(1, 1, -1, -1);
    }
    drawBevel(painter, inner, m_bevelOuter);
    inner.adjust(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    drawBevel(painter, inner, m_bevelInner);
}

void TRadioPanel::addUser(QObject *user)
{
    if (user && !m_users.contains(user))
        m_users.append(user);
}

void TRadioPanel::removeUser(QObject *user)
{
    // Those gone meanwhile go too.
    m_users.removeIf([user](const QPointer<QObject> &listed) { return !listed || listed == user; });
}

QList<QObject *> TRadioPanel::users() const
{
    QList<QObject *> alive;
    for (const QPointer<QObject> &user : m_users) {
        if (user)
            alive.append(user);
    }
    return alive;
}
