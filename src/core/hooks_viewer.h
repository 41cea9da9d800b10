// The hooks of the object viewer, its charts, prints and copies:
// core::Hooks().Viewer, the entries that code on lower floors calls.
// Implemented by viewer/ (object_viewer.cpp, photo.cpp, print_commands.cpp,
// viewer_maps.cpp), which registers them at start-up; tests register fakes. An
// empty hook does nothing (core::CallHook).
#pragma once

#include "core/hook_types.h"

#include <functional>

namespace core {

struct ViewerHooks {
  // The viewer window's outer frame and whether it is shown; nullopt before
  // it exists.
  std::function<std::optional<QRect>()> ViewerFrame;
  std::function<bool()> ViewerVisible;
  std::function<void(int left, int top)> MoveViewer;
  // Empties the report list of the viewer window.
  std::function<void()> ClearReportList;
  // Hides the viewer window (a colour scheme, the end of the program).
  std::function<void()> HideViewer;
  // Closes the viewer window the way a report ends: ticks "Docked", enables
  // the map window and the toolbox, hides the window, and shows, refreshes
  // and focuses the toolbox.
  std::function<void()> CloseReportWindow;
  // Later issues. The viewer shows an object (DefaultView after a pick on
  // the chart, else Refresh; an empty picture path lets it choose).
  std::function<void(ViewerOption option, const QString& picturePath)> ShowObjectViewer;
  // Shows (true) or hides (false) the viewer window; showing gives it the focus.
  std::function<void(bool show)> ShowViewer;
  // Draws the viewer's detail map of the active object around a position
  // (hours, degrees).
  std::function<void(float ra, float dec)> RenderMapView;
  // Viewer: its hidden picture takes the picture it shows (the "Image" button).
  std::function<void()> CopyViewerPicture;
  // Shows a report in the report window, which disables the map window and
  // the toolbox until the user closes it (or saves it with a right click).
  std::function<void(const ReportRequest& report)> ShowReport;
  // The toolbox command families with their own logic, by command: print,
  // draft and printer (Draft, Print, PrinterSetup); background pictures
  // (RestorePictureDefaults, MoveOntoPicture, LoadBackgroundPicture,
  // RotateScaleOntoPicture, SaveMapPicture, PasteBackgroundPicture); database
  // build and record correction (BuildDatabases, RebuildIndex,
  // CorrectionSource, CorrectionTarget, CorrectRecord); time, colour, overlay
  // and batch-file commands (TimeNow, StarFillColour, LoadTrackFile,
  // ClearTrackFile, DsoLabelColour, DsoCircleColour, BatchListFile,
  // BatchOutputFolder; the outline loader LoadOutline is the map window's).
  std::function<void(ToolboxCommandId command)> PrintCommand;
  // The viewer's horizontal (axis 0) or vertical (axis 1) pan from the
  // toolbox's pan boxes Text2(10) and Text2(11).
  std::function<void(PanAxis axis)> ApplyViewerPan;
  // Rebuilds the active object's picture candidates (an empty name: the
  // active object) and shows only the picture menu's items that exist.
  std::function<void(const QString& name)> FindObjectImages;
  // The chart and picture copies and the chart fonts of the toolbar, by
  // toolbar button (CopyViewerColour to CopyFont, and LabelFont).
  std::function<void(ToolbarButton button)> ChartCopyCommand;
  // Redraws the viewer's finder chart centred on the active object.
  std::function<void()> RenderFinderChart;
  // The pointer over the viewer's picture: the custom pointer (true) or the
  // default one.
  std::function<void(bool custom)> SetViewerPicturePointer;
  // The undocked viewer's chart (its "Map" and "Find" modes): a left button
  // released on it, and the pointer moving over it, at a point in the chart
  // units of the viewer's picture.
  std::function<void(float x, float y)> ViewerChartClick;
};

}  // namespace core
