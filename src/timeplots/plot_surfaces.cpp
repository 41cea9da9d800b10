/*
 * Connects the widgets of the toolbox and the map window to the time plots. Attaching installs
 * event filters that convert a pointer's pixel into plot units with the scale left by the last
 * drawing, show the read-out on a move and hand the instant to the SetTime call on a release. In
 * the other direction, a host object lends the altitude plots their surfaces, list choices and
 * label updates. Changes of page or target lead to a redraw through the program's hooks. The
 * toolbox page is looked up afresh by the host and the redraw functions, which do nothing useful
 * without it.
 */
#include "timeplots/plot_surfaces.h"

#include "astro/sky_time.h"
#include "core/app_hooks.h"
#include "core/map_time.h"
#include "core/observer_site.h"
#include "mapwin/map_window.h"
#include "platform/picture_box.h"
#include "timeplots/altitude_plots.h"
#include "timeplots/plot_graph.h"
#include "timeplots/plot_pointers.h"
#include "timeplots/time_cursor.h"
#include "timeplots/year_monitor.h"
#include "toolbox/info_tab.h"
#include "toolbox/map_time.h"
#include "toolbox/toolbox_access.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QVariant>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace timeplots {

namespace {

constexpr int kDayCursorLabels = 4;  // Label8(0) .. Label8(3)
// TagSurface stores the plot's kind under this property and the event filter reads it back, so one
// filter can serve several pictures.
const char* const kSurfaceProperty = "plotSurface";
// The attach functions look for a filter of this name to tell whether a window is already
// connected.
const QString kToolboxFilterName = QStringLiteral("TimePlotPointers");
const QString kStripFilterName = QStringLiteral("StripPointers");

// Gives null for an index outside the list, -1 included, so callers handle a missing widget and a
// missing index with one test.
template <class W>
W* At(const std::vector<W*>& widgets, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < widgets.size() ? widgets[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

void CallShowHorizontalEphemeris(core::EphemerisMode mode) {
  core::CallHook(core::Hooks().TimePlots.ShowHorizontalEphemeris, mode);
}

// The controls of one plot of the toolbox: its picture, its cross-hair and
// its value and caption labels.
struct PlotControls {
  // These pointers are borrowed from the page and may be null; the helpers that place lines and
  // set labels skip null ones.
  platform::PictureBox* Picture = nullptr;
  QFrame* Vertical = nullptr;
  QFrame* Horizontal = nullptr;
  QLabel* Value = nullptr;
  QLabel* Caption = nullptr;
};

// The day plot has no caption label here because its date and time go to Label8(0) through
// ShowDayCursor. The map strip gets an empty set, and the pointer functions stop at its null
// Picture.
PlotControls ControlsOf(toolbox::TimePlotPage& box, PlotPointerSurface surface) {
  switch (surface) {
    case PlotPointerSurface::DayPlot:
      return {box.Picture2, At(box.Line1, 0), At(box.Line1, 1), At(box.Label8, 8), nullptr};
    case PlotPointerSurface::FinderPlot:
      return {box.Picture10, At(box.Line1, 2), At(box.Line1, 3), At(box.Label8, 11), At(box.Label8, 12)};
    case PlotPointerSurface::MonthChart:
      return {At(box.Picture5, 0), At(box.Line2, 0), At(box.Line3, 0), At(box.Label8, 6), At(box.Label8, 4)};
    case PlotPointerSurface::YearChart:
      return {At(box.Picture5, 1), At(box.Line2, 1), At(box.Line3, 1), At(box.Label8, 7), At(box.Label8, 5)};
    case PlotPointerSurface::YearMonitor:
      return {box.Picture7, At(box.Line2, 2), At(box.Line3, 2), At(box.Label8, 9), At(box.Label8, 10)};
    case PlotPointerSurface::MapStrip: break;
  }
  return {};
}

// A line of the cross-hair between two points of the plot's scale.
void PlaceLine(QFrame* line, const platform::DrawingSurface& surface, double x1, double y1, double x2, double y2) {
  if (line == nullptr) return;
  const QPointF a = surface.ToDevice(x1, y1);
  const QPointF b = surface.ToDevice(x2, y2);
  // The corners are sorted because plot y runs upward and pixels downward: the lower end of a
  // vertical line has the larger pixel y, and the height would come out negative.
  const int left = static_cast<int>(std::lround(std::min(a.x(), b.x())));
  const int right = static_cast<int>(std::lround(std::max(a.x(), b.x())));
  const int top = static_cast<int>(std::lround(std::min(a.y(), b.y())));
  const int bottom = static_cast<int>(std::lround(std::max(a.y(), b.y())));
  // A cross-hair line has no extent in one direction, so at least one pixel is kept to make it
  // visible. The geometry is relative to the line's parent, which must therefore share its origin
  // with the plot's picture.
  line->setGeometry(left, top, std::max(1, right - left), std::max(1, bottom - top));
  line->show();
  line->raise();
}

void SetLabel(QLabel* label, const QString& text) {
  if (label != nullptr) label->setText(text);
}

// The day plot's read-out of the instant x (days since PlotOriginJD) for
// the body chosen in its list.
TimeCursorReadout DayCursorAt(toolbox::TimePlotPage& box, double x) {
  QComboBox* list = At(box.Combo1, toolbox::kDayList);
  // A missing list is passed on as kCursorNoEntry, while a list with nothing chosen gives Qt's
  // index -1.
  const int entry = list != nullptr ? list->currentIndex() : kCursorNoEntry;
  return ShowTimeCursor(static_cast<float>(x), entry);
}

// The day plot's date, time and heights in Label8(0) .. Label8(3); the
// Moon's label keeps its text when the Moon could not be computed.
void ShowDayCursor(toolbox::TimePlotPage& box, const TimeCursorReadout& cursor) {
  // The Moon's empty text only fills the array; the loop skips that entry when there is no value.
  const QString texts[kDayCursorLabels] = {cursor.DateTime, cursor.Target, cursor.Sun,
                                           cursor.Moon.value_or(QString())};
  for (int i = 0; i < kDayCursorLabels; ++i) {
    if (i == kDayCursorLabels - 1 && !cursor.Moon) continue;
    SetLabel(At(box.Label8, i), texts[i]);
  }
}

// The day plot's read-out at the map time (its present line) with the
// target's height there: the labels under the plot are filled as soon as it
// is drawn, before the pointer comes over it.
void ShowDayReadoutAtMapTime(toolbox::TimePlotPage& box) {
  // The instant kept within the plot, as the pointer's is.
  const double x = ReadPlotPointer(PlotPointerSurface::DayPlot, astro::CurrentJulianDay - PlotOriginJD, 0).X;
  const TimeCursorReadout cursor = DayCursorAt(box, x);
  // A second pass is needed because the height is known only after the cursor has been computed
  // for the clamped x. It formats the height just as a pointer at that height would show it.
  SetLabel(At(box.Label8, 8), ReadPlotPointer(PlotPointerSurface::DayPlot, x, cursor.TargetHeight).Value);
  ShowDayCursor(box, cursor);
}

// A night chart's read-out at the map time: its date (the column) and its
// clock time (the height, 12 to 36 hours), placed as a pointer there would
// read them.
void ShowNightReadoutAtMapTime(toolbox::TimePlotPage& box, PlotPointerSurface surface) {
  // Only the two night charts may be passed: the map strip's mode -1 would become a huge index
  // after the cast.
  const auto mode = static_cast<std::size_t>(PlotPointerMode(surface));
  const double days = astro::CurrentJulianDay + core::TimeZoneOffset / 24.0 - PlotOrigins[mode];
  // Rounding puts an evening and the morning after it in one column. Local time 9.75 days after
  // the origin gives column 10 and y = 18; 10.25 gives column 10 and y = 30. PlotReleaseInstant
  // reverses this, so the caption shows the map time's own date.
  const double column = std::round(days);
  const PlotPointerReadout readout = ReadPlotPointer(surface, column, 24 + (days - column) * 24);
  const PlotControls controls = ControlsOf(box, surface);
  SetLabel(controls.Value, readout.Value);
  SetLabel(controls.Caption, readout.Caption);
}

// The pointer moved over a plot of the toolbox, at (px, py) pixels.
void PlotPointerMoved(toolbox::TimePlotPage& box, PlotPointerSurface surface, QPointF pixel) {
  // The monitor ignores moves while Combo7 is missing or disabled.
  if (surface == PlotPointerSurface::YearMonitor && (box.Combo7 == nullptr || !box.Combo7->isEnabled())) return;
  const PlotControls controls = ControlsOf(box, surface);
  if (controls.Picture == nullptr) return;
  // Moving over the plot is enough to give it the keyboard focus; no click is needed.
  controls.Picture->setFocus(Qt::MouseFocusReason);
  const platform::DrawingSurface& scale = controls.Picture->Surface();
  const QPointF at = scale.FromDevice(pixel.x(), pixel.y());
  const double top = scale.ScaleTop();
  // ScaleHeight is negative once PlotGraph has scaled the surface, so bottom is less than top; the
  // clamping in ReadPlotPointer accepts the bounds in this order.
  const double bottom = scale.ScaleTop() + scale.ScaleHeight();
  const PlotPointerReadout readout = ReadPlotPointer(surface, at.x(), at.y(), top, bottom);

  // The mode cannot be -1 here, since the map strip has no picture in ControlsOf and has already
  // returned.
  const auto mode = static_cast<std::size_t>(PlotPointerMode(surface));
  if (surface == PlotPointerSurface::YearMonitor) {
    // The monitor's y range changes with its data and is not recorded with the x range, so its
    // lines span the whole visible scale, margins included.
    PlaceLine(controls.Vertical, scale, readout.X, top, readout.X, bottom);
    PlaceLine(controls.Horizontal, scale, scale.ScaleLeft(), readout.Y, scale.ScaleLeft() + scale.ScaleWidth(),
              readout.Y);
  } else {
    const bool night = surface == PlotPointerSurface::MonthChart || surface == PlotPointerSurface::YearChart;
    const double yLow = night ? 12 : -90;
    const double yHigh = night ? 36 : 90;
    // In the other plots the lines stop at the edges of the data area and leave the margins with
    // the tick labels free.
    PlaceLine(controls.Vertical, scale, readout.X, yLow, readout.X, yHigh);
    PlaceLine(controls.Horizontal, scale, PlotStarts[mode], readout.Y, PlotEnds[mode], readout.Y);
  }
  SetLabel(controls.Value, readout.Value);
  SetLabel(controls.Caption, readout.Caption);
  // The clamped x is used, so the heights below the plot belong to the instant marked by the
  // cross-hair.
  if (surface == PlotPointerSurface::DayPlot) ShowDayCursor(box, DayCursorAt(box, readout.X));
}

void PlotReleased(toolbox::TimePlotPage& box, PlotPointerSurface surface, QPointF pixel) {
  const PlotControls controls = ControlsOf(box, surface);
  if (controls.Picture == nullptr) return;
  const platform::DrawingSurface& scale = controls.Picture->Surface();
  const QPointF at = scale.FromDevice(pixel.x(), pixel.y());
  // The point is not clamped, so a release in a margin can set a time beyond the plotted range.
  const double instant = PlotReleaseInstant(surface, at.x(), at.y());
  const PlotReleaseCall call = ReleaseCallOf(surface);
  // The time is set before the page is redrawn: PlotGraph takes its origin from the map time, and
  // the opposite order would draw the old one. An empty SetTime is skipped.
  if (const auto& setTime = PlotSurfaceWindowCalls().SetTime) setTime(instant, call.Replot, call.Upcomast);
  if (call.InfoPageChange) InfoPageChange();
}

// The pointer events of the toolbox's plots.
class PlotPointerFilter final : public QObject {
 public:
  // The window is the filter's parent and deletes it; the page referred to by box_ must live at
  // least as long.
  explicit PlotPointerFilter(toolbox::TimePlotPage& box) : QObject(&box.Window), box_(box) {
    setObjectName(kToolboxFilterName);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QVariant tag = watched->property(kSurfaceProperty);
    // An object without the tag is none of the plots, and its events pass untouched.
    if (!tag.isValid()) return false;
    const auto surface = static_cast<PlotPointerSurface>(tag.toInt());
    if (event->type() == QEvent::MouseMove) {
      PlotPointerMoved(box_, surface, static_cast<QMouseEvent*>(event)->position());
    } else if (event->type() == QEvent::MouseButtonRelease) {
      PlotReleased(box_, surface, static_cast<QMouseEvent*>(event)->position());
    }
    // Returning false lets the picture handle the event as well.
    return false;
  }

 private:
  toolbox::TimePlotPage& box_;
};

// The pointer over the map window's altitude strip.
class StripPointerFilter final : public QObject {
 public:
  explicit StripPointerFilter(mapwin::MapWindow& window) : QObject(&window), window_(window) {
    setObjectName(kStripFilterName);
  }

 protected:
  // The watched object needs no check, because this filter is installed on the strip's picture
  // alone.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) {
      Moved(static_cast<QMouseEvent*>(event)->position());
    } else if (event->type() == QEvent::MouseButtonRelease) {
      Released(static_cast<QMouseEvent*>(event)->position());
    }
    return false;
  }

 private:
  void Moved(QPointF pixel) {
    mapwin::AltitudeStripPicture* strip = window_.Picture2;
    QLabel* label = window_.Label9;
    if (strip == nullptr || label == nullptr) return;
    const platform::DrawingSurface& scale = strip->Surface();
    const QPointF at = scale.FromDevice(pixel.x(), pixel.y());
    const PlotPointerReadout readout = ReadPlotPointer(PlotPointerSurface::MapStrip, at.x(), at.y());
    label->setText(readout.Caption);
    // The label takes the size of its new text before it is measured; otherwise it would be placed
    // by the size of the previous text.
    label->adjustSize();
    // The label's pixel size is turned into scale units for PlaceStripLabel. The absolute value is
    // taken because an upward y scale has a negative step per pixel.
    const double width = label->width() * std::fabs(scale.UnitsPerPixelX());
    const double height = label->height() * std::fabs(scale.UnitsPerPixelY());
    const StripLabelPlace place = PlaceStripLabel(at.x(), at.y(), width, height, scale.ScaleLeft(),
                                                  scale.ScaleLeft() + scale.ScaleWidth());
    const QPointF corner = scale.ToDevice(place.Left, place.Top);
    // The corner is relative to the strip, so the strip's own position is added. This holds as
    // long as label and strip have the same parent.
    label->move(strip->geometry().topLeft() + corner.toPoint());
    label->show();
    label->raise();
  }

  void Released(QPointF pixel) {
    mapwin::AltitudeStripPicture* strip = window_.Picture2;
    if (strip == nullptr) return;
    const QPointF at = strip->Surface().FromDevice(pixel.x(), pixel.y());
    const double instant = PlotReleaseInstant(PlotPointerSurface::MapStrip, at.x(), at.y());
    const PlotReleaseCall call = ReleaseCallOf(PlotPointerSurface::MapStrip);
    // The wait cursor stays on for the whole SetTime call, and SetPointer ends it afterwards, also
    // when no SetTime is set.
    window_.setCursor(Qt::WaitCursor);
    if (const auto& setTime = PlotSurfaceWindowCalls().SetTime) setTime(instant, call.Replot, call.Upcomast);
    window_.SetPointer(mapwin::MapPointer::Normal);
  }

  mapwin::MapWindow& window_;
};

// The toolbox lends the altitude plots its picture boxes and lists.
class ToolboxPlotHost final : public AltitudePlotHost {
 public:
  platform::DrawingSurface* PlotSurface(int mode) override {
    // The picture is looked up on each call and not stored, so the host holds no pointer to a
    // toolbox that may have gone.
    platform::PictureBox* picture = PictureOf(mode);
    return picture != nullptr ? &picture->Surface() : nullptr;
  }
  bool PlotSurfaceHidden(int mode) const override {
    platform::PictureBox* picture = PictureOf(mode);
    // A missing picture counts as hidden, so a caller testing this alone does not take it for a
    // visible plot.
    return picture == nullptr || picture->isHidden();
  }
  int TargetEntry(int mode) const override {
    toolbox::TimePlotPage* box = toolbox::TimePlotsTab();
    if (box == nullptr) return -1;
    const int list = mode == kPlotAltitudeDay    ? toolbox::kDayList
                     : mode == kPlotMonthNights ? toolbox::kMonthList
                     : mode == kPlotYearNights  ? toolbox::kYearList
                                                : -1;
    // A mode without a target list has index -1, for which At gives null and the answer is -1, the
    // same as for an empty choice.
    QComboBox* combo = At(box->Combo1, list);
    return combo != nullptr ? combo->currentIndex() : -1;
  }
  int QuickFinderPage() const override {
    toolbox::TimePlotPage* box = toolbox::TimePlotsTab();
    return box != nullptr && box->SSTab12 != nullptr ? box->SSTab12->currentIndex() : -1;
  }
  void SetBusy(bool busy) override {
    if (busy) {
      // Qt stacks override cursors, so each call with true needs one with false; an unmatched one
      // leaves the wait cursor on or removes someone else's.
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QGuiApplication::restoreOverrideCursor();
    }
  }
  void Refresh(int mode) override {
    // The update only schedules a repaint of the picture. The labels below are filled from the
    // origins and ranges of the last drawing, so Refresh belongs after the plot is drawn.
    if (platform::PictureBox* picture = PictureOf(mode)) picture->update();
    toolbox::TimePlotPage* box = toolbox::TimePlotsTab();
    if (box == nullptr) return;
    // The labels under a plot of the Info tab read out the map time until
    // the pointer comes over it.
    if (mode == kPlotAltitudeDay) ShowDayReadoutAtMapTime(*box);
    if (mode == kPlotMonthNights) ShowNightReadoutAtMapTime(*box, PlotPointerSurface::MonthChart);
    if (mode == kPlotYearNights) ShowNightReadoutAtMapTime(*box, PlotPointerSurface::YearChart);
  }

 private:
  static platform::PictureBox* PictureOf(int mode) {
    toolbox::TimePlotPage* box = toolbox::TimePlotsTab();
    if (box == nullptr) return nullptr;
    switch (mode) {
      case kPlotAltitudeDay: return box->Picture2;
      case kPlotMonthNights: return At(box->Picture5, 0);
      case kPlotYearNights: return At(box->Picture5, 1);
      // Through this host, mode 5 leads to Picture10. The year monitor does not come this way:
      // PlotToolboxYearMonitor hands over the surface of Picture7 itself.
      case kPlotAutoScale: return box->Picture10;
      default: return nullptr;
    }
  }
};

ToolboxPlotHost& TheToolboxHost() {
  // The host is created on first use and lasts until the program ends, so the pointer given to
  // SetAltitudePlotHost stays valid.
  static ToolboxPlotHost host;
  return host;
}

void TagSurface(QWidget* picture, PlotPointerSurface surface, QObject* filter) {
  if (picture == nullptr) return;
  picture->setProperty(kSurfaceProperty, static_cast<int>(surface));
  // Without tracking, Qt reports moves only while a button is held down, and the read-out would
  // not follow a free pointer.
  picture->setMouseTracking(true);
  picture->installEventFilter(filter);
}

}  // namespace

PlotSurfaceCalls& PlotSurfaceWindowCalls() {
  // The calls start out with the toolbox's SetTime. Callers get a reference and may replace it;
  // ResetPlotSurfaceCalls puts the default back.
  static PlotSurfaceCalls calls{toolbox::SetTime};
  return calls;
}

void ResetPlotSurfaceCalls() { PlotSurfaceWindowCalls() = PlotSurfaceCalls{toolbox::SetTime}; }

void InfoPageChange() {
  toolbox::TimePlotPage* box = toolbox::TimePlotsTab();
  if (box == nullptr || box->SSTab3 == nullptr) return;
  // Only the page in front is redrawn. The finder page has a hook of its own, and an index that
  // matches no page, such as -1 for an empty tab widget, draws nothing.
  switch (box->SSTab3->currentIndex()) {
    case toolbox::kDayPage: CallShowHorizontalEphemeris(core::EphemerisMode::DayPlot); break;
    case toolbox::kMonthPage: CallShowHorizontalEphemeris(core::EphemerisMode::MonthChart); break;
    case toolbox::kYearPage: CallShowHorizontalEphemeris(core::EphemerisMode::YearChart); break;
    case toolbox::kFinderPage:
      core::CallHook(core::Hooks().Viewer.RenderFinderChart);
      break;
    default: break;
  }
}

void TargetListClick(int box) {
  toolbox::TimePlotPage* window = toolbox::TimePlotsTab();
  if (window == nullptr) return;
  QComboBox* chosen = At(window->Combo1, box);
  if (chosen == nullptr) return;
  core::EphemerisMode mode;
  switch (box) {
    case toolbox::kDayList: mode = core::EphemerisMode::DayPlot; break;
    case toolbox::kMonthList: mode = core::EphemerisMode::MonthChart; break;
    case toolbox::kYearList: mode = core::EphemerisMode::YearChart; break;
    // A list that belongs to none of the three plots neither changes the others nor draws.
    default: return;
  }
  // Setting a list from here raises its own change handling, which stops
  // once the three lists agree: each plot is drawn once per change.
  const int entry = chosen->currentIndex();
  // Setting another list calls this function again for that list before the loop goes on. The
  // nested calls find fewer lists that differ, and each draws its own plot on the way out, so the
  // plot of the list first changed is drawn last.
  for (QComboBox* other : window->Combo1) {
    if (other != nullptr && other != chosen && other->currentIndex() != entry) other->setCurrentIndex(entry);
  }
  // Without a map time there is no instant to plot for; the lists have been brought into step all
  // the same.
  if (!core::MapTimeText.trimmed().isEmpty()) CallShowHorizontalEphemeris(mode);
}

void PlotToolboxYearMonitor(double jd) {
  toolbox::TimePlotPage* box = toolbox::TimePlotsTab();
  if (box == nullptr || box->Picture7 == nullptr || box->Combo5 == nullptr || box->Combo7 == nullptr) return;
  // The drawing goes straight to the picture's surface, and the update after it brings the result
  // to the screen.
  PlotYearMonitor(jd, box->Combo5->currentIndex(), box->Combo7->currentIndex(), box->Picture7->Surface());
  box->Picture7->update();
}

void AttachTimePlots(toolbox::TimePlotPage& box) {
  // The host is registered on every call, even when the window already has its filter.
  SetAltitudePlotHost(&TheToolboxHost());
  // A second filter would handle each event again, so one release would set the time twice.
  if (box.Window.findChild<PlotPointerFilter*>(kToolboxFilterName, Qt::FindDirectChildrenOnly) != nullptr) return;
  auto* filter = new PlotPointerFilter(box);
  TagSurface(box.Picture2, PlotPointerSurface::DayPlot, filter);
  TagSurface(box.Picture10, PlotPointerSurface::FinderPlot, filter);
  TagSurface(At(box.Picture5, 0), PlotPointerSurface::MonthChart, filter);
  TagSurface(At(box.Picture5, 1), PlotPointerSurface::YearChart, filter);
  TagSurface(box.Picture7, PlotPointerSurface::YearMonitor, filter);
  for (int i = 0; i < static_cast<int>(box.Combo1.size()); ++i) {
    if (QComboBox* list = box.Combo1[static_cast<std::size_t>(i)]) {
      // The index is captured by value, since the loop variable is gone when the signal arrives.
      // With the filter as context object, Qt drops the connection when the filter is deleted.
      QObject::connect(list, &QComboBox::currentIndexChanged, filter, [i] { TargetListClick(i); });
    }
  }
  if (box.SSTab3 != nullptr) {
    QObject::connect(box.SSTab3, &QTabWidget::currentChanged, filter, [] { InfoPageChange(); });
  }
  // The Quick Finder's interval tabs redraw through the Quick Finder's own
  // refresh, which draws the plot only while its tab shows.
}

void AttachMapStrip(mapwin::MapWindow& window) {
  if (window.Picture2 == nullptr) return;
  // As with the toolbox, a window gets one filter however often it is attached; its picture needs
  // no tag, because the filter serves the strip only.
  if (window.findChild<StripPointerFilter*>(kStripFilterName, Qt::FindDirectChildrenOnly) != nullptr) return;
  auto* filter = new StripPointerFilter(window);
  window.Picture2->setMouseTracking(true);
  window.Picture2->installEventFilter(filter);
}

}  // namespace timeplots
