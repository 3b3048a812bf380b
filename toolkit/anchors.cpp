/*
 * Keeps child widgets at fixed distances from the chosen edges of their parent by giving each
 * child a hidden AnchorKeeper, a QObject owned by that child. The keeper filters two kinds of
 * event: the child's re-parenting, which moves its hook to the new parent, and the parent's
 * resizes, which recompute the child's geometry from a recorded base rectangle and base parent
 * size. The arithmetic lives in anchoredGeometry and anchorAxis, which work one axis at a time.
 * setAnchors reuses an existing keeper found by its object name and creates one only when there is
 * none.
 */
#include "anchors.h"

#include "toolkit/control.h"

#include <QEvent>
#include <QResizeEvent>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

namespace tk {

namespace {

// keeperOf looks the keeper up by this name among the child's direct children, so a second
// setAnchors call updates the existing keeper instead of adding another.
constexpr const char *KeeperName = "_tk_anchor_keeper";

// Watches the parent's resizes and the child's re-parenting; lives as a child of the child.
class AnchorKeeper : public QObject
{
public:
    AnchorKeeper(QWidget *child, TAnchors anchors)
        : QObject(child), m_child(child), m_anchors(anchors)
    {
        setObjectName(QLatin1String(KeeperName));
        child->installEventFilter(this);
        watchParent();
    }

    // Rebases on the current geometry, so the new anchors keep the distances as they stand now.
    void setAnchors(TAnchors anchors)
    {
        m_anchors = anchors;
        recordBase();
    }
    TAnchors anchors() const { return m_anchors; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_child && event->type() == QEvent::ParentChange)
            watchParent();
        else if (watched == m_parent && event->type() == QEvent::Resize)
            follow(static_cast<QResizeEvent *>(event)->oldSize());
        // The events are only observed, never consumed, so the widgets still handle them.
        return false;
    }

private:
    // m_parent is a QPointer, so a parent that has already been destroyed reads as null and no
    // filter is removed from it.
    void watchParent()
    {
        if (m_parent)
            m_parent->removeEventFilter(this);
        m_parent = m_child->parentWidget();
        if (m_parent)
            m_parent->installEventFilter(this);
        recordBase();
    }

    void recordBase()
    {
        m_base = m_child->geometry();
        m_baseParentSize = m_parent ? m_parent->size() : QSize();
        // Marking the base as placed means follow treats the current geometry as its own placement
        // and not as a move made by other code.
        m_placed = m_base;
    }

    void follow(const QSize &oldParentSize)
    {
        if (!m_parent)
            return;
        // Moved or resized by code since it was last placed: that place is the one to keep,
        // relative to the parent as it was before this resize. (Hidden widgets get their move
        // and resize events late, so the geometry itself is compared.)
        if (m_child->geometry() != m_placed) {
            m_base = m_child->geometry();
            // A resize event may carry an invalid old size; the parent's current size is then used
            // instead.
            m_baseParentSize = oldParentSize.isValid() ? oldParentSize : m_parent->size();
        }
        if (!m_baseParentSize.isValid())
            return;
        const QRect place = anchoredGeometry(m_base, m_baseParentSize, m_parent->size(), m_anchors);
        // A control may adjust or refuse its new bounds, or even go away (and this with it);
        // what it took is where it was placed.
        QPointer<AnchorKeeper> self(this);
        // A Control takes its new place through setBounds, which may adjust the bounds; other
        // widgets take the geometry directly.
        if (auto *control = qobject_cast<Control *>(m_child))
            control->setBounds(place);
        else
            m_child->setGeometry(place);
        // The QPointer is null when setBounds destroyed the child and, with it, this keeper.
        if (self)
            m_placed = m_child->geometry();
    }

    QWidget *m_child;
    QPointer<QWidget> m_parent;
    TAnchors m_anchors;
    QRect m_base;
    QSize m_baseParentSize;
    // This is the geometry the keeper last gave the child, compared on each resize to detect moves
    // made by other code.
    QRect m_placed;
};

AnchorKeeper *keeperOf(const QWidget *child)
{
    return child ? child->findChild<AnchorKeeper *>(QLatin1String(KeeperName), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

// Example: start 10 and length 50 in a parent of 200 that grows to 300 (grow 100). With both edges
// anchored, the length becomes 150. With the far edge only, the start becomes 110. With neither,
// the centre 35·300/200 = 52.5 gives a start of qRound(27.5) = 28.
void anchorAxis(int baseStart, int baseLength, int baseParent, int newParent, bool nearEdge, bool farEdge,
                int &start, int &length)
{
    start = baseStart;
    length = baseLength;
    const int grow = newParent - baseParent;
    if (nearEdge && farEdge) {
        length = baseLength + grow;
    } else if (farEdge) {
        start = baseStart + grow;
    } else if (!nearEdge && baseParent > 0) {
        // Neither edge: the centre keeps its fraction of the parent's size.
        const double centre = (baseStart + baseLength / 2.0) * newParent / baseParent;
        start = qRound(centre - baseLength / 2.0);
    }
}

} // namespace

QRect anchoredGeometry(const QRect &base, const QSize &baseParentSize, const QSize &newParentSize,
                       TAnchors anchors)
{
    int left, width, top, height;
    anchorAxis(base.left(), base.width(), baseParentSize.width(), newParentSize.width(),
               anchors.testFlag(akLeft), anchors.testFlag(akRight), left, width);
    anchorAxis(base.top(), base.height(), baseParentSize.height(), newParentSize.height(),
               anchors.testFlag(akTop), anchors.testFlag(akBottom), top, height);
    // Clamps stretched sizes at zero: a length of 50 with a growth of −80 gives −30, which becomes
    // 0.
    return QRect(left, top, qMax(0, width), qMax(0, height));
}

void setAnchors(QWidget *child, TAnchors anchors)
{
    if (!child)
        return;
    if (AnchorKeeper *keeper = keeperOf(child))
        keeper->setAnchors(anchors);
    else
        new AnchorKeeper(child, anchors);
}

TAnchors anchorsOf(const QWidget *child)
{
    const AnchorKeeper *keeper = keeperOf(child);
    // Without a keeper, a child behaves as if anchored to its left and top edges.
    return keeper ? keeper->anchors() : TAnchors(akLeft | akTop);
}

void alignToTop(QWidget *control)
{
    if (!control || !control->parentWidget())
        return;
    QWidget *parent = control->parentWidget();
    // The geometry is set first so that the keeper records this full-width place as its base.
    control->setGeometry(0, 0, parent->width(), control->sizeHint().height());
    setAnchors(control, akLeft | akTop | akRight);
}

QSize parentOuterSize(const QWidget *control)
{
    const QWidget *parent = control ? control->parentWidget() : nullptr;
    if (!parent)
        return QSize();
    if (parent->isWindow())
        return parent->frameGeometry().size();
    if (auto *window = qobject_cast<const QMainWindow *>(parent->parentWidget());
        window && window->centralWidget() == parent)
        return window->frameGeometry().size();
    return parent->size();
}

void fitToControls(QWidget *window, int margin)
{
    if (!window)
        return;
    QRect bounds;
    const auto children = window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget *child : children) {
        if (!child->isWindow() && !child->isHidden())
            bounds |= child->geometry();
    }
    if (bounds.isValid())
        window->resize(bounds.right() + 1 + margin, bounds.bottom() + 1 + margin);
}

} // namespace tk
