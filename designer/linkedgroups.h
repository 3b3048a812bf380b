#pragma once

#include "setupctrls/highlighttype.h"

#include <QList>
#include <QString>

class QObject;
class TBoardHighlight;
class TRadioPanel;

// The groups of linked highlights on a board, as the running form forms them: highlights of
// the same title and kind are one group, which opens one popup showing one info panel.
namespace linkedgroups {

struct Group
{
    QString title;
    THighlightType type;
    QList<TBoardHighlight *> members;
};

// The board's groups, in the order their first members stand among its children.
QList<Group> groupsOf(const QObject *board);

// A group that shares an info panel with another group: the running form shows only one
// group's text in that panel, and the other's popup empty.
struct SharedPanel
{
    Group group;
    TRadioPanel *panel = nullptr;
    // The titles of the other groups that use the panel.
    QStringList others;
};

// Every group on the board whose panel another group uses too.
QList<SharedPanel> sharedPanels(const QObject *board);

} // namespace linkedgroups
