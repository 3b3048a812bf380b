#include "menuitemnamer.h"

#include <vector>

namespace {

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// The number name carries after stem, as QString::number writes it (no leading zero, small
// enough for an int), compared without regard to case; 0 when it carries none.
int numberAfter(const QString &name, const QString &stem)
{
    const qsizetype digits = name.size() - stem.size();
    if (digits < 1 || digits > 9 || name.at(stem.size()) == QLatin1Char('0'))
        return 0;
    for (qsizetype at = stem.size(); at < name.size(); ++at) {
        if (!isAsciiDigit(name.at(at)))
            return 0;
    }
    if (QStringView(name).left(stem.size()).compare(stem, Qt::CaseInsensitive) != 0)
        return 0;
    return QStringView(name).mid(stem.size()).toInt();
}

// Marks the numbers taken after stem by everything object holds, at any depth.
void collectNumbers(const QObject *object, const QString &stem, std::vector<bool> &taken)
{
    for (const QObject *child : object->children()) {
        const int number = numberAfter(child->objectName(), stem);
        if (number > 0) {
            // Only the numbers up to how many there are can be the smallest free one.
            if (size_t(number) < taken.size())
                taken[size_t(number)] = true;
        }
        collectNumbers(child, stem, taken);
    }
}

qsizetype countObjects(const QObject *object)
{
    qsizetype count = 0;
    for (const QObject *child : object->children())
        count += 1 + countObjects(child);
    return count;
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
    // The form itself is no component of its own; what it holds is. Among n components the
    // smallest free number is at most n + 1.
    std::vector<bool> taken(size_t(countObjects(parent())) + 2, false);
    collectNumbers(parent(), stem, taken);
    int number = 1;
    while (size_t(number) < taken.size() && taken[size_t(number)])
        ++number;
    return stem + QString::number(number);
}
