#include "categorymenus.h"

#include "setupctrls/highlightkinds.h"
#include "setupctrls/menuitemnamer.h"
#include "toolkit/componentnames.h"
#include "toolkit/mainmenu.h"
#include "toolkit/menuitem.h"

#include <QCoreApplication>

namespace {

// Owned by the menu's form, named after the stem with the smallest free number.
TMenuItem *newMenuItem(TMainMenu *menu, const QString &stem)
{
    QObject *owner = menu->parent() ? menu->parent() : menu;
    auto *item = new TMenuItem(owner);
    item->setObjectName(MenuItemNamer::of(owner)->next(stem));
    return item;
}

} // namespace

QString categoryMenuCaption(THighlightType type)
{
    // In the language the program runs in, asked each time: translators can change while it runs.
    const HighlightKind *kind = highlightKind(type);
    return kind ? translatedMenuCaption(*kind) : QString();
}

CategoryMenu categoryMenuFor(THighlightType type)
{
    const HighlightKind *kind = highlightKind(type);
    if (!kind)
        return {};
    // Captions in the language the program runs in; "&Help" is the layout's Help menu, whose
    // caption the layout reader translates the same way.
    CategoryMenu category{translatedMenuCaption(*kind), QString::fromLatin1(kind->menuNameStem), {}};
    for (const HighlightKind &other : highlightKinds()) {
        if (other.menuOrder > kind->menuOrder)
            category.insertBefore << translatedMenuCaption(other);
    }
    category.insertBefore << QCoreApplication::translate("CategoryMenus", "&Help");
    return category;
}

TMenuItem *findCategoryItem(const TMainMenu *menu, const QString &caption)
{
    return menu ? menu->itemCaptioned(caption) : nullptr;
}

TitleItemPlace findTitleItem(const TMainMenu *menu, const QString &caption, const QString &title)
{
    if (!menu)
        return {};
    for (TMenuItem *category : menu->items()) {
        if (category->caption() != caption)
            continue;
        const QList<TMenuItem *> items = category->items();
        for (int j = 0; j < items.size(); ++j) {
            if (items[j]->caption() == title)
                return {category, items[j], j};
        }
    }
    return {};
}

int categoryInsertIndex(const TMainMenu *menu, const CategoryMenu &category)
{
    const int count = menu ? menu->count() : 0;
    for (int i = 0; i < count; ++i) {
        if (category.insertBefore.contains(menu->item(i)->caption()))
            return i;
    }
    return count;
}

void addTitleItem(TMainMenu *menu, THighlightType type, const QString &title, const QString &titleIdent,
                  const tk::NotifyEvent &onClick)
{
    if (!menu)
        return;
    // Every highlight of a board comes here once; only the first of its category needs more of
    // the category than its caption.
    const QString caption = categoryMenuCaption(type);
    if (caption.isEmpty())
        return;
    TMenuItem *categoryItem = findCategoryItem(menu, caption);
    if (categoryItem) {
        if (categoryItem->holdsItemCaptioned(title))
            return;
    } else {
        const CategoryMenu category = categoryMenuFor(type);
        const int index = categoryInsertIndex(menu, category);
        categoryItem = newMenuItem(menu, category.nameStem);
        categoryItem->setCaption(category.caption);
        menu->insert(index, categoryItem);
    }
    if (title.isEmpty())
        return;
    TMenuItem *titleItem = newMenuItem(menu, titleIdent);
    titleItem->setCaption(title);
    titleItem->setOnClick(onClick);
    categoryItem->add(titleItem);
}

void markTitleItem(const TMainMenu *menu, THighlightType type, const QString &title, bool marked)
{
    const TitleItemPlace place = findTitleItem(menu, categoryMenuCaption(type), title);
    if (place.item)
        place.item->setMarked(marked);
}

TMenuItem *itemAtStep(const TMenuItem *category, int index, int step)
{
    const int count = category ? category->count() : 0;
    if (count == 0)
        return nullptr;
    return category->item(((index + step) % count + count) % count);
}
