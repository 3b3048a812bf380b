#pragma once

#include "setupctrls/highlighttype.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;
class TBoardHighlight;
class TRadioPanel;

// New components for a form, made as a form designer makes them, not yet on the form: each is
// made on holder, a control (the document's keeping, where adding a component takes it from),
// so that no control is a window of its own for a moment.
namespace componentfactory {

// The name a new component of the class gets on form: the class name without its leading T,
// followed by the smallest number no component of the form carries ("BoardHighlight4").
QString newName(const QString &className, const QObject *form);

// A component of a registered class, named by newName, its Caption (where it has one) its name,
// a control at its startSize unless its class gives it one; nullptr for a class nobody
// registered.
QObject *create(const QString &className, const QObject *form, QObject *holder);

// The size a new control of the class starts with on the form: the classic sizes of the common
// controls, else hint (at least 24 x 24).
QSize startSize(const QString &className, const QSize &hint);

// A highlight of the kind, centred at centre (board coordinates), of the size a new highlight
// has. It is titled with its own name, so it starts as a group of its own.
TBoardHighlight *highlight(THighlightType kind, const QPoint &centre, const QObject *form, QObject *holder);

// A highlight linked with member: the same title and kind, and the same info panel.
TBoardHighlight *linkedHighlight(const TBoardHighlight *member, const QPoint &centre, const QObject *form, QObject *holder);

// An info panel whose popup memo shows lines.
TRadioPanel *infoPanel(const QStringList &lines, const QObject *form, QObject *holder);

// The first place, scanning rows from the top-left of area in steps of a few pixels, where a
// rectangle of size lies wholly in area and keeps a few pixels from every rectangle taken; the
// top-left of area (a few pixels in) when there is none.
QPoint freePlace(const QSize &size, const QList<QRect> &taken, const QRect &area);

// The rectangles of the layout's controls on parent, hidden ones included (they show while
// running).
QList<QRect> controlPlaces(const QWidget *parent);

} // namespace componentfactory
