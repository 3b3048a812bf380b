/*
 * Supplies the screen-reader interfaces for the board's highlights and image, for popups, and for
 * info panels inside popups. setupControlsAccessible picks an interface by class name, and
 * installSetupControlsAccessibility registers it with Qt once. Every answer is read from the live
 * widgets at the moment it is asked. A highlight's place in its linked group comes from a fresh
 * walk of the window's focus chain. A popup's children are put in reading order again on each
 * query, so childCount, child and indexOfChild agree only while the popup's children stay the same
 * between calls.
 */
#include "highlightaccessible.h"

#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/highlightgroup.h"
#include "setupctrls/popupform.h"
#include "setupctrls/radiopanel.h"
#include "setupctrls/setupsupporter.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

// ---- Highlight --------------------------------------------------------------------------

HighlightAccessible::HighlightAccessible(TBoardHighlight *highlight)
    : QAccessibleWidget(highlight, QAccessible::Button)
{
}

TBoardHighlight *HighlightAccessible::highlight() const
{
    return static_cast<TBoardHighlight *>(widget());
}

namespace {

// Where the highlight stands among its linked group in the order Tab visits them (from 1), and
// how many the group has.
QPair<int, int> placeInGroup(const TBoardHighlight *highlight)
{
    // Members come from the group snapshot; a highlight outside any group, for example one not on
    // a board image, still counts itself and gets 1 of 1.
    QList<const QWidget *> members;
    HighlightGroup(highlight).forEach([&members](const TBoardHighlight *member) { members.append(member); });
    if (!members.contains(highlight))
        members.append(highlight);
    if (members.size() < 2)
        return {1, 1};
    int place = 0;
    const QWidget *window = highlight->window();
    const QWidget *control = window;
    // Walks the focus chain once round, from the window back to it, counting only group members:
    // with members A, B, C met in that order, B gets {2, 3}.
    do {
        control = control->nextInFocusChain();
        if (members.contains(control)) {
            ++place;
            if (control == highlight)
                return {place, int(members.size())};
        }
    } while (control && control != window);
    // A highlight the walk never meets is reported as first of its group.
    return {1, int(members.size())};
}

} // namespace

QString HighlightAccessible::text(QAccessible::Text t) const
{
    const TBoardHighlight *control = highlight();
    switch (t) {
    case QAccessible::Name: {
        if (!control->accessibleName().isEmpty())
            return control->accessibleName();
        // Linked highlights share their title: each one says which of the group it is.
        const auto [place, count] = placeInGroup(control);
        if (count < 2)
            return control->plainTitle();
        // One substitution for all three: the title comes from the layout, and a "%2" in it is
        // text, not a place for the next number.
        return QCoreApplication::translate("HighlightAccessible", "%1, %2 of %3", "title, place in its group, size of the group")
            .arg(control->plainTitle(), QString::number(place), QString::number(count));
    }
    case QAccessible::Description:
        if (!control->accessibleDescription().isEmpty())
            return control->accessibleDescription();
        // With no description set on the highlight, its info panel's lines, joined with line
        // breaks, describe it; a highlight without a panel has no description.
        return control->radioPanel() ? control->radioPanel()->lines().join(QLatin1Char('\n')) : QString();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State HighlightAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // Pressed follows the group's pin, not a press of this one highlight.
    state.pressed = highlight()->isGroupPinned();
    return state;
}

QStringList HighlightAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    names.prepend(pressAction());
    return names;
}

void HighlightAccessible::doAction(const QString &actionName)
{
    // Press runs the highlight's keyboard click; every other action name is left to the base
    // class.
    if (actionName == pressAction())
        highlight()->keyboardClick();
    else
        QAccessibleWidget::doAction(actionName);
}

// ---- Board image ------------------------------------------------------------------------

BoardImageAccessible::BoardImageAccessible(TBoardImage *board)
    : QAccessibleWidget(board, QAccessible::Graphic)
{
}

QString BoardImageAccessible::cardName(const TBoardImage *board)
{
    if (!board->accessibleName().isEmpty())
        return board->accessibleName();
    // Name order: a name set on the board, then the first non-empty card name among all setup
    // supporters anywhere under the board's window, then the window's title unless the board is
    // the window itself, then the board's object name.
    const QWidget *window = board->window();
    const auto supporters = window->findChildren<TSetupSupporter *>();
    for (const TSetupSupporter *supporter : supporters) {
        if (!supporter->cardName().isEmpty())
            return supporter->cardName();
    }
    if (window != board && !window->windowTitle().isEmpty())
        return window->windowTitle();
    return board->objectName();
}

QString BoardImageAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return cardName(static_cast<const TBoardImage *>(object()));
    return QAccessibleWidget::text(t);
}

// ---- Popup --------------------------------------------------------------------------------

PopupAccessible::PopupAccessible(TPopupForm *popup)
    : QAccessibleWidget(popup, QAccessible::Dialog)
{
}

QString PopupAccessible::text(QAccessible::Text t) const
{
    const auto *popup = static_cast<const TPopupForm *>(object());
    if (t == QAccessible::Name)
        return popup->windowTitle();
    // The text the popup shows is what a listener wants read when it opens; the memo that
    // holds it is not on the way of Tab.
    if (t == QAccessible::Description && popup->accessibleDescription().isEmpty() && popup->statusMemo())
        return popup->statusMemo()->toPlainText();
    return QAccessibleWidget::text(t);
}

QList<QWidget *> PopupAccessible::readingOrder() const
{
    const auto *popup = static_cast<const TPopupForm *>(object());
    // Only direct children that are shown and are not windows of their own are read.
    QList<QWidget *> shown;
    const auto children = popup->children();
    for (QObject *child : children) {
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow()
            && !static_cast<QWidget *>(child)->isHidden())
            shown.append(static_cast<QWidget *>(child));
    }
    QList<QWidget *> order;
    const auto take = [&shown, &order](QWidget *control) {
        // take skips null controls and ones not in the shown list, so a missing or hidden button
        // leaves no gap.
        if (control && shown.removeOne(control))
            order.append(control);
    };
    // Info panels come first, in child order, and are then taken out of the rest.
    for (QWidget *control : shown) {
        if (qobject_cast<TRadioPanel *>(control))
            order.append(control);
    }
    for (QWidget *control : order)
        shown.removeOne(control);
    take(popup->statusMemo());
    take(popup->previousButton());
    take(popup->nextButton());
    take(popup->doneButton());
    // The status bar is taken out of the rest whether it is shown or not, and is appended last,
    // after the other children in child order, only when it is shown.
    QWidget *status = popup->PopupStatus;
    shown.removeOne(status);
    order.append(shown);
    if (status && !status->isHidden())
        order.append(status);
    return order;
}

int PopupAccessible::childCount() const
{
    return int(readingOrder().size());
}

QAccessibleInterface *PopupAccessible::child(int index) const
{
    // Builds the order again, so an index holds only against the order of the same moment.
    const QList<QWidget *> order = readingOrder();
    if (index < 0 || index >= order.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(order.at(index));
}

int PopupAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // A child whose object is not a widget, or is not in the order, gives -1.
    return int(readingOrder().indexOf(qobject_cast<QWidget *>(child->object())));
}

// ---- Info panel -------------------------------------------------------------------------

RadioPanelAccessible::RadioPanelAccessible(TRadioPanel *panel)
    : QAccessibleWidget(panel, QAccessible::Grouping)
{
}

const TPopupForm *RadioPanelAccessible::popup() const
{
    // Only a panel whose direct parent widget is a popup takes the popup's title, text and
    // focusability.
    return qobject_cast<const TPopupForm *>(widget()->parentWidget());
}

QString RadioPanelAccessible::text(QAccessible::Text t) const
{
    const TPopupForm *shownIn = popup();
    const QWidget *panel = widget();
    if (shownIn && t == QAccessible::Name && panel->accessibleName().isEmpty())
        return shownIn->windowTitle();
    if (shownIn && t == QAccessible::Description && panel->accessibleDescription().isEmpty() && shownIn->statusMemo())
        return shownIn->statusMemo()->toPlainText();
    return QAccessibleWidget::text(t);
}

QAccessible::State RadioPanelAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // The popup gives it the focus as it opens.
    if (popup())
        state.focusable = true;
    return state;
}

// ---- Factory ------------------------------------------------------------------------------

QAccessibleInterface *setupControlsAccessible(const QString &className, QObject *object)
{
    // Non-widgets are refused before the casts below.
    if (!object || !object->isWidgetType())
        return nullptr;
    // Qt asks with the object's class name and then with each base class's name, so a class
    // derived from one of these gets the same interface unless an earlier factory answers.
    if (className == QLatin1String("TBoardHighlight"))
        return new HighlightAccessible(static_cast<TBoardHighlight *>(object));
    if (className == QLatin1String("TBoardImage"))
        return new BoardImageAccessible(static_cast<TBoardImage *>(object));
    if (className == QLatin1String("TPopupForm"))
        return new PopupAccessible(static_cast<TPopupForm *>(object));
    if (className == QLatin1String("TRadioPanel"))
        return new RadioPanelAccessible(static_cast<TRadioPanel *>(object));
    return nullptr;
}

void installSetupControlsAccessibility()
{
    // The flag keeps the factory from being installed twice when this is called repeatedly.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(setupControlsAccessible);
}
