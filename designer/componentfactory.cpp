/*
 * Builds new form components through the class registry and gives them starting names, captions,
 * sizes and places. create names, captions and sizes any registered class. The highlight and
 * info-panel makers start from create and then set their own properties. freePlace, fed by
 * controlPlaces, finds an open spot among a parent's existing controls. Returned components stay
 * on holder for the caller to put on the form.
 */
#include "componentfactory.h"

#include "designer/formedits.h"
#include "setupctrls/boardhighlight.h"
#include "setupctrls/radiopanel.h"
#include "toolkit/layout/classregistry.h"
#include "toolkit/componentnames.h"

#include <QHash>
#include <QMetaProperty>
#include <QWidget>

#include <algorithm>

namespace componentfactory {

QString newName(const QString &className, const QObject *form)
{
    // Strips one leading T only when something follows it: "TLabel" gives the stem "Label", while
    // a bare "T" stays "T".
    const QString stem = className.startsWith(QLatin1Char('T')) && className.size() > 1 ? className.mid(1) : className;
    return tk::uniqueComponentName(form, stem);
}

QObject *create(const QString &className, const QObject *form, QObject *holder)
{
    QObject *component = tk::ClassRegistry::create(className, holder);
    if (!component)
        return nullptr;
    component->setObjectName(newName(className, form));
    // A new control with a caption shows its name in it, so that it is seen and known on the
    // form, as a form designer names it.
    const int caption = component->metaObject()->indexOfProperty("Caption");
    // Only a QString Caption that is still empty is filled, so a class that sets its own caption
    // keeps it.
    if (caption >= 0 && component->metaObject()->property(caption).metaType() == QMetaType::fromType<QString>()
        && component->property("Caption").toString().isEmpty())
        component->setProperty("Caption", component->objectName());
    // A control that chose no size of its own would take its parent's whole size while it has
    // none, and its hint only once shown: it starts at the size a form designer gives it.
    if (auto *control = qobject_cast<QWidget *>(component); control && !control->testAttribute(Qt::WA_Resized))
        control->resize(startSize(className, control->sizeHint()));
    return component;
}

QSize startSize(const QString &className, const QSize &hint)
{
    static const QHash<QString, QSize> sizes{
        {QStringLiteral("TLabel"), QSize(65, 13)},      {QStringLiteral("TButton"), QSize(75, 25)},
        {QStringLiteral("TComboBox"), QSize(145, 21)},  {QStringLiteral("TListBox"), QSize(121, 97)},
    };
    // A listed class gets its fixed size whatever the hint. Any other class gets the hint grown to
    // at least 24 each way, so a hint of 10 x 30 gives 24 x 30.
    return sizes.value(className, hint.expandedTo(QSize(24, 24)));
}

namespace {

TBoardHighlight *placedHighlight(const QPoint &centre, const QObject *form, QObject *holder)
{
    auto *highlight = static_cast<TBoardHighlight *>(create(QStringLiteral("TBoardHighlight"), form, holder));
    if (!highlight)
        return nullptr;
    QRect bounds(QPoint(), highlight->size());
    // The rectangle keeps the highlight's default size and is only moved so that its centre lands
    // on centre.
    bounds.moveCenter(centre);
    highlight->setBounds(bounds);
    return highlight;
}

} // namespace

TBoardHighlight *highlight(THighlightType kind, const QPoint &centre, const QObject *form, QObject *holder)
{
    TBoardHighlight *highlight = placedHighlight(centre, form, holder);
    if (!highlight)
        return nullptr;
    highlight->setHighlightType(kind);
    highlight->setTitle(highlight->objectName());
    return highlight;
}

TBoardHighlight *linkedHighlight(const TBoardHighlight *member, const QPoint &centre, const QObject *form, QObject *holder)
{
    TBoardHighlight *highlight = placedHighlight(centre, form, holder);
    if (!highlight)
        return nullptr;
    // resize keeps the top-left corner, so the member-sized rectangle must be centred on centre
    // again before setBounds.
    highlight->resize(member->size());
    QRect bounds = highlight->geometry();
    bounds.moveCenter(centre);
    highlight->setBounds(bounds);
    // Kind, title, popup setting and radio panel are all copied from member.
    highlight->setHighlightType(member->highlightType());
    highlight->setTitle(member->title());
    highlight->setCreatePopup(member->createPopup());
    // Not on a board yet, so there is nobody to check it against or ask about.
    highlight->assignRadioPanel(member->radioPanel());
    return highlight;
}

TRadioPanel *infoPanel(const QStringList &lines, const QObject *form, QObject *holder)
{
    auto *panel = static_cast<TRadioPanel *>(create(QStringLiteral("TRadioPanel"), form, holder));
    if (panel)
        panel->setLines(lines);
    return panel;
}

QPoint freePlace(const QSize &size, const QList<QRect> &taken, const QRect &area)
{
    constexpr int Step = 8;
    // Rows and columns start one step in from the area's edge and advance by 8. A place is tried
    // only while it fits wholly inside; right()+1 and bottom()+1 are the exclusive edges of a
    // QRect. For an area of 200 x 100 at the origin and a size of 50 x 20, y runs 8..80 and x runs
    // 8..144, and with nothing taken the answer is (8, 8).
    for (int y = area.top() + Step; y + size.height() <= area.bottom() + 1; y += Step) {
        for (int x = area.left() + Step; x + size.width() <= area.right() + 1; x += Step) {
            const QRect place(QPoint(x, y), size);
            // Grown by 4 on each side, so a chosen place keeps about 4 pixels clear of every taken
            // rectangle.
            const QRect kept = place.adjusted(-Step / 2, -Step / 2, Step / 2, Step / 2);
            if (std::none_of(taken.begin(), taken.end(), [&kept](const QRect &other) { return other.intersects(kept); }))
                return place.topLeft();
        }
    }
    // When nothing fits anywhere, the result is one step in from the top-left, which may overlap
    // other controls.
    return area.topLeft() + QPoint(Step, Step);
}

QList<QRect> controlPlaces(const QWidget *parent)
{
    QList<QRect> places;
    if (!parent)
        return places;
    for (QObject *child : parent->children()) {
        // Only direct children that are widgets and layout components are counted; nested controls
        // and non-widget components are left out.
        if (auto *control = qobject_cast<QWidget *>(child); control && formedits::isLayoutComponent(control))
            places.append(control->geometry());
    }
    return places;
}

} // namespace componentfactory
