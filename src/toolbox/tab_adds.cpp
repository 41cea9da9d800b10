// The toolbox's "Adds" tab: the image frame with the viewer's picture
// adjustments and the background picture, the binary page's read-only boxes,
// the track overlay and the system page that holds the frames of later
// additions.
#include "toolbox/obj_info.h"

#include "core/app_hooks.h"
#include "core/control_names.h"
#include "core/program_pictures.h"
#include "toolbox/batch_panel.h"
#include "toolbox/ephemeris_panel.h"
#include "toolbox/info_tab.h"
#include "toolbox/map_fields.h"
#include "toolbox/map_switches.h"
#include "toolbox/record_editor.h"
#include "toolbox/toolbar.h"
#include "toolbox/toolbar_commands.h"
#include "toolbox/toolbox_tabs.h"
#include "toolbox/toolbox_widgets.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace toolbox {

namespace {

// The buttons that move, turn and zoom the map in small steps, in one row.
constexpr int kStepButtonsPerRow = 8;

// The command buttons this tab makes: index, caption (empty for none) and
// tool tip.
struct AddsButton {
  core::ToolboxCommandId Command;
  const char* Caption;
  const char* Tip;
};
constexpr AddsButton kAddsButtons[] = {
    {core::ToolboxCommandId::RestorePictureDefaults, "Restore defaults", "Reset the viewer picture's adjustments"},
    {core::ToolboxCommandId::LoadBackgroundPicture, "Open...", "Image file to set as background"},
    {core::ToolboxCommandId::PasteBackgroundPicture, "Paste", "Paste an image from the clipboard to the main map"},
    {core::ToolboxCommandId::SaveMapPicture, "Save BMP...", "Save the current overlay to disk (BMP)"},
    {core::ToolboxCommandId::MoveOntoPicture, "Move", "Move the map onto the picture (one or two pairs of markers)"},
    {core::ToolboxCommandId::RotateScaleOntoPicture, "Rotate + Escale",
     "Turn and scale the map onto the picture (both pairs of markers)"},
    {core::ToolboxCommandId::LoadTrackFile, "Load...", "Load a position file (e.g. comets, asteroids)"},
    {core::ToolboxCommandId::ClearTrackFile, "Clear", "Remove the track overlay"},
    {core::ToolboxCommandId::BuildDatabases, "Do everything: create all DAT/IND files",
     "Build the SAC*.DAT volumes and their IND files from a text file"},
    // The long caption takes two lines in the narrow toolbox.
    {core::ToolboxCommandId::RebuildIndex, "Just rebuild the index of one\nof the SAC.DAT files",
     "Rebuild the IND file of one SAC*.DAT file"},
    {core::ToolboxCommandId::CorrectionSource, "Get current", "Take the object picked on the map as the source"},
    {core::ToolboxCommandId::CorrectionTarget, "Get current", "Take the object picked on the map as the target"},
    {core::ToolboxCommandId::CorrectRecord, "Correct it !", "Copy the ticked fields of the source into the target"},
    {core::ToolboxCommandId::ReindexDatabase, "Reindex DB", "The index is rebuilt with each correction"},
    {core::ToolboxCommandId::LoadOutline, "Load outline...", "Select the list to be processed"},
    {core::ToolboxCommandId::BatchListFile, "...", "Select the list to be processed"},
    {core::ToolboxCommandId::BatchOutputFolder, "...", "Select where to dump the results"},
};

// The record editor's field boxes, in record order: caption and the offset
// of its boxes from the source's and the target's first box (-1: none).
struct EditorField {
  const char* Caption;
  int Offset;
};
constexpr EditorField kEditorFields[toolbox::kEditorFieldCount] = {
    {"Name 1", 14},     {"Name 2", 13},         {"Type", 7},           {"Constellation", 0},
    {"R.A.", 12},       {"DEC.", 11},           {"Magnitude", 5},      {"Uranometria", 10},
    {"Sky Atlas 2000", 1}, {"Notes 1", 9},      {"Object size", 4},    {"Object class", 6},
    {"Number */PA", 3}, {"Brightest */m2", 2},  {"Notes 2", 8},        {"Font", -1},
};

// The caption box of the visual binaries before a binary is plotted.
const QString kBinaryHint = QStringLiteral(
    "Use the button \nto select a \nbinary star to \nrepresent its \norbit and the current place");
// The height of the binary orbit picture, pixels.
constexpr int kOrbitPictureHeight = 200;
// Lines of text the binary caption box shows.
constexpr int kBinaryCaptionLines = 13;

// The lines the database builder's log shows at once.
constexpr int kBuilderLogLines = 8;

QLineEdit* ReadOnlyBox(int index, const QString& text = QString()) {
  auto* box = Named(new QLineEdit(text), core::kInfoBoxes, index);
  box->setReadOnly(true);
  // Typing there starts a name search.
  SendKeysToNameSearch(box, index);
  return box;
}

// The database builder's log: a box of several lines.
QPlainTextEdit* BuilderLogBox() {
  auto* box = Named(new QPlainTextEdit(QStringLiteral("<Idle>\n")), core::kInfoBoxes, kBuilderLogBox);
  MakeLinesBox(box, kBuilderLogLines);
  SendKeysToNameSearch(box, kBuilderLogBox);
  return box;
}

}  // namespace

void PaintBuilderLog() {
  ObjInfo* owner = ObjInfo::Existing();
  auto* box = owner != nullptr
                  ? owner->findChild<QPlainTextEdit*>(core::ControlName(core::kInfoBoxes, kBuilderLogBox))
                  : nullptr;
  if (box == nullptr) return;
  box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
  box->repaint();
}

void ObjInfo::BuildAddsTab() {
  SSTab5 = Named(TabStrip({QStringLiteral("Image"), QStringLiteral("Binary"), QStringLiteral("Ephem"),
                           QStringLiteral("Overlay"), QStringLiteral("System")}),
                 QStringLiteral("SSTab5"));
  MakeCommandButton(core::ToolboxCommandId::StarFillColour,
                    QStringLiteral("Color to fill the stars (select black for transparent)"));
  // The Quick Finder's locator chart, as large as its altitude plot.
  Picture9 = NewPlotPicture(QStringLiteral("Picture9"), kFinderPlotWidthTwips, kFinderPlotHeightTwips);
  Picture9->setToolTip(QStringLiteral("Click to center here the main map"));
  Picture9->setCursor(core::ProgramPointer());
  Text15 = Named(new QPlainTextEdit(kBinaryHint), QStringLiteral("Text15"));
  Text16 = Named(new QLineEdit, QStringLiteral("Text16"));
  Picture12 = Named(new QLabel, QStringLiteral("Picture12"));
  Picture12->setToolTip(QStringLiteral("Orbit of the selected binary star and current situation"));
  // The plot takes the picture's size; a drawn picture does not change it.
  Picture12->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  Picture12->setFixedHeight(kOrbitPictureHeight);
  Picture12->setMinimumWidth(kOrbitPictureHeight);
  Picture12->setAutoFillBackground(true);
  Picture12->setStyleSheet(QStringLiteral("background-color: black;"));
  Command14 = Named(new QPushButton(QStringLiteral("Binary star")), QStringLiteral("Command14"));
  Command14->setToolTip(QStringLiteral("Display the updated visual binary catalogue to select which pair to plot"));
  connect(Command14, &QPushButton::clicked, this, [] {
    core::CallHook(core::Hooks().SolarSystem.ShowVisualBinaries);
  });
  // Both boxes are read-only to the keyboard.
  Text15->setReadOnly(true);
  Text16->setReadOnly(true);
  if (Command2.size() <= static_cast<std::size_t>(core::IndexOf(core::ToolboxCommandId::PasteBackgroundPicture))) {
    Command2.resize(static_cast<std::size_t>(core::IndexOf(core::ToolboxCommandId::PasteBackgroundPicture)) + 1,
                    nullptr);
  }
  for (const AddsButton& b : kAddsButtons) {
    MakeCommandButton(b.Command, QString::fromUtf8(b.Tip))->setText(QString::fromUtf8(b.Caption));
  }
  // "Move" and "Rotate + Escale" wait for the markers.
  CommandButton(core::ToolboxCommandId::MoveOntoPicture)->setEnabled(false);
  CommandButton(core::ToolboxCommandId::RotateScaleOntoPicture)->setEnabled(false);
  BuildEphemerisPanel(*this);
}

void ObjInfo::LayOutDatabaseTools() {
  using Id = core::ToolboxCommandId;
  ControlGroup compile(QStringLiteral("Databases from a text file"));
  compile.Wide(CommandButton(Id::BuildDatabases));
  compile.Wide(CommandButton(Id::RebuildIndex));
  compile.Field(QStringLiteral("Number from"), Named(new QLineEdit(QStringLiteral("Auto")), core::kInfoBoxes,
                                                     kNumberFromBox),
                QStringLiteral("First volume number, or Auto"));
  compile.FieldUnder(QStringLiteral("Progress"), BuilderLogBox());
  FillPage(SSTab13, kDatabaseBuilderPage, {compile.Box()});
  // The batch run and its set-up have a page of their own.
  FillPage(SSTab13, kBatchConfigPage, {BatchRunGroup(*this)});

  // The record editor's tabs: the source's fields and its "Get current", the
  // target's, and the fields to copy with the correction.
  QTabWidget* editor = Named(TabStrip({QStringLiteral("Source data"), QStringLiteral("Target Object"),
                                       QStringLiteral("Apply corrections")}),
                             QStringLiteral("SSTab8"));
  ControlGroup source(QString{});
  ControlGroup target(QString{});
  std::vector<QWidget*> checks;
  for (int f = 0; f < kEditorFieldCount; ++f) {
    const EditorField& field = kEditorFields[f];
    const QString caption = QString::fromUtf8(field.Caption);
    checks.push_back(Named(new QCheckBox(caption), QStringLiteral("Check7"), f));
    if (field.Offset < 0) continue;
    source.Field(caption, ReadOnlyBox(kSourceFirstBox + field.Offset));
    target.Field(caption, ReadOnlyBox(kTargetFirstBox + field.Offset));
  }
  source.Row({CommandButton(Id::CorrectionSource)});
  target.Row({CommandButton(Id::CorrectionTarget)});
  ControlGroup apply(QString{});
  apply.Grid(checks, 2);
  apply.Row({CommandButton(Id::CorrectRecord), CommandButton(Id::ReindexDatabase)});
  FillPage(editor, 0, {source.Box()});
  FillPage(editor, 1, {target.Box()});
  FillPage(editor, 2, {apply.Box()});
  FillPage(SSTab13, kRecordCorrectionPage, {editor});
}

void ObjInfo::LayOutAddsTab() {
  PageLayout(SSTab1, kAddsTab)->addWidget(SSTab5);
  PutBesideTabs(SSTab5, HideButtonOn(*this, kAddsTab));

  // "Image": moving the map in small steps, the viewer picture's
  // adjustments and the picture under the map.
  ControlGroup steps(QStringLiteral("Image"), Frame1[4]);
  steps.Buttons(ToolbarButtonsAt(*this, ToolbarPlace::AddsImage), kStepButtonsPerRow);
  ControlGroup picture(QStringLiteral("Undocked viewer"));
  picture.Grid({Check2[0], Check2[1], Check2[2], Check2[3], Check2[4]}, 2);
  picture.Fields(QStringLiteral("Magnification"), HScroll1, QStringLiteral("Zoom"), Text2[kViewerZoomBoxIndex]);
  HScroll1->setToolTip(QStringLiteral("Reduce or increase magnification"));
  Text2[kViewerZoomBoxIndex]->setToolTip(QStringLiteral("Magnification of the viewer picture"));
  picture.Fields(QStringLiteral("Left / Right"), HScroll2[0], QStringLiteral("Shift"), Text2[kViewerPanXBoxIndex]);
  picture.Fields(QStringLiteral("Up / Down"), HScroll2[1], QStringLiteral("Shift"), Text2[kViewerPanYBoxIndex]);
  Text2[kViewerPanXBoxIndex]->setToolTip(QStringLiteral("Shift of the viewer picture left or right"));
  Text2[kViewerPanYBoxIndex]->setToolTip(QStringLiteral("Shift of the viewer picture up or down"));
  ControlGroup background(QStringLiteral("Background picture"));
  picture.Wide(CommandButton(core::ToolboxCommandId::RestorePictureDefaults));
  background.Field(QStringLiteral("File"), Text2[18], QStringLiteral("Picture shown under the map"));
  background.Row({CommandButton(core::ToolboxCommandId::LoadBackgroundPicture),
                  CommandButton(core::ToolboxCommandId::PasteBackgroundPicture),
                  CommandButton(core::ToolboxCommandId::SaveMapPicture)});
  background.Grid({Check2[5], Check2[6], Check2[kBackgroundStarsBox]}, 2);
  background.Field(QStringLiteral("Star colour"), CommandButton(core::ToolboxCommandId::StarFillColour));
  background.Grid(Present(Option6), 2);
  background.Row({CommandButton(core::ToolboxCommandId::MoveOntoPicture),
                  CommandButton(core::ToolboxCommandId::RotateScaleOntoPicture)});
  FillPage(SSTab5, 0, {steps.Box(), picture.Box(), background.Box()});

  ControlGroup binaries(QStringLiteral("Visual binaries"));
  binaries.Wide(Command14);
  binaries.Wide(Picture12);
  binaries.Wide(Text15);
  QPlainTextEdit* hint = Text15;
  MeasureWithFont(hint, [hint] {
    hint->setFixedHeight(QFontMetrics(hint->font()).lineSpacing() * kBinaryCaptionLines + 2 * hint->frameWidth() +
                         static_cast<int>(2 * hint->document()->documentMargin()));
  });
  Text15->setLineWrapMode(QPlainTextEdit::NoWrap);
  binaries.Wide(Text16);
  Text15->setToolTip(QStringLiteral("How to choose a visual binary"));
  Text16->setToolTip(QStringLiteral("An example"));
  binaries.Row(ToolbarButtonsAt(*this, ToolbarPlace::AddsBinary));
  FillPage(SSTab5, 1, {binaries.Box()});
  LayOutEphemerisPanel(*this, 2);

  ControlGroup track(QStringLiteral("Track overlay"));
  track.Field(QStringLiteral("Track file"), Text2[20], QStringLiteral("Position file drawn over the map"));
  track.Row({CommandButton(core::ToolboxCommandId::LoadTrackFile), CommandButton(core::ToolboxCommandId::ClearTrackFile)});
  FillPage(SSTab5, 3, {track.Box()});

  BuildBatchPanel(*this, CommandButton(core::ToolboxCommandId::LoadOutline));
  LayOutDatabaseTools();
  std::vector<QWidget*> system = {SSTab13};
  for (int i : {0, 3, 6, 8, 10, 11, 12, 13}) {
    CollapseWhileEmpty(Frame1[i]);
    system.push_back(Frame1[i]);
  }
  FillPage(SSTab5, 4, system);
}

}  // namespace toolbox
