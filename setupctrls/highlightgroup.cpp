#include "highlightgroup.h"

#include "setupctrls/boardhighlight.h"
#include "toolkit/componentnames.h"

namespace {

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
        if (child != member && tk::isExactClass(child, "TBoardHighlight"))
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
        if (linked(member, child))
            m_members.append(static_cast<TBoardHighlight *>(child));
    }
}

bool HighlightGroup::onBoardImage(const QWidget *highlight)
{
    return highlight && tk::isExactClass(highlight->parentWidget(), "TBoardImage");
}

bool HighlightGroup::linked(const TBoardHighlight *member, const QObject *other)
{
    if (!onBoardImage(member) || !other || other->parent() != member->parentWidget()
        || !tk::isExactClass(other, "TBoardHighlight"))
        return false;
    return titleAndTypeMatch(member, static_cast<const TBoardHighlight *>(other));
}

TBoardHighlight *HighlightGroup::panelUserOutside(const TBoardHighlight *member, const TRadioPanel *panel)
{
    for (TBoardHighlight *other : highlightsBeside(member)) {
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
