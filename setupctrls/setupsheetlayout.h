#pragma once

#include "setupctrls/setupsheet.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>

#include <memory>

class QPainter;
class QPaintDevice;
class QTextDocument;

// A setup sheet laid out on pages: the title line, the photograph as wide as the page allows
// (at most about half the page high) with each highlight's number beside it, and the legend,
// which flows onto as many pages as its texts need. The text is real text on the device (in a
// PDF it can be searched and copied); a heading stays on the page of what follows it. Each page
// but a continuous one ends with a footer line: the title and the page's number.
//
// It needs no widget: a PDF writer, a printer or an image is the device it measures fonts on.
class SetupSheetLayout
{
public:
    // Lays the sheet out for the device, on pages of pageSize (the area the painter paints
    // into, in the device's pixels). Continuous: one page as tall as the sheet, no footer.
    SetupSheetLayout(const SetupSheet &sheet, QPaintDevice *device, const QSizeF &pageSize, bool continuous = false);
    ~SetupSheetLayout();
    SetupSheetLayout(const SetupSheetLayout &) = delete;
    SetupSheetLayout &operator=(const SetupSheetLayout &) = delete;

    int pageCount() const;
    // The pages' size; for a continuous sheet, the height it takes.
    QSizeF pageSize() const;
    // Paints one page (from 0) with the painter at the page's top-left corner.
    void paintPage(QPainter &painter, int page) const;

    // Where the photograph lies, in the laid-out column (on the first page, less its top, unless
    // a title of many lines pushed it onward); empty without a board.
    QRectF photoRect() const { return m_photoRect; }
    int photoPage() const;
    // Where each mark's number stands, in the order of the sheet's marks, in the same column.
    const QList<QRectF> &badges() const { return m_badges; }
    // The photograph as it is drawn onto the device: the lit board at the device's resolution
    // (at most MaxPhotoDpi).
    QImage photoImage() const;
    static constexpr double MaxPhotoDpi = 600;

    // Places a badge of the given diameter beside each rectangle, inside area: right of it,
    // left of it, above or below, whichever overlaps the least of the badges placed before,
    // the other rectangles and its own.
    static QList<QRectF> placeBadges(const QList<QRectF> &places, const QRectF &area, double diameter);

private:
    void build();
    // Cuts the laid-out column into pages between lines, a heading kept with what follows it.
    void paginate();
    // A length on the device, and one of a text format.
    double millimetres(double mm) const;
    static double formatLength(double mm);

    SetupSheet m_sheet;
    QPaintDevice *m_device;
    double m_dpi;
    QSizeF m_pageSize;
    double m_textHeight = 0;
    double m_footerHeight = 0;
    bool m_continuous = false;
    std::unique_ptr<QTextDocument> m_document;
    // Blocks that go onto the page of the block after them, by number.
    QList<int> m_keepWithNext;
    // Each page's part of the column, from its top to the top of the next page's first line.
    struct Page
    {
        double top;
        double bottom;
    };
    QList<Page> m_pages;
    int m_photoBlock = -1;
    double m_photoHeight = 0;
    QRectF m_photoRect;
    QList<QRectF> m_badges;
    mutable QImage m_photoImage;
};
