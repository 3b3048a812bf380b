#pragma once

#include "setupctrls/highlighttype.h"
#include "setupctrls/shadering.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class TBoardImage;
class QWidget;

// What a card program's setup sheet shows, taken from its board once and then a plain value:
// the title line, the photograph with every highlight marked by its group's number, and the
// legend, grouped and ordered as the category menus list the groups. Printing, previewing and
// exporting lay the same value out (SetupSheetLayout), so a test reads what the user gets.
class SetupSheet
{
public:
    // One highlight on the photograph, in the board's coordinates as laid out (100 %).
    struct Mark
    {
        QRect place;
        ShadeColor color;
        float strength;
        int number;
    };

    // One linked group: its number on the photograph, its title without accelerator marks, its
    // kind ("Settings (Yellow circles)") and its info panel's text, one paragraph per line, or a
    // whole RTF document when the panel holds one.
    struct Entry
    {
        int number;
        QString title;
        QString kind;
        QStringList lines;
        bool isRtf() const;
    };

    // One category menu's groups, under its caption without accelerator marks (empty for a
    // kind outside the category menus).
    struct Category
    {
        QString caption;
        QList<Entry> entries;
    };

    QString title;
    // The board's size and where it draws its picture, both as laid out.
    QSize boardSize;
    QRect pictureRect;
    QImage picture;
    QList<Mark> marks;
    QList<Category> categories;

    // The sheet of a board, under the given title line. Every highlight shown on the board
    // counts; a group is numbered by its category's place among the menus and its item's place
    // in that menu (groups the menu does not list follow, in the board's order).
    static SetupSheet of(const TBoardImage *board, const QString &title);
    // The sheet of a card program's main window: its board (the first on its client area) and
    // the supporter's title line, or the window's caption before the title line is there.
    static SetupSheet ofWindow(const QWidget *window);

    // Every entry, in number order.
    QList<Entry> entries() const;

    // The board drawn at size from the photograph itself (white where the picture leaves it
    // uncovered), every highlight shaded in its lit look at that size, in the board's child
    // order. At the board's own size it is what the board shows with every group lit.
    QImage litBoard(const QSize &size) const;
    // A mark's place on a board drawn at size.
    QRect scaledPlace(const QRect &place, const QSize &size) const;
};
