#include "menuitemnamer.h"

MenuItemNamer::MenuItemNamer(QObject *owner)
    : QObject(owner)
{
}

MenuItemNamer *MenuItemNamer::of(QObject *owner)
{
    if (auto *namer = owner->findChild<MenuItemNamer *>(QString(), Qt::FindDirectChildrenOnly))
        return namer;
    return new MenuItemNamer(owner);
}

QString MenuItemNamer::next(const QString &stem)
{
    // Names are compared without regard to case, so "Help" and "help" count alike.
    const QString key = stem.toLower();
    int number = m_next.value(key, 1);
    // A component named so by anyone else still takes its number.
    while (taken(stem + QString::number(number)))
        ++number;
    m_next.insert(key, number + 1);
    const QString name = stem + QString::number(number);
    m_names.insert(name.toLower());
    return name;
}

bool MenuItemNamer::taken(const QString &name)
{
    if (!m_namesGathered) {
        const auto all = parent()->findChildren<QObject *>();
        for (const QObject *object : all) {
            if (!object->objectName().isEmpty())
                m_names.insert(object->objectName().toLower());
        }
        m_namesGathered = true;
        // Others may name components between events: gathered again for the next one.
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_names.clear();
                m_namesGathered = false;
            },
            Qt::QueuedConnection);
    }
    return m_names.contains(name.toLower());
}
