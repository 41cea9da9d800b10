// The toolbox's Quick Finder panel: its tab strip with the field and time
// strips, the constellation and type lists, the target lists, the eyepiece
// overlay list and the extend labels.
#include "toolbox/obj_info.h"

#include "core/toolbox_controls.h"
#include "platform/fixed_pitch_font.h"
#include "platform/picture_box.h"
#include "toolbox/quick_finder_chart.h"
#include "toolbox/toolbar.h"
#include "toolbox/toolbox_widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

namespace toolbox {

namespace {

// Rows a target list shows before it scrolls.
constexpr int kTargetRows = 12;
// The shares of the row the constellation and type lists take: the
// constellations' rows are long, the types' short.
constexpr std::array<int, 2> kQueryListShares = {3, 1};

}  // namespace

// Makes and names the panel's widgets and gives them their starting texts, but puts none of them
// on a page. LayOutQuickFinder does that and indexes the arrays sized here, so it has to run after
// this method.
void ObjInfo::BuildQuickFinder() {
  SSTab10 = Named(TabStrip({QStringLiteral("QFinder"), QStringLiteral("Targets"), QStringLiteral("Where"),
                            QStringLiteral("When"), QStringLiteral("Fields")}),
                  QStringLiteral("SSTab10"));
  // The strip gets one tab per entry of kLocatorFields in table order, so tab n stands for entry
  // n; reordering the table reorders the tabs.
  QStringList fields;
  for (const LocatorField& field : kLocatorFields) fields << QString::fromUtf16(field.Caption);
  SSTab11 = Named(TabStrip(fields), QStringLiteral("SSTab11"));
  SSTab12 = Named(TabStrip({QStringLiteral("Tonight"), QStringLiteral("TwilightEnd"), QStringLiteral("Midnight"),
                            QStringLiteral("TwilightBeg")}),
                  QStringLiteral("SSTab12"));
  List3.resize(2);
  for (int i = 0; i < 2; ++i) {
    List3[i] = Named(new QListWidget, core::ControlName(QStringLiteral("List3"), i));
  }
  // The "any" entry goes in while the list is still empty and so takes row 0. List3[0] holds
  // constellations, List3[1] types.
  List3[0]->addItem(QStringLiteral("(Any CONS)"));
  List3[1]->addItem(QStringLiteral("(Any)"));
  // One label per page of SSTab10: LayOutQuickFinder puts Label20[i] on page i, so a sixth tab
  // would need a sixth label.
  Label20.resize(5);
  for (int i = 0; i < 5; ++i) {
    Label20[i] = Named(new QLabel(QStringLiteral(">>")), core::ControlName(QStringLiteral("Label20"), i));
    Label20[i]->setToolTip(QStringLiteral("Hide/Deploy the notebook area and change to landscape view"));
  }
  // Slot 0 gets no label here and new slots start as null, so code that walks Label22 must test
  // each pointer.
  Label22.resize(3, nullptr);
  Label22[1] = Named(new QLabel, QStringLiteral("Label22(1)"));
  Label22[2] = Named(new QLabel, QStringLiteral("Label22(2)"));
  // The "When" plot with its cross-hair and read-outs.
  Picture10 = NewPlotPicture(QStringLiteral("Picture10"), kFinderPlotWidthTwips, kFinderPlotHeightTwips);
  Picture10->setToolTip(QStringLiteral("Click to change date/time and switch time mode to manual"));
  GrowArray(Line1, kDayFinderLineCount);
  Line1[2] = CrossHairLine(Picture10, QStringLiteral("Line1(2)"), true);
  Line1[3] = CrossHairLine(Picture10, QStringLiteral("Line1(3)"), false);
  // These read-outs lie past the four entries of kReadoutColours, so upcolors gives 11 and 12 the
  // first colour, green.
  GrowArray(Label8, kPlotLabelCount);
  Label8[11] = Named(new QLabel, QStringLiteral("Label8(11)"));
  Label8[12] = Named(new QLabel, QStringLiteral("Label8(12)"));
}

// Fills pages 0 to 4 of SSTab10, in the order of the captions given in BuildQuickFinder. It also
// places widgets made by other builders: Combo9 and List5 come from BuildPlanTab, List7 from
// BuildSetupTab, so those must have run before it.
void ObjInfo::LayOutQuickFinder() {
  ControlGroup query(QStringLiteral("&Constellation and type"));
  auto* lists = new QWidget;
  auto* listRow = new QHBoxLayout(lists);
  listRow->setContentsMargins(0, 0, 0, 0);
  for (std::size_t i = 0; i < List3.size(); ++i) {
    FitListToRows(List3[i], 6, 6);
    // The shares are stretch factors: with 3 and 1 the constellations get about three quarters of
    // the width. The table needs an entry for each list in List3.
    listRow->addWidget(List3[i], kQueryListShares[i]);
  }
  query.Wide(lists);
  ControlGroup found(QStringLiteral("Objects found"));
  found.Wide(List4);
  FitListToRows(List4, 3, 12);
  found.Wide(Label17);
  found.Grid({Option16[0], Option16[1], Option16[2]}, 2);
  found.Field(QStringLiteral("Find"), Text12[1], QStringLiteral("Find a text in the list above (ENTER)"));
  // Each tab carries its extend label at the right.
  found.Row(ToolbarButtonsAt(*this, ToolbarPlace::QFinder), Label20[0]);
  FillPage(SSTab10, 0, {query.Box(), found.Box()});

  ControlGroup lists5(QStringLiteral("Target lists"));
  lists5.Field(QStringLiteral("List"), Combo9, QStringLiteral("Target list shown below"));
  // BuildPlanTab makes nine lists; 0 to 7 are stacked on this page, and List5[8] is not among
  // them.
  for (int i = 0; i < 8; ++i) {
    FitListToRows(List5[i], 2, kTargetRows);
    lists5.Wide(List5[i]);
  }
  lists5.Field(QStringLiteral("Find"), Text12[0], QStringLiteral("Find a text in the list shown (ENTER)"));
  lists5.Row(ToolbarButtonsAt(*this, ToolbarPlace::Targets), Label20[1]);
  FillPage(SSTab10, 1, {lists5.Box()});

  ControlGroup locator(QStringLiteral("Location"));
  // The strip serves as a selector only: the label and picture below it stand outside its pages,
  // so one pair serves all its tabs.
  ShowTabsOnly(SSTab11);
  locator.Wide(SSTab11);
  Label22[1]->setWordWrap(true);
  locator.Wide(Label22[1]);
  locator.Wide(Picture9);
  locator.Row({}, Label20[2]);
  FillPage(SSTab10, 2, {locator.Box()});

  ControlGroup window(QStringLiteral("Time window"));
  ShowTabsOnly(SSTab12);
  window.Wide(SSTab12);
  Label22[2]->setWordWrap(true);
  window.Wide(Label22[2]);
  window.Wide(Picture10);
  window.Row({Label8[11], Label8[12]});
  window.Row({}, Label20[3]);
  FillPage(SSTab10, 3, {window.Box()});

  ControlGroup overlay(QStringLiteral("Overlay eyepieces on the main map"));
  // The blanks set the columns: "Barlow" begins at character 8, "Magnif" at 16 and "Field" at 24,
  // counted from 0. The rows of List7 must keep to the same positions, and both need the same
  // fixed-pitch font and size.
  auto* heading = new QLabel(QStringLiteral("Focal   Barlow  Magnif  Field"));
  heading->setFont(platform::FixedPitchFont(platform::kListFontPoints));
  // Each title stands over its column: the heading's text begins where the
  // rows' text does, inside the list's frame and the blank the style keeps
  // before a row's text.
  heading->setIndent(List7->frameWidth() +
                     List7->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, List7) + 1);
  overlay.Wide(heading);
  List7->setFont(platform::FixedPitchFont(platform::kListFontPoints));
  List7->setToolTip(QStringLiteral("Click on the list to select an overlay, or to hide a selected one"));
  // Fitted after the font is set, since the height of a row follows its font.
  FitListToRows(List7, 3, 12);
  overlay.Wide(List7);
  auto* help = new QLabel(QStringLiteral(
      "Click on the above combinations (defined in the Setup/Instrument tab) to overlay fields of view (FOV). "
      "Left click on the main map to move the FOV. Unselect the chosen combination to hide the overlay and "
      "return to the normal mode"));
  // Without wrapping, the label would ask for the width of its whole text on one line and force
  // the panel wide.
  help->setWordWrap(true);
  overlay.Wide(help);
  overlay.Row({}, Label20[4]);
  FillPage(SSTab10, 4, {overlay.Box()});
}

}  // namespace toolbox
