#include "componentnames.h"

#include <QObject>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tk {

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

// The numbers taken after stem by everything object holds, at any depth.
void collectNumbers(const QObject *object, const QString &stem, std::vector<int> &taken)
{
    for (const QObject *child : object->children()) {
        if (const int number = numberAfter(child->objectName(), stem))
            taken.push_back(number);
        collectNumbers(child, stem, taken);
    }
}

} // namespace

QObject *findComponent(const QObject *owner, const QString &name)
{
    if (!owner || name.isEmpty())
        return nullptr;
    // Depth first, each object before what it holds, as findChildren lists them: the first of
    // that list that matches, found without making the list. Case folding keeps a name's
    // length, so names of another length are passed over at once.
    for (QObject *child : owner->children()) {
        const QString childName = child->objectName();
        if (childName.size() == name.size() && childName.compare(name, Qt::CaseInsensitive) == 0)
            return child;
        if (QObject *found = findComponent(child, name))
            return found;
    }
    return nullptr;
}

bool isExactClass(const QObject *object, const char *className)
{
    return object && std::strcmp(object->metaObject()->className(), className) == 0;
}

QString uniqueComponentName(const QObject *owner, const QString &stem)
{
    // One walk over the owner's components, looking only at the names that begin with the
    // stem: a board of many highlights asks this for each menu item it adds.
    std::vector<int> taken;
    if (owner)
        collectNumbers(owner, stem, taken);
    std::sort(taken.begin(), taken.end());
    int number = 1;
    for (const int used : taken) {
        if (used == number)
            ++number;
        else if (used > number)
            break;
    }
    return stem + QString::number(number);
}

} // namespace tk
