/*
 * Puts a setup sheet onto a device through SetupSheetLayout. paint() lays the sheet out on any
 * paged device and paints its pages in order, and writePdf() sets up a PDF writer with the shared
 * page layout and hands it to paint(). image() lays the sheet out as one continuous page, measured
 * on a one-pixel probe, and paints it into an image of the height that results. write() chooses
 * between the two by format and writes through QSaveFile, so an existing file is replaced only
 * when commit() succeeds.
 */
#include "setupsheetwriter.h"

#include "setupctrls/setupsheetlayout.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

bool SetupSheetWriter::paint(const SetupSheet &sheet, QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The painter's coordinates are the device's pixels over the page's printable part.
    const SetupSheetLayout layout(sheet, &device, QSizeF(device.width(), device.height()));
    for (int page = 0; page < layout.pageCount(); ++page) {
        // Every page after the first needs newPage() first. A device that refuses a page stops the
        // whole output.
        if (page > 0 && !device.newPage())
            return false;
        layout.paintPage(painter, page);
    }
    return painter.end();
}

bool SetupSheetWriter::writePdf(const SetupSheet &sheet, QIODevice *out)
{
    QPdfWriter writer(out);
    // The resolution is set before the layout measures fonts, so the device's pixels count 300 to
    // the inch.
    writer.setResolution(PdfDpi);
    writer.setPageLayout(pageLayout());
    writer.setTitle(sheet.title);
    writer.setCreator(QCoreApplication::applicationName());
    return paint(sheet, writer);
}

QImage SetupSheetWriter::image(const SetupSheet &sheet, int dpi)
{
    const double dotsPerMm = dpi / 25.4;
    // Taking A4 at 150 dpi, the paper is 210 × 150 / 25.4 ≈ 1240 pixels wide and each margin ≈
    // 88.6, which leaves a column of about 1063.
    const QSizeF paper = paperSize().size(QPageSize::Millimeter) * dotsPerMm;
    const double margin = MarginMillimetres * dotsPerMm;
    // A probe of the resolution to measure the fonts on, then the image of the height needed.
    QImage probe(1, 1, QImage::Format_RGB32);
    // 150 dpi is 150 / 0.0254 ≈ 5906 dots per metre, and QImage stores its resolution in that
    // unit.
    const int dotsPerMetre = qRound(dpi / 0.0254);
    probe.setDotsPerMeterX(dotsPerMetre);
    probe.setDotsPerMeterY(dotsPerMetre);
    const SetupSheetLayout layout(sheet, &probe, QSizeF(paper.width() - 2 * margin, 0), true);
    const int height = qRound(layout.pageSize().height() + 2 * margin);
    // At 150 dpi, 30000 pixels is about five metres of sheet.
    if (height > MaxImageHeight)
        return QImage();
    QImage image(QSize(qRound(paper.width()), height), QImage::Format_RGB32);
    // An image whose memory cannot be allocated comes out null, and the null is passed on.
    if (image.isNull())
        return image;
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(margin, margin);
    layout.paintPage(painter, 0);
    return image;
}

bool SetupSheetWriter::write(const SetupSheet &sheet, const QString &path, Format format, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    bool written = false;
    if (format == Pdf) {
        written = writePdf(sheet, &file);
    } else {
        const QImage picture = image(sheet);
        QImageWriter writer(&file, "png");
        written = !picture.isNull() && writer.write(picture);
        if (!written && error)
            *error = picture.isNull() ? QCoreApplication::translate("SetupSheet", "The sheet is too long for one image; export it as a PDF document instead.")
                                      : writer.errorString();
    }
    if (!written) {
        // A message already set by the PNG branch is kept. Only a failure without one takes the
        // file's error.
        if (error && error->isEmpty())
            *error = file.errorString();
        // Cancelling discards the temporary file and leaves the target as it was.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

SetupSheetWriter::Format SetupSheetWriter::formatOf(const QString &path, Format fallback)
{
    // The suffix is compared in lower case: "Sheet.PDF" gives Pdf, while "sheet.pdf.bak" has the
    // suffix "bak" and gives the fallback.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return Pdf;
    if (suffix == QLatin1String("png"))
        return Png;
    return fallback;
}

QPageLayout SetupSheetWriter::pageLayout()
{
    const QMarginsF margins(MarginMillimetres, MarginMillimetres, MarginMillimetres, MarginMillimetres);
    return QPageLayout(paperSize(), QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

QPageSize SetupSheetWriter::paperSize()
{
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}
