#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QVariant>

class QObject;
class QWidget;

// How the designer changes a form, below its undo steps: the plain operations its commands are
// made of.
namespace formedits {

// A component a stored layout holds: the form itself, or an object of a class the layout
// reader can create.
bool isLayoutComponent(const QObject *object);

// A panel that controls are laid out on: an info panel or a plain panel.
bool holdsControls(const QObject *component);

// The nearest panel that holds controls at or above object, below the form; nullptr when
// there is none (new controls then go on the form's client area).
QWidget *controlHolderAt(QObject *object, const QObject *form);

// The form and every layout component on it, parents before their children, each parent's in
// the layout's order.
QList<QObject *> layoutComponents(QObject *form);

// The components the layout stores as children of component, in their order.
QList<QObject *> layoutChildren(const QObject *component);

// The nearest layout component at or above object, up to the form; nullptr outside it.
QObject *layoutComponentAt(QObject *object, const QObject *form);

// Sets a property as a stored layout does, with the component marked as loading: the value goes
// through the component's setter, but the questions the setter asks while a form is designed
// are not asked again. What undo and redo use: they restore values the user has already
// decided on. A component whose setter would refuse a state the user reached in steps (a panel
// one group kept when another took its title) offers an invokable assign<Property>, which is
// used instead.
void writeSilently(QObject *component, const QByteArray &property, const QVariant &value);

// Moves and sizes a control through its Left, Top, Width and Height.
void setBounds(QWidget *control, const QRect &bounds);

// The control's own visibility setting, whatever its parent's state.
bool visibleSetting(const QWidget *control);

// Gives component the layout parent parent, as the layout reader does (a form takes controls
// onto its client area); a control keeps its own visibility setting. before, when it is a
// sibling, is the component it goes in front of in the child order; else it goes last.
void attach(QObject *component, QObject *parent, QObject *before = nullptr);

// Takes a component off its form into keeping, for an undo to bring back.
void detach(QObject *component, QObject *keeping);

// The layout parent of a component: the form for controls on its client area.
QObject *layoutParent(const QObject *component, const QObject *form);

// The component that follows component among its layout parent's children; nullptr when it is
// the last.
QObject *nextSibling(const QObject *component, const QObject *form);

// Whether a name can be a component's or a handler's: letters, digits and '_', not starting with a digit.
bool isIdentifier(const QString &name);

} // namespace formedits
