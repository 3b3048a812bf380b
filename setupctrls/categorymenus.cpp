#include "categorymenus.h"

#include "mainmenu.h"
#include "menuitem.h"

CategoryMenu categoryMenuFor(THighlightType type)
{
    const QString options = QStringLiteral("&Options");
    const QString settings = QStringLiteral("&Settings");
    const QString calibration = QStringLiteral("&Calibration");
    const QString help = QStringLiteral("&Help");
    switch (type) {
    case htOptions: return {options, QStringLiteral("Options"), {help}};
    case htSettings: return {settings, QStringLiteral("Settings"), {calibration, options, help}};
    case htCalibration: return {calibration, QStringLiteral("Calibration"), {options, help}};
    }
    return {};
}

TMenuItem *findCategoryItem(const TMainMenu *menu, const QString &caption)
{
    if (!menu)
        return nullptr;
    for (int i = 0; i < menu->count(); ++i) {
        TMenuItem *item = menu->item(i);
        if (item->caption() == caption)
            return item;
    }
    return nullptr;
}

TitleItemPlace findTitleItem(const TMainMenu *menu, const QString &caption, const QString &title)
{
    if (!menu)
        return {};
    for (int i = 0; i < menu->count(); ++i) {
        TMenuItem *category = menu->item(i);
        if (category->caption() != caption)
            continue;
        for (int j = 0; j < category->count(); ++j) {
            if (category->item(j)->caption() == title)
                return {category, category->item(j), j};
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
