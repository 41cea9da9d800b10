// The print target: PDF files numbered per document, put in place only when
// a document ends, on the page layout asked for.
#include "printing/print_target.h"

#include "support/left_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

using printing::NumberedPdfPath;
using printing::PdfTarget;

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(NumberedPdfPath, TheFirstDocumentTakesTheChosenNameTheOthersTheNextFreeNumber) {
  QTemporaryDir dir;
  const QString chosen = dir.filePath(QStringLiteral("atlas.pdf"));
  EXPECT_EQ(NumberedPdfPath(chosen, 1), chosen);
  EXPECT_EQ(NumberedPdfPath(chosen, 2), dir.filePath(QStringLiteral("atlas-2.pdf")));
  EXPECT_EQ(NumberedPdfPath(chosen, 3), dir.filePath(QStringLiteral("atlas-3.pdf")));
  // A name without an extension gets ".pdf" on its numbered files.
  EXPECT_EQ(NumberedPdfPath(dir.filePath(QStringLiteral("sky")), 2), dir.filePath(QStringLiteral("sky-2.pdf")));
  // An existing numbered file is never written over.
  Write(dir.filePath(QStringLiteral("atlas-2.pdf")), "mine");
  EXPECT_EQ(NumberedPdfPath(chosen, 2), dir.filePath(QStringLiteral("atlas-3.pdf")));
}

TEST(PdfTarget, EachDocumentGoesToItsOwnFileWhenItEnds) {
  QTemporaryDir dir;
  const QString chosen = dir.filePath(QStringLiteral("chart.pdf"));
  Write(chosen, "old");
  PdfTarget target(chosen, QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF()), 150);
  target.RequestLandscape();
  for (int n = 1; n <= 2; ++n) {
    std::unique_ptr<printing::PrintDocument> document = target.StartDocument();
    document->Surface().Line(0, 0, 100, 100, 0);
    // Nothing is in place before the document ends.
    EXPECT_EQ(Read(chosen).left(3), n == 1 ? QByteArray("old") : QByteArray("%PD"));
    EXPECT_TRUE(document->End());
  }
  ASSERT_EQ(target.WrittenFiles().size(), 2);
  EXPECT_EQ(target.WrittenFiles()[0], chosen);
  EXPECT_EQ(target.WrittenFiles()[1], dir.filePath(QStringLiteral("chart-2.pdf")));
  for (const QString& file : target.WrittenFiles()) EXPECT_TRUE(Read(file).startsWith("%PDF")) << file.toStdString();
  // The landscape A5 page: wider than high.
  std::unique_ptr<printing::PrintDocument> document = target.StartDocument();
  EXPECT_GT(document->Surface().PixelWidth(), document->Surface().PixelHeight());
}

TEST(PdfTarget, AFolderThatCannotBeWrittenFailsTheDocumentAndLeavesNoFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("missing/chart.pdf"));
  PdfTarget target(path, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  std::unique_ptr<printing::PrintDocument> document = target.StartDocument();
  document->Surface().Line(0, 0, 10, 10, 0);
  EXPECT_FALSE(document->End());
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(target.WrittenFiles().isEmpty());
}

// A document is drawn into a temporary file beside its file: an earlier
// run's one is removed when the file is printed again, and a document that
// ends or is dropped leaves none behind.
TEST(PdfTarget, DocumentsLeaveNoTemporaryFileBehind) {
  QTemporaryDir dir;
  const QString chosen = dir.filePath(QStringLiteral("chart.pdf"));
  const QString stale = dir.filePath(QStringLiteral("chart.pdf.KiLlEd.tmp"));
  ASSERT_TRUE(testsupport::WriteLeftFile(stale, "%PDF-1.4 cut short"));
  PdfTarget target(chosen, QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF()), 150);
  {
    std::unique_ptr<printing::PrintDocument> document = target.StartDocument();
    document->Surface().Line(0, 0, 100, 100, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);  // the new temporary file, not the old one
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(document->End());
  }
  {
    // Dropped before its end: no file, no temporary file.
    std::unique_ptr<printing::PrintDocument> document = target.StartDocument();
    document->Surface().Line(0, 0, 100, 100, 0);
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("chart.pdf")});
  EXPECT_TRUE(Read(chosen).startsWith("%PDF"));
}

}  // namespace
