#pragma once

#include <QList>
#include <QPointer>

class QObject;
class QWidget;
class TBoardHighlight;
class TRadioPanel;

// The highlights linked with one highlight: the children of the same board image (exactly a
// TBoardImage) that are exactly TBoardHighlights with the same Title and HighlightType, the
// highlight itself included. A group lights up together and shares one popup, one info
// panel and one menu item.
//
// A group is taken as a snapshot of guarded pointers in the board's child order: the
// handlers called during a walk reorder the children (activation brings the group to the
// front) or destroy some, and every member must still be reached exactly once.
class HighlightGroup
{
public:
    explicit HighlightGroup(const TBoardHighlight *member);

    // Calls action(TBoardHighlight *) on each member still alive, in the snapshot's order.
    template<typename Action>
    void forEach(Action action) const
    {
        for (const QPointer<TBoardHighlight> &member : m_members) {
            if (member)
                action(member.data());
        }
    }

    // The highlight sits exactly on a board image; only then does it have a group beyond
    // itself to walk.
    static bool onBoardImage(const QWidget *highlight);
    static bool linked(const TBoardHighlight *member, const QObject *other);

    // The first highlight beside member (same parent, whatever its class) that is outside
    // member's title and type and already uses panel: one panel serves one group.
    static TBoardHighlight *panelUserOutside(const TBoardHighlight *member, const TRadioPanel *panel);
    // The highlights beside member of its title and type, member not included, whatever the
    // parent's class; the ones a designer is asked about when member's panel changes.
    static QList<QPointer<TBoardHighlight>> sameTitleAndType(const TBoardHighlight *member);

private:
    QList<QPointer<TBoardHighlight>> m_members;
};
