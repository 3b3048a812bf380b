#pragma once

#include <QStyledItemDelegate>

// The editors of the property editor's value column, by the kind of value: a choice for
// Booleans, enumerations and references (among the form's components that fit), a number box
// for numbers, a line for texts, the form class's handlers (or any name typed) for events, and
// the layout's own spelling for size constraints. What it enters goes to the model as a value of the property's own type.
class PropertyDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

signals:
    // What was entered does not fit the property (the reason).
    void rejected(const QString &reason) const;
};
