#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

// Names the menu items the highlights add to one form: a stem followed by the smallest number
// from 1 that no component of the form carries, names compared without regard to case.
//
// Asking the whole form for every candidate would make a board of many items slow to start, so
// the namer keeps, for every stem, the numbers the form's names take after it. It learns the
// form's names once, with one walk, and then follows every change: a component added anywhere
// in the form, renamed, moved out or destroyed. Lives with the form, as an unnamed child of it.
class MenuItemNamer : public QObject
{
    Q_OBJECT
public:
    // The namer of the owner's items, made the first time it is asked for.
    static MenuItemNamer *of(QObject *owner);

    QString next(const QString &stem);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MenuItemNamer(QObject *owner);

    // Follows object and everything it holds.
    void watch(QObject *object);
    // Stops following object and everything it holds (it left the form alive).
    void unwatch(QObject *object);
    void renamed(QObject *object, const QString &name);
    void forget(QObject *object);
    void take(const QString &key);
    void release(const QString &key);

    bool m_watching = false;
    // Each followed object's name as compared (case-folded).
    QHash<const QObject *, QString> m_nameOf;
    // How many followed objects carry each compared name.
    QHash<QString, int> m_carriers;
    // Case-folded stem to the numbers that names made of it and a number take.
    QHash<QString, QSet<int>> m_numbers;
};
