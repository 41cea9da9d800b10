// What a chart drawing reads of the windows: the toolbox's display and print
// controls, the state of the map window, and which window asked for the
// drawing onto which surface. The windows fill these values from their
// controls and pass them to DrawChart; the renderer never reaches into a
// widget. The mirror flips and the zenith option of the toolbox are program
// state of their own (core::CurrentDisplayOptions), read by every projection.
#pragma once

#include "core/print_dialog_boxes.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace chart {

// The surface a chart is drawn on, where the drawing treats it specially.
enum class ChartTarget {
  MapWindow,         // the main map window
  ViewerPicture,     // the viewer's picture (Photo.Picture1): keeps the automatic limit
  ToolboxViewerMap,  // the toolbox's viewer map (ObjInfo.Picture3)
  PictureBox,        // any other picture box, a preview or the printer
  // The observing-list window's picture (ProgObs.Picture1): its reference
  // lines carry no ticks and labels.
  ObservingListPicture,
  // The map window's navigator inset (its Picture1): no Sun, Moon or planet.
  NavigatorInset,
};

// The window that asked for a drawing (its form name) and the surface it
// passed.
struct ChartOwner {
  QString Name;
  ChartTarget Target = ChartTarget::PictureBox;
};

// Owner names the drawing tests.
inline const QString kAtlasOwner = QStringLiteral("Atlas");
inline const QString kPrintChartOwner = QStringLiteral("PrintChart");
inline const QString kMapWindowOwner = QStringLiteral("MapWindow");

// The toolbox's "DSO Labels" boxes and the label options beside them.
struct LabelOptions {
  bool Name = true;          // "Name"
  bool Summary = false;      // "Summary"
  bool Notes1 = false;       // "Notes-1"
  bool Notes2 = false;       // "Notes-2"
  bool TypeAndClass = false; // "Object type and class"
  bool Magnitude = false;    // "Magnitude"
  bool Dimensions = false;   // "Dimensions"
  bool DoubleStarNames = false;  // "Dblst: use star names"
  bool StarLabelColours = false; // "Clabs": star labels keep their own colour
};

// The atlas generator's settings that its pages read while it prints (the
// owner's galaxies box is OwnerGalaxyLimitText). A box is filled when its
// trimmed text is not empty; on atlas pages an empty galaxy-cluster box
// reads as 0.
struct AtlasPageOptions : core::DeepSkyBoxes {
  bool OnlyGeneral = true;    // "Use only the GENERAL database"
  // Set while "Dump also the data in TXT files" is ticked: writes one line
  // into the data file the atlas generator holds open.
  std::function<void(const QString& line)> DumpLine;
};

struct RenderOptions {
  // Toolbox display check boxes, 1 = ticked.
  int16_t Planets = 0;          // "Planets": the Sun, Moon and planet layer
  int16_t Horizon = 0;          // "Horizon": the horizon line
  int16_t GalacticEquator = 0;  // "Gal Eq": the galactic equator
  int16_t ConstellationBorders = 0;  // "Constellation borders"
  int16_t MilkyWay = 0;              // "Milky Way"
  int16_t ShowMagnitudeLabels = 0;   // "Mag": every star carries its magnitude
  int16_t StarCircles = 0;           // "Circles": star outlines in colour entry 3, unfilled
  int16_t SpectralColours = 0;       // "Spec": stars coloured by their B-V index
  int16_t DeepSkyObjects = 0;        // "DSO": deep-sky objects besides double and variable stars
  int16_t RestrictDeepSky = 0;       // "Restrict DSO": only M, NGC and IC objects; no galaxy file
  int16_t ObjectLabels = 0;          // "Labels": deep-sky objects, galaxies and minor bodies are labelled
  int16_t LedaLabels = 0;            // "HLeda labels": galaxies of the galaxy file are labelled
  // The observing list's "Plot list" (its marks on the chart) and "Force
  // labels" (their labels at any field).
  int16_t PlotObservingList = 0;
  int16_t ObservingListLabels = 0;
  // "Plot circles" and the two boxes it draws on the main map: the field
  // circles ("1;4") and the camera frames ("20.1'x15.1'"), as typed.
  int16_t PlotFieldCircles = 0;
  QString FieldCirclesText;
  QString FieldFramesText;
  // The reference circle of printed and exported charts: its radius box
  // (degrees), as typed.
  QString ReferenceCircleText;
  // The comets' coma size box (million km), as typed.
  QString ComaSizeText = QStringLiteral("1.00");
  // The largest field (degrees) that shows constellation boundaries and the
  // smallest that shows the Milky Way contours, as typed in their boxes.
  QString BoundaryFieldText = QStringLiteral("40");
  QString MilkyWayFieldText = QStringLiteral("5");
  // The background picture shown under the main chart (empty when none) and
  // the toolbox's "Backimage" and "Stars" boxes: with a picture, "Backimage"
  // ticked and "Stars" unticked no star is drawn.
  QString BackgroundImageFile;
  int16_t BackgroundImageBox = 0;
  int16_t BackgroundStars = 1;
  // The year of the date in the map date and time box; empty when the box
  // holds no date (the ecliptic is then not drawn).
  std::optional<int> MapDateYear;
  // The eyepiece tab's mirror boxes "Flip-H" and "Flip-V", which orient the
  // eyepiece view (mode 5) instead of the display options' flips.
  int16_t EyepieceFlipH = 0;
  int16_t EyepieceFlipV = 0;
  // The camera-frame angle box, degrees as typed.
  QString CcdFrameAngleText = QStringLiteral("0");
  // The print line width list: index 0 "Line - 1 pt" to 5 "Line - 6 pt".
  int PrintLineWidthIndex = 0;
  // The print option "Color backg": a printed page is filled with the chart
  // background colour.
  bool ColourBackground = false;
  // The print option "Monochrome".
  bool Monochrome = false;
  // The print dialog's "Force black and white (paper)": a printed chart draws
  // its overlays (tracks, comets, asteroids, outline files) in black. Every
  // caller passes the dialog's setting, whichever window asks for the drawing.
  bool PrintForceBlackAndWhite = false;
  // The print dialog's "Planets and solar system bodies": cleared, a chart
  // printed from that dialog shows no Sun, Moon, planet, comet or asteroid.
  bool PrintSolarSystemBodies = true;
  // The object labels' boxes.
  LabelOptions Labels;
  // The owner window's galaxies box (Text1(6)) as typed: while printing,
  // galaxies and planetary nebulae fainter than it get smaller symbols and
  // labels.
  QString OwnerGalaxyLimitText;
  // The lines of the observing list (ObservingListLine layout), whose marks
  // the deep-sky pass draws when the toolbox's "Plot list" is ticked.
  QStringList ObservingList;
  // The atlas generator's settings (read only on atlas pages).
  AtlasPageOptions Atlas;
  // The print dialog's deep-sky boxes and its "GALCL" box, which crop the
  // objects of a chart printed from the dialog.
  core::DeepSkyBoxes PrintDialogDeepSky = core::PrintDialogBoxes::DialogDeepSkyBoxes();
  bool PrintDialogGalaxyClusters = false;
  // The track file the chart overlays; empty = none.
  QString TrackFileName;
  // False while another window has the map window disabled.
  bool MapWindowEnabled = true;
};

}  // namespace chart
