#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include <type_traits>

namespace tk {

// The classes a stored layout may name, by class name, with how to create each.
class ClassRegistry
{
public:
    template<class T>
    static void registerClass()
    {
        add(&T::staticMetaObject, &make<T>);
    }

    // A new component of the class on parent, or parentless without one; nullptr for a class
    // nobody registered, and for a control whose parent is not a control. A control made on a
    // parent starts as one made parentless does (see keepParentlessStartSize), so that where it
    // is made leaves no trace; it is made on its parent so that it is never a window, not even
    // for a moment: a window costs Qt its top-level data and a reparenting.
    static QObject *create(const QString &className, QObject *parent = nullptr);
    static bool isRegistered(const QString &className);
    // The class's meta-object, for what a layout may say of it without making one; nullptr for
    // a class that is not registered.
    static const QMetaObject *metaObject(const QString &className);

private:
    using Factory = QObject *(*)(QObject *parent);

    template<class T>
    static QObject *make(QObject *parent)
    {
        if constexpr (std::is_base_of_v<QWidget, T>) {
            if (parent && !parent->isWidgetType())
                return nullptr;
            auto *control = new T(static_cast<QWidget *>(parent));
            if (parent)
                keepParentlessStartSize(control);
            return control;
        } else {
            return new T(parent);
        }
    }

    // Qt starts a control made on a parent at 100 x 30 and a parentless one at 640 x 480. A
    // control whose constructor gave it no size gets the parentless size, still not counted
    // as sized by anyone (Qt::WA_Resized), so it is the size it always was and the layout
    // writer, comparing with a parentless one, sees no difference. A constructor that sizes
    // its control sets both sides, through Qt, which marks it sized: one that set exactly
    // 100 x 30 through setters that skip an unchanged size would be taken for one that set none.
    static void keepParentlessStartSize(QWidget *control);
    static void add(const QMetaObject *meta, Factory factory);
};

} // namespace tk
