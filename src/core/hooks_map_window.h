// The hooks of the map window: core::Hooks().Map, the entries that code on
// lower floors calls. Implemented by mapwin/ (main_chart.cpp, map_popups.cpp,
// map_window_commands.cpp), which registers them at start-up; tests register
// fakes. An empty hook does nothing (core::CallHook).
#pragma once

#include "core/hook_types.h"

#include <functional>

namespace core {

struct MapWindowHooks {
  // The map window's refresh of the main chart (Normal, or InsetShown right
  // after the navigator inset was shown).
  std::function<void(RedrawMode mode)> RedrawMainChart;
  // The map window's go-to: centres the chart on a named target and returns 1
  // when found, else 0. The text is rewritten in place (trimmed, upper case).
  std::function<int16_t(QString& target)> GoToObject;
  // The map window applies the toolbox fields and redraws the map.
  std::function<void()> ApplyChartSettings;
  // Map window. The size of the information card holding a text and the
  // width of the map, in chart units (false when the window cannot say).
  std::function<bool(const QString& text, float& width, float& height, float& mapWidth)> MeasureMapCard;
  // Shows the information card and the cross-hair. The cross-hair is a
  // corner mark on the point: LineX from (x - a, y) to (x, y), LineY from
  // (x, y + a) to (x, y), the arm a kept from the lines' previous placement
  // ((|LineY.Y2 - LineY.Y1| + |LineX.X2 - LineX.X1|) / 2).
  std::function<void(const MapCardRequest& card)> ShowMapCard;
  // The chart object list: what it shows, selecting a line from code
  // (scrolled into view, without picking it) and setting its top line.
  std::function<ChartListView()> ChartObjectListView;
  std::function<void(int line)> SelectChartListLine;
  std::function<void(int topLine)> SetChartListTopLine;
  // The outline editor's point operation at a sky position.
  std::function<void(OutlineOperation operation, float ra, float dec)> OutlineEditorOperation;
  // Map window: maximised; hidden; enabled or disabled; full screen on or off.
  std::function<void()> MaximizeMapWindow;
  std::function<void()> HideMapWindow;
  std::function<void(bool enabled)> SetMapWindowEnabled;
  // Pops up a menu of the map window at the pointer ("Zoom_Change",
  // "RTF_Help_Root", "Load_Image_Root", "ML_offset_Change", "roffset_change",
  // "contrast_change", "DSO_level_change"); its items are handled by the map
  // window.
  std::function<void(const QString& menu)> PopUpMapMenu;
  // The map window's caption label is shown (true) or hidden.
  std::function<void(bool visible)> ShowMapCaptionLabel;
  // The map's information card: transparent without a border and in the
  // card text colour (true), or opaque with a border and black text.
  std::function<void(bool transparent)> SetTransparentCards;
  // Sets the map window's background picture from a file (an empty path
  // removes it); false when the file could not be read as a picture.
  std::function<bool(const QString& path)> SetMapBackgroundPicture;
  // Fills the map window's chart object list with lines.
  std::function<void(const QStringList& lines)> ShowMapObjectList;
};

}  // namespace core
