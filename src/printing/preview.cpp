/*
 * Shows the draft of a chart in a modal window and turns a click on it into a copy, a print or a
 * plain close. ShowPrintPreview keeps the window on the stack for one exec(); the event filter on
 * the picture box hands a left click to PictureClicked, which puts a copy of the draft on the
 * clipboard and, on Yes, sends the same copy through PrintPicture as a one-page document.
 */
#include "printing/preview.h"

#include "core/colour_tables.h"
#include "mapwin/window_places.h"
#include "platform/clipboard.h"
#include "platform/painter_surface.h"
#include "platform/picture_box.h"
#include "platform/prompts.h"
#include "platform/twips.h"
#include "printing/print_job.h"
#include "printing/print_target.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>

namespace printing {
namespace {

// Names the preview built last, until that window is destroyed.
Preview* g_current = nullptr;

// The picture box sits one screen pixel (15 twips) beyond the window's top
// left corner, so that no edge of it shows.
constexpr int kPictureOffset = 15 / platform::kTwipsPerPixel;

}  // namespace

Preview::Preview(const QImage& draft) {
  setObjectName(QStringLiteral("Preview"));
  setWindowTitle(QString::fromLatin1(kPreviewCaption));
  setWindowIcon(QApplication::windowIcon());
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);
  setAutoFillBackground(true);
  Picture1 = new platform::PictureBox(this, QStringLiteral("Picture1"), draft.size(), core::kWhite,
                                      platform::SurfaceFont{});
  Picture1->Surface().SetForeColor(core::kBlack);
  Picture1->SetPicture(draft);
  Picture1->move(-kPictureOffset, -kPictureOffset);
  Picture1->installEventFilter(this);
  // The box starts one pixel above and left of the window, so the window is one pixel smaller each
  // way and ends flush with it: an 800 x 600 draft gets a 799 x 599 window.
  setFixedSize(draft.width() - kPictureOffset, draft.height() - kPictureOffset);
  mapwin::PlaceWindowCoveringLeast(*this);
  g_current = this;
}

Preview::~Preview() {
  // A newer preview may have taken the pointer already; only the window it names clears it.
  if (g_current == this) g_current = nullptr;
}

Preview* Preview::Current() { return g_current; }

bool Preview::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Picture1 && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The pressed widget keeps the mouse until the release, so a release can lie outside the
    // picture; dragging off it cancels the click.
    if (mouse->button() == Qt::LeftButton && Picture1->rect().contains(mouse->position().toPoint())) {
      PictureClicked();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Preview::PictureClicked() {
  const platform::Answer answer =
      platform::prompts().Message(QString::fromLatin1(kPrintCopyQuestion), QString::fromLatin1(kPrintCopyTitle),
                                  platform::Buttons::YesNoCancel, platform::Icon::None);
  if (answer == platform::Answer::Yes || answer == platform::Answer::No) {
    const QImage draft = Picture1->Picture().copy();
    // Copied before printing, so a failed print still leaves the draft on the clipboard.
    platform::clipboard().SetImage(draft);
    if (answer == platform::Answer::Yes) PrintPicture(draft, QString::fromLatin1(kPrintCopyTitle));
  }
  close();
}

void ShowPrintPreview(const QImage& draft) {
  Preview preview(draft);
  preview.exec();
}

bool PrintPicture(const QImage& picture, const QString& title) {
  const std::unique_ptr<PrintTarget> target = OpenPrintTarget(title);
  if (!target) return false;
  // Asked before the document starts; a square picture keeps the target's own orientation.
  if (picture.width() > picture.height()) target->RequestLandscape();
  const std::unique_ptr<PrintDocument> document = target->StartDocument();
  platform::DrawingSurface& page = document->Surface();
  // A printer or PDF page paints the picture as it clears; other surfaces
  // (a test's recording) see the clearing alone.
  auto* paper = dynamic_cast<platform::PainterSurface*>(&page);
  if (paper != nullptr) paper->SetClearPicture(picture);
  page.SetBackColor(core::kWhite);
  page.Cls();
  // Taken away again, so that no later clear of this surface paints the picture a second time.
  if (paper != nullptr) paper->SetClearPicture(QImage());
  if (!document->End()) {
    platform::prompts().Message(QString::fromLatin1(kPrintFailedText), title, platform::Buttons::Ok,
                                platform::Icon::Warning);
    return false;
  }
  return true;
}

}  // namespace printing
