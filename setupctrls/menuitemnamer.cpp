#include "menuitemnamer.h"

#include <QChildEvent>

#include <utility>

namespace {

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Every way name reads as a stem followed by a number as QString::number writes it (no leading
// zero, small enough for an int): "jumper21" is "jumper2" with 1 and "jumper" with 21.
template<class Visit>
void forEachStemAndNumber(const QString &name, Visit visit)
{
    qsizetype digits = name.size();
    while (digits > 0 && isAsciiDigit(name.at(digits - 1)))
        --digits;
    for (qsizetype at = qMax(digits, name.size() - 9); at < name.size(); ++at) {
        if (name.at(at) != QLatin1Char('0'))
            visit(name.left(at), name.mid(at).toInt());
    }
}

} // namespace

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
    if (!m_watching) {
        m_watching = true;
        // The form itself is no component of its own; what it holds is.
        parent()->installEventFilter(this);
        const auto held = parent()->children();
        for (QObject *object : held)
            watch(object);
    }
    // Names are compared without regard to case, so "Help1" and "help1" count alike.
    const auto found = m_numbers.constFind(stem.toCaseFolded());
    int number = 1;
    if (found != m_numbers.constEnd()) {
        while (found->contains(number))
            ++number;
    }
    return stem + QString::number(number);
}

bool MenuItemNamer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        watch(static_cast<QChildEvent *>(event)->child());
    } else if (event->type() == QEvent::ChildRemoved) {
        // A child destroyed was forgotten as it went; one still alive was moved elsewhere (if
        // within the form, its new parent takes it up again).
        unwatch(static_cast<QChildEvent *>(event)->child());
    }
    return QObject::eventFilter(watched, event);
}

void MenuItemNamer::watch(QObject *object)
{
    if (!object || object == this || m_nameOf.contains(object))
        return;
    const QString key = object->objectName().toCaseFolded();
    m_nameOf.insert(object, key);
    take(key);
    connect(object, &QObject::objectNameChanged, this, [this, object](const QString &name) { renamed(object, name); });
    connect(object, &QObject::destroyed, this, &MenuItemNamer::forget);
    object->installEventFilter(this);
    const auto held = object->children();
    for (QObject *child : held)
        watch(child);
}

void MenuItemNamer::unwatch(QObject *object)
{
    const auto found = m_nameOf.find(object);
    if (found == m_nameOf.end())
        return;
    release(*found);
    m_nameOf.erase(found);
    disconnect(object, nullptr, this, nullptr);
    object->removeEventFilter(this);
    const auto held = object->children();
    for (QObject *child : held)
        unwatch(child);
}

void MenuItemNamer::renamed(QObject *object, const QString &name)
{
    const auto found = m_nameOf.find(object);
    if (found == m_nameOf.end())
        return;
    QString key = name.toCaseFolded();
    if (key == *found)
        return;
    release(*found);
    take(key);
    *found = std::move(key);
}

void MenuItemNamer::forget(QObject *object)
{
    // Only the address is used: the object is being destroyed. What it holds goes the same way,
    // each telling of its own end.
    const auto found = m_nameOf.find(object);
    if (found == m_nameOf.end())
        return;
    release(*found);
    m_nameOf.erase(found);
}

void MenuItemNamer::take(const QString &key)
{
    if (key.isEmpty() || ++m_carriers[key] > 1)
        return;
    forEachStemAndNumber(key, [this](const QString &stem, int number) { m_numbers[stem].insert(number); });
}

void MenuItemNamer::release(const QString &key)
{
    const auto found = m_carriers.find(key);
    if (found == m_carriers.end() || --*found > 0)
        return;
    m_carriers.erase(found);
    forEachStemAndNumber(key, [this](const QString &stem, int number) {
        const auto numbers = m_numbers.find(stem);
        if (numbers == m_numbers.end())
            return;
        numbers->remove(number);
        if (numbers->isEmpty())
            m_numbers.erase(numbers);
    });
}
