/*
 * Runs the Poppler command-line tools on a PDF and turns their output into values a test can
 * compare. Every call goes through RunPoppler, which finds the tool on the search path and waits
 * for it to end.
 */
#include "support/poppler.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace testsupport {

// Empty bytes stand for a missing tool, a failed start, a timeout of two minutes, a crash or a
// nonzero exit code alike.
QByteArray RunPoppler(const QString& tool, const QStringList& arguments) {
  const QString program = QStandardPaths::findExecutable(tool);
  if (program.isEmpty()) return {};
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    return {};
  }
  return process.readAllStandardOutput();
}

bool PopplerPresent() {
  for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm", "pdffonts"}) {
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) return false;
  }
  return true;
}

PdfInfo ReadPdfInfo(const QString& pdf) {
  const QString info = QString::fromUtf8(RunPoppler(QStringLiteral("pdfinfo"), {pdf}));
  PdfInfo result;
  // Without a match, as after a failed run, the fields keep the values PdfInfo starts with. "Page
  // size: 612 x 792 pts" gives 612 by 792 points.
  const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
  if (pages.hasMatch()) result.Pages = pages.captured(1).toInt();
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
  if (size.hasMatch()) result.PageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
  return result;
}

QImage RenderFirstPdfPage(const QString& pdf, const QString& folder, int dotsPerInch) {
  const QString stem = folder + QStringLiteral("/first-page");
  // The picture goes to a file, not to standard output; -singlefile keeps the page number out of
  // its name, so the path below is fixed. A failed load gives a null image.
  RunPoppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), pdf, stem});
  return QImage(stem + QStringLiteral(".png"));
}

}  // namespace testsupport
