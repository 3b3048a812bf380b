/*
 * Ties the board's zoom to the main window through a View menu of zoom actions, Ctrl plus wheel
 * over the window, and resizes of the central widget. Every change passes through apply, which
 * keeps the setting, then either refits or sets the board's factor, then updates the actions.
 * choose also saves the setting. While the setting fits, each resize of the central widget runs
 * refit again, so the fit follows the client area.
 */
#include "boardviewzoom.h"

#include "setupctrls/boardimage.h"
#include "setupctrls/boardzoom.h"
#include "toolkit/anchors.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWheelEvent>

namespace {
// One notch of a mouse wheel.
constexpr int WheelStep = 120;
} // namespace

BoardViewZoom::BoardViewZoom(QMainWindow *window, TBoardImage *board, QMenuBar *menuBar)
    : QObject(window)
    , m_window(window)
    , m_board(board)
{
    if (menuBar)
        buildMenu(menuBar);
    if (window) {
        window->installEventFilter(this);
        // Only the central widget present at construction is watched for resizes; the window
        // itself is watched for wheel events.
        if (QWidget *client = window->centralWidget())
            client->installEventFilter(this);
    }
    // apply alone, not choose, so the stored setting is shown without being saved again.
    apply(ZoomSetting::load());
}

void BoardViewZoom::buildMenu(QMenuBar *menuBar)
{
    m_menu = new QMenu(tr("&View"), menuBar);
    m_menu->setObjectName(QStringLiteral("ViewMenu"));
    const auto add = [this](const QString &text, const QList<QKeySequence> &keys, void (BoardViewZoom::*slot)()) {
        QAction *action = m_menu->addAction(text);
        action->setShortcuts(keys);
        // The popups take the activation when they open: the keys work from them too.
        action->setShortcutContext(Qt::ApplicationShortcut);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    // Ctrl and "=" is Ctrl and "+" without Shift on most keyboards.
    m_zoomIn = add(tr("Zoom &In"), {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                   &BoardViewZoom::zoomIn);
    m_zoomOut = add(tr("Zoom &Out"), {QKeySequence(QKeySequence::ZoomOut)}, &BoardViewZoom::zoomOut);
    m_actualSize = add(tr("&Actual Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)}, &BoardViewZoom::actualSize);
    m_menu->addSeparator();
    m_fit = add(tr("&Fit to Window"), {}, &BoardViewZoom::fitToWindow);
    m_fit->setCheckable(true);

    // Directly after the File menu, the layouts' first, whatever language its caption is in;
    // before the classic and category menus.
    const auto actions = menuBar->actions();
    // value returns null when the bar holds fewer than two actions, and insertMenu then appends
    // the menu at the end.
    QAction *before = actions.value(1);
    menuBar->insertMenu(before, m_menu);
}

double BoardViewZoom::currentZoom() const
{
    // Without a board, the factor stored in the setting is read instead.
    return m_board ? m_board->zoom() : m_setting.zoom();
}

void BoardViewZoom::zoomIn()
{
    // For example, at 1.0 this goes to 1.1, and a fitted 0.83 goes up to 0.9, the next step above
    // it.
    choose(ZoomSetting::factor(BoardZoom::stepUp(currentZoom())));
}

void BoardViewZoom::zoomOut()
{
    choose(ZoomSetting::factor(BoardZoom::stepDown(currentZoom())));
}

void BoardViewZoom::actualSize()
{
    choose(ZoomSetting::factor(1.0));
}

void BoardViewZoom::fitToWindow()
{
    choose(ZoomSetting::fitToWindow());
}

void BoardViewZoom::choose(const ZoomSetting &setting)
{
    apply(setting);
    setting.save();
}

void BoardViewZoom::apply(const ZoomSetting &setting)
{
    m_setting = setting;
    if (m_setting.fits())
        refit();
    else if (m_board)
        m_board->setZoom(m_setting.zoom());
    updateActions();
}

void BoardViewZoom::refit()
{
    // The parent's size is the client area the board is fitted into, so nothing is computed
    // without a parent.
    if (!m_setting.fits() || !m_board || !m_window || !m_board->parentWidget())
        return;
    BoardZoom::FitRoom room;
    room.designSize = m_board->designSize();
    room.clientSize = m_board->parentWidget()->size();
    room.centringSize = tk::parentOuterSize(m_board);
    room.centred = m_board->centerOnForm();
    room.place = m_board->pos();
    // Without a reserved-top callback, no height is kept free at the top.
    room.reservedTop = m_reservedTop ? m_reservedTop() : 0;
    m_board->setZoom(BoardZoom::fitZoom(room));
    updateActions();
}

void BoardViewZoom::updateActions()
{
    if (!m_menu)
        return;
    const double zoom = currentZoom();
    // The actions are disabled at the limits, so the menu never offers a step that cannot change
    // the factor.
    m_zoomIn->setEnabled(zoom < BoardZoom::Maximum);
    m_zoomOut->setEnabled(zoom > BoardZoom::Minimum);
    m_fit->setChecked(m_setting.fits());
}

bool BoardViewZoom::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && watched == m_window) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier))
            return false;
        // Deltas add up across events. Touchpad deltas of 40 need three events before one zoomIn
        // runs, while a 240 delta gives two steps at once. The event is consumed even when no step
        // is reached.
        m_wheelRest += wheel->angleDelta().y();
        while (m_wheelRest >= WheelStep) {
            m_wheelRest -= WheelStep;
            zoomIn();
        }
        while (m_wheelRest <= -WheelStep) {
            m_wheelRest += WheelStep;
            zoomOut();
        }
        wheel->accept();
        return true;
    }
    // The resize is not consumed, so the central widget still handles it after the refit.
    if (event->type() == QEvent::Resize && m_window && watched == m_window->centralWidget())
        refit();
    return false;
}
