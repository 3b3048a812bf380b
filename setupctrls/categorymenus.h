#pragma once

#include "setupctrls/highlighttype.h"
#include "toolkit/notifyevent.h"

#include <QString>
#include <QStringList>

class TMainMenu;
class TMenuItem;

// The top-level menu each highlight category is listed under, and where a missing one goes:
// before the first item captioned with one of insertBefore (the categories that come after it
// in the kinds' menu order, and "&Help"), else at the end of the bar. That keeps the categories
// in their menu order, all before "&Help", whatever order the highlights first paint in.
struct CategoryMenu
{
    QString caption;
    QString nameStem;
    QStringList insertBefore;
};

CategoryMenu categoryMenuFor(THighlightType type);
// The caption alone, for the many questions that need no more of the category.
QString categoryMenuCaption(THighlightType type);

// The first top-level item captioned caption, or none.
TMenuItem *findCategoryItem(const TMainMenu *menu, const QString &caption);

// The first sub-item captioned title inside any top-level item captioned caption, with the
// category that holds it and its index there.
struct TitleItemPlace
{
    TMenuItem *category = nullptr;
    TMenuItem *item = nullptr;
    int index = -1;
};
TitleItemPlace findTitleItem(const TMainMenu *menu, const QString &caption, const QString &title);

// Where a new category item goes among the menu's top-level items.
int categoryInsertIndex(const TMainMenu *menu, const CategoryMenu &category);

// Lists a highlight in its category: adds the category item where it belongs if the menu
// lacks it, then, unless the category already holds an item captioned title or title is
// empty, appends a title item bound to onClick. Items belong to the menu's owner and are
// named with the smallest free number after their stem. Does nothing without a menu or for
// a type outside the three.
void addTitleItem(TMainMenu *menu, THighlightType type, const QString &title, const QString &titleIdent,
                  const tk::NotifyEvent &onClick);

// Sets or clears the check mark of the item captioned title in its category, if there is one.
void markTitleItem(const TMainMenu *menu, THighlightType type, const QString &title, bool marked);

// The sub-item step places away from index, wrapping round at both ends; none in an empty
// category.
TMenuItem *itemAtStep(const TMenuItem *category, int index, int step);
