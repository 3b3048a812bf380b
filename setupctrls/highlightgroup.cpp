#include "highlightgroup.h"

#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "toolkit/componentnames.h"

namespace {

// Exactly a highlight, a derived class not counting. Asked for every sibling in every walk over
// a board, so the class's own description is compared before its name.
bool isExactHighlight(const QObject *object)
{
    return object->metaObject() == &TBoardHighlight::staticMetaObject || tk::isExactClass(object, "TBoardHighlight");
}

bool titleAndTypeMatch(const TBoardHighlight *one, const TBoardHighlight *other)
{
    return one->title() == other->title() && one->highlightType() == other->highlightType();
}

// The siblings of member that are exactly highlights, member excluded.
QList<TBoardHighlight *> highlightsBeside(const TBoardHighlight *member)
{
    QList<TBoardHighlight *> highlights;
    const QWidget *parent = member->parentWidget();
    if (!parent)
        return highlights;
    const auto siblings = parent->children();
    for (QObject *child : siblings) {
        if (child != member && isExactHighlight(child))
            highlights.append(static_cast<TBoardHighlight *>(child));
    }
    return highlights;
}

} // namespace

HighlightGroup::HighlightGroup(const TBoardHighlight *member)
{
    if (!onBoardImage(member))
        return;
    const auto children = member->parentWidget()->children();
    for (QObject *child : children) {
        if (isExactHighlight(child) && titleAndTypeMatch(member, static_cast<TBoardHighlight *>(child)))
            m_members.append(static_cast<TBoardHighlight *>(child));
    }
}

bool HighlightGroup::onBoardImage(const QWidget *highlight)
{
    const QWidget *parent = highlight ? highlight->parentWidget() : nullptr;
    return parent && (parent->metaObject() == &TBoardImage::staticMetaObject || tk::isExactClass(parent, "TBoardImage"));
}

bool HighlightGroup::linked(const TBoardHighlight *member, const QObject *other)
{
    if (!onBoardImage(member) || !other || other->parent() != member->parentWidget() || !isExactHighlight(other))
        return false;
    return titleAndTypeMatch(member, static_cast<const TBoardHighlight *>(other));
}

TBoardHighlight *HighlightGroup::panelUserOutside(const TBoardHighlight *member, const TRadioPanel *panel)
{
    const QWidget *parent = member->parentWidget();
    if (!parent)
        return nullptr;
    // Asked for each highlight as a layout is read: the panel's own users tell whether there
    // is one at all, and only then are the siblings walked, for the first in their order.
    bool anyOutside = false;
    for (QObject *user : panel->users()) {
        if (user == member || user->parent() != parent || !isExactHighlight(user))
            continue;
        auto *other = static_cast<TBoardHighlight *>(user);
        if (other->radioPanel() == panel && !titleAndTypeMatch(member, other)) {
            anyOutside = true;
            break;
        }
    }
    if (!anyOutside)
        return nullptr;
    for (QObject *child : parent->children()) {
        if (child == member || !isExactHighlight(child))
            continue;
        auto *other = static_cast<TBoardHighlight *>(child);
        if (other->radioPanel() == panel && !titleAndTypeMatch(member, other))
            return other;
    }
    return nullptr;
}

QList<QPointer<TBoardHighlight>> HighlightGroup::sameTitleAndType(const TBoardHighlight *member)
{
    QList<QPointer<TBoardHighlight>> highlights;
    for (TBoardHighlight *other : highlightsBeside(member)) {
        if (titleAndTypeMatch(member, other))
            highlights.append(other);
    }
    return highlights;
}
