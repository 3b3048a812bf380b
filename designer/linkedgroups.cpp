/*
 * Groups a board's TBoardHighlight children by title and highlight type. It then finds the groups
 * whose members name a radio panel that some member of another group names too. Both steps search
 * the group list linearly for each highlight.
 */
#include "linkedgroups.h"

#include "designer/formedits.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/radiopanel.h"
#include "toolkit/componentnames.h"

#include <algorithm>

namespace linkedgroups {

QList<Group> groupsOf(const QObject *board)
{
    QList<Group> groups;
    for (QObject *child : formedits::layoutChildren(board)) {
        if (!tk::isExactClass(child, "TBoardHighlight"))
            continue;
        auto *highlight = static_cast<TBoardHighlight *>(child);
        // A highlight joins the first group whose title and type both equal its own. The same
        // title with another type starts a group of its own.
        auto group = std::find_if(groups.begin(), groups.end(), [highlight](const Group &group) {
            return group.title == highlight->title() && group.type == highlight->highlightType();
        });
        if (group == groups.end())
            groups.append({highlight->title(), highlight->highlightType(), {highlight}});
        else
            group->members.append(highlight);
    }
    return groups;
}

QList<SharedPanel> sharedPanels(const QObject *board)
{
    const QList<Group> groups = groupsOf(board);
    QList<SharedPanel> shared;
    for (const Group &group : groups) {
        // Only the first member whose panel another group also uses is reported, so each group
        // appears at most once in the result, with that member's panel.
        for (TBoardHighlight *member : group.members) {
            TRadioPanel *panel = member->radioPanel();
            if (!panel)
                continue;
            QStringList others;
            for (const Group &other : groups) {
                // Both loops walk the same list, so the address test skips only the group itself.
                // The inner break adds another group's title once, however many of its members
                // share the panel.
                if (&other == &group)
                    continue;
                for (TBoardHighlight *theirs : other.members) {
                    if (theirs->radioPanel() == panel) {
                        others.append(other.title);
                        break;
                    }
                }
            }
            if (!others.isEmpty()) {
                shared.append({group, panel, others});
                break;
            }
        }
    }
    return shared;
}

} // namespace linkedgroups
