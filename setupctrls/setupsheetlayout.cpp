/*
 * Lays a setup sheet out as one tall QTextDocument column, measured on the target paint device,
 * then cuts the column into pages and paints each page's lines, the photograph and the numbered
 * badges. The constructor runs build(), which fills the document, calls paginate() and then places
 * the photograph rectangle and the badges at their laid-out positions. Two units meet here:
 * millimetres() gives device pixels for painting and page arithmetic, and formatLength() gives the
 * 96-per-inch lengths that text formats take. paintPage() only reads what build() left behind,
 * apart from the photograph image, which is made on first use and then kept.
 */
#include "setupsheetlayout.h"

#include "toolkit/codecs/codepage1252.h"
#include "toolkit/codecs/rtfreader.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// The sheet's face, the same on every machine that has it (Debian's fonts-dejavu-core); any
// sans-serif face stands in elsewhere.
QFont sheetFont(double points, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    // Without ligatures: a PDF viewer's search and a copy find "ff" and "fl" as letters.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
    return font;
}

QTextCharFormat charFormat(double points, bool bold, const QColor &colour = Qt::black)
{
    QTextCharFormat format;
    format.setFont(sheetFont(points, bold));
    format.setForeground(colour);
    return format;
}

// The text of an RTF document as the reader takes it: code page 1252 bytes, characters beyond
// it as \u escapes.
QByteArray rtfBytes(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const int byte = tk::unicodeToCp1252(c.unicode());
        if (byte >= 0)
            bytes.append(char(byte));
        else
            bytes.append("\\u" + QByteArray::number(qint16(c.unicode())) + '?');
    }
    return bytes;
}

double overlap(const QRectF &a, const QRectF &b)
{
    // Rectangles that do not meet give an invalid intersection and count as 0, and so do ones that
    // only touch along an edge.
    const QRectF common = a.intersected(b);
    return common.isValid() ? common.width() * common.height() : 0.0;
}

} // namespace

// m_dpi falls back to 96 when there is no device or the device reports no vertical resolution, and
// every millimetre length uses it.
SetupSheetLayout::SetupSheetLayout(const SetupSheet &sheet, QPaintDevice *device, const QSizeF &pageSize, bool continuous)
    : m_sheet(sheet)
    , m_device(device)
    , m_dpi(device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96)
    , m_pageSize(pageSize)
    , m_continuous(continuous)
{
    build();
}

SetupSheetLayout::~SetupSheetLayout() = default;

double SetupSheetLayout::millimetres(double mm) const
{
    // There are 25.4 mm to the inch, so 3 mm at 300 dpi is 3 × 300 / 25.4 ≈ 35.4 device pixels.
    return mm * m_dpi / 25.4;
}

// For 4 mm this gives 4 × 96 / 25.4 ≈ 15.1, whatever the device's resolution.
double SetupSheetLayout::formatLength(double mm)
{
    // The text layout takes lengths in pixels of 96 to the inch and scales them to the device.
    return mm * 96 / 25.4;
}

void SetupSheetLayout::build()
{
    const double width = m_pageSize.width();
    // The footer is one 8-point line measured on the device plus a 3 mm gap above it. A continuous
    // sheet has no footer.
    m_footerHeight = m_continuous ? 0 : QFontMetricsF(sheetFont(8), m_device).height() + millimetres(3);
    // The text area never falls below 20 mm, so even a very small page takes some text. For
    // example, a 3153-pixel page with a 75-pixel footer leaves 3078. A continuous sheet gets a
    // height that no line reaches, so paginate() never cuts it.
    m_textHeight = m_continuous ? 1e9 : std::max(millimetres(20), m_pageSize.height() - m_footerHeight);

    m_document = std::make_unique<QTextDocument>();
    // Measuring on the device makes line breaks and heights match what the painter later draws.
    // Without it the layout would use screen metrics.
    m_document->documentLayout()->setPaintDevice(m_device);
    // With no margin, x = 0 in the column is the page's left edge, and block positions can be used
    // as painter coordinates directly.
    m_document->setDocumentMargin(0);
    m_document->setDefaultFont(sheetFont(10));
    // One long column, cut into pages at line boundaries afterwards (paginate()).
    m_document->setPageSize(QSizeF(width, 1e9));
    QTextCursor cursor(m_document.get());

    QTextBlockFormat title;
    title.setAlignment(Qt::AlignHCenter);
    title.setBottomMargin(formatLength(4));
    // The first block of a new document exists already and takes the title's format. Every later
    // block comes from insertBlock().
    cursor.setBlockFormat(title);
    cursor.insertText(m_sheet.title, charFormat(18, true));

    // The photograph: as wide as the page, at most about half as high as the page, in an empty
    // line of its height that the photograph is painted over.
    QSizeF photo;
    if (!m_sheet.boardSize.isEmpty()) {
        // The board is scaled into a box of the page's width by 55% of the text height (by the
        // width again when continuous), keeping its aspect. For example, an 800×600 board in a
        // 2125×1693 box becomes 2125×1594, since 2125 × 600 / 800 ≈ 1594 fits under 1693.
        photo = QSizeF(m_sheet.boardSize).scaled(QSizeF(width, m_continuous ? width : m_textHeight * 0.55), Qt::KeepAspectRatio);
        QTextBlockFormat room;
        // The line height is given in device pixels and converted to the 96-per-inch unit: 1594
        // pixels at 300 dpi become 1594 × 96 / 300 ≈ 510. The block holds no text, so this is the
        // height of its only line.
        room.setLineHeight(photo.height() * 96 / m_dpi, QTextBlockFormat::FixedHeight);
        room.setBottomMargin(formatLength(4));
        cursor.insertBlock(room, charFormat(10, false));
        m_photoBlock = cursor.block().blockNumber();
        // The height is kept in device pixels because paginate() cannot read it back from the
        // line, which is only as tall as its font.
        m_photoHeight = photo.height();
    }

    const QTextCharFormat body = charFormat(10, false);
    const QColor grey(90, 90, 90);
    for (const SetupSheet::Category &category : std::as_const(m_sheet.categories)) {
        if (!category.caption.isEmpty()) {
            QTextBlockFormat heading;
            heading.setTopMargin(formatLength(4));
            heading.setBottomMargin(formatLength(1));
            cursor.insertBlock(heading, charFormat(13, true));
            cursor.insertText(category.caption);
            // The caption's block number makes paginate() keep it on the page of the block after
            // it, the first entry's head.
            m_keepWithNext << cursor.block().blockNumber();
        }
        for (const SetupSheet::Entry &entry : category.entries) {
            QTextBlockFormat head;
            head.setTopMargin(formatLength(2.5));
            head.setBottomMargin(formatLength(1));
            cursor.insertBlock(head, charFormat(11, true));
            // U+2002 (en space) parts the number from the title, and U+2003 (em space) comes
            // before the grey kind.
            cursor.insertText(QString::number(entry.number) + QStringLiteral("\u2002") + entry.title);
            if (!entry.kind.isEmpty())
                cursor.insertText(QStringLiteral("\u2003") + entry.kind, charFormat(9, false, grey));
            // The entry's head stays with the first line of its text in the same way.
            m_keepWithNext << cursor.block().blockNumber();

            QTextBlockFormat text;
            text.setLeftMargin(formatLength(6));
            text.setBottomMargin(formatLength(1));
            if (entry.isRtf()) {
                QTextDocument rich;
                rich.setDefaultFont(sheetFont(10));
                // The entry's lines are joined with newlines, converted to the bytes the reader
                // expects, and read into a separate document whose default font matches the
                // sheet's.
                tk::readRtf(rtfBytes(entry.lines.join(QLatin1Char('\n'))), &rich);
                // The empty block that is inserted first makes the fragment start in a paragraph
                // of its own after the head. Its number is where the indent loop begins.
                cursor.insertBlock(text, body);
                const int first = cursor.block().blockNumber();
                cursor.insertFragment(QTextDocumentFragment(&rich));
                // The document's own paragraphs, indented as the plain ones are.
                for (QTextBlock block = m_document->findBlockByNumber(first); block.isValid(); block = block.next()) {
                    QTextCursor indent(block);
                    QTextBlockFormat format;
                    format.setLeftMargin(formatLength(6));
                    format.setBottomMargin(formatLength(1));
                    // Merging overwrites only the left and bottom margins, so the RTF's alignment
                    // and character formats remain. The loop runs to the document's end, which is
                    // the end of the fragment here.
                    indent.mergeBlockFormat(format);
                }
                // Moving the cursor to the end puts the next insertBlock() after the fragment
                // rather than inside it.
                cursor.movePosition(QTextCursor::End);
            } else {
                for (const QString &line : entry.lines) {
                    // Each plain line becomes a block of its own, with the same indent and
                    // spacing.
                    cursor.insertBlock(text, body);
                    cursor.insertText(line);
                }
            }
        }
    }
    // paginate() asks for the document's size, which completes the layout, so the photograph
    // block's position read below is final.
    paginate();

    if (m_photoBlock >= 0) {
        const QTextBlock block = m_document->findBlockByNumber(m_photoBlock);
        const QPointF top = block.layout()->position();
        // The photograph is centred across the column, with its top at the top of its room.
        m_photoRect = QRectF(QPointF((width - photo.width()) / 2, top.y()), photo);
        // A badge is at least 4.2 mm across, and wider when 1.35 times the height of an 8-point
        // bold line needs more.
        const double diameter = std::max(millimetres(4.2), QFontMetricsF(sheetFont(8, true), m_device).height() * 1.35);
        QList<QRectF> places;
        for (const SetupSheet::Mark &mark : std::as_const(m_sheet.marks))
            places << QRectF(m_sheet.scaledPlace(mark.place, photo.toSize())).translated(m_photoRect.topLeft());
        m_badges = placeBadges(places, m_photoRect, diameter);
    }
    if (m_continuous)
        m_pageSize.setHeight(std::ceil(m_document->documentLayout()->documentSize().height()));
}

void SetupSheetLayout::paginate()
{
    const double height = m_document->documentLayout()->documentSize().height();
    m_pages.clear();
    if (m_continuous) {
        // A continuous sheet is one page covering the whole column.
        m_pages.append({0, height});
        return;
    }
    // Every line in order, with the block it is the first line of (-1 for the others).
    struct Line
    {
        double top;
        double bottom;
        int firstOf;
    };
    QList<Line> lines;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // The photograph's line is the photograph's room: the line of text in it stands at
            // the room's foot and is only as tall as its font.
            const bool photo = block.blockNumber() == m_photoBlock;
            // A line's y is relative to its block, so the block's position is added to give column
            // coordinates.
            const double top = layout->position().y() + (photo ? 0 : line.y());
            const double bottom = photo ? top + m_photoHeight : top + line.height();
            lines.append({top, bottom, i == 0 ? block.blockNumber() : -1});
        }
    }
    double pageTop = 0;
    for (int i = 0; i < lines.size(); ++i) {
        // A line stays on the current page when its bottom fits within the text height from the
        // page top, or when it already starts at the page top. The second test leaves a line
        // taller than a page where it is, instead of opening an empty page before it again and
        // again. For example, with a text height of 3000 and a page top of 0, a line from 2950 to
        // 3010 starts the next page.
        if (lines[i].bottom - pageTop <= m_textHeight || lines[i].top <= pageTop)
            continue;
        // The page ends above this line; a heading just above it goes on with it.
        int first = i;
        // A line that starts a block whose preceding block is kept with the next one pulls that
        // block's first line onto the new page as well. The walk repeats, so a caption, an entry
        // head and its first text line all move together. It stops at a block that already starts
        // at the page top, where moving it would leave the page empty. firstOf > 0 excludes the
        // title block and lines that do not start a block.
        while (lines[first].firstOf > 0 && m_keepWithNext.contains(lines[first].firstOf - 1)) {
            int heading = first - 1;
            while (heading > 0 && lines[heading].firstOf < 0)
                --heading;
            if (lines[heading].top <= pageTop)
                break;
            first = heading;
        }
        // The page ends at the top of the first moved line, so the margin above that line stays
        // with the earlier page.
        m_pages.append({pageTop, lines[first].top});
        pageTop = lines[first].top;
        // The loop's increment resumes at the line after the page's first line, which fits by the
        // second test anyway.
        i = first;
    }
    // The last page runs to the column's end. std::max keeps its bottom from lying above its top.
    m_pages.append({pageTop, std::max(height, pageTop)});
}

int SetupSheetLayout::pageCount() const
{
    return int(m_pages.size());
}

int SetupSheetLayout::photoPage() const
{
    for (int page = 0; page < m_pages.size(); ++page) {
        // The photograph belongs to the first page whose bottom lies below its top. When there is
        // no photograph its empty rectangle has top 0, which normally gives page 0.
        if (m_photoRect.top() < m_pages[page].bottom)
            return page;
    }
    return 0;
}

QSizeF SetupSheetLayout::pageSize() const
{
    return m_pageSize;
}

QImage SetupSheetLayout::photoImage() const
{
    if (m_photoImage.isNull() && !m_photoRect.isEmpty()) {
        // The factor caps the image at MaxPhotoDpi: a 1200 dpi device gets half its pixel size,
        // and a 300 dpi device gets the full size. drawImage() stretches the result over the
        // rectangle.
        const double factor = std::min(1.0, MaxPhotoDpi / m_dpi);
        m_photoImage = m_sheet.litBoard((m_photoRect.size() * factor).toSize());
    }
    return m_photoImage;
}

QList<QRectF> SetupSheetLayout::placeBadges(const QList<QRectF> &places, const QRectF &area, double diameter)
{
    QList<QRectF> badges;
    // The gap between a badge and its rectangle is 15% of the diameter.
    const double gap = diameter * 0.15;
    for (int i = 0; i < places.size(); ++i) {
        const QRectF own = places[i];
        const QPointF centre = own.center();
        // The candidate positions in order of preference are right at the top, left at the top,
        // above, below, right at the middle, left at the middle, and centred on the rectangle
        // itself.
        const QList<QPointF> corners{
            {own.right() + gap, own.top()},
            {own.left() - gap - diameter, own.top()},
            {centre.x() - diameter / 2, own.top() - gap - diameter},
            {centre.x() - diameter / 2, own.bottom() + gap},
            {own.right() + gap, centre.y() - diameter / 2},
            {own.left() - gap - diameter, centre.y() - diameter / 2},
            {centre.x() - diameter / 2, centre.y() - diameter / 2},
        };
        QRectF best;
        double bestScore = 0;
        for (const QPointF &corner : corners) {
            QRectF badge(corner, QSizeF(diameter, diameter));
            // Kept on the photograph.
            badge.moveLeft(std::clamp(badge.left(), area.left(), std::max(area.left(), area.right() - diameter)));
            badge.moveTop(std::clamp(badge.top(), area.top(), std::max(area.top(), area.bottom() - diameter)));
            // Overlap with the badge's own rectangle weighs 1, overlap with each badge already
            // placed weighs 20, and overlap with each other rectangle weighs 4.
            double score = overlap(badge, own);
            for (const QRectF &placed : std::as_const(badges))
                score += 20 * overlap(badge, placed);
            for (int j = 0; j < places.size(); ++j) {
                if (j != i)
                    score += 4 * overlap(badge, places[j]);
            }
            // Only a clearly lower score replaces the best, so ties go to the earlier candidate. A
            // badge that touches nothing stays to the right of its rectangle.
            if (best.isNull() || score < bestScore - 1e-9) {
                best = badge;
                bestScore = score;
            }
        }
        badges << best;
    }
    return badges;
}

void SetupSheetLayout::paintPage(QPainter &painter, int page) const
{
    // A page number outside the range paints nothing.
    if (page < 0 || page >= pageCount())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double top = m_pages[page].top;
    const QRectF text(0, top, m_pageSize.width(), m_pages[page].bottom - top);
    painter.save();
    // After the shift, the page's part of the column starts at the painter's y = 0, which is the
    // page's top-left corner.
    painter.translate(0, -top);
    painter.setPen(Qt::black);
    // The lines of this page, each drawn by itself: a clip would hide the lines of a block that
    // go on on the next page from the eye, but not from a search of the PDF, which would find
    // them twice.
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double lineTop = layout->position().y() + line.y();
            // Each line is drawn on the one page whose range holds its top, since the ranges of
            // adjacent pages meet without overlapping.
            if (lineTop >= text.top() && lineTop < text.bottom())
                line.draw(&painter, layout->position());
        }
    }
    painter.restore();

    // The photograph is painted whole on its page, after the text, and its frame is drawn over it.
    if (page == photoPage() && !m_photoRect.isEmpty()) {
        const QRectF photo = m_photoRect.translated(0, -top);
        painter.drawImage(photo, photoImage());
        painter.setPen(QPen(QColor(60, 60, 60), millimetres(0.2)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(photo);
        QFont number = sheetFont(8, true);
        painter.setFont(number);
        for (int i = 0; i < m_badges.size(); ++i) {
            // The badges are in column coordinates like the photograph, so they get the same
            // shift.
            const QRectF badge = m_badges[i].translated(0, -top);
            painter.setPen(QPen(Qt::black, millimetres(0.25)));
            painter.setBrush(Qt::white);
            painter.drawEllipse(badge);
            // The badges were placed from the marks in order, so badge i carries mark i's number.
            painter.drawText(badge, Qt::AlignCenter, QString::number(m_sheet.marks[i].number));
        }
    }

    if (!m_continuous) {
        painter.setFont(sheetFont(8));
        painter.setPen(QColor(90, 90, 90));
        // The footer starts 3 mm below the text area, and its height is the rest of the footer
        // height, one 8-point line.
        const QRectF footer(0, m_textHeight + millimetres(3), m_pageSize.width(), m_footerHeight - millimetres(3));
        const QString number = QCoreApplication::translate("SetupSheet", "Page %1 of %2").arg(page + 1).arg(pageCount());
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, number);
        // The title gets the width that is left after the page number and a 5 mm gap. It is
        // shortened with an ellipsis so it never runs into the number.
        const double room = footer.width() - QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(number) - millimetres(5);
        const QString title = QFontMetricsF(painter.font(), painter.device()).elidedText(m_sheet.title, Qt::ElideRight, room);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, title);
    }
    painter.restore();
}
