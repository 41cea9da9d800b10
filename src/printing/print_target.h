// Where the printing windows' documents go: the installed printer, or PDF
// files when no printer is installed or the printer was set to print into a
// file. Every print job opens a target, asks for landscape pages when it
// wants them, and starts its documents on it; each document is drawn on a
// drawing surface and ended once.
//
// PDF files are numbered per document: the first document of a target goes
// to the chosen name, every further one to the name with "-2", "-3" ...
// before ".pdf", taking the first number whose file does not exist yet. A PDF
// file is drawn into the temporary file of a safe replace beside it and put
// in place when its document ends, so a failed document leaves no partial
// file and an older file of that name stays as it was.
//
// Tests inject a target: a PDF file of their own (a temporary file, on a
// chosen page size) or any document factory (a recording surface).
#pragma once

#include "platform/drawing_surface.h"

#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace printing {

// The save dialog that asks for a PDF file when no printer is installed.
inline constexpr char kPdfFileTitle[] = "No printer installed: save the print as a PDF file";
inline constexpr char kPdfFileFilter[] = "PDF files|*.pdf|All files|*.*";
inline constexpr char kPdfFileName[] = "chart.pdf";

// One document being printed.
class PrintDocument {
 public:
  virtual ~PrintDocument();
  virtual platform::DrawingSurface& Surface() = 0;
  // Starts a new page: the next drawing goes on it. A page is only started
  // when something is drawn on it, so ending the document right after a new
  // page adds no blank page.
  virtual void NewPage() = 0;
  // Ends the document: the pages go to the printer or the PDF file is put in
  // place. False when the device could not start the document or failed to
  // finish it. Called once.
  virtual bool End() = 0;
};

class PrintTarget {
 public:
  virtual ~PrintTarget();
  // Asks for landscape pages for the documents still to start; a device that
  // refuses keeps its orientation and the job goes on.
  virtual void RequestLandscape() = 0;
  // Starts the next document (nothing is sent before it is drawn on).
  virtual std::unique_ptr<PrintDocument> StartDocument() = 0;
};

// The PDF file of document `number` (1 for the first) of a target writing to
// `chosen`: the chosen name for the first, then the name with "-number"
// before its extension (".pdf" added when it has none), moved on to the next
// number while such a file exists.
QString NumberedPdfPath(const QString& chosen, int number);

// PDF files on a page layout, numbered per document.
class PdfTarget final : public PrintTarget {
 public:
  PdfTarget(QString path, const QPageLayout& layout, int dotsPerInch = 600);
  void RequestLandscape() override;
  std::unique_ptr<PrintDocument> StartDocument() override;
  // The files written so far, in order.
  const QStringList& WrittenFiles() const { return written_; }

 private:
  QString path_;
  QPageLayout layout_;
  int dotsPerInch_;
  int documents_ = 0;
  QStringList written_;
};

// Opens the target of a print job: the injected one when a test installed
// one; else the file the printer was set up to print into (the installed
// printer's or, with none installed, the PDF output's), as numbered PDF
// files; else the installed printer; else asks for a PDF file with the save
// dialog, on the printer's paper (A4 when it has none). When the user
// cancels that dialog, nothing is shown and nullptr returned: the job then
// changes nothing. A PDF file that
// exists already is replaced only when the user agrees to the question
// "Should the previous file be overwritten?"; one that cannot be written
// there is told ("Could not write" and its path) and nullptr returned.
std::unique_ptr<PrintTarget> OpenPrintTarget(const QString& title);

// Test injection: every print job opens the target that `factory` makes
// (nullptr: the normal choice again).
using PrintTargetFactory = std::function<std::unique_ptr<PrintTarget>()>;
void SetPrintTargetFactory(PrintTargetFactory factory);

// Injects a PDF target that writes to `path` on `pageSize` (portrait until a
// job asks for landscape) for the lifetime of the object.
class ScopedPdfTarget {
 public:
  ScopedPdfTarget(const QString& path, const QPageSize& pageSize, int dotsPerInch = 600);
  ~ScopedPdfTarget();
  ScopedPdfTarget(const ScopedPdfTarget&) = delete;
  ScopedPdfTarget& operator=(const ScopedPdfTarget&) = delete;
};

// Injects a target whose documents draw on surfaces that `makeSurface` gives
// (kept by the caller), for the lifetime of the object. Each End() is counted.
class ScopedSurfaceTarget {
 public:
  explicit ScopedSurfaceTarget(std::function<platform::DrawingSurface&()> makeSurface);
  ~ScopedSurfaceTarget();
  ScopedSurfaceTarget(const ScopedSurfaceTarget&) = delete;
  ScopedSurfaceTarget& operator=(const ScopedSurfaceTarget&) = delete;
  int Documents() const { return *documents_; }
  int Ended() const { return *ended_; }
  // The new pages asked for, over all documents.
  int NewPages() const { return *newPages_; }
  bool LandscapeRequested() const { return *landscape_; }

 private:
  std::shared_ptr<int> documents_ = std::make_shared<int>(0);
  std::shared_ptr<int> ended_ = std::make_shared<int>(0);
  std::shared_ptr<int> newPages_ = std::make_shared<int>(0);
  std::shared_ptr<bool> landscape_ = std::make_shared<bool>(false);
};

}  // namespace printing
