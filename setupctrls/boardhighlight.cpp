#include "boardhighlight.h"

#include "anchors.h"
#include "boardimage.h"
#include "categorymenus.h"
#include "componentnames.h"
#include "componentstate.h"
#include "mainmenu.h"
#include "menuitem.h"
#include "messagebox.h"
#include "platformseams.h"
#include "popupform.h"
#include "titletext.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

struct TypeLook
{
    ShadeColor color;
    float idle, hot, lit;
};

bool lookOf(THighlightType type, TypeLook &look)
{
    switch (type) {
    case htOptions: look = {{0, 0, 255}, 0.25f, 1.0f, 0.5f}; return true;
    case htSettings: look = {{255, 255, 0}, 0.5f, 1.0f, 0.75f}; return true;
    case htCalibration: look = {{255, 0, 0}, 0.5f, 1.0f, 0.75f}; return true;
    }
    return false;
}

} // namespace

TBoardHighlight::TBoardHighlight(QWidget *parent)
    : tk::Control(parent)
{
    setWidth(65);
    setHeight(65);
    m_hovered = false;
    m_prepared = false;
    m_popupForm = nullptr;
    m_boardMenu = nullptr;
    m_createPopup = true;
    m_idleBitmap = QImage();
    m_hotBitmap = QImage();
    m_litBitmap = QImage();
    // The type starts as htOptions, so this stores the colour and strengths of htSettings.
    setHighlightType(htSettings);
}

TBoardHighlight::~TBoardHighlight()
{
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
    TypeLook look;
    if (lookOf(value, look)) {
        m_shadeColor = look.color;
        m_idleStrength = look.idle;
        m_hotStrength = look.hot;
        m_litStrength = look.lit;
    }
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

const QImage &TBoardHighlight::currentLook() const
{
    if (m_hovered && m_activeLook)
        return m_hotBitmap;
    if (m_hovered || m_activeLook)
        return m_litBitmap;
    return m_idleBitmap;
}

QImage TBoardHighlight::captureBeneath() const
{
    QImage beneath(size(), QImage::Format_RGB32);
    beneath.fill(Qt::black);
    QWidget *parent = parentWidget();
    if (!parent)
        return beneath;
    QPainter painter(&beneath);
    // The parent's own painting of this rectangle, without its children...
    parent->render(&painter, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
    // ...and the controls below this one, in their drawing order.
    const auto siblings = parent->children();
    for (QObject *object : siblings) {
        if (object == this)
            break;
        auto *sibling = qobject_cast<QWidget *>(object);
        if (!sibling || sibling->isWindow() || sibling->isHidden())
            continue;
        const QRect overlap = sibling->geometry() & geometry();
        if (overlap.isEmpty())
            continue;
        sibling->render(&painter, overlap.topLeft() - pos(), QRegion(overlap.translated(-sibling->pos())),
                        QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    return beneath;
}

void TBoardHighlight::buildBitmaps()
{
    const QImage beneath = captureBeneath();
    m_idleBitmap = beneath.copy();
    m_hotBitmap = beneath.copy();
    m_litBitmap = beneath.copy();
    const int lastColumn = width() - 1;
    const int lastRow = height() - 1;
    ShadeRing(m_idleBitmap, lastColumn, lastRow, false, m_shadeColor, m_idleStrength);
    ShadeRing(m_hotBitmap, lastColumn, lastRow, true, m_shadeColor, m_hotStrength);
    ShadeRing(m_litBitmap, lastColumn, lastRow, false, m_shadeColor, m_litStrength);
}

void TBoardHighlight::prepareAtFirstPaint()
{
    buildBitmaps();
    if (onBoardImage()) {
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
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, currentLook());
}

// ---- Linking --------------------------------------------------------------------------

bool TBoardHighlight::onBoardImage() const
{
    return tk::isExactClass(parentWidget(), "TBoardImage");
}

bool TBoardHighlight::isLinkedWith(const QObject *other) const
{
    if (!onBoardImage() || !other || other->parent() != parentWidget()
        || !tk::isExactClass(other, "TBoardHighlight"))
        return false;
    const auto *highlight = static_cast<const TBoardHighlight *>(other);
    return highlight->m_title == m_title && highlight->m_highlightType == m_highlightType;
}

QList<QPointer<TBoardHighlight>> TBoardHighlight::linkedHighlights() const
{
    QList<QPointer<TBoardHighlight>> group;
    if (!onBoardImage())
        return group;
    // A snapshot of guarded pointers: handlers called during a walk reorder the children or
    // destroy some, and every member must still be reached exactly once.
    const auto children = parentWidget()->children();
    for (QObject *child : children) {
        if (isLinkedWith(child))
            group.append(static_cast<TBoardHighlight *>(child));
    }
    return group;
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
    for (const auto &linked : linkedHighlights()) {
        if (linked)
            tk::sendMessage(linked, tk::CM_MOUSEENTER, 1, 0);
    }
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
    for (const auto &linked : linkedHighlights()) {
        if (linked)
            tk::sendMessage(linked, tk::CM_MOUSELEAVE, 1, 0);
    }
}

void TBoardHighlight::click()
{
    QPointer<TBoardHighlight> self(this);
    if (m_onClick)
        m_onClick(this);
    if (self)
        pinGroup();
}

void TBoardHighlight::pinGroup()
{
    if (m_popupForm) {
        m_pinned = true;
        checkMenuItem(true);
    }
    for (const auto &linked : linkedHighlights()) {
        if (linked)
            linked->pinPopup();
    }
}

void TBoardHighlight::pinPopup()
{
    if (!m_popupForm)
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
    for (const auto &linked : linkedHighlights()) {
        if (linked && linked != this)
            linked->setActiveLook(value, false);
    }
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
        m_radioPanel = nullptr;
        return;
    }
    QWidget *parent = parentWidget();
    const auto siblings = parent ? parent->children() : QObjectList();
    // One panel serves one group: a highlight outside this one's group that already uses it
    // keeps it.
    for (QObject *child : siblings) {
        if (child == this || !tk::isExactClass(child, "TBoardHighlight"))
            continue;
        const auto *other = static_cast<const TBoardHighlight *>(child);
        if (other->m_radioPanel == panel
            && (other->m_title != m_title || other->m_highlightType != m_highlightType)) {
            if (tk::isDesigning(parent))
                tk::errorBox(panel->objectName() + QStringLiteral(" has already been assigned to ")
                             + other->objectName() + QStringLiteral("."));
            return;
        }
    }
    m_radioPanel = panel;
    if (!tk::isDesigning(this) || tk::isLoading(this))
        return;
    // Guarded: any of them, this one and the panel included, may go away while a question is
    // on screen.
    QPointer<TBoardHighlight> self(this);
    QPointer<TRadioPanel> assigned(panel);
    QList<QPointer<QObject>> children;
    for (QObject *child : siblings)
        children.append(child);
    for (const QPointer<QObject> &child : children) {
        if (!self || !assigned)
            return;
        if (!child || child == this || !tk::isExactClass(child, "TBoardHighlight"))
            continue;
        QPointer<TBoardHighlight> other = static_cast<TBoardHighlight *>(child.data());
        if (other->m_title != m_title || other->m_highlightType != m_highlightType || other->m_radioPanel == panel)
            continue;
        if (tk::confirmYesNo(objectName() + QStringLiteral("'s RadioPanel property changed. Synchronize linked component ")
                             + other->objectName() + QStringLiteral("?"))
            && other && assigned)
            other->assignRadioPanel(assigned);
    }
}

void TBoardHighlight::assignRadioPanel(TRadioPanel *panel)
{
    if (panel != m_radioPanel)
        m_radioPanel = panel;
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

void TBoardHighlight::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    tk::Control::mousePressEvent(event);
}

void TBoardHighlight::mouseReleaseEvent(QMouseEvent *event)
{
    const bool completed = m_pressed && event->button() == Qt::LeftButton
                           && rect().contains(event->position().toPoint());
    m_pressed = false;
    tk::Control::mouseReleaseEvent(event);
    if (completed)
        click();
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
    const auto windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows) {
        const QVariant tag = window->property("Tag");
        if (tag.isValid() && window->windowTitle() == m_plainTitle && tag.toInt() == int(m_highlightType))
            return;
    }
    buildPopup();
}

void TBoardHighlight::buildPopup()
{
    auto *popup = new TPopupForm(this);
    m_popupForm = popup;
    popup->setOwnerHighlight(this);
    m_pinned = false;

    TRadioPanel *panel = m_radioPanel;
    int memoHeight = 58;
    QPoint panelPlace;
    if (panel) {
        memoHeight = panel->memoHeight();
        popup->onActivate = panel->onActivate();
        popup->onDeactivate = panel->onDeactivate();
        panelPlace = panel->pos();
        panel->move(0, 0);
        panel->setVisibleFlag(true);
        popup->resize(panel->width(), panel->height() + memoHeight + 51);
        panel->setParent(popup);
        panel->setVisibleFlag(true);
        tk::setAnchors(panel, panel->finalAnchors());
        panel->setAdopted(true);
    } else {
        popup->setOuterSize(194, 141);
    }
    popup->setWindowTitle(m_plainTitle);
    const QRect outer = popup->outerRect();
    popup->setOuterSize(qMax(194, outer.width()), qMax(122, outer.height()));
    popup->setMinimumSize(popup->size());
    popup->setTag(int(m_highlightType));

    // Where the panel was laid out relative to the board image's laid-out position, moved by
    // however far the board image has moved since; without a panel, below the board image.
    const QWidget *board = parentWidget();
    QPoint shift;
    if (onBoardImage()) {
        const auto *image = static_cast<const TBoardImage *>(board);
        shift = QPoint(image->designLeft(), image->designTop()) - panelPlace;
    }
    if (!panel)
        shift = QPoint(0, -((board ? board->height() : 0) + 38));
    const QPoint boardPlace = board ? board->pos() : QPoint();
    popup->move(boardPlace - shift);
    popup->onClose = [this](QObject *sender) { popupClose(sender); };

    popup->createControls(memoHeight);
    QPushButton *previous = popup->previousButton();
    QPushButton *next = popup->nextButton();
    QPushButton *done = popup->doneButton();
    connect(previous, &QPushButton::clicked, this, [this, previous] { previousClick(previous); });
    connect(next, &QPushButton::clicked, this, [this, next] { nextClick(next); });
    connect(done, &QPushButton::clicked, this, [this, done] { doneClick(done); });
    if (panel) {
        popup->statusMemo()->setPlainText(panel->lines().join(QLatin1Char('\n')));
        panel->setPopupMemo(popup->statusMemo());
    }
    popup->keepOnScreen(tk::screenSize());

    QPointer<TPopupForm> guard(popup);
    popup->showAndActivate();
    if (!guard)
        return;
    if (panel && panel->parentWidget() == popup)
        panel->setFocus();
    else
        popup->doneButton()->setFocus();
}

void TBoardHighlight::popupClose(QObject *)
{
    checkMenuItem(false);
    if (m_popupForm)
        m_popupForm->setAutoClose(false);
    clearHover();
    for (const auto &linked : linkedHighlights()) {
        if (linked)
            linked->clearHover();
    }
}

void TBoardHighlight::doneClick(QObject *)
{
    if (m_popupForm)
        m_popupForm->close();
}

// ---- The category menu ------------------------------------------------------------------

TMenuItem *TBoardHighlight::newMenuItem(const QString &stem) const
{
    QObject *owner = m_boardMenu->parent();
    auto *item = new TMenuItem(owner ? owner : m_boardMenu.data());
    item->setObjectName(tk::uniqueComponentName(owner ? owner : m_boardMenu.data(), stem));
    return item;
}

void TBoardHighlight::addToMenu()
{
    if (!m_boardMenu)
        return;
    const CategoryMenu category = categoryMenuFor(m_highlightType);
    if (category.caption.isEmpty())
        return;
    TMenuItem *categoryItem = findCategoryItem(m_boardMenu, category.caption);
    if (categoryItem) {
        for (int i = 0; i < categoryItem->count(); ++i) {
            if (categoryItem->item(i)->caption() == m_title)
                return;
        }
    } else {
        const int index = categoryInsertIndex(m_boardMenu, category);
        categoryItem = newMenuItem(category.nameStem);
        categoryItem->setCaption(category.caption);
        m_boardMenu->insert(index, categoryItem);
    }
    if (m_title.isEmpty())
        return;
    TMenuItem *titleItem = newMenuItem(m_titleIdent);
    titleItem->setCaption(m_title);
    QPointer<TBoardHighlight> self(this);
    titleItem->setOnClick(tk::NotifyEvent([self](QObject *sender) {
        if (self)
            self->menuItemClick(sender);
    }));
    categoryItem->add(titleItem);
}

void TBoardHighlight::checkMenuItem(bool value)
{
    const TitleItemPlace place = findTitleItem(m_boardMenu, categoryMenuFor(m_highlightType).caption, m_title);
    if (place.item)
        place.item->setMarked(value);
}

void TBoardHighlight::menuItemClick(QObject *sender)
{
    auto *item = tk::isExactClass(sender, "TMenuItem") ? static_cast<TMenuItem *>(sender) : nullptr;
    if (item && item->isMarked()) {
        if (m_popupForm) {
            m_popupForm->close();
            return;
        }
        if (!onBoardImage())
            return;
        // The group's popup may belong to another member than the one the item is bound to.
        for (const auto &linked : linkedHighlights()) {
            if (linked && linked != this && linked->m_popupForm)
                linked->menuItemClick(sender);
        }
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
    const TitleItemPlace place = findTitleItem(m_boardMenu, categoryMenuFor(m_highlightType).caption, m_title);
    if (!place.item)
        return;
    QPointer<TMenuItem> category = place.category;
    if (m_popupForm)
        m_popupForm->close();
    if (!category)
        return;
    const int count = category->count();
    if (count == 0)
        return;
    const int target = (place.index + step + count) % count;
    TMenuItem *targetItem = category->item(target);
    // A target without a handler (an item added by hand) has nothing to open.
    if (targetItem && targetItem->onClick())
        targetItem->onClick()(this);
}

void TBoardHighlight::previousClick(QObject *)
{
    stepInCategory(-1);
}

void TBoardHighlight::nextClick(QObject *)
{
    stepInCategory(+1);
}
