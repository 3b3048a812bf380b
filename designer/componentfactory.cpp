#include "componentfactory.h"

#include "setupctrls/boardhighlight.h"
#include "setupctrls/radiopanel.h"
#include "toolkit/layout/classregistry.h"
#include "toolkit/componentnames.h"

namespace componentfactory {

QString newName(const QString &className, const QObject *form)
{
    const QString stem = className.startsWith(QLatin1Char('T')) && className.size() > 1 ? className.mid(1) : className;
    return tk::uniqueComponentName(form, stem);
}

QObject *create(const QString &className, const QObject *form)
{
    QObject *component = tk::ClassRegistry::create(className);
    if (component)
        component->setObjectName(newName(className, form));
    return component;
}

namespace {

TBoardHighlight *placedHighlight(const QPoint &centre, const QObject *form)
{
    auto *highlight = static_cast<TBoardHighlight *>(create(QStringLiteral("TBoardHighlight"), form));
    if (!highlight)
        return nullptr;
    QRect bounds(QPoint(), highlight->size());
    bounds.moveCenter(centre);
    highlight->setBounds(bounds);
    return highlight;
}

} // namespace

TBoardHighlight *highlight(THighlightType kind, const QPoint &centre, const QObject *form)
{
    TBoardHighlight *highlight = placedHighlight(centre, form);
    if (!highlight)
        return nullptr;
    highlight->setHighlightType(kind);
    highlight->setTitle(highlight->objectName());
    return highlight;
}

TBoardHighlight *linkedHighlight(const TBoardHighlight *member, const QPoint &centre, const QObject *form)
{
    TBoardHighlight *highlight = placedHighlight(centre, form);
    if (!highlight)
        return nullptr;
    highlight->resize(member->size());
    QRect bounds = highlight->geometry();
    bounds.moveCenter(centre);
    highlight->setBounds(bounds);
    highlight->setHighlightType(member->highlightType());
    highlight->setTitle(member->title());
    highlight->setCreatePopup(member->createPopup());
    // Not on a board yet, so there is nobody to check it against or ask about.
    highlight->assignRadioPanel(member->radioPanel());
    return highlight;
}

TRadioPanel *infoPanel(const QStringList &lines, const QObject *form)
{
    auto *panel = static_cast<TRadioPanel *>(create(QStringLiteral("TRadioPanel"), form));
    if (panel)
        panel->setLines(lines);
    return panel;
}

} // namespace componentfactory
