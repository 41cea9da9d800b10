/*
 * Chooses where a print job's pages go and hides the choice behind a target that starts documents
 * and a document that offers a surface to draw on. OpenPrintTarget tries an injected factory
 * first, then a PDF file set up on the printer, then the installed printer, and last a file the
 * user picks. A job requests landscape before it starts a document, since a PDF document gets its
 * page layout at its start. It then draws and calls End once, whose result tells whether the
 * output was finished. The injected factory is shared by the whole program until it is cleared.
 */
#include "printing/print_target.h"

#include "core/chart_state.h"
#include "platform/painter_surface.h"
#include "platform/printer.h"
#include "platform/prompts.h"
#include "platform/safe_file.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>

namespace printing {

PrintDocument::~PrintDocument() = default;
PrintTarget::~PrintTarget() = default;

namespace {

// A static inside the function is built on first use, so a factory can be set at any time. An
// empty one means the normal choice.
PrintTargetFactory& Factory() {
  static PrintTargetFactory factory;
  return factory;
}

// A document on the installed printer.
class PrinterDocument final : public PrintDocument {
 public:
  explicit PrinterDocument(QPrinter& device) : surface_(device) {}
  platform::DrawingSurface& Surface() override { return surface_; }
  void NewPage() override { surface_.NewPage(); }
  bool End() override {
    surface_.EndDoc();
    // Called before the surface's result is looked at, so the printer's document is ended even
    // when the drawing failed.
    const bool ended = platform::printer().EndDoc();
    return !surface_.Failed() && ended;
  }

 private:
  platform::PainterSurface surface_;
};

// A PDF document drawn into the temporary file of a safe replace beside its
// file, put in place at its end.
class PdfDocument final : public PrintDocument {
 public:
  // The members are initialised in the order they are declared: the replacement needs path_, and
  // the surface needs the temporary path of the opened replacement. Changing the order of the
  // declarations would break this. When the replacement cannot be opened, the surface gets an
  // empty path.
  PdfDocument(QString path, const QPageLayout& layout, int dotsPerInch, QStringList& written)
      : path_(std::move(path)),
        replacement_(path_),
        surface_(replacement_.Open() ? replacement_.TemporaryPath() : QString(), layout, dotsPerInch),
        written_(written) {}
  platform::DrawingSurface& Surface() override { return surface_; }
  void NewPage() override { surface_.NewPage(); }
  bool End() override {
    surface_.EndDoc();
    // The drawing is ended first so that the size is that of the finished file. The tests stop at
    // the first failure, so Commit is reached only when the surface did not fail and the temporary
    // file has content.
    if (surface_.Failed() || replacement_.TemporaryPath().isEmpty() ||
        QFileInfo(replacement_.TemporaryPath()).size() == 0 || !replacement_.Commit()) {
      return false;
    }
    // Listed only after the commit, so a failed document does not appear among the target's
    // written files.
    written_ << path_;
    return true;
  }

 private:
  QString path_;
  platform::SafeReplacement replacement_;
  platform::PainterSurface surface_;
  // Refers to the list inside the PdfTarget, which must therefore outlive its documents.
  QStringList& written_;
};

// A target whose documents draw on surfaces given by a test.
class SurfaceTarget final : public PrintTarget {
 public:
  // The counters are shared with the ScopedSurfaceTarget, so they can still be read there after
  // the job has destroyed this target.
  SurfaceTarget(std::function<platform::DrawingSurface&()> makeSurface, std::shared_ptr<int> documents,
                std::shared_ptr<int> ended, std::shared_ptr<int> newPages, std::shared_ptr<bool> landscape)
      : makeSurface_(std::move(makeSurface)),
        documents_(std::move(documents)),
        ended_(std::move(ended)),
        newPages_(std::move(newPages)),
        landscape_(std::move(landscape)) {}
  void RequestLandscape() override { *landscape_ = true; }
  std::unique_ptr<PrintDocument> StartDocument() override {
    ++*documents_;
    class Document final : public PrintDocument {
     public:
      Document(platform::DrawingSurface& surface, std::shared_ptr<int> ended, std::shared_ptr<int> newPages)
          : surface_(surface), ended_(std::move(ended)), newPages_(std::move(newPages)) {}
      platform::DrawingSurface& Surface() override { return surface_; }
      void NewPage() override { ++*newPages_; }
      bool End() override {
        surface_.EndDoc();
        ++*ended_;
        return true;
      }

     private:
      // Not owned: the surface must stay alive until the document is done with it.
      platform::DrawingSurface& surface_;
      std::shared_ptr<int> ended_;
      std::shared_ptr<int> newPages_;
    };
    return std::make_unique<Document>(makeSurface_(), ended_, newPages_);
  }

 private:
  std::function<platform::DrawingSurface&()> makeSurface_;
  std::shared_ptr<int> documents_;
  std::shared_ptr<int> ended_;
  std::shared_ptr<int> newPages_;
  std::shared_ptr<bool> landscape_;
};

// The installed printer.
class PrinterTarget final : public PrintTarget {
 public:
  explicit PrinterTarget(QPrinter& device) : device_(device) {}
  void RequestLandscape() override { platform::printer().SetOrientation(platform::PageOrientation::Landscape); }
  std::unique_ptr<PrintDocument> StartDocument() override { return std::make_unique<PrinterDocument>(device_); }

 private:
  // Not owned; the device must outlive the target and the documents started from it.
  QPrinter& device_;
};

QPageLayout A4Layout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

// PDF files from `path` on: an older file of that name is replaced only when
// the user agrees, and a file that cannot be written there is told before
// anything is drawn. nullptr when the job is not to go on.
std::unique_ptr<PrintTarget> PdfFileTarget(const QString& path, const QPageLayout& layout, const QString& title) {
  // Asked once, about the chosen name only: later documents of the target take names that do not
  // exist yet. Any answer other than Yes ends the job.
  if (QFileInfo::exists(path) &&
      platform::prompts().Message(QStringLiteral("Should the previous file be overwritten?"), title,
                                  platform::Buttons::YesNo, platform::Icon::Question) != platform::Answer::Yes) {
    return nullptr;
  }
  if (!platform::CanWriteFileSafely(path)) {
    platform::prompts().Message(platform::CouldNotWriteMessage(path), title, platform::Buttons::Ok,
                                platform::Icon::Warning);
    return nullptr;
  }
  return std::make_unique<PdfTarget>(path, layout);
}

}  // namespace

// For document 2 of "sky.v1.pdf" the stem is "sky.v1", since only the last extension is cut off,
// and the result is "sky.v1-2.pdf", or "sky.v1-3.pdf" when that exists. The first document gets
// the chosen name without a look at the disk.
QString NumberedPdfPath(const QString& chosen, int number) {
  if (number <= 1) return chosen;
  const QFileInfo info(chosen);
  const QString suffix = info.suffix().isEmpty() ? QStringLiteral("pdf") : info.suffix();
  const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
  QString path;
  for (int n = number;; ++n) {
    path = QStringLiteral("%1-%2.%3").arg(stem).arg(n).arg(suffix);
    if (!QFileInfo::exists(path)) return path;
  }
}

PdfTarget::PdfTarget(QString path, const QPageLayout& layout, int dotsPerInch)
    : path_(std::move(path)), layout_(layout), dotsPerInch_(dotsPerInch) {}

void PdfTarget::RequestLandscape() { layout_.setOrientation(QPageLayout::Landscape); }

std::unique_ptr<PrintDocument> PdfTarget::StartDocument() {
  // Raised before use, so the first document is number 1. It counts documents started, not
  // written: after a failed first document the next is still number 2.
  ++documents_;
  return std::make_unique<PdfDocument>(NumberedPdfPath(path_, documents_), layout_, dotsPerInch_, written_);
}

std::unique_ptr<PrintTarget> OpenPrintTarget(const QString& title) {
  if (Factory()) return Factory()();
  platform::Printer& printer = platform::printer();
  // May be null, which is why each use below tests it first.
  QPrinter* device = printer.Device();
  // A printer set up to print into a file (the installed printer's "print to
  // file", or the PDF output's file when no printer is installed) writes
  // numbered PDF files there: the file the printer set-up shows as its port.
  if (device != nullptr && device->outputFormat() == QPrinter::PdfFormat && !device->outputFileName().isEmpty()) {
    return PdfFileTarget(device->outputFileName(), device->pageLayout(), title);
  }
  if (printer.Installed() && device != nullptr) return std::make_unique<PrinterTarget>(*device);
  const std::optional<QString> chosen =
      platform::prompts().SaveFile(QString::fromLatin1(kPdfFileTitle), core::CurrentChartState.RootFolder,
                                   QString::fromLatin1(kPdfFileFilter), 1, QString::fromLatin1(kPdfFileName));
  // Cancel in the save box: the user chose not to print, and is told
  // nothing.
  if (!chosen || chosen->trimmed().isEmpty()) return nullptr;
  QString path = *chosen;
  // Done before the file is looked for, so that the question about overwriting concerns the final
  // name: "chart" becomes "chart.pdf".
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
  return PdfFileTarget(path, device != nullptr ? device->pageLayout() : A4Layout(), title);
}

void SetPrintTargetFactory(PrintTargetFactory factory) { Factory() = std::move(factory); }

ScopedPdfTarget::ScopedPdfTarget(const QString& path, const QPageSize& pageSize, int dotsPerInch) {
  const QPageLayout layout(pageSize, QPageLayout::Portrait, QMarginsF());
  // The lambda holds copies of its values and makes a new PdfTarget for each job, so numbering
  // starts again at 1 with every job.
  SetPrintTargetFactory([path, layout, dotsPerInch] { return std::make_unique<PdfTarget>(path, layout, dotsPerInch); });
}

// Goes back to the normal choice, not to a factory set earlier, so injected targets should not be
// nested.
ScopedPdfTarget::~ScopedPdfTarget() { SetPrintTargetFactory(nullptr); }

ScopedSurfaceTarget::ScopedSurfaceTarget(std::function<platform::DrawingSurface&()> makeSurface) {
  // Copies of the shared pointers are captured, so the counts add up over all targets opened
  // during the object's lifetime.
  SetPrintTargetFactory([makeSurface, documents = documents_, ended = ended_, newPages = newPages_,
                         landscape = landscape_] {
    return std::make_unique<SurfaceTarget>(makeSurface, documents, ended, newPages, landscape);
  });
}

ScopedSurfaceTarget::~ScopedSurfaceTarget() { SetPrintTargetFactory(nullptr); }

}  // namespace printing
