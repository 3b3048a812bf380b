#include "highlightlooks.h"

#include "setupctrls/highlightkinds.h"

#include <QPainter>
#include <QWidget>

bool HighlightLooks::setType(THighlightType type)
{
    const HighlightKind *kind = highlightKind(type);
    if (!kind)
        return false;
    m_color = kind->color;
    m_idleStrength = kind->idleStrength;
    m_hotStrength = kind->hotStrength;
    m_litStrength = kind->litStrength;
    return true;
}

void HighlightLooks::build(const QImage &beneath)
{
    m_idle = beneath.copy();
    m_hot = beneath.copy();
    m_lit = beneath.copy();
    const int lastColumn = beneath.width() - 1;
    const int lastRow = beneath.height() - 1;
    ShadeRing(m_idle, lastColumn, lastRow, false, m_color, m_idleStrength);
    ShadeRing(m_hot, lastColumn, lastRow, true, m_color, m_hotStrength);
    ShadeRing(m_lit, lastColumn, lastRow, false, m_color, m_litStrength);
}

const QImage &HighlightLooks::shown(bool hovered, bool activeLook) const
{
    if (hovered && activeLook)
        return m_hot;
    if (hovered || activeLook)
        return m_lit;
    return m_idle;
}

QImage HighlightLooks::beneath(const QWidget *control)
{
    QImage picture(control->size(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    QWidget *parent = control->parentWidget();
    if (!parent)
        return picture;
    const QRect place = control->geometry();
    QPainter painter(&picture);
    // The parent's own painting of this rectangle, without its children...
    parent->render(&painter, QPoint(), QRegion(place), QWidget::DrawWindowBackground);
    // ...and the controls below this one, in their drawing order.
    const auto siblings = parent->children();
    for (QObject *object : siblings) {
        if (object == control)
            break;
        auto *sibling = qobject_cast<QWidget *>(object);
        if (!sibling || sibling->isWindow() || sibling->isHidden())
            continue;
        const QRect overlap = sibling->geometry() & place;
        if (overlap.isEmpty())
            continue;
        sibling->render(&painter, overlap.topLeft() - place.topLeft(), QRegion(overlap.translated(-sibling->pos())),
                        QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    return picture;
}
