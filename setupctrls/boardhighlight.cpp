#include "boardhighlight.h"

#include "setupctrls/boardimage.h"
#include "setupctrls/boardzoom.h"
#include "setupctrls/capturebeneath.h"
#include "setupctrls/categorymenus.h"
#include "setupctrls/highlightgroup.h"
#include "setupctrls/popupform.h"
#include "setupctrls/titletext.h"
#include "toolkit/componentnames.h"
#include "toolkit/componentstate.h"
#include "toolkit/mainmenu.h"
#include "toolkit/menuitem.h"
#include "toolkit/messagebox.h"
#include "toolkit/platformseams.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

TBoardHighlight::TBoardHighlight(QWidget *parent)
    : tk::Control(parent)
{
    setWidth(65);
    setHeight(65);
    // Reached by Tab and Shift+Tab only: a click must neither take the focus from the form's
    // focused control nor change which window is active.
    setFocusPolicy(Qt::TabFocus);
    // The type starts as htOptions, so this stores the colour and strengths of htSettings.
    setHighlightType(htSettings);
}

TBoardHighlight::~TBoardHighlight()
{
    if (m_radioPanel)
        m_radioPanel->removeUser(this);
    // The popup goes first: its close handling must not reach a half-destroyed owner.
    if (m_popupForm) {
        m_popupForm->onClose = nullptr;
        delete m_popupForm;
    }
}

// ---- Data and looks -------------------------------------------------------------------

void TBoardHighlight::setHighlightType(THighlightType value)
{
    if (value == m_highlightType)
        return;
    m_highlightType = value;
    m_looks.setType(value);
    update();
}

TPopupForm *TBoardHighlight::popupForm() const
{
    return m_popupForm;
}

TMainMenu *TBoardHighlight::boardMenu() const
{
    return m_boardMenu;
}

void TBoardHighlight::buildBitmaps()
{
    m_looks.build(captureBeneath(this, devicePixelRatioF()));
}

bool TBoardHighlight::looksCurrent() const
{
    const double ratio = devicePixelRatioF();
    const QImage &look = m_looks.idle();
    return look.size() == BoardZoom::deviceRect(geometry(), ratio).size() && look.devicePixelRatio() == ratio;
}

void TBoardHighlight::reshade()
{
    if (!m_prepared || tk::isDesigning(this))
        return;
    buildBitmaps();
    update();
}

double TBoardHighlight::boardZoom() const
{
    const auto *board = qobject_cast<const TBoardImage *>(parentWidget());
    return board ? board->zoom() : 1.0;
}

void TBoardHighlight::prepareAtFirstPaint()
{
    buildBitmaps();
    if (HighlightGroup::onBoardImage(this)) {
        m_boardMenu = static_cast<TBoardImage *>(parentWidget())->menu();
        addToMenu();
    } else {
        m_boardMenu = nullptr;
    }
}

void TBoardHighlight::paintEvent(QPaintEvent *)
{
    if (tk::isDesigning(this)) {
        buildBitmaps();
    } else if (!m_prepared) {
        // A failed preparation leaves m_prepared unset, so the next paint tries again.
        prepareAtFirstPaint();
        m_prepared = true;
    }
    bool current = looksCurrent();
    if (!current) {
        // A zoom step or another screen: shaded again soon, shown scaled until then. Only a
        // board has the queue for that; elsewhere the looks are shaded again at once.
        if (auto *board = qobject_cast<TBoardImage *>(parentWidget())) {
            board->reshadeLater(this);
        } else {
            buildBitmaps();
            current = true;
        }
    }
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Waiting looks are scaled the quick way: they show for a few frames only, and the frame
    // right after a zoom step must not take much longer than any other.
    if (current)
        painter.drawImage(QPointF(0, 0), currentLook());
    else
        painter.drawImage(QRectF(rect()), currentLook());
    if (showsFocusRing())
        paintFocusRing(painter);
}

// A ring just inside the highlight's ellipse, dashed black over white so that it shows on any
// picture and on every look; the looks themselves stay for hover and activation.
void TBoardHighlight::paintFocusRing(QPainter &painter) const
{
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Drawn at the board's zoom, as the looks are (the dashes are measured in pen widths).
    const double zoom = boardZoom();
    const double inset = 1.5 * zoom;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 2 * zoom));
    painter.drawEllipse(ring);
    QPen dashes(Qt::black, 2 * zoom, Qt::CustomDashLine);
    dashes.setDashPattern({2, 2});
    painter.setPen(dashes);
    painter.drawEllipse(ring);
}

void TBoardHighlight::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        event->accept();
        keyboardClick();
        return;
    default:
        break;
    }
    tk::Control::keyPressEvent(event);
}

// The first focus a window hands out by itself, when it is activated, shows no ring: until the
// keyboard is used the board looks as it always did. A focus that went away with its window
// comes back as it was.
void TBoardHighlight::focusInEvent(QFocusEvent *event)
{
    tk::Control::focusInEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason)
        m_keyboardFocus = true;
    update();
}

void TBoardHighlight::focusOutEvent(QFocusEvent *event)
{
    tk::Control::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        m_keyboardFocus = false;
    update();
}

// ---- Linking --------------------------------------------------------------------------

bool TBoardHighlight::isLinkedWith(const QObject *other) const
{
    return HighlightGroup::linked(this, other);
}

// ---- Hover, click and pinning -----------------------------------------------------------

void TBoardHighlight::mouseEnterMessage(tk::Message &message)
{
    if (m_hovered)
        return;
    m_hovered = true;
    update();
    QPointer<TBoardHighlight> self(this);
    if (m_createPopup)
        showPopup();
    if (!self || message.wParam == 1)
        return;
    HighlightGroup(this).forEach([](TBoardHighlight *linked) { tk::sendMessage(linked, tk::CM_MOUSEENTER, 1, 0); });
}

void TBoardHighlight::mouseLeaveMessage(tk::Message &message)
{
    if (!m_hovered)
        return;
    QPointer<TBoardHighlight> self(this);
    if (m_popupForm && !m_pinned) {
        if (m_popupForm->outerRect().contains(tk::cursorPosition())) {
            // The pointer went into the popup: keep it until the pointer leaves it.
            m_popupForm->setAutoClose(true);
            pinGroup();
        } else {
            m_popupForm->close();
        }
    }
    if (!self || message.wParam == 1)
        return;
    HighlightGroup(this).forEach([](TBoardHighlight *linked) { tk::sendMessage(linked, tk::CM_MOUSELEAVE, 1, 0); });
}

void TBoardHighlight::click()
{
    QPointer<TBoardHighlight> self(this);
    if (m_onClick)
        m_onClick(this);
    // The group's popup closed (Done, its close box) while the pointer stayed here: nothing
    // is lit or shown, and no enter will come. The click opens it again before pinning it,
    // as the group's menu item does, so a check mark never stands for a popup off screen.
    if (self && !m_hovered)
        tk::sendMessage(this, tk::CM_MOUSEENTER, 0, 0);
    if (self)
        pinGroup();
}

void TBoardHighlight::keyboardClick()
{
    QPointer<TBoardHighlight> self(this);
    click();
    if (!self)
        return;
    if (TPopupForm *popup = groupPopup(); popup && popup->isVisible())
        popup->setFocusReturn(this);
}

TPopupForm *TBoardHighlight::groupPopup() const
{
    if (m_popupForm)
        return m_popupForm;
    TPopupForm *popup = nullptr;
    HighlightGroup(this).forEach([&popup](TBoardHighlight *linked) {
        if (!popup && linked->m_popupForm)
            popup = linked->m_popupForm;
    });
    return popup;
}

bool TBoardHighlight::isGroupPinned() const
{
    const TPopupForm *popup = groupPopup();
    const TBoardHighlight *owner = popup ? popup->ownerHighlight() : nullptr;
    return owner && popup->isVisible() && owner->isPinned();
}

// Only a popup on screen is pinned: the check mark and Pinned say what the user sees.
void TBoardHighlight::pinGroup()
{
    if (m_popupForm && m_popupForm->isVisible()) {
        m_pinned = true;
        checkMenuItem(true);
    }
    HighlightGroup(this).forEach([](TBoardHighlight *linked) { linked->pinPopup(); });
}

void TBoardHighlight::pinPopup()
{
    if (!m_popupForm || !m_popupForm->isVisible())
        return;
    m_pinned = true;
    checkMenuItem(true);
    // Focusing a form focuses its active control, or the form itself when it has none.
    m_popupForm->activateWindow();
    QWidget *activeControl = m_popupForm->focusWidget();
    (activeControl ? activeControl : m_popupForm.data())->setFocus();
}

void TBoardHighlight::setActiveLook(bool value, bool propagate)
{
    m_activeLook = value;
    raise();
    update();
    if (!propagate)
        return;
    // Taken before anyone moves: each call below sends its highlight to the end of the order.
    HighlightGroup(this).forEach([this, value](TBoardHighlight *linked) {
        if (linked != this)
            linked->setActiveLook(value, false);
    });
}

void TBoardHighlight::clearHover()
{
    m_hovered = false;
    update();
}

void TBoardHighlight::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    m_plainTitle = StripAmpersands(title);
    m_titleIdent = MakeIdentifier(title);
}

void TBoardHighlight::setRadioPanel(TRadioPanel *panel)
{
    if (panel == m_radioPanel)
        return;
    if (!panel) {
        usePanel(nullptr);
        return;
    }
    // One panel serves one group: a highlight outside this one's group that already uses it
    // keeps it.
    if (const TBoardHighlight *other = HighlightGroup::panelUserOutside(this, panel)) {
        if (tk::isDesigning(parentWidget()))
            tk::errorBox(tr("%1 has already been assigned to %2.").arg(panel->objectName(), other->objectName()));
        return;
    }
    usePanel(panel);
    if (!tk::isDesigning(this) || tk::isLoading(this))
        return;
    // Guarded: any of them, this one and the panel included, may go away while a question is
    // on screen.
    QPointer<TBoardHighlight> self(this);
    QPointer<TRadioPanel> assigned(panel);
    for (const QPointer<TBoardHighlight> &other : HighlightGroup::sameTitleAndType(this)) {
        if (!self || !assigned)
            return;
        if (!other || other->m_title != m_title || other->m_highlightType != m_highlightType
            || other->m_radioPanel == panel)
            continue;
        if (tk::confirmYesNo(tr("%1's RadioPanel property changed. Synchronize linked component %2?")
                                 .arg(objectName(), other->objectName()))
            && other && assigned)
            other->assignRadioPanel(assigned);
    }
}

void TBoardHighlight::assignRadioPanel(TRadioPanel *panel)
{
    if (panel != m_radioPanel)
        usePanel(panel);
}

void TBoardHighlight::usePanel(TRadioPanel *panel)
{
    if (m_radioPanel)
        m_radioPanel->removeUser(this);
    m_radioPanel = panel;
    if (panel)
        panel->addUser(this);
}

// ---- Toolkit notifications ---------------------------------------------------------------

bool TBoardHighlight::event(QEvent *event)
{
    if (event->type() == tk::MessageEvent::eventType()) {
        tk::Message &message = static_cast<tk::MessageEvent *>(event)->message();
        if (message.msg == tk::CM_MOUSEENTER) {
            mouseEnterMessage(message);
            return true;
        }
        if (message.msg == tk::CM_MOUSELEAVE) {
            mouseLeaveMessage(message);
            return true;
        }
    }
    return tk::Control::event(event);
}

// The whole rectangle is the highlight's, at every zoom: the pointer entering and leaving it
// are the highlight's enter and leave, and a click anywhere in it is a click.
void TBoardHighlight::enterEvent(QEnterEvent *event)
{
    tk::Control::enterEvent(event);
    tk::sendMessage(this, tk::CM_MOUSEENTER, 0, 0);
}

void TBoardHighlight::leaveEvent(QEvent *event)
{
    tk::Control::leaveEvent(event);
    tk::sendMessage(this, tk::CM_MOUSELEAVE, 0, 0);
}

// ---- The popup window -----------------------------------------------------------------

void TBoardHighlight::showPopup()
{
    if (m_popupForm) {
        if (m_popupForm->isHidden())
            m_pinned = false;
        m_popupForm->showAndActivate();
        return;
    }
    // A linked highlight owns the group's popup already (or some window took its name).
    if (TPopupForm::groupPopupExists(m_plainTitle, int(m_highlightType)))
        return;
    auto *popup = new TPopupForm(this);
    m_popupForm = popup;
    popup->setOwnerHighlight(this);
    m_pinned = false;
    popup->build();
    popup->showFirstTime();
}

void TBoardHighlight::popupClose(QObject *)
{
    checkMenuItem(false);
    if (m_popupForm)
        m_popupForm->setAutoClose(false);
    clearHover();
    HighlightGroup(this).forEach([](TBoardHighlight *linked) { linked->clearHover(); });
}

void TBoardHighlight::doneClick(QObject *)
{
    if (m_popupForm)
        m_popupForm->close();
}

// ---- The category menu ------------------------------------------------------------------

void TBoardHighlight::addToMenu()
{
    QPointer<TBoardHighlight> self(this);
    addTitleItem(m_boardMenu, m_highlightType, m_title, m_titleIdent, tk::NotifyEvent([self](QObject *sender) {
                     if (self)
                         self->menuItemClick(sender);
                 }));
}

void TBoardHighlight::checkMenuItem(bool value)
{
    markTitleItem(m_boardMenu, m_highlightType, m_title, value);
}

void TBoardHighlight::menuItemClick(QObject *sender)
{
    auto *item = tk::isExactClass(sender, "TMenuItem") ? static_cast<TMenuItem *>(sender) : nullptr;
    if (item && item->isMarked()) {
        if (m_popupForm) {
            m_popupForm->close();
            return;
        }
        // The group's popup may belong to another member than the one the item is bound to.
        HighlightGroup(this).forEach([this, sender](TBoardHighlight *linked) {
            if (linked != this && linked->m_popupForm)
                linked->menuItemClick(sender);
        });
        return;
    }
    QPointer<TBoardHighlight> self(this);
    tk::sendMessage(this, tk::CM_MOUSEENTER, 0, 0);
    if (self)
        pinGroup();
    if (self)
        tk::sendMessage(this, tk::CM_MOUSELEAVE, 0, 0);
}

void TBoardHighlight::stepInCategory(int step)
{
    if (!m_boardMenu)
        return;
    const TitleItemPlace place = findTitleItem(m_boardMenu, categoryMenuCaption(m_highlightType), m_title);
    if (!place.item)
        return;
    QPointer<TMenuItem> category = place.category;
    // A popup reached by the keyboard stays so: the focus goes on to the next popup, and
    // closing that one brings it back to the highlight it belongs to.
    QPointer<TBoardHighlight> self(this);
    const bool byKeyboard = m_popupForm && m_popupForm->focusReturn();
    if (m_popupForm) {
        m_popupForm->setFocusReturn(nullptr);
        m_popupForm->close();
    }
    if (!category || !self)
        return;
    TMenuItem *targetItem = itemAtStep(category, place.index, step);
    // A target without a handler (an item added by hand) has nothing to open.
    if (!targetItem || !targetItem->onClick())
        return;
    const QString targetTitle = targetItem->caption();
    QPointer<QWidget> board = parentWidget();
    targetItem->onClick()(this);
    if (!byKeyboard || !board)
        return;
    const auto siblings = board->children();
    for (QObject *child : siblings) {
        if (!tk::isExactClass(child, "TBoardHighlight"))
            continue;
        auto *target = static_cast<TBoardHighlight *>(child);
        if (target->m_title != targetTitle || target->m_highlightType != m_highlightType)
            continue;
        if (TPopupForm *popup = target->groupPopup(); popup && popup->isVisible())
            popup->setFocusReturn(target);
        return;
    }
}

void TBoardHighlight::previousClick(QObject *)
{
    stepInCategory(-1);
}

void TBoardHighlight::nextClick(QObject *)
{
    stepInCategory(+1);
}
