/*
 * Implements the info panel, which starts hidden with a flat frame in the palette's button colour
 * and turns widget, focus and resize events into its published handlers, skipping each one that is
 * unset. Users are held as guarded pointers, so destroyed controls drop out of users() without
 * being removed.
 */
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
    m_frame.bevelOuter = tk::bvNone;
    m_frame.color = QApplication::palette().color(QPalette::Button);
    setHeight(100);
    setWidth(194);
    setVisibleFlag(false);
    // Only a widget application reports focus changes; under a plain core application the panel
    // never raises OnEnter or OnExit.
    if (auto *application = qobject_cast<QApplication *>(QCoreApplication::instance()))
        connect(application, &QApplication::focusChanged, this, &TRadioPanel::followFocus);
}

void TRadioPanel::followFocus()
{
    const QWidget *focused = window()->focusWidget();
    const bool inside = focused && (focused == this || isAncestorOf(focused));
    // Only a crossing raises a handler: moving between two controls inside the panel leaves
    // m_focusInside true and raises nothing.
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
    // With no handler the resize goes ahead; a handler may change the size or set resize to false
    // to refuse it.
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
    // No OnResize is raised while the layout is still being loaded.
    if (m_onResize && !tk::isLoading(this))
        m_onResize(this);
}

void TRadioPanel::setFinalAnchors(tk::TAnchors anchors)
{
    // Before adoption the value is only kept for later.
    if (m_adopted)
        setAnchors(anchors);
    m_finalAnchors = anchors;
}

QPlainTextEdit *TRadioPanel::popupMemo() const
{
    return m_popupMemo;
}

void TRadioPanel::setPopupMemo(QPlainTextEdit *memo)
{
    m_popupMemo = memo;
}

void TRadioPanel::paintEvent(QPaintEvent *)
{
    if (tk::isDesigning(this) && !m_designHidden) {
        // Hide once at the first design-time paint; showing it again in the designer sticks.
        setVisibleFlag(false);
        m_designHidden = true;
    }
    QPainter painter(this);
    tk::paintPanelFrame(painter, rect(), m_frame);
}

void TRadioPanel::addUser(QObject *user)
{
    // Null and repeated users are ignored, so each control is listed once, in the order it first
    // took the panel.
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
