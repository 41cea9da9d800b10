/*
 * Builds one of two tables when a panel button is pressed and shows it in a modal list window.
 * EphemerisTableCommand raises gBusy, runs the table maker with a progress callback, lowers gBusy,
 * reports a series file problem if there was one, and hands the lines to the single efemlist,
 * whose ShowTable fills, places and runs it. The window computes nothing itself: it fits its list,
 * copies the lines out on a right click and brings the toolbox back when it ends.
 */
#include "timeplots/efemlist.h"

#include "astro/planet_ephemeris.h"
#include "astro/sky_coordinates.h"
#include "core/app_hooks.h"
#include "core/number_text.h"
#include "core/report_save.h"
#include "core/toolbox_controls.h"
#include "mapwin/window_places.h"
#include "platform/fixed_pitch_font.h"
#include "timeplots/moon_phases.h"
#include "toolbox/ephemeris_panel.h"
#include "toolbox/toolbox_access.h"
#include "toolbox/toolbox_widgets.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace timeplots {

namespace {

// Needed because the progress callback processes pending events in the middle of a build, so a
// second button press can arrive before the first is finished.
bool gBusy = false;

// The list's font: "Monotype.com" 8.25 points, a fixed-pitch face here.
constexpr double kListFontPoints = 8.25;
// The window's size as the form makes it, pixels.
constexpr QSize kInitialSize(760, 480);

QStringList ListLines(const QListWidget& list) {
  QStringList lines;
  for (int i = 0; i < list.count(); ++i) lines << list.item(i)->text();
  return lines;
}

// The progress strip and its label on the toolbox, when the toolbox exists.
void ShowProgress(int step, int lastStep) {
  // The ephemeris table counts its rows from -1, so its first step is held at 0 per cent; step 15
  // of 31 shows about 48.
  const int done = std::max(step, 0);
  toolbox::ShowEphemerisProgress(lastStep > 0 ? 100.0 * done / lastStep : 100.0);
}

void ShowIdle() {
  toolbox::ShowEphemerisIdle();
}

// Clears the busy flag on every way out.
struct BusyGuard {
  BusyGuard() { gBusy = true; }
  ~BusyGuard() { gBusy = false; }
};

}  // namespace

efemlist::efemlist(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("efemlist"));
  setModal(true);
  setWindowIcon(QApplication::windowIcon());
  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setFont(platform::FixedPitchFont(kListFontPoints));
  List1->setUniformItemSizes(true);
  // Mouse events go to the list's viewport, not to the list, so the filter has to sit there.
  List1->viewport()->installEventFilter(this);
  resize(kInitialSize);
  List1->setGeometry(0, 0, width(), height());
  // The list has just been given the whole window, so this difference is zero, and resizeEvent
  // keeps it so at later sizes.
  margins_ = size() - List1->size();
}

void efemlist::Fill(const TableLines& table, const QString& caption) {
  List1->clear();
  List1->addItems(table.Lines);
  setWindowTitle(caption);
  if (table.Selected >= 0 && table.Selected < List1->count()) {
    List1->setCurrentRow(table.Selected);
    List1->scrollToItem(List1->item(table.Selected), QAbstractItemView::PositionAtCenter);
  }
}

void efemlist::ShowTable(const TableLines& table, const QString& caption) {
  Fill(table, caption);
  // At the top-left corner of the screen, unless it would cover the toolbox
  // there.
  mapwin::PlaceWindowCoveringLeast(*this);
  exec();
}

void efemlist::ListButtonReleased(Qt::MouseButton button) {
  if (button != Qt::RightButton) return;
  core::CopyAndSaveReport(ListLines(*List1));
}

void efemlist::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  List1->resize(std::max(width() - margins_.width(), 0), std::max(height() - margins_.height(), 0));
}

// The close button and Escape both end a QDialog through here, so one override covers them.
void efemlist::done(int result) {
  QDialog::done(result);
  // The window's end shows the toolbox again.
  core::CallHook(core::Hooks().ToolboxWindow.ShowToolbox);
}

bool efemlist::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List1->viewport() && event->type() == QEvent::MouseButtonRelease) {
    ListButtonReleased(static_cast<QMouseEvent*>(event)->button());
  }
  // The release is passed on, so the list still handles it as usual.
  return QDialog::eventFilter(watched, event);
}

bool EphemerisTableBusy() { return gBusy; }

EphemerisTableOptions PanelOptions() {
  const core::ToolboxControlStore& store = core::ToolboxControls();
  EphemerisTableOptions options;
  for (int i = 0; i < kColumnBoxCount; ++i) {
    options.Ticked[static_cast<std::size_t>(i)] = store.Value(core::ControlName(QStringLiteral("Check16"), i)) != 0;
  }
  for (int i = 0; i < kSpanCount; ++i) {
    // The first chosen button decides; with none chosen SpanDays keeps its default of 31.
    if (store.Value(core::ControlName(QStringLiteral("Option4"), i)) != 0) {
      options.SpanDays = kSpanDays[static_cast<std::size_t>(i)];
      break;
    }
  }
  return options;
}

void EphemerisTableCommand(core::EphemerisTableButton button) {
  if (gBusy) return;
  TableLines table;
  QString caption;
  {
    // The guard lives only in this block: the flag must be down before ShowTable, which does not
    // return until the window is closed.
    BusyGuard busy;
    const TableProgress progress = [](int step, int lastStep) {
      ShowProgress(step, lastStep);
      QCoreApplication::processEvents();
    };
    if (button == core::EphemerisTableButton::MoonPhases) {
      table = MoonPhasesTable(progress);
      caption = QString::fromLatin1(kMoonPhasesCaption);
    } else {
      table = MakeEphemerisTable(astro::ConstellationLimits, PanelOptions(), progress);
      caption = QString::fromLatin1(kEphemerisCaption);
    }
    ShowIdle();
  }
  // Reported once, after the build; the table is still shown afterwards.
  if (table.SeriesStatus != astro::SeriesFileStatus::Ok) {
    astro::ReportSeriesFileProblem(table.SeriesStatus, table.FailedFile);
  }
  efemlist::Instance().ShowTable(table, caption);
}

void RegisterEphemerisTableHooks() { core::Hooks().TimePlots.EphemerisTableCommand = EphemerisTableCommand; }

}  // namespace timeplots
