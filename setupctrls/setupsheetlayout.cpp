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
    const QRectF common = a.intersected(b);
    return common.isValid() ? common.width() * common.height() : 0.0;
}

} // namespace

SetupSheetLayout::SetupSheetLayout(const SetupSheet &sheet, QPaintDevice *device, const QSizeF &pageSize, bool continuous)
    : m_sheet(sheet)
    , m_device(device)
    , m_dpi(device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96)
    , m_pageSize(pageSize)
    , m_continuous(continuous)
{
    build(continuous);
}

SetupSheetLayout::~SetupSheetLayout() = default;

double SetupSheetLayout::millimetres(double mm) const
{
    return mm * m_dpi / 25.4;
}

double SetupSheetLayout::formatLength(double mm)
{
    // The text layout takes lengths in pixels of 96 to the inch and scales them to the device.
    return mm * 96 / 25.4;
}

void SetupSheetLayout::build(bool continuous)
{
    const double width = m_pageSize.width();
    m_footerHeight = continuous ? 0 : QFontMetricsF(sheetFont(8), m_device).height() + millimetres(3);
    m_textHeight = continuous ? 1e9 : std::max(millimetres(20), m_pageSize.height() - m_footerHeight);

    m_document = std::make_unique<QTextDocument>();
    m_document->documentLayout()->setPaintDevice(m_device);
    m_document->setDocumentMargin(0);
    m_document->setDefaultFont(sheetFont(10));
    m_document->setPageSize(QSizeF(width, m_textHeight));
    QTextCursor cursor(m_document.get());

    QTextBlockFormat title;
    title.setAlignment(Qt::AlignHCenter);
    title.setBottomMargin(formatLength(4));
    cursor.setBlockFormat(title);
    cursor.insertText(m_sheet.title, charFormat(18, true));

    // The photograph: as wide as the page, at most about half as high as the page, in an empty
    // line of its height that the photograph is painted over.
    QSizeF photo;
    if (!m_sheet.boardSize.isEmpty()) {
        photo = QSizeF(m_sheet.boardSize).scaled(QSizeF(width, continuous ? width : m_textHeight * 0.55), Qt::KeepAspectRatio);
        QTextBlockFormat room;
        room.setLineHeight(photo.height() * 96 / m_dpi, QTextBlockFormat::FixedHeight);
        room.setBottomMargin(formatLength(4));
        cursor.insertBlock(room, charFormat(10, false));
        m_photoBlock = cursor.block().blockNumber();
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
            m_keepWithNext << cursor.block().blockNumber();
        }
        for (const SetupSheet::Entry &entry : category.entries) {
            QTextBlockFormat head;
            head.setTopMargin(formatLength(2.5));
            head.setBottomMargin(formatLength(1));
            cursor.insertBlock(head, charFormat(11, true));
            cursor.insertText(QString::number(entry.number) + QStringLiteral("\u2002") + entry.title);
            if (!entry.kind.isEmpty())
                cursor.insertText(QStringLiteral("\u2003") + entry.kind, charFormat(9, false, grey));
            m_keepWithNext << cursor.block().blockNumber();

            QTextBlockFormat text;
            text.setLeftMargin(formatLength(6));
            text.setBottomMargin(formatLength(1));
            if (entry.isRtf()) {
                QTextDocument rich;
                rich.setDefaultFont(sheetFont(10));
                tk::readRtf(rtfBytes(entry.lines.join(QLatin1Char('\n'))), &rich);
                cursor.insertBlock(text, body);
                const int first = cursor.block().blockNumber();
                cursor.insertFragment(QTextDocumentFragment(&rich));
                // The document's own paragraphs, indented as the plain ones are.
                for (QTextBlock block = m_document->findBlockByNumber(first); block.isValid(); block = block.next()) {
                    QTextCursor indent(block);
                    QTextBlockFormat format;
                    format.setLeftMargin(formatLength(6) + block.blockFormat().leftMargin());
                    indent.mergeBlockFormat(format);
                }
                cursor.movePosition(QTextCursor::End);
            } else {
                for (const QString &line : entry.lines) {
                    cursor.insertBlock(text, body);
                    cursor.insertText(line);
                }
            }
        }
    }
    keepHeadingsWithTheirText();
    m_document->documentLayout()->documentSize();

    if (m_photoBlock >= 0) {
        const QTextBlock block = m_document->findBlockByNumber(m_photoBlock);
        const QPointF top = block.layout()->position();
        m_photoRect = QRectF(QPointF((width - photo.width()) / 2, top.y()), photo);
        const double diameter = std::max(millimetres(4.2), QFontMetricsF(sheetFont(8, true), m_device).height() * 1.35);
        QList<QRectF> places;
        for (const SetupSheet::Mark &mark : std::as_const(m_sheet.marks))
            places << QRectF(m_sheet.scaledPlace(mark.place, photo.toSize())).translated(m_photoRect.topLeft());
        m_badges = placeBadges(places, m_photoRect, diameter);
    }
    if (continuous)
        m_pageSize.setHeight(std::ceil(m_document->documentLayout()->documentSize().height()));
}

int SetupSheetLayout::pageOfY(double y) const
{
    return m_continuous ? 0 : int(std::floor(y / m_textHeight));
}

void SetupSheetLayout::keepHeadingsWithTheirText()
{
    if (m_continuous)
        return;
    // Each pass moves the first heading left alone at the foot of a page onto the next; that
    // moves what follows, so the next pass looks again. A heading is moved once at most.
    QList<int> moved;
    for (int pass = 0; pass <= m_keepWithNext.size(); ++pass) {
        bool changed = false;
        // Where the lines stand is known once the document is laid out.
        m_document->documentLayout()->documentSize();
        for (int number : std::as_const(m_keepWithNext)) {
            const QTextBlock block = m_document->findBlockByNumber(number);
            const QTextBlock next = block.next();
            if (moved.contains(number) || !next.isValid() || !block.layout() || block.layout()->lineCount() == 0
                || !next.layout() || next.layout()->lineCount() == 0)
                continue;
            const QTextLine last = block.layout()->lineAt(block.layout()->lineCount() - 1);
            const QTextLine first = next.layout()->lineAt(0);
            const double lastTop = block.layout()->position().y() + last.y();
            const double nextTop = next.layout()->position().y() + first.y();
            if (pageOfY(lastTop) == pageOfY(nextTop))
                continue;
            QTextCursor cursor(block);
            QTextBlockFormat format;
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.mergeBlockFormat(format);
            moved << number;
            changed = true;
            break;
        }
        if (!changed)
            break;
    }
}

int SetupSheetLayout::pageCount() const
{
    if (m_continuous)
        return 1;
    const double height = m_document->documentLayout()->documentSize().height();
    return std::max(1, int(std::ceil(height / m_textHeight - 1e-9)));
}

QSizeF SetupSheetLayout::pageSize() const
{
    return m_pageSize;
}

QImage SetupSheetLayout::photoImage() const
{
    if (m_photoImage.isNull() && !m_photoRect.isEmpty()) {
        const double factor = std::min(1.0, MaxPhotoDpi / m_dpi);
        m_photoImage = m_sheet.litBoard((m_photoRect.size() * factor).toSize());
    }
    return m_photoImage;
}

QList<QRectF> SetupSheetLayout::placeBadges(const QList<QRectF> &places, const QRectF &area, double diameter)
{
    QList<QRectF> badges;
    const double gap = diameter * 0.15;
    for (int i = 0; i < places.size(); ++i) {
        const QRectF own = places[i];
        const QPointF centre = own.center();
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
            double score = overlap(badge, own);
            for (const QRectF &placed : std::as_const(badges))
                score += 20 * overlap(badge, placed);
            for (int j = 0; j < places.size(); ++j) {
                if (j != i)
                    score += 4 * overlap(badge, places[j]);
            }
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
    if (page < 0 || page >= pageCount())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double top = page * m_textHeight;
    const QRectF text(0, top, m_pageSize.width(), m_continuous ? m_pageSize.height() : m_textHeight);
    painter.save();
    painter.translate(0, -top);
    painter.setClipRect(text);
    QAbstractTextDocumentLayout::PaintContext context;
    // The lines of this page only: a line that begins exactly at the foot of this page belongs
    // to the next, and one drawn here would be hidden by the clip from the eye but not from a
    // search of the PDF, which would find it twice.
    context.clip = text.adjusted(0, 0, 0, -0.5);
    context.palette.setColor(QPalette::Text, Qt::black);
    m_document->documentLayout()->draw(&painter, context);
    painter.restore();

    if (page == pageOfY(m_photoRect.top()) && !m_photoRect.isEmpty()) {
        const QRectF photo = m_photoRect.translated(0, -top);
        painter.drawImage(photo, photoImage());
        painter.setPen(QPen(QColor(60, 60, 60), millimetres(0.2)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(photo);
        QFont number = sheetFont(8, true);
        painter.setFont(number);
        for (int i = 0; i < m_badges.size(); ++i) {
            const QRectF badge = m_badges[i].translated(0, -top);
            painter.setPen(QPen(Qt::black, millimetres(0.25)));
            painter.setBrush(Qt::white);
            painter.drawEllipse(badge);
            painter.drawText(badge, Qt::AlignCenter, QString::number(m_sheet.marks[i].number));
        }
    }

    if (!m_continuous) {
        painter.setFont(sheetFont(8));
        painter.setPen(QColor(90, 90, 90));
        const QRectF footer(0, m_textHeight + millimetres(3), m_pageSize.width(), m_footerHeight - millimetres(3));
        const QString number = QCoreApplication::translate("SetupSheet", "Page %1 of %2").arg(page + 1).arg(pageCount());
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, number);
        const double room = footer.width() - QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(number) - millimetres(5);
        const QString title = QFontMetricsF(painter.font(), painter.device()).elidedText(m_sheet.title, Qt::ElideRight, room);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, title);
    }
    painter.restore();
}
