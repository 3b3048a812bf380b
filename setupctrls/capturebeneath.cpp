#include "capturebeneath.h"

#include "setupctrls/boardimage.h"
#include "setupctrls/boardzoom.h"

#include <QPainter>
#include <QWidget>

#include <cstring>
#include <optional>

namespace {

// The part of the backdrop that lies in place (both in the board's device pixels), copied into
// target at place's origin; the rest of target stays as it is.
void copyPart(const TBoardImage::Backdrop &backdrop, const QRect &place, QImage &target)
{
    const QRect source = backdrop.image.rect().translated(backdrop.origin);
    const QRect part = place & source;
    if (part.isEmpty())
        return;
    const qsizetype bytes = qsizetype(part.width()) * 4;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const uchar *from = backdrop.image.constScanLine(y - source.top()) + qsizetype(part.left() - source.left()) * 4;
        uchar *to = target.scanLine(y - place.top()) + qsizetype(part.left() - place.left()) * 4;
        std::memcpy(to, from, size_t(bytes));
    }
}

// Whether a sibling drawn before the control covers part of place (in the parent's
// coordinates). On a large board most of them lie elsewhere: where each lies is asked first.
Q_ALWAYS_INLINE bool coversPart(const QWidget *sibling, const QRect &place)
{
    const QRect &where = sibling->geometry();
    if (where.left() > place.right() || where.right() < place.left() || where.top() > place.bottom()
        || where.bottom() < place.top() || sibling->isWindow() || sibling->isHidden())
        return false;
    return !(where & place).isEmpty();
}

} // namespace

PictureBeneath captureBeneath(const QWidget *control, double devicePixelRatio)
{
    const QRect place = control->geometry();
    const QRect devicePlace = BoardZoom::deviceRect(place, devicePixelRatio);
    QWidget *parent = control->parentWidget();
    // The controls drawn before this one, from the first that lies over part of it.
    const QObjectList siblings = parent ? parent->children() : QObjectList();
    qsizetype firstOver = siblings.size();
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        const QObject *object = siblings[i];
        if (object == control)
            break;
        if (object->isWidgetType() && coversPart(static_cast<const QWidget *>(object), place)) {
            firstOver = i;
            break;
        }
    }
    auto *board = qobject_cast<TBoardImage *>(parent);
    const TBoardImage::Backdrop *backdrop = board && !devicePlace.isEmpty() ? &board->backdrop(devicePixelRatio, place) : nullptr;
    const QRect backdropRect = backdrop ? backdrop->image.rect().translated(backdrop->origin) : QRect();
    // Where only the board's own picture lies beneath, as the board keeps it, that part of it
    // is the picture beneath: a board of many highlights keeps no copies of its picture cut
    // into pieces.
    if (backdrop && backdrop->picture && backdropRect.contains(devicePlace) && firstOver == siblings.size()
        && backdrop->image.format() == QImage::Format_RGB32)
        return PictureBeneath(backdrop->image, devicePlace.translated(-backdrop->origin), devicePixelRatio);
    QImage picture(devicePlace.size(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(devicePixelRatio);
    // What nothing draws is black; where the board's drawing covers all of it, nothing is left.
    if (!backdrop || !backdropRect.contains(devicePlace))
        picture.fill(Qt::black);
    if (!parent || picture.isNull())
        return PictureBeneath(picture);
    // The parent's own painting of this rectangle, without its children...
    // (A painter is made only where something is drawn: on a large board most highlights
    // overlap nothing, and making one costs more than copying their pixels.)
    std::optional<QPainter> painter;
    if (backdrop) {
        copyPart(*backdrop, devicePlace, picture);
    } else {
        painter.emplace(&picture);
        parent->render(&*painter, QPoint(), QRegion(place), QWidget::DrawWindowBackground);
    }
    // ...and the controls below this one, in their drawing order.
    for (qsizetype i = firstOver; i < siblings.size(); ++i) {
        QObject *object = siblings.at(i);
        if (object == control)
            break;
        if (!object->isWidgetType())
            continue;
        auto *sibling = static_cast<QWidget *>(object);
        if (!coversPart(sibling, place))
            continue;
        const QRect overlap = sibling->geometry() & place;
        if (!painter)
            painter.emplace(&picture);
        sibling->render(&*painter, overlap.topLeft() - place.topLeft(), QRegion(overlap.translated(-sibling->pos())),
                        QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    return PictureBeneath(picture);
}
