#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

class SelectionOverlay;

// What a screen reader meets over the form being designed: a list whose items are the controls
// the form shows (the board image, its highlights, panels and their controls), each named by its
// name and class, read with its place and size, selected as the designer's selection is, and
// selected by its press and toggle actions. The form's own controls stay out of reach: while
// designed they are pictures, not things to press.
class FormGlassAccessible : public QAccessibleWidget
{
public:
    explicit FormGlassAccessible(SelectionOverlay *overlay);
    ~FormGlassAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;

    // The item of a component; nullptr when the component is not one of the list's.
    QAccessibleInterface *itemFor(QObject *component) const;

private:
    SelectionOverlay *overlay() const;
    QList<QObject *> components() const;

    mutable QHash<QObject *, QAccessible::Id> m_items;
};

// The desk the form lies on: only the glass over the form, so a screen reader reads the form
// as the designer shows it.
class DesignSurfaceAccessible : public QAccessibleWidget
{
public:
    explicit DesignSurfaceAccessible(QWidget *surface);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
};

// Gives the designer's surface and glass the interfaces above; installed once.
void installDesignerAccessibility();
