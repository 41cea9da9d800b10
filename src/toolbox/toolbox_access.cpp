/*
 * Lets other code work on the toolbox window through free functions, without holding the window
 * itself. They look the window up at the time of the call and, when there is none, do nothing or
 * return null, false or an empty value, so callers need not ask first; MakeToolbox is the one that
 * goes to ObjInfo::Instance. SolarTab, TimePlotsTab and TelescopeTab return bundles of the
 * window's controls, made on first use and kept until another window takes its place.
 */
#include "toolbox/toolbox_access.h"

#include "core/app_hooks.h"
#include "core/number_text.h"
#include "platform/attention_window.h"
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
  // QPointer turns null when the window is deleted, so a new window at the same address still
  // counts as different and gets a new page. Both statics exist once per Page type, not once per
  // make function.
  static QPointer<ObjInfo> owner;
  static std::unique_ptr<Page> page;
  ObjInfo* box = AccessedBox();
  if (box == nullptr) return nullptr;
  if (owner != box || page == nullptr) {
    // Destroys the previous page, so a pointer returned earlier must not be used after the window
    // has been replaced.
    page = std::make_unique<Page>(make(*box));
    owner = box;
  }
  return page.get();
}

// The values are matched to the members of SolarPage by position alone, so their order must follow
// the struct; neighbours of the same type could be swapped without a compile error.
SolarPage MakeSolarPage(ObjInfo& box) {
  return SolarPage{box,         Controls(box).Text10,  Controls(box).Command11, Controls(box).Label14, Controls(box).List2,   Controls(box).Combo4,  Controls(box).Combo5,
                   Controls(box).Combo7,  Controls(box).Combo8,  Controls(box).Option13,  Controls(box).Option15, Controls(box).SSTab9, Controls(box).SSTab17, Controls(box).Text11,
                   Controls(box).Picture7, Controls(box).Line2,  Controls(box).Line3,     Controls(box).Label8,  Controls(box).Picture12, Controls(box).Text15};
}

// Picture7, Line2, Line3, Label8, Combo5 and Combo7 also go into the SolarPage, so the two pages
// act on the same widgets.
TimePlotPage MakeTimePlotPage(ObjInfo& box) {
  return TimePlotPage{box,       Controls(box).Picture2, Controls(box).Picture5, Controls(box).Picture10, Controls(box).Picture7, Controls(box).Line1,  Controls(box).Line2,
                      Controls(box).Line3, Controls(box).Label8,   Controls(box).Combo1,   Controls(box).Combo5,    Controls(box).Combo7,   Controls(box).SSTab3, Controls(box).SSTab12};
}

TelescopePage MakeTelescopePage(ObjInfo& box) {
  return TelescopePage{box,          Controls(box).Check6,   Controls(box).Check13,    Controls(box).Check5,   Controls(box).Command8,  Controls(box).Command9,
                       Controls(box).Command10, Controls(box).Frame7,  Controls(box).Image1,     Controls(box).Image3,   Controls(box).Label9,    Controls(box).Label13,
                       Controls(box).Option8,  Controls(box).Text5,    Controls(box).Text6,      Controls(box).Text7,    Controls(box).Text7Lines, Controls(box).List1,
                       Controls(box).PuertoCom, Controls(box).BaudiosN, Controls(box).ParidadClass, Controls(box).Bits,  Controls(box).Stopbit,   Controls(box).SendUcase,
                       Controls(box).TestingCodes, Controls(box).Aceptar, Controls(box).Cancelar, Controls(box).Timer1,  Controls(box).SSTab6};
}

}  // namespace

void MakeToolbox() { ObjInfo::Instance(); }

QWidget* ToolboxWindow() { return AccessedBox(); }

void SetToolboxEnabled(bool enabled) {
  if (ObjInfo* box = AccessedBox()) box->setEnabled(enabled);
}

// Call it with false and later with true for the same window: the first disables the map window
// and the toolbox and holds the attention, the second undoes both. The toolbox part is passed over
// when there is no toolbox.
void SetMainWindowsEnabled(QWidget& window, bool enabled) {
  core::CallHook(core::Hooks().Map.SetMapWindowEnabled, enabled);
  SetToolboxEnabled(enabled);
  if (enabled) {
    platform::ReleaseAttention(window);
  } else {
    platform::HoldAttention(window);
  }
}

void SelectToolboxTab(int tab) {
  if (ObjInfo* box = AccessedBox()) Controls(*box).SSTab1->setCurrentIndex(tab);
}

void HideToolbox() {
  if (ObjInfo* box = AccessedBox()) box->hide();
}

void ShowToolboxNow() {
  if (ObjInfo* box = AccessedBox()) {
    box->show();
    // show() does nothing for a window already visible, so the repaint is asked for separately; it
    // comes with the event loop, not at once.
    box->update();
  }
}

void RefreshToolbox() {
  if (ObjInfo* box = AccessedBox()) box->update();
}

void CloseToolbox() {
  // Unlike hide(), close() sends a close event, which the window can act on or refuse.
  if (ObjInfo* box = AccessedBox()) box->close();
}

std::optional<QRect> ToolboxFrame() {
  // Includes the title bar and borders. No value, rather than an empty rectangle, means there is
  // no toolbox.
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
  if (box == nullptr || Controls(*box).Picture4 == nullptr) return;
  // Keys typed from here on reach the map, because the toolbar's event filter watches Picture4.
  box->FocusControl(Controls(*box).Picture4);
}

bool ToolboxNotebookInUse() {
  const ObjInfo* box = AccessedBox();
  // The caption of the first Label20 serves as the state: "<<" means in use, so changing that text
  // changes this answer.
  return box != nullptr && !Controls(*box).Label20.empty() && Controls(*box).Label20[0]->text() == QLatin1String("<<");
}

void HideIntroOutline() {
  ObjInfo* box = AccessedBox();
  if (box != nullptr && Controls(*box).Shape1 != nullptr) Controls(*box).Shape1->hide();
}

bool ShowDockedPhoto(const QPixmap& picture, std::optional<QSize> size) {
  ObjInfo* box = AccessedBox();
  if (box == nullptr || Controls(*box).Image2 == nullptr) return false;
  if (size) Controls(*box).Image2->setFixedSize(*size);
  Controls(*box).Image2->setPixmap(picture);
  Controls(*box).Image2->show();
  if (Controls(*box).Picture3 != nullptr) Controls(*box).Picture3->hide();
  return true;
}

void ClearDockedPicture() {
  ObjInfo* box = AccessedBox();
  if (box == nullptr) return;
  // The photo stays in its label but no longer counts, as DockedPhotoImage skips a hidden one; the
  // chart's drawing is wiped as well as hidden.
  Controls(*box).Image2->hide();
  Controls(*box).Picture3->hide();
  Controls(*box).Picture3->Surface().Cls();
}

void ClearDockedChart() {
  if (ObjInfo* box = AccessedBox()) Controls(*box).Picture3->Surface().Cls();
}

void ShowDockedChart() {
  if (ObjInfo* box = AccessedBox()) Controls(*box).Picture3->show();
}

std::optional<QImage> DockedPhotoImage() {
  ObjInfo* box = AccessedBox();
  // isHidden() tells whether the label itself was hidden, so a photo on a tab that is not in front
  // is still returned.
  if (box == nullptr || Controls(*box).Image2 == nullptr || Controls(*box).Image2->isHidden()) return std::nullopt;
  return Controls(*box).Image2->pixmap().toImage();
}

QImage DockedChartImage() {
  ObjInfo* box = AccessedBox();
  if (box == nullptr || Controls(*box).Picture3 == nullptr) return QImage();
  // grab() renders the widget even when it is not on screen; RGB32 gives callers one known format
  // without transparency.
  return Controls(*box).Picture3->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void HideDockedInfoCard() {
  ObjInfo* box = AccessedBox();
  if (box == nullptr || Controls(*box).Label2.size() <= static_cast<std::size_t>(kInfoCardLabel)) return;
  if (QLabel* card = Controls(*box).Label2[static_cast<std::size_t>(kInfoCardLabel)]) card->hide();
}

void EnableViewerZoomBar() {
  if (ObjInfo* box = AccessedBox()) Controls(*box).VScroll3->setEnabled(true);
}

void RepaintDockedPictures() {
  if (ObjInfo* box = AccessedBox()) {
    Controls(*box).Picture3->update();
    if (Controls(*box).Picture6 != nullptr) Controls(*box).Picture6->update();
  }
}

void ShowPrintFrame() {
  if (ObjInfo* box = AccessedBox()) Controls(*box).Frame1[5]->setVisible(true);
}

platform::PictureBox* Picture(ToolboxPicture picture) {
  ObjInfo* box = AccessedBox();
  if (box == nullptr) return nullptr;
  // A missing entry gives null: with a single picture in Picture5, MonthNights returns it and
  // YearNights returns null.
  auto at = [](const std::vector<platform::PictureBox*>& pictures, std::size_t i) {
    return i < pictures.size() ? pictures[i] : nullptr;
  };
  switch (picture) {
    case ToolboxPicture::DockedChart: return Controls(*box).Picture3;
    case ToolboxPicture::FinderChart: return Controls(*box).Picture6;
    case ToolboxPicture::HorizonView: return Controls(*box).Picture1;
    case ToolboxPicture::DayPlot: return Controls(*box).Picture2;
    case ToolboxPicture::MonthNights: return at(Controls(*box).Picture5, 0);
    case ToolboxPicture::YearNights: return at(Controls(*box).Picture5, 1);
    case ToolboxPicture::QuickFinderPlot: return Controls(*box).Picture10;
    case ToolboxPicture::YearMonitor: return Controls(*box).Picture7;
  }
  return nullptr;
}

SolarPage* SolarTab() { return PageOfToolbox(&MakeSolarPage); }

TimePlotPage* TimePlotsTab() { return PageOfToolbox(&MakeTimePlotPage); }

TelescopePage* TelescopeTab() { return PageOfToolbox(&MakeTelescopePage); }

QTextEdit* NotebookBox() {
  ObjInfo* box = AccessedBox();
  return box != nullptr ? Controls(*box).RTF2 : nullptr;
}

void EnableMinorBodyTable(int table) {
  if (ObjInfo* box = AccessedBox()) box->EnableMinorBodyTable(table);
}

void ShowEphemerisProgress(double percent) {
  ObjInfo* box = AccessedBox();
  if (box == nullptr) return;
  Controls(*box).Picture11->SetPercent(static_cast<int>(std::lround(percent)));
  // repaint() draws at once, so progress is seen even while a long calculation keeps the event
  // loop waiting. 41.6 percent sets the bar to 42 and the text to "42%".
  Controls(*box).Picture11->repaint();
  Controls(*box).Label29->setText(core::Format(percent, u"##0") + QStringLiteral("%"));
  Controls(*box).Label29->repaint();
}

void ShowEphemerisIdle() {
  ObjInfo* box = AccessedBox();
  if (box == nullptr) return;
  // No repaint() follows here: the change shows when control returns to the event loop.
  Controls(*box).Picture11->SetPercent(0);
  Controls(*box).Label29->setText(QString::fromLatin1(kProgressIdleCaption));
}

}  // namespace toolbox
