/*
 * Fills a one-column tree widget with the designed form's layout components and keeps its
 * selection in step with the document's selection in both directions. rebuild runs on every
 * document edit and recurses through addComponent; for a board image it goes through
 * addBoardChildren, which gathers highlights under group items whose TargetsRole lists every
 * member. m_syncing stops showSelection and takeSelection from echoing each other's changes, and
 * it turns away itemChecked while items are being made. The check boxes and the context menu only
 * forward requests to the document, which makes and records the edits.
 */
#include "componenttree.h"

#include "designer/designdocument.h"
#include "designer/formedits.h"
#include "designer/linkedgroups.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/radiopanel.h"
#include "toolkit/componentnames.h"
#include "toolkit/layout/layoutclass.h"
#include "toolkit/layoutmainwindow.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QMetaEnum>

namespace {

// An item's components: one for a component, all members for a group.
constexpr int TargetsRole = Qt::UserRole;
// Set on the items that stand for a group of linked highlights.
constexpr int GroupRole = Qt::UserRole + 1;
// Set on a group's item when the group shares its info panel with another group.
constexpr int SharedPanelRole = Qt::UserRole + 2;

bool isGroup(const QTreeWidgetItem *item)
{
    return item->data(0, GroupRole).toBool();
}

QObjectList targetsOf(const QTreeWidgetItem *item)
{
    return item->data(0, TargetsRole).value<QObjectList>();
}

QString kindName(THighlightType type)
{
    const char *key = QMetaEnum::fromType<THighlightType>().valueToKey(type);
    // valueToKey gives nullptr for a value the enum does not name, and the number is shown in its
    // place.
    return key ? QString::fromLatin1(key) : QString::number(int(type));
}

} // namespace

ComponentTree::ComponentTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("ComponentTree"));
    setAccessibleName(tr("Components"));
    setColumnCount(1);
    header()->hide();
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &ComponentTree::takeSelection);
    connect(this, &QTreeWidget::itemChanged, this, &ComponentTree::itemChecked);
}

void ComponentTree::setDocument(DesignDocument *document)
{
    // m_document is a QPointer, so a document that has already been deleted reads as null here and
    // nothing is disconnected.
    if (m_document)
        disconnect(m_document, nullptr, this, nullptr);
    m_document = document;
    if (document) {
        // Every change: a value may name an item (a title, a name) or mark one (a shared panel).
        connect(document, &DesignDocument::edited, this, &ComponentTree::rebuild);
        connect(document->selection(), &DesignSelection::changed, this, &ComponentTree::showSelection);
    }
    // Also runs when document is null, which leaves the tree empty.
    rebuild();
}

QTreeWidgetItem *ComponentTree::makeItem(QTreeWidgetItem *parent, QObject *component)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    // Reads, for example, "Board1: TBoardImage": the object name, then the layout class name.
    item->setText(0, QStringLiteral("%1: %2").arg(component->objectName(), tk::layoutClassName(component)));
    item->setData(0, TargetsRole, QVariant::fromValue(QObjectList{component}));
    auto *control = qobject_cast<QWidget *>(component);
    // The form never gets a box. Another control gets one when the layout setting hides it or when
    // it is shown for editing, and the box starts checked only in the second case.
    if (control && component != m_document->form()
        && (!formedits::visibleSetting(control) || m_document->isShownForEditing(control))) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, m_document->isShownForEditing(control) ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(0, tr("Hidden in the layout; check to show it on the form while editing"));
        item->setText(0, item->text(0) + tr(" (hidden)"));
    }
    return item;
}

void ComponentTree::addBoardChildren(QTreeWidgetItem *boardItem, QObject *board)
{
    // Highlights by group, in the order the groups first appear; other controls as they are.
    const QList<linkedgroups::Group> groups = linkedgroups::groupsOf(board);
    const QList<linkedgroups::SharedPanel> shared = linkedgroups::sharedPanels(board);
    // Highlights already put under a group item; each group is built once, at the first of its
    // members met in layout order.
    QList<QObject *> placed;
    for (QObject *child : formedits::layoutChildren(board)) {
        if (!tk::isExactClass(child, "TBoardHighlight")) {
            addComponent(boardItem, child);
            continue;
        }
        if (placed.contains(child))
            continue;
        for (const linkedgroups::Group &group : groups) {
            if (!group.members.contains(static_cast<TBoardHighlight *>(child)))
                continue;
            auto *item = new QTreeWidgetItem(boardItem);
            QObjectList members;
            for (TBoardHighlight *member : group.members) {
                members.append(member);
                placed.append(member);
                addComponent(item, member);
            }
            // A group titled Power with three members reads "Power" followed by its kind name and
            // "(3)".
            item->setText(0, QStringLiteral("\"%1\" %2 (%3)").arg(group.title, kindName(group.type), QString::number(members.size())));
            item->setData(0, TargetsRole, QVariant::fromValue(members));
            item->setData(0, GroupRole, true);
            item->setToolTip(0, tr("Linked highlights: selecting the group selects them all"));
            for (const linkedgroups::SharedPanel &sharing : shared) {
                // Lists are compared exactly, so only a sharing record with the same members in
                // the same order marks this group.
                if (sharing.group.members != group.members)
                    continue;
                // The running form would show this group's popup empty: said here, with the fix
                // on the item's context menu.
                item->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxWarning));
                item->setData(0, SharedPanelRole, true);
                item->setText(0, item->text(0) + tr(" (shares %1)").arg(sharing.panel->objectName()));
                item->setToolTip(0, tr("This group shares its info panel %1 with %2, so the running form shows one of "
                                       "their popups empty. Right-click to give this group its own panel or to clear it.")
                                        .arg(sharing.panel->objectName(), sharing.others.join(QStringLiteral(", "))));
            }
        }
    }
}

void ComponentTree::addComponent(QTreeWidgetItem *parent, QObject *component)
{
    QTreeWidgetItem *item = makeItem(parent, component);
    // A board image's children go through the grouping pass instead of the plain recursion below.
    if (tk::isExactClass(component, "TBoardImage")) {
        addBoardChildren(item, component);
        return;
    }
    for (QObject *child : formedits::layoutChildren(component))
        addComponent(item, child);
}

void ComponentTree::rebuild()
{
    // Kept because clear() and refilling would otherwise leave the view scrolled to the top after
    // every edit.
    const int scrolled = verticalScrollBar()->value();
    // Restored afterwards rather than reset to false, so a rebuild that happens inside a sync does
    // not end the outer sync early.
    const bool wasSyncing = m_syncing;
    m_syncing = true;
    // Clearing and setCheckState in makeItem fire itemSelectionChanged and itemChanged; m_syncing
    // makes takeSelection and itemChecked ignore them.
    clear();
    if (m_document && m_document->form()) {
        addComponent(nullptr, m_document->form());
        expandAll();
    }
    m_syncing = wasSyncing;
    // clear() dropped the selection, so it is put back from the document's selection, unless an
    // outer sync is still running.
    showSelection();
    verticalScrollBar()->setValue(scrolled);
}

bool ComponentTree::sharesPanel(const QTreeWidgetItem *item) const
{
    return item && item->data(0, SharedPanelRole).toBool();
}

void ComponentTree::contextMenuEvent(QContextMenuEvent *event)
{
    QTreeWidgetItem *item = itemAt(event->pos());
    // Only items marked as sharing a panel get this menu; any other click gets QTreeWidget's
    // default handling.
    if (!m_document || !sharesPanel(item)) {
        QTreeWidget::contextMenuEvent(event);
        return;
    }
    const QObjectList targets = targetsOf(item);
    // The targets are copied into the actions now, so an action does not read the item, which a
    // rebuild may delete.
    const QList<QObject *> members(targets.begin(), targets.end());
    QMenu menu(this);
    menu.addAction(tr("&Give This Group Its Own Panel"), this, [this, members] {
        if (m_document)
            m_document->giveOwnPanel(members);
    });
    menu.addAction(tr("&Clear This Group's Panel"), this, [this, members] {
        if (m_document)
            m_document->clearPanel(members);
    });
    menu.exec(event->globalPos());
}

QTreeWidgetItem *ComponentTree::itemFor(const QObject *component) const
{
    // QTreeWidgetItemIterator takes a non-const tree, hence the cast; it visits every item depth
    // first.
    for (QTreeWidgetItemIterator it(const_cast<ComponentTree *>(this)); *it; ++it) {
        const QObjectList targets = targetsOf(*it);
        // Group items are skipped even when they hold a single member, so only the component's own
        // item is found.
        if (!isGroup(*it) && targets.size() == 1 && targets.first() == component)
            return *it;
    }
    return nullptr;
}

void ComponentTree::showSelection()
{
    if (m_syncing || !m_document)
        return;
    m_syncing = true;
    const QList<QObject *> selected = m_document->selection()->items();
    QTreeWidgetItem *current = nullptr;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        const QObjectList targets = targetsOf(*it);
        // Components' own items only: a group is not selected by its members being so.
        const bool chosen = !isGroup(*it) && targets.size() == 1 && selected.contains(targets.first());
        (*it)->setSelected(chosen);
        // The document's primary selection becomes the current item, which is also scrolled into
        // view.
        if (chosen && targets.first() == m_document->selection()->primary())
            current = *it;
    }
    if (current) {
        // NoUpdate moves the current item without changing the selection that was just set.
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
        scrollToItem(current);
    }
    m_syncing = false;
}

void ComponentTree::takeSelection()
{
    if (m_syncing || !m_document)
        return;
    QList<QObject *> chosen;
    // The current item last, so the property editor shows it.
    QTreeWidgetItem *current = currentItem();
    const auto items = selectedItems();
    for (QTreeWidgetItem *item : items) {
        // The current item is left out here and added after the others, below.
        if (item == current)
            continue;
        for (QObject *target : targetsOf(item))
            chosen.append(target);
    }
    // The current item counts only when it is also selected; a current item the user deselected
    // adds nothing.
    if (current && current->isSelected()) {
        for (QObject *target : targetsOf(current))
            chosen.append(target);
    }
    // Guarded so that the selection's changed signal does not reach showSelection and rewrite the
    // tree while the user is selecting.
    m_syncing = true;
    m_document->selection()->set(chosen);
    m_syncing = false;
}

void ComponentTree::itemChecked(QTreeWidgetItem *item, int column)
{
    // Only user-checkable items respond, which makes group items and the form's item inert.
    if (m_syncing || !m_document || column != 0 || !(item->flags() & Qt::ItemIsUserCheckable))
        return;
    const QObjectList targets = targetsOf(item);
    // A group item holds several targets and yields no control.
    auto *control = targets.size() == 1 ? qobject_cast<QWidget *>(targets.first()) : nullptr;
    if (!control)
        return;
    const bool show = item->checkState(0) == Qt::Checked;
    // Rebuilt on the way: do it once the tree is done with this item.
    QMetaObject::invokeMethod(this, [document = m_document, control = QPointer<QWidget>(control), show] {
        // Both are QPointers, so if the document or the control is deleted before the queued call
        // runs, nothing happens.
        if (document && control)
            document->setShownForEditing(control, show);
    }, Qt::QueuedConnection);
}
