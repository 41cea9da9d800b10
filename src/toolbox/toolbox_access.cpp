#include "toolbox/toolbox_access.h"

#include "core/number_text.h"
#include "platform/widget_colours.h"
#include "toolbox/ephemeris_panel.h"
#include "toolbox/info_card.h"
#include "toolbox/obj_info.h"
#include "toolbox/toolbox_widgets.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTabWidget>
#include <QScrollBar>
#include <QTextEdit>

#include <cmath>
#include <cstddef>
#include <memory>

namespace toolbox {

namespace {

ObjInfo* AccessedBox() { return ObjInfo::Existing(); }

// A page of the program's toolbox, made again when another toolbox has
// taken the place of the one it was made for.
template <typename Page>
Page* PageOfToolbox(Page (*make)(ObjInfo&)) {
  static QPointer<ObjInfo> owner;
  static std::unique_ptr<Page> page;
  ObjInfo* box = AccessedBox();
  if (box == nullptr) return nullptr;
  if (owner != box || page == nullptr) {
    page = std::make_unique<Page>(make(*box));
    owner = box;
  }
  return page.get();
}

SolarPage MakeSolarPage(ObjInfo& box) {
  return SolarPage{box,         box.Text10,  box.Command11, box.Label14, box.List2,   box.Combo4,  box.Combo5,
                   box.Combo7,  box.Combo8,  box.Option13,  box.Option15, box.SSTab9, box.SSTab17, box.Text11,
                   box.Picture7, box.Line2,  box.Line3,     box.Label8,  box.Picture12, box.Text15};
}

TimePlotPage MakeTimePlotPage(ObjInfo& box) {
  return TimePlotPage{box,       box.Picture2, box.Picture5, box.Picture10, box.Picture7, box.Line1,  box.Line2,
                      box.Line3, box.Label8,   box.Combo1,   box.Combo5,    box.Combo7,   box.SSTab3, box.SSTab12};
}

TelescopePage MakeTelescopePage(ObjInfo& box) {
  return TelescopePage{box,          box.Check6,   box.Check13,    box.Check5,   box.Command8,  box.Command9,
                       box.Command10, box.Frame7,  box.Image1,     box.Image3,   box.Label9,    box.Label13,
                       box.Option8,  box.Text5,    box.Text6,      box.Text7,    box.Text7Lines, box.List1,
                       box.PuertoCom, box.BaudiosN, box.ParidadClass, box.Bits,  box.Stopbit,   box.SendUcase,
                       box.TestingCodes, box.Aceptar, box.Cancelar, box.Timer1,  box.SSTab6};
}

}  // namespace

void MakeToolbox() { ObjInfo::Instance(); }

QWidget* ToolboxWindow() { return AccessedBox(); }

void SetToolboxEnabled(bool enabled) {
  if (ObjInfo* box = AccessedBox()) box->setEnabled(enabled);
}

void SelectToolboxTab(int tab) {
  if (ObjInfo* box = AccessedBox()) box->SSTab1->setCurrentIndex(tab);
}

void HideToolbox() {
  if (ObjInfo* box = AccessedBox()) box->hide();
}

void ShowToolboxNow() {
  if (ObjInfo* box = AccessedBox()) {
    box->show();
    box->update();
  }
}

void RefreshToolbox() {
  if (ObjInfo* box = AccessedBox()) box->update();
}

void RaiseToolbox() {
  if (ObjInfo* box = AccessedBox()) {
    box->raise();
    box->activateWindow();
  }
}

void CloseToolbox() {
  if (ObjInfo* box = AccessedBox()) box->close();
}

std::optional<QRect> ToolboxFrame() {
  if (ObjInfo* box = AccessedBox()) return box->frameGeometry();
  return std::nullopt;
}

void PlaceToolbox(int left, int top) {
  if (ObjInfo* box = AccessedBox()) box->PlaceFrame(left, top);
}

void SetToolboxWidth(int pixels) {
  if (ObjInfo* box = AccessedBox()) box->resize(pixels, box->height());
}

void SetToolboxColour(int32_t colour) {
  if (ObjInfo* box = AccessedBox()) platform::SetWindowColour(box, colour);
}

bool RecolourToolbox() {
  ObjInfo* box = AccessedBox();
  if (box == nullptr) return false;
  box->upcolors();
  return true;
}

void FocusToolboxKeys() {
  ObjInfo* box = AccessedBox();
  if (box == nullptr || box->Picture4 == nullptr) return;
  if (box->isVisible()) box->activateWindow();
  box->Picture4->setFocus(Qt::OtherFocusReason);
}

bool ToolboxNotebookInUse() {
  const ObjInfo* box = AccessedBox();
  return box != nullptr && !box->Label20.empty() && box->Label20[0]->text() == QLatin1String("<<");
}

void HideIntroOutline() {
  ObjInfo* box = AccessedBox();
  if (box != nullptr && box->Shape1 != nullptr) box->Shape1->hide();
}

bool ShowDockedPhoto(const QPixmap& picture, std::optional<QSize> size) {
  ObjInfo* box = AccessedBox();
  if (box == nullptr || box->Image2 == nullptr) return false;
  if (size) box->Image2->setFixedSize(*size);
  box->Image2->setPixmap(picture);
  box->Image2->show();
  if (box->Picture3 != nullptr) box->Picture3->hide();
  return true;
}

void ClearDockedPicture() {
  ObjInfo* box = AccessedBox();
  if (box == nullptr) return;
  box->Image2->hide();
  box->Picture3->hide();
  box->Picture3->Surface().Cls();
}

void ClearDockedChart() {
  if (ObjInfo* box = AccessedBox()) box->Picture3->Surface().Cls();
}

void ShowDockedChart() {
  if (ObjInfo* box = AccessedBox()) box->Picture3->show();
}

std::optional<QImage> DockedPhotoImage() {
  ObjInfo* box = AccessedBox();
  if (box == nullptr || box->Image2 == nullptr || box->Image2->isHidden()) return std::nullopt;
  return box->Image2->pixmap().toImage();
}

QImage DockedChartImage() {
  ObjInfo* box = AccessedBox();
  if (box == nullptr || box->Picture3 == nullptr) return QImage();
  return box->Picture3->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void HideDockedInfoCard() {
  ObjInfo* box = AccessedBox();
  if (box == nullptr || box->Label2.size() <= static_cast<std::size_t>(kInfoCardLabel)) return;
  if (QLabel* card = box->Label2[static_cast<std::size_t>(kInfoCardLabel)]) card->hide();
}

void EnableViewerZoomBar() {
  if (ObjInfo* box = AccessedBox()) box->VScroll3->setEnabled(true);
}

void RepaintDockedPictures() {
  if (ObjInfo* box = AccessedBox()) {
    box->Picture3->update();
    if (box->Picture6 != nullptr) box->Picture6->update();
  }
}

void ShowPrintFrame() {
  if (ObjInfo* box = AccessedBox()) box->Frame1[5]->setVisible(true);
}

platform::PictureBox* Picture(ToolboxPicture picture) {
  ObjInfo* box = AccessedBox();
  if (box == nullptr) return nullptr;
  auto at = [](const std::vector<platform::PictureBox*>& pictures, std::size_t i) {
    return i < pictures.size() ? pictures[i] : nullptr;
  };
  switch (picture) {
    case ToolboxPicture::DockedChart: return box->Picture3;
    case ToolboxPicture::FinderChart: return box->Picture6;
    case ToolboxPicture::HorizonView: return box->Picture1;
    case ToolboxPicture::DayPlot: return box->Picture2;
    case ToolboxPicture::MonthNights: return at(box->Picture5, 0);
    case ToolboxPicture::YearNights: return at(box->Picture5, 1);
    case ToolboxPicture::QuickFinderPlot: return box->Picture10;
    case ToolboxPicture::YearMonitor: return box->Picture7;
  }
  return nullptr;
}

SolarPage* SolarTab() { return PageOfToolbox(&MakeSolarPage); }

TimePlotPage* TimePlotsTab() { return PageOfToolbox(&MakeTimePlotPage); }

TelescopePage* TelescopeTab() { return PageOfToolbox(&MakeTelescopePage); }

QTextEdit* NotebookBox() {
  ObjInfo* box = AccessedBox();
  return box != nullptr ? box->RTF2 : nullptr;
}

void EnableMinorBodyTable(int table) {
  if (ObjInfo* box = AccessedBox()) box->EnableMinorBodyTable(table);
}

void ShowEphemerisProgress(double percent) {
  ObjInfo* box = AccessedBox();
  if (box == nullptr) return;
  box->Picture11->SetPercent(static_cast<int>(std::lround(percent)));
  box->Picture11->repaint();
  box->Label29->setText(core::Format(percent, u"##0") + QStringLiteral("%"));
  box->Label29->repaint();
}

void ShowEphemerisIdle() {
  ObjInfo* box = AccessedBox();
  if (box == nullptr) return;
  box->Picture11->SetPercent(0);
  box->Label29->setText(QString::fromLatin1(kProgressIdleCaption));
}

}  // namespace toolbox
