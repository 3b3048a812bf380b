/*
 * Lays the document's form on a desk widget, taking it in as a child while shown and handing it
 * back with no parent when replaced, with its geometry kept both ways. The surface sizes itself
 * from the form's extent plus a margin, scaled by the zoom the selection overlay holds, and never
 * below 640 by 480. A filter on the form refits it on each move or resize.
 */
#include "designsurface.h"

#include "designer/designdocument.h"
#include "designer/formglassaccessible.h"
#include "designer/selectionoverlay.h"
#include "setupctrls/boardzoom.h"
#include "toolkit/layoutmainwindow.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {
// The desk shows this much beyond the form's right and bottom edges.
constexpr int Margin = 40;
} // namespace

DesignSurface::DesignSurface(QWidget *parent)
    : QWidget((installDesignerAccessibility(), parent))
{
    // Assistive tools may ask for a widget's interface as soon as it exists: the designer's
    // own are there first.
    m_overlay = new SelectionOverlay(this);
    connect(m_overlay, &SelectionOverlay::zoomWanted, this, &DesignSurface::setZoom);
    setObjectName(QStringLiteral("DesignSurface"));
    resize(640, 480);
}

DesignSurface::~DesignSurface()
{
    setDocument(nullptr);
}

void DesignSurface::setDocument(DesignDocument *document)
{
    if (m_form) {
        m_form->removeEventFilter(this);
        m_form->hide();
        // Back to the document's care: off the surface, so the surface never deletes it.
        const QRect bounds = m_form->geometry();
        // The geometry is read before reparenting and set again after, so the form keeps its Left
        // and Top as the layout has them.
        m_form->setParent(nullptr);
        m_form->setGeometry(bounds);
    }
    m_document = document;
    m_form = document ? document->form() : nullptr;
    m_overlay->setDocument(document);
    if (m_form) {
        const QRect bounds = m_form->geometry();
        m_form->setParent(this);
        m_form->setGeometry(bounds);
        m_form->installEventFilter(this);
        m_form->show();
    }
    // A newly added child lies above its siblings, so the overlay is raised again to stay over the
    // form.
    m_overlay->raise();
    fitToForm();
    update();
}

void DesignSurface::setZoom(double zoom)
{
    // The zoom is bounded first; one that bounds to the current zoom emits nothing.
    zoom = BoardZoom::bounded(zoom);
    if (zoom == m_overlay->zoom())
        return;
    m_overlay->setZoom(zoom);
    fitToForm();
    emit zoomChanged(zoom);
}

double DesignSurface::zoom() const
{
    return m_overlay->zoom();
}

void DesignSurface::fitToForm()
{
    QSize size(640, 480);
    if (m_form) {
        // A form at Left 10 with width 800 has right() 809, so the width used is 809 + 1 + 40 =
        // 850, before zoom.
        const QSize used(m_form->geometry().right() + 1 + Margin, m_form->geometry().bottom() + 1 + Margin);
        size = size.expandedTo(BoardZoom::zoomedSize(used, zoom()));
    }
    if (size != this->size())
        resize(size);
    // Set here too, as resize() is skipped when the size is unchanged and then no resize event
    // reaches the overlay.
    m_overlay->setGeometry(rect());
}

bool DesignSurface::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        fitToForm();
    return QWidget::eventFilter(watched, event);
}

void DesignSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    // With a document open only the desk is painted; the form and overlay paint themselves as
    // children.
    if (m_document)
        return;
    // An empty desk says what to do first.
    painter.setPen(palette().color(QPalette::BrightText));
    painter.drawText(rect().adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap, emptyHint());
}

QString DesignSurface::emptyHint()
{
    return tr("No layout is open.\n\nOpen a card program's layout with File > Open (Ctrl+O) or File > Open Recent,\n"
              "or make a new card program with File > New Card Program.");
}

void DesignSurface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_overlay->setGeometry(rect());
}
