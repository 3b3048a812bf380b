#pragma once

#include "setupctrls/setupsheet.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

class QIODevice;
class QPagedPaintDevice;

// Puts a setup sheet onto paper or into a file: the pages onto a printer or a PDF writer, a
// PDF or PNG file written whole or not at all (into a temporary file that replaces the file
// only once complete).
class SetupSheetWriter
{
public:
    enum Format { Pdf, Png };

    // Paints every page onto the device, which gives the page size and its margins; false
    // when the device cannot be painted on.
    static bool paint(const SetupSheet &sheet, QPagedPaintDevice &device);
    // The PDF of the sheet on pages of the user's paper size, written to out.
    static bool writePdf(const SetupSheet &sheet, QIODevice *out);
    // The whole sheet as one image, as wide as a page of the user's paper size at dpi dots per
    // inch and as tall as the sheet; a null image for a sheet taller than MaxImageHeight.
    static QImage image(const SetupSheet &sheet, int dpi = 150);
    // Writes the file in the format; on failure the file is left as it was and error says why.
    static bool write(const SetupSheet &sheet, const QString &path, Format format, QString *error);

    // The format a file name asks for by its suffix (.pdf, .png); otherwise fallback.
    static Format formatOf(const QString &path, Format fallback);
    // A4, or Letter where the user's locale measures in inches (the United States).
    static QPageSize paperSize();
    // The user's paper upright, within the sheet's margins: printers and PDF files alike.
    static QPageLayout pageLayout();
    static constexpr double MarginMillimetres = 15;
    static constexpr int PdfDpi = 300;
    static constexpr int MaxImageHeight = 30000;
};
