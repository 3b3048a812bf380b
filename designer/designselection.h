#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

// The components selected in the designer, in the order they were selected. The board, the
// component tree and the property editor all show this one selection.
class DesignSelection : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    QList<QObject *> items() const;
    // The component the property editor shows: the one selected last.
    QObject *primary() const;
    bool contains(const QObject *component) const;
    bool isEmpty() const { return items().isEmpty(); }

    void set(const QList<QObject *> &components);
    // Selects it in addition, or takes it out of the selection when it is in.
    void toggle(QObject *component);
    void remove(const QObject *component);
    void clear() { set({}); }

signals:
    void changed();

private:
    QList<QPointer<QObject>> m_items;
};
