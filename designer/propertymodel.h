#pragma once

#include "toolkit/layout/editableproperties.h"

#include <QAbstractTableModel>
#include <QPointer>

// The rows of the property editor: the selected component's name, then every property its
// layout stores, each with its value as the component holds it now (so a value the component
// refused or rounded shows as it ended up). Entering a value asks for it through the signals;
// the model changes nothing itself.
class PropertyModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // The component shown, on form; nullptr shows nothing.
    void setComponent(QObject *component, QObject *form);
    QObject *component() const { return m_component; }
    QObject *form() const { return m_form; }
    // Reads every value again.
    void refresh();
    // Shows a value that the layout has, not the control's own state: a hidden control shown
    // on the form while it is edited reads Visible False here.
    void setShownForEditing(bool shown);

    // The property of a row; nullptr for the name row.
    const tk::EditableProperty *propertyAt(int row) const;
    // The row of the property called name; -1 when the component has none.
    int rowOf(const QString &name) const;
    // Rows whose values are given in a dialog rather than in the table.
    bool isEditedInDialog(int row) const;
    // The components a reference row may name.
    QList<QObject *> candidatesAt(int row) const;

    // The text a value shows as.
    QString valueText(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

signals:
    void renameRequested(QObject *component, const QString &name);
    void valueRequested(QObject *component, const QByteArray &property, const QVariant &value);

private:
    QPointer<QObject> m_component;
    QPointer<QObject> m_form;
    QList<tk::EditableProperty> m_properties;
    bool m_shownForEditing = false;
};
