#include "mapwin/outline_editor.h"

#include "astro/chart_projection.h"
#include "chart/outline_file.h"
#include "chart/outline_overlay.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/control_names.h"
#include "core/number_text.h"
#include "core/toolbox_controls.h"
#include "mapwin/main_chart.h"
#include "mapwin/map_tools.h"
#include "mapwin/map_view.h"
#include "platform/paths.h"
#include "platform/prompts.h"
#include "platform/safe_file.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace mapwin {

namespace {

const QString kNewLine = QStringLiteral("\r\n");
const QString kOutlinesFolder = QStringLiteral("OUTLINES");
const QString kSaveTitle = QStringLiteral("Select the overlay file where to save the data");
const QString kSaveFilter = QStringLiteral("All Files|*.*|TXT Files|*.txt");
const QString kLoadTitle = QStringLiteral("Select the overlay file to be processed");
const QString kLoadFilter = QStringLiteral("All Files|*.*|TXT Files|*.txt|OUT Files|*.out");
constexpr int kTxtFilterEntry = 2;
const QString kErrorTitle = QStringLiteral("Error");
const QString kPointAdded = QStringLiteral("Point has been added at:");

const platform::Colour kPointColour = platform::PackColour(255, 0, 0);
const platform::Colour kLineColour = platform::PackColour(0, 255, 0);

chart::OutlinePathTable& Path() { return chart::OutlinePath; }
chart::OutlinePoint& PointAt(int i) { return Path().Points[static_cast<std::size_t>(i)]; }
int Count() { return chart::OutlinePointCount(); }
void SetCount(int n) { Path().PointCount = static_cast<float>(n); }

// The current point, 0 when there is none. A current point outside the path
// (a damaged value) is dropped, so that no operation reaches past the path.
int Current() {
  const double c = core::RoundHalfEven(Path().CurrentPoint);
  if (!(c >= 0 && c <= Count())) {
    Path().CurrentPoint = 0;
    return 0;
  }
  return static_cast<int>(c);
}

// Points first .. n move up by one place, from the last down.
void MoveUpFrom(int first, int n) {
  for (int i = n; i >= first; --i) PointAt(i + 1) = PointAt(i);
}

// A full path refuses another point; true when there is room.
bool RoomForPoint() {
  if (Count() < chart::kMaxOutlinePoints) return true;
  ShowOutlineStatus(QStringLiteral("The profile already holds %1 points: no more points can be added.")
                        .arg(chart::kMaxOutlinePoints));
  return false;
}

// Draws the path at once over the main chart: a red dot at point 1, green
// lines on to every later point (breaks included) and a red circle at every
// point. Projecting a point keeps its stored Dec within 0.001 .. 89.99.
void QuickDrawing() {
  MapView* view = CurrentMapView();
  if (view == nullptr) return;
  platform::DrawingSurface& surface = view->ChartSurface();
  const double pixels = std::max(1, surface.PixelHeight()) / surface.PixelRatio();
  const double radius = 2 * std::fabs(surface.ScaleHeight()) / pixels;
  const int n = Count();
  for (int i = 1; i <= n; ++i) {
    chart::OutlinePoint& p = PointAt(i);
    float x = 0;
    float y = 0;
    astro::EquatorialToMainChart(p.Ra, p.Dec, x, y);
    if (i == 1) {
      surface.PSet(x, y, kPointColour);
    } else {
      surface.LineTo(x, y, kLineColour);
    }
    surface.Circle(x, y, radius, kPointColour);
  }
  surface.Refresh();
  if (MapToolHost* host = CurrentMapToolHost()) host->OverlaysChanged();
}

// The map after a change: the all-sky view when it shows, else the chart.
void RedrawView() {
  if (core::HorizonViewActive == -1) {
    core::CallHook(core::Hooks().SkyView.DrawHorizonView);
  } else {
    RedrawMainChart();
  }
}

QString OutlinesFolder() {
  return platform::FolderText(platform::ResolvePath(core::CurrentChartState.RootFolder, kOutlinesFolder));
}

// The file a name chosen in the save dialog stands for: the path the user
// picked, or a bare name in the OUTLINES folder. The name is the user's own
// and is kept as typed.
QString OutlineSavePath(const QString& chosen, const QString& outlines) {
  return chosen.contains(QLatin1Char('/')) ? QFileInfo(chosen).absoluteFilePath() : outlines + chosen;
}

// A name of blanks, dots or signs alone is a slip, not a name.
bool HasLetterOrDigit(const QString& name) {
  return std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

}  // namespace

QString OutlineCoordinateText(float ra, float dec) {
  return core::Format(ra, u"00.000000") + QStringLiteral("  ") + core::Format(dec, u"+#0.00000;-#0.00000");
}

void ShowOutlineStatus(const QString& text) {
  const QString status = QStringLiteral("Total points=") + core::GeneralNumberText(Count()) + kNewLine +
                         QStringLiteral("Maximal points=") + core::GeneralNumberText(chart::kMaxOutlinePoints) +
                         kNewLine + QStringLiteral("Current point is=") + core::GeneralNumberText(Current()) +
                         kNewLine + text;
  core::ToolboxControls().SetText(core::kOutlineStatusBox, status);
}

void OutlineAppendPoint(float& ra, float& dec) {
  if (!RoomForPoint()) return;
  const int n = Count() + 1;
  SetCount(n);
  PointAt(n) = chart::OutlinePoint{ra, dec};
  ShowOutlineStatus(kPointAdded + kNewLine + OutlineCoordinateText(ra, dec));
  QuickDrawing();
}

void OutlineInsertPoint(float& ra, float& dec) {
  if (!RoomForPoint()) return;
  const int n = Count();
  const int c = Current();
  if (n != 0 && c != n) {
    // The new point follows the current point, which stays current.
    MoveUpFrom(c + 1, n);
    PointAt(c + 1) = chart::OutlinePoint{ra, dec};
    SetCount(n + 1);
    RedrawMainChart();
  } else {
    SetCount(n + 1);
    PointAt(n + 1) = chart::OutlinePoint{ra, dec};
  }
  ShowOutlineStatus(kPointAdded + kNewLine + OutlineCoordinateText(ra, dec));
  QuickDrawing();
}

void OutlineInsertBreak() {
  const int n = Count();
  const int c = Current();
  if (n == 0 || c == n || !RoomForPoint()) return;
  MoveUpFrom(c + 1, n);
  PointAt(c + 1) = chart::OutlinePoint{-1, 0};
  SetCount(n + 1);
  // The place of the break: the point it follows, or the one it precedes.
  const chart::OutlinePoint& near = PointAt(c >= 1 ? c : 2);
  ShowOutlineStatus(QStringLiteral("Discontinuing point has been added at:") + kNewLine +
                    OutlineCoordinateText(near.Ra, near.Dec));
  RedrawMainChart();
}

void OutlineChangePoint(float& ra, float& dec) {
  const int c = Current();
  if (c < 1) return;
  PointAt(c) = chart::OutlinePoint{ra, dec};
  ShowOutlineStatus(QStringLiteral("Point (") + core::GeneralNumberText(c) + QStringLiteral(") has been changed to:") +
                    kNewLine + OutlineCoordinateText(ra, dec));
  RedrawMainChart();
}

void OutlineRemovePoint() {
  const int c = Current();
  if (c < 1) return;
  const int n = Count();
  const chart::OutlinePoint removed = PointAt(c);
  for (int i = c; i < n; ++i) PointAt(i) = PointAt(i + 1);
  SetCount(n - 1);
  Path().CurrentPoint = 0;
  ShowOutlineStatus(QStringLiteral("Point (") + core::GeneralNumberText(c) + QStringLiteral(") has been removed:") +
                    kNewLine + OutlineCoordinateText(removed.Ra, removed.Dec));
  RedrawMainChart();
}

void OutlineClear() {
  SetCount(0);
  Path().CurrentPoint = 0;
  ShowOutlineStatus(QStringLiteral("Current profile has been erased. New points can be added now."));
  RedrawMainChart();
}

void OutlineDeleteBreaks() {
  const int n = Count();
  int kept = 0;
  for (int i = 1; i <= n; ++i) {
    if (PointAt(i).Ra >= 0) PointAt(++kept) = PointAt(i);
  }
  SetCount(kept);
  // A current point past the shortened path is dropped.
  Current();
  RedrawMainChart();
}

void OutlineSave() {
  const QString folder = OutlinesFolder();
  const std::optional<QString> chosen =
      platform::prompts().SaveFile(kSaveTitle, folder, kSaveFilter, kTxtFilterEntry);
  if (!chosen || chosen->isEmpty()) return;
  const QString path = OutlineSavePath(*chosen, folder);
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const QString target = path.left(slash + 1);
  if (!HasLetterOrDigit(path.mid(slash + 1))) {
    platform::prompts().Message(QStringLiteral("Outlines are saved in the folder ") + target +
                                    QStringLiteral(" under a name with a letter or a digit"),
                                kErrorTitle);
    return;
  }
  if (QDir(target) == QDir(folder)) QDir().mkpath(folder);
  const bool joinEnds = core::ToolboxControls().Value(core::kOutlineJoinEndsCheck) == 1;
  QString reason;
  if (!platform::WriteFileSafely(path, chart::OutlineText(Path(), joinEnds), false, &reason)) {
    platform::prompts().Message(platform::CouldNotWriteMessage(path) + QStringLiteral(": ") + reason, kErrorTitle);
  }
}

void OutlineEditorOperation(core::OutlineOperation operation, float ra, float dec) {
  using Operation = core::OutlineOperation;
  switch (operation) {
    case Operation::Insert: OutlineInsertPoint(ra, dec); break;
    case Operation::MovePoint: OutlineChangePoint(ra, dec); break;
    case Operation::RemovePoint: OutlineRemovePoint(); break;
    case Operation::BreakAt: OutlineInsertBreak(); break;
    case Operation::Append: OutlineAppendPoint(ra, dec); break;
  }
}

void LoadOutlineFromDialog() {
  const std::optional<QString> chosen =
      platform::prompts().OpenFile(kLoadTitle, OutlinesFolder(), kLoadFilter, kTxtFilterEntry);
  if (!chosen || chosen->isEmpty() || !QFileInfo(*chosen).isFile()) return;
  core::ToolboxControls().SetText(core::kOutlineFileBox, chosen->toUpper());
  if (!chart::LoadOutlineFile(*chosen, Path())) {
    platform::prompts().Message(QStringLiteral("Could not read ") + *chosen, kErrorTitle);
    return;
  }
  RedrawView();
}

}  // namespace mapwin
