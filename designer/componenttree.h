#pragma once

#include <QPointer>
#include <QTreeWidget>

class DesignDocument;

// Every component of the form being designed, as a tree: the form, the board image with its
// highlights grouped by title and kind, the info panels with their controls, the menus, the
// supporter. Selecting in the tree selects on the board and the other way round; a group
// selects all its highlights. It is how the keyboard and a screen reader reach every
// component. A control the layout keeps hidden has a check box that shows it on the form
// while it is edited. A group that shares its info panel with another group is marked, and its
// context menu offers the fixes.
class ComponentTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit ComponentTree(QWidget *parent = nullptr);

    void setDocument(DesignDocument *document);
    // The item that stands for the component; nullptr when none does.
    QTreeWidgetItem *itemFor(const QObject *component) const;
    // Whether the item stands for a group that shares its info panel with another group.
    bool sharesPanel(const QTreeWidgetItem *item) const;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void rebuild();
    void addComponent(QTreeWidgetItem *parent, QObject *component);
    void addBoardChildren(QTreeWidgetItem *boardItem, QObject *board);
    QTreeWidgetItem *makeItem(QTreeWidgetItem *parent, QObject *component);
    void showSelection();
    void takeSelection();
    void itemChecked(QTreeWidgetItem *item, int column);

    QPointer<DesignDocument> m_document;
    bool m_syncing = false;
};
