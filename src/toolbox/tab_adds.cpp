// The toolbox's "Adds" tab: the image frame with the viewer's picture
// adjustments and the background picture, the binary page's read-only boxes,
// the track overlay and the system page that holds the frames of later
// additions.
#include "toolbox/obj_info.h"

#include "toolbox/map_fields.h"
#include "toolbox/map_switches.h"
#include "toolbox/toolbar.h"
#include "toolbox/toolbar_commands.h"
#include "toolbox/toolbox_widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace toolbox {

namespace {

// The buttons that move, turn and zoom the map in small steps, in one row.
constexpr int kStepButtonsPerRow = 8;

}  // namespace

void ObjInfo::BuildAddsTab() {
  SSTab5 = Named(TabStrip({QStringLiteral("Image"), QStringLiteral("Binary"), QStringLiteral("Ephem"),
                           QStringLiteral("Overlay"), QStringLiteral("System")}),
                 QStringLiteral("SSTab5"));
  MakeCommandButton(core::ToolboxCommandId::StarFillColour,
                    QStringLiteral("Color to fill the stars (select black for transparent)"));
  Image4 = Named(new QLabel, QStringLiteral("Image4"));
  Picture9 = Named(new QWidget, QStringLiteral("Picture9"));
  Picture9->setToolTip(QStringLiteral("Click to center here the main map"));
  Text15 = Named(new QLineEdit, QStringLiteral("Text15"));
  Text16 = Named(new QLineEdit, QStringLiteral("Text16"));
  // Both boxes are read-only to the keyboard.
  Text15->setReadOnly(true);
  Text16->setReadOnly(true);
}

void ObjInfo::LayOutAddsTab() {
  PageLayout(SSTab1, kAddsTab)->addWidget(SSTab5);
  PutBesideTabs(SSTab5, HideButtonOn(*this, kAddsTab));

  // "Image": moving the map in small steps, the viewer picture's
  // adjustments and the picture under the map.
  ControlGroup steps(QStringLiteral("Image"), Frame1[4]);
  steps.Buttons(ToolbarButtonsAt(*this, ToolbarPlace::AddsImage), kStepButtonsPerRow);
  ControlGroup picture(QStringLiteral("Viewer picture"));
  picture.Grid({Check2[0], Check2[1], Check2[2], Check2[3], Check2[4]}, 2);
  picture.Fields(QStringLiteral("Magnification"), HScroll1, QStringLiteral("Zoom"), Text2[kViewerZoomBoxIndex]);
  HScroll1->setToolTip(QStringLiteral("Magnification of the viewer picture"));
  Text2[kViewerZoomBoxIndex]->setToolTip(QStringLiteral("Magnification of the viewer picture"));
  picture.Fields(QStringLiteral("Left/right"), HScroll2[0], QStringLiteral("Shift"), Text2[kViewerPanXBoxIndex]);
  picture.Fields(QStringLiteral("Up/down"), HScroll2[1], QStringLiteral("Shift"), Text2[kViewerPanYBoxIndex]);
  Text2[kViewerPanXBoxIndex]->setToolTip(QStringLiteral("Shift of the viewer picture left or right"));
  Text2[kViewerPanYBoxIndex]->setToolTip(QStringLiteral("Shift of the viewer picture up or down"));
  ControlGroup background(QStringLiteral("Background picture"));
  background.Field(QStringLiteral("File"), Text2[18], QStringLiteral("Picture shown under the map"));
  background.Grid({Check2[5], Check2[6], Check2[kBackgroundStarsBox]}, 2);
  background.Field(QStringLiteral("Star colour"), CommandButton(core::ToolboxCommandId::StarFillColour));
  background.Grid(Present(Option6), 2);
  background.Wide(Image4);
  FillPage(SSTab5, 0, {steps.Box(), picture.Box(), background.Box()});

  ControlGroup binaries(QStringLiteral("Visual binaries"));
  binaries.Wide(Text15);
  binaries.Wide(Text16);
  Text15->setToolTip(QStringLiteral("How to choose a visual binary"));
  Text16->setToolTip(QStringLiteral("An example"));
  binaries.Row(ToolbarButtonsAt(*this, ToolbarPlace::AddsBinary));
  FillPage(SSTab5, 1, {binaries.Box()});

  ControlGroup track(QStringLiteral("Track overlay"));
  track.Field(QStringLiteral("Track file"), Text2[20], QStringLiteral("Position file drawn over the map"));
  FillPage(SSTab5, 3, {track.Box()});

  ControlGroup editor(QStringLiteral("Outline editor"));
  for (QRadioButton* option : Option17) editor.Wide(option);
  FillPage(SSTab13, 2, {editor.Box()});
  std::vector<QWidget*> system = {SSTab13};
  for (int i : {0, 3, 6, 8, 10, 11, 12, 13}) {
    CollapseWhileEmpty(Frame1[i]);
    system.push_back(Frame1[i]);
  }
  FillPage(SSTab5, 4, system);
}

}  // namespace toolbox
