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

// a and b, of the same length, equal without regard to case. Names are nearly always ASCII, so
// ASCII letters are folded here; at the first other pair that differs the whole comparison is
// left to Qt, whose folding also matches letters outside ASCII with ASCII ones (the Kelvin sign
// with 'k').
bool equalIgnoringCase(QStringView a, QStringView b)
{
    for (qsizetype at = 0; at < a.size(); ++at) {
        const char16_t x = a[at].unicode();
        const char16_t y = b[at].unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z')
            return false;
    }
    return true;
}

// The number name carries after stem, as QString::number writes it (no leading zero, small
// enough for an int), compared without regard to case; 0 when it carries none. The digits are
// looked at first: they rule out nearly every name more cheaply than the stem.
int numberAfter(QStringView name, QStringView stem)
{
    const qsizetype digits = name.size() - stem.size();
    if (digits < 1 || digits > 9 || name[stem.size()] == u'0')
        return 0;
    int number = 0;
    for (qsizetype at = stem.size(); at < name.size(); ++at) {
        if (!isAsciiDigit(name[at]))
            return 0;
        number = number * 10 + (name[at].unicode() - '0');
    }
    return equalIgnoringCase(name.first(stem.size()), stem) ? number : 0;
}

// The numbers taken after stem by everything object holds, at any depth. A board asks this of
// its whole form for each menu item it adds, so the walk does no more per component than read
// its name once, and steps down only where there is something to step down to.
void collectNumbers(const QObject *object, QStringView stem, std::vector<int> &taken)
{
    for (const QObject *child : object->children()) {
        if (const int number = numberAfter(child->objectName(), stem))
            taken.push_back(number);
        if (!child->children().isEmpty())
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
        if (childName.size() == name.size() && equalIgnoringCase(childName, name))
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
