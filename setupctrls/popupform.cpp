#include "popupform.h"

#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/highlightgroup.h"
#include "setupctrls/radiopanel.h"
#include "toolkit/anchors.h"
#include "toolkit/classicfont.h"
#include "toolkit/platformseams.h"
#include "toolkit/windowframe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>

#include <optional>

TPopupForm::TPopupForm(TBoardHighlight *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint)
{
    // Closing hides the window; it goes with its owner highlight.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Its controls were laid out for the classic default font.
    setFont(tk::classicDefaultFont());
    // A child by name, so that whoever watches the window can tell when it looked.
    m_pointerWatch.setParent(this);
    m_pointerWatch.setObjectName(QStringLiteral("PointerWatch"));
    m_pointerWatch.setInterval(50);
    connect(&m_pointerWatch, &QTimer::timeout, this, &TPopupForm::watchPointer);
    // Escape is Done, wherever the focus is in the window.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (m_done)
            m_done->click();
        else
            close();
    });
}

void TPopupForm::setAutoClose(bool value)
{
    m_autoClose = value;
    // The pointer that set it may have come from a highlight straight onto the title bar or
    // border: the window manager's frame, where this window hears nothing of the pointer.
    if (value && isVisible())
        m_pointerWatch.start();
    else
        m_pointerWatch.stop();
}

void TPopupForm::watchPointer()
{
    if (!m_autoClose || !isVisible()) {
        m_pointerWatch.stop();
        return;
    }
    if (!outerRect().contains(tk::cursorPosition())) {
        m_pointerWatch.stop();
        close();
    }
}

TBoardHighlight *TPopupForm::ownerHighlight() const
{
    return m_owner;
}

void TPopupForm::setOwnerHighlight(TBoardHighlight *highlight)
{
    m_owner = highlight;
}

bool TPopupForm::groupPopupExists(const QString &caption, int tag)
{
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows) {
        const QVariant windowTag = window->property("Tag");
        if (windowTag.isValid() && window->windowTitle() == caption && windowTag.toInt() == tag)
            return true;
    }
    return false;
}

QPoint TPopupForm::adoptPanel(TRadioPanel *panel, int memoHeight)
{
    onActivate = panel->onActivate();
    onDeactivate = panel->onDeactivate();
    const QPoint laidOut = panel->pos();
    panel->setBounds(0, 0, panel->width(), panel->height());
    panel->setVisibleFlag(true);
    resize(panel->width(), panel->height() + memoHeight + 51);
    panel->setParent(this);
    panel->setVisibleFlag(true);
    tk::setAnchors(panel, panel->finalAnchors());
    panel->setAdopted(true);
    m_panel = panel;
    return laidOut;
}

void TPopupForm::place(const QPoint &panelPlace, bool withPanel)
{
    // Where the panel was laid out relative to the board image's laid-out position, moved by
    // however far the board image has moved since; without a panel, below the board image.
    // The distance from the board grows and shrinks with the board's zoom.
    const QWidget *board = m_owner ? m_owner->parentWidget() : nullptr;
    const auto *image = qobject_cast<const TBoardImage *>(board);
    const double zoom = image ? image->zoom() : 1.0;
    QPoint offset;
    if (HighlightGroup::onBoardImage(m_owner))
        offset = panelPlace - QPoint(image->designLeft(), image->designTop());
    if (!withPanel) {
        const int boardHeight = image ? image->designSize().height() : board ? board->height() : 0;
        offset = QPoint(0, boardHeight + 38);
    }
    const QPoint boardPlace = board ? board->pos() : QPoint();
    m_boardOffset = QPointF(offset);
    move(boardPlace + (m_boardOffset * zoom).toPoint());
}

void TPopupForm::followBoard(const QPoint &fromPlace, double fromZoom, const QPoint &toPlace, double toZoom)
{
    // Only a window on screen tells its frame's place; a hidden one is where it was left.
    if (isVisible())
        noteUserPlace(fromPlace, fromZoom);
    // Reckoned here, not read back: a hidden window tells its frame's place only once shown.
    keepOnScreen(QRect(toPlace + (m_boardOffset * toZoom).toPoint(), outerRect().size()), tk::screenSize());
    m_placedAt = pos();
}

void TPopupForm::noteUserPlace(const QPoint &boardPlace, double zoom)
{
    // At a fractional screen scale the window manager places the frame in device pixels, and
    // its place reads back a pixel off: that is no move of the user's.
    if ((pos() - m_placedAt).manhattanLength() <= 2 || zoom <= 0)
        return;
    m_boardOffset = QPointF(pos() - boardPlace) / zoom;
    m_placedAt = pos();
}

void TPopupForm::build()
{
    TBoardHighlight *owner = m_owner;
    if (!owner)
        return;
    TRadioPanel *panel = owner->radioPanel();
    int memoHeight = 58;
    QPoint panelPlace;
    if (panel) {
        memoHeight = panel->memoHeight();
        panelPlace = adoptPanel(panel, memoHeight);
    } else {
        setOuterSize(194, 141);
    }
    setWindowTitle(owner->plainTitle());
    const QRect outer = outerRect();
    setOuterSize(qMax(194, outer.width()), qMax(122, outer.height()));
    setMinimumSize(size());
    setTag(int(owner->highlightType()));
    place(panelPlace, panel);
    onClose = [owner](QObject *sender) { owner->popupClose(sender); };

    createControls(memoHeight);
    connect(m_previous, &QPushButton::clicked, owner, [owner, button = m_previous] { owner->previousClick(button); });
    connect(m_next, &QPushButton::clicked, owner, [owner, button = m_next] { owner->nextClick(button); });
    connect(m_done, &QPushButton::clicked, owner, [owner, button = m_done] { owner->doneClick(button); });
    if (panel) {
        m_memo->setPlainText(panel->lines().join(QLatin1Char('\n')));
        panel->setPopupMemo(m_memo);
    }
    orderTabs();
    keepOnScreen(tk::screenSize());
    m_placedAt = pos();
}

void TPopupForm::showFirstTime()
{
    QPointer<TPopupForm> self(this);
    showAndActivate();
    if (!self)
        return;
    // The info panel is the active control, else Done. The panel speaks for the popup: a
    // screen reader names it by the popup's title and reads the popup's text with it, and Tab
    // goes on from it through the panel's controls to the buttons.
    if (m_panel && m_panel->parentWidget() == this)
        m_panel->setFocus();
    else
        m_done->setFocus();
}

namespace {
// What the window manager's frame adds around a popup, once one popup has been on screen with
// its frame: every popup is the same kind of tool window.
std::optional<QMargins> &knownPopupFrame()
{
    static std::optional<QMargins> frame;
    return frame;
}
} // namespace

QMargins TPopupForm::frameMargins() const
{
    if (m_frameKnown)
        return tk::frameMarginsOf(this);
    if (knownPopupFrame())
        return *knownPopupFrame();
    // The window system tells a frame only once a window is on screen with it. Until the
    // first popup has been, the main window's frame is the best guess of what it will add
    // (a tool window's frame is a little different: the very first popup is placed again once
    // its own frame is known, see noteFrame).
    const QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    return owner && owner->isVisible() ? tk::frameMarginsOf(owner) : QMargins();
}

QRect TPopupForm::outerRect() const
{
    if (m_frameKnown)
        return frameGeometry();
    // Until the frame is known the position given is where the frame's corner will be.
    const QMargins frame = frameMargins();
    return QRect(geometry().topLeft(), size().grownBy(frame));
}

void TPopupForm::setOuterSize(int width, int height)
{
    const QMargins frame = frameMargins();
    resize(width - frame.left() - frame.right(), height - frame.top() - frame.bottom());
}

void TPopupForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    noteFrame();
}

void TPopupForm::noteFrame()
{
    if (m_frameKnown || !isVisible())
        return;
    const QMargins frame = tk::frameMarginsOf(this);
    if (frame.isNull())
        return;
    const bool guessed = frame != frameMargins();
    m_frameKnown = true;
    knownPopupFrame() = frame;
    // Kept on the screen with a guessed frame: against the right or bottom edge it would hang
    // off by the difference. Touch the edge with the real frame.
    if (guessed && (m_keptRight || m_keptBottom)) {
        QRect place = frameGeometry();
        const QSize screen = tk::screenSize();
        if (m_keptRight)
            place.moveLeft(screen.width() - place.width());
        if (m_keptBottom)
            place.moveTop(screen.height() - place.height());
        const bool wherePlaced = pos() == m_placedAt;
        move(place.topLeft());
        if (wherePlaced)
            m_placedAt = pos();
    }
    m_keptRight = m_keptBottom = false;
}

void TPopupForm::createControls(int memoHeight)
{
    const int clientWidth = width();
    const int clientHeight = height();
    PopupStatus = new QStatusBar(this);
    PopupStatus->setObjectName(QStringLiteral("PopupStatus"));
    PopupStatus->setSizeGripEnabled(false);
    PopupStatus->setGeometry(0, clientHeight - 19, clientWidth, 19);
    tk::setAnchors(PopupStatus, tk::akLeft | tk::akRight | tk::akBottom);

    const int buttonTop = clientHeight - 44;
    const auto makeButton = [this, buttonTop](const char *name, const QString &caption, int left, tk::TAnchors anchors) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(left, buttonTop, 58, 25);
        tk::setAnchors(button, anchors);
        return button;
    };
    m_previous = makeButton("PreviousButton", tr("Previous"), 6, tk::akLeft | tk::akBottom);
    m_next = makeButton("NextButton", tr("Next"), (clientWidth - 58) / 2, tk::akBottom);
    m_done = makeButton("DoneButton", tr("Done"), clientWidth - 64, tk::akRight | tk::akBottom);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("StatusMemo"));
    m_memo->setReadOnly(true);
    // A vertical scroll bar only: long lines wrap at the memo's width.
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An edit box of the classic toolkit keeps its text about a pixel from its border; Qt's
    // four would cost the memo a line.
    m_memo->document()->setDocumentMargin(1);
    m_memo->setGeometry(6, buttonTop - 6 - memoHeight, clientWidth - 12, memoHeight);
    tk::setAnchors(m_memo, tk::akLeft | tk::akTop | tk::akRight | tk::akBottom);
}

void TPopupForm::orderTabs()
{
    // The memo repeats the info panel's text and is read by pointer; a Tab inside it would be
    // taken as text, so it is left out of the Tab order.
    m_memo->setFocusPolicy(Qt::ClickFocus);
    m_memo->setTabChangesFocus(true);
    QWidget *last = nullptr;
    if (m_panel) {
        const auto inside = m_panel->findChildren<QWidget *>();
        for (QWidget *control : inside) {
            if (control->focusPolicy() & Qt::TabFocus)
                last = control;
        }
    }
    for (QWidget *button : {m_previous, m_next, m_done}) {
        if (last)
            setTabOrder(last, button);
        last = button;
    }
}

void TPopupForm::returnFocus()
{
    QPointer<QWidget> control = m_focusReturn;
    m_focusReturn = nullptr;
    if (!control || !control->isVisible())
        return;
    control->window()->activateWindow();
    control->setFocus(Qt::OtherFocusReason);
}

void TPopupForm::keepOnScreen(const QSize &screen)
{
    keepOnScreen(outerRect(), screen);
}

void TPopupForm::keepOnScreen(QRect place, const QSize &screen)
{
    m_keptRight = m_keptBottom = false;
    if (place.left() < 0) {
        place.moveLeft(0);
    } else if (place.left() + place.width() > screen.width()) {
        place.moveLeft(screen.width() - place.width());
        m_keptRight = true;
    }
    if (place.top() < 0) {
        place.moveTop(0);
    } else if (place.top() + place.height() > screen.height()) {
        place.moveTop(screen.height() - place.height());
        m_keptBottom = true;
    }
    move(place.topLeft());
}

void TPopupForm::showAndActivate()
{
    show();
    raise();
    activateWindow();
}

void TPopupForm::activationChanged(bool active)
{
    if (TBoardHighlight *owner = m_owner)
        owner->setActive(active);
    const tk::NotifyEvent &handler = active ? onActivate : onDeactivate;
    if (handler)
        handler(this);
}

void TPopupForm::pointerLeft()
{
    // Leaving one of the popup's own controls also ends here; only a pointer outside the whole
    // window counts. A pointer still inside went onto the window manager's frame, and leaving
    // the frame tells this window nothing: watch the pointer until it is outside.
    if (!m_autoClose)
        return;
    if (outerRect().contains(tk::cursorPosition()))
        m_pointerWatch.start();
    else
        close();
}

bool TPopupForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        noteFrame();
        activationChanged(true);
        break;
    case QEvent::WindowDeactivate:
        activationChanged(false);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The window manager's frame arrives after the showing, with a move of the client area.
        noteFrame();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TPopupForm::closeEvent(QCloseEvent *event)
{
    // Where the user left it, while the window still shows its frame.
    if (const auto *board = qobject_cast<const TBoardImage *>(m_owner ? m_owner->parentWidget() : nullptr))
        noteUserPlace(board->pos(), board->zoom());
    QPointer<TPopupForm> self(this);
    if (onClose)
        onClose(this);
    event->accept();
    if (self)
        returnFocus();
}

void TPopupForm::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // Back in the client area: its leave will tell when the pointer goes.
    m_pointerWatch.stop();
}

void TPopupForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_pointerWatch.stop();
}

void TPopupForm::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    pointerLeft();
}
