// Poppler's command-line tools (pdfinfo, pdftotext, pdftoppm, pdffonts) for
// reading back the PDF files that print tests write. They run by their path,
// never through a shell.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace testsupport {

// A poppler tool's standard output; empty when the tool is missing or failed.
QByteArray RunPoppler(const QString& tool, const QStringList& arguments);
// Whether pdfinfo, pdftotext, pdftoppm and pdffonts are all installed.
bool PopplerPresent();

// What pdfinfo says of a file: its number of pages (-1 when unreadable) and
// the size of its first page in points.
struct PdfInfo {
  int Pages = -1;
  QSizeF PageSize;
};
PdfInfo ReadPdfInfo(const QString& pdf);
// The first page of a file rendered by pdftoppm at `dotsPerInch`, through a
// PNG file written into `folder`; a null image on failure.
QImage RenderFirstPdfPage(const QString& pdf, const QString& folder, int dotsPerInch);

}  // namespace testsupport
