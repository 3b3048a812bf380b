#pragma once

#include "toolkit/layout/editableproperties.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QSet>

// The rows of the property editor: the selected components' name, then every property their
// layout stores that all of them have, each with its value as the component selected last
// holds it now (so a value the component refused or rounded shows as it ended up). A value the
// layout stores (it differs from the class's) shows in bold; a value that differs among the
// selected components shows in italics; a handler the form's class does not have shows in
// red. Entering a value asks for it through the signals, for all the components shown; the
// model changes nothing itself.
class PropertyModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // The components shown, the last one's values first, on form; none shows nothing.
    void setComponents(const QList<QObject *> &components, QObject *form);
    void setComponent(QObject *component, QObject *form) { setComponents(component ? QList<QObject *>{component} : QList<QObject *>{}, form); }
    QObject *component() const;
    QList<QObject *> components() const;
    QObject *form() const { return m_form; }
    // Reads every value again.
    void refresh();
    // Shows a value that the layout has, not the control's own state: a hidden control shown
    // on the form while it is edited reads Visible False here.
    void setShownForEditing(bool shown);
    // The names of the properties the layout stores for any of the components.
    void setStored(const QSet<QString> &stored);
    // The class whose handlers the events offer (the form's, when the designer knows it);
    // nullptr offers none. Checked, a name the class lacks is marked; unchecked (the form's own
    // class is not known, and its handlers may be in the program's code), any name is taken.
    void setHandlerClass(const QMetaObject *formClass, bool checked = true);

    // The property of a row; nullptr for the name row.
    const tk::EditableProperty *propertyAt(int row) const;
    // The row of the property called name; -1 when the components have none.
    int rowOf(const QString &name) const;
    // Rows whose values are given in a dialog rather than in the table.
    bool isEditedInDialog(int row) const;
    // The components a reference row may name.
    QList<QObject *> candidatesAt(int row) const;
    // The handlers of the form's class an event row may name, sorted; empty when unknown.
    QStringList handlersAt(int row) const;
    // Why an event row's handler cannot be called on the form's class; empty when it can or
    // when the class is unknown.
    QString handlerProblem(int row) const;
    bool isStored(int row) const;
    // Whether the selected components hold different values in the row.
    bool differs(int row) const;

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
    void valueRequested(const QList<QObject *> &components, const QByteArray &property, const QVariant &value);

private:
    QString textOf(const tk::EditableProperty &editable, const QVariant &value) const;

    QList<QPointer<QObject>> m_components;
    QPointer<QObject> m_form;
    QList<tk::EditableProperty> m_properties;
    QSet<QString> m_stored;
    const QMetaObject *m_handlerClass = nullptr;
    bool m_handlersChecked = true;
    bool m_shownForEditing = false;
};
