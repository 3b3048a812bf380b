#pragma once

#include "setupctrls/highlighttype.h"

#include <QPoint>
#include <QString>
#include <QStringList>

class QObject;
class TBoardHighlight;
class TRadioPanel;

// New components for a form, made as a form designer makes them, not yet on the form.
namespace componentfactory {

// The name a new component of the class gets on form: the class name without its leading T,
// followed by the smallest number no component of the form carries ("BoardHighlight4").
QString newName(const QString &className, const QObject *form);

// A component of a registered class, named by newName; nullptr for a class nobody registered.
QObject *create(const QString &className, const QObject *form);

// A highlight of the kind, centred at centre (board coordinates), of the size a new highlight
// has. It is titled with its own name, so it starts as a group of its own.
TBoardHighlight *highlight(THighlightType kind, const QPoint &centre, const QObject *form);

// A highlight linked with member: the same title and kind, and the same info panel.
TBoardHighlight *linkedHighlight(const TBoardHighlight *member, const QPoint &centre, const QObject *form);

// An info panel whose popup memo shows lines.
TRadioPanel *infoPanel(const QStringList &lines, const QObject *form);

} // namespace componentfactory
