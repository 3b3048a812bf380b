/*
 * Gathers a board's visible highlights into one plain sheet value and draws that board lit at any
 * size. of() walks the board's children once and merges highlights of the same kind and title into
 * groups. It then sorts the groups by category place, menu place and board order, numbers them
 * from 1 and writes each number back into that group's marks. ofWindow() finds the board and the
 * title line in a main window and passes them to of(). litBoard() paints the photograph, then
 * shades each mark over the image as it stands by then.
 */
#include "setupsheet.h"

#include "setupctrls/boardhighlight.h"
#include "setupctrls/boardimage.h"
#include "setupctrls/boardzoom.h"
#include "setupctrls/categorymenus.h"
#include "setupctrls/highlightkinds.h"
#include "setupctrls/setupsupporter.h"
#include "setupctrls/titletext.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QPainter>

#include <algorithm>
#include <climits>

namespace {

// One linked group while the sheet is gathered.
struct Group
{
    QString title;
    THighlightType type;
    // Where the group stands: its category's place among the menus, its item's in the menu,
    // and its first member's in the board's order.
    int categoryOrder;
    int menuIndex;
    int boardIndex;
    // The info panel's lines, taken from the first member whose radio panel gives any.
    QStringList lines;
    // Indexes into the sheet's marks, so that the group's number can be written into them once the
    // groups are sorted.
    QList<int> marks;
};

int categoryOrderOf(THighlightType type)
{
    // The sum for an unknown kind is at most INT_MAX / 2 + INT_MAX / 4, so it cannot overflow; a
    // negative value counts as 0.
    const HighlightKind *kind = highlightKind(type);
    // Kinds outside the table have no menu: they come last, by their value.
    return kind ? kind->menuOrder : INT_MAX / 2 + qBound(0, int(type), INT_MAX / 4);
}

QString kindText(THighlightType type)
{
    const HighlightKind *kind = highlightKind(type);
    if (!kind)
        return QString();
    return QCoreApplication::translate("SetupSheet", "%1 (%2)")
        .arg(StripAmpersands(translatedMenuCaption(*kind)), QCoreApplication::translate(HighlightKindsContext, kind->helpLead));
}

QString categoryCaption(THighlightType type)
{
    const HighlightKind *kind = highlightKind(type);
    return kind ? StripAmpersands(translatedMenuCaption(*kind)) : QString();
}

} // namespace

bool SetupSheet::Entry::isRtf() const
{
    // Leading blank lines and spaces are trimmed first, so a panel whose text only starts with
    // "{\rtf" after whitespace still counts as RTF.
    return lines.join(QLatin1Char('\n')).trimmed().startsWith(QLatin1String("{\\rtf"));
}

SetupSheet SetupSheet::of(const TBoardImage *board, const QString &title)
{
    SetupSheet sheet;
    sheet.title = title;
    // A null board gives a sheet with only its title: no size, picture, marks or categories.
    if (!board)
        return sheet;
    sheet.boardSize = board->designSize();
    // Without a graphic the picture stays null, and litBoard leaves the board white.
    if (board->picture()->hasGraphic()) {
        sheet.picture = board->picture()->image();
        sheet.pictureRect = board->pictureRectAtActualSize();
    }

    QList<Group> groups;
    // Counts only the highlights that are shown, so a group keeps its first member's place among
    // them.
    int boardIndex = 0;
    const QObjectList children = board->children();
    for (QObject *child : children) {
        auto *highlight = qobject_cast<TBoardHighlight *>(child);
        if (!highlight || !highlight->isVisibleTo(board))
            continue;
        const THighlightType type = highlight->highlightType();
        // Kind and title must both match: the same title under two kinds makes two groups.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group &g) {
            return g.type == type && g.title == highlight->title();
        });
        if (group == groups.end()) {
            // A title the category menu does not list gets INT_MAX as its menu index, so it sorts
            // after the listed items of its category.
            const TitleItemPlace item = findTitleItem(board->menu(), categoryMenuFor(type).caption, highlight->title());
            groups.append({highlight->title(), type, categoryOrderOf(type), item.item ? item.index : INT_MAX, boardIndex, {}, {}});
            group = groups.end() - 1;
        }
        if (group->lines.isEmpty() && highlight->radioPanel())
            group->lines = highlight->radioPanel()->lines();
        group->marks.append(int(sheet.marks.size()));
        // The number is 0 until the groups are numbered below.
        sheet.marks.append({board->designGeometryOf(highlight), highlight->shadeColor(), highlight->litStrength(), 0});
        ++boardIndex;
    }

    std::stable_sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) {
        if (a.categoryOrder != b.categoryOrder)
            return a.categoryOrder < b.categoryOrder;
        if (a.menuIndex != b.menuIndex)
            return a.menuIndex < b.menuIndex;
        return a.boardIndex < b.boardIndex;
    });
    int number = 0;
    for (const Group &group : std::as_const(groups)) {
        ++number;
        // number has already been incremented, so groups[number - 2] is the previous group; for
        // the first group the empty check stops the lookup. For example, orders 1, 1, 3 make two
        // categories.
        if (sheet.categories.isEmpty() || groups[number - 2].categoryOrder != group.categoryOrder)
            sheet.categories.append({categoryCaption(group.type), {}});
        sheet.categories.last().entries.append({number, StripAmpersands(group.title), kindText(group.type), group.lines});
        for (int mark : group.marks)
            sheet.marks[mark].number = number;
    }
    return sheet;
}

SetupSheet SetupSheet::ofWindow(const QWidget *window)
{
    if (!window)
        return SetupSheet();
    const auto *main = qobject_cast<const QMainWindow *>(window);
    // For a QMainWindow only the central widget's direct children are searched, not the menu or
    // the toolbars.
    const QWidget *client = main && main->centralWidget() ? main->centralWidget() : window;
    const auto *board = client->findChild<TBoardImage *>(QString(), Qt::FindDirectChildrenOnly);
    QString title;
    // The supporter's header text is preferred; an empty one falls back to the window title.
    if (const auto *support = window->findChild<TSetupSupporter *>(); support && support->headerLabel())
        title = support->headerLabel()->text();
    if (title.isEmpty())
        title = window->windowTitle();
    return of(board, title);
}

QList<SetupSheet::Entry> SetupSheet::entries() const
{
    QList<Entry> all;
    for (const Category &category : categories)
        all += category.entries;
    return all;
}

QRect SetupSheet::scaledPlace(const QRect &place, const QSize &size) const
{
    // An empty board size would divide by zero below.
    if (boardSize.isEmpty())
        return QRect();
    // Width and height scale separately: an 800×600 board drawn at 400×150 gives factors 0.5 and
    // 0.25.
    return BoardZoom::scaledRect(place, double(size.width()) / boardSize.width(),
                                 double(size.height()) / boardSize.height());
}

QImage SetupSheet::litBoard(const QSize &size) const
{
    if (size.isEmpty() || boardSize.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_RGB32);
    // A failed allocation returns the null image as it is.
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    {
        // This painter ends with its scope, before the marks read the image and paint onto it.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!picture.isNull())
            painter.drawImage(scaledPlace(pictureRect, size), picture);
    }
    // Each look is shaded over what lies beneath it then, earlier highlights included, as the
    // board's own first paint does.
    const QRect whole = image.rect();
    for (const Mark &mark : marks) {
        const QRect place = scaledPlace(mark.place, size);
        // A ring is shaded over its whole rectangle; one far larger than the board (a broken
        // layout) would take more memory than the sheet is worth, and is left unshaded.
        if (place.width() < 2 || place.height() < 2 || !whole.intersects(place)
            || qint64(place.width()) * place.height() > 4 * qint64(whole.width()) * whole.height())
            continue;
        QImage look(place.size(), QImage::Format_RGB32);
        look.fill(Qt::white);
        {
            // A highlight reaching past the board is shaded whole, over white where it leaves it.
            const QRect inside = place.intersected(whole);
            QPainter painter(&look);
            // Only the part of the mark inside the image is copied, at its offset within the look.
            painter.drawImage(inside.topLeft() - place.topLeft(), image, inside);
        }
        ShadeRing(look, look.width() - 1, look.height() - 1, false, mark.color, mark.strength);
        QPainter painter(&image);
        // The clip cuts off the part of a look that reaches past the board.
        painter.setClipRect(whole);
        painter.drawImage(place.topLeft(), look);
    }
    return image;
}
