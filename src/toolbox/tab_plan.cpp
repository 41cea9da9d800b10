// The toolbox's "Plan" tab: the databases searched, the cross search and the
// output frame.
#include "toolbox/obj_info.h"
#include "toolbox/quick_finder_lists.h"

#include "catalog/cross_search.h"
#include "core/control_names.h"
#include "core/toolbox_controls.h"
#include "toolbox/observing_list_panel.h"
#include "toolbox/search_buttons.h"
#include "toolbox/toolbar_commands.h"
#include "toolbox/toolbar.h"
#include "toolbox/toolbox_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

namespace toolbox {

namespace {

// The rows of the cross-search boxes Text4(0..18): a caption and the first
// box of the row; a range takes the next box too.
struct SearchRow {
  const char* Caption;
  int First;
  bool Range;
};
constexpr std::array<SearchRow, 11> kSearchRows = {{{"Name", 0, true},
                                                    {"Type", 2, false},
                                                    {"Class", 3, false},
                                                    {"Constellation", 4, false},
                                                    {"Right Ascension", 5, true},
                                                    {"Declination", 7, true},
                                                    {"Magnitude", 9, true},
                                                    {"Brightest star", 11, true},
                                                    {"Uranometria-1st", 13, false},
                                                    {"Sky Atlas", 14, false},
                                                    {"Major axis", 15, true}}};
constexpr SearchRow kStarsRow = {"Number of stars", 17, true};
// The rows the observing list's short list shows at once.
constexpr int kShortListRows = 10;

// The captions over the three pages of the planner's tab strip.
constexpr std::array<const char*, 3> kPlanPageCaptions = {
    "1. Select databases to use in the observing  plan manager",
    "2. Select the DSO: set the search conditions to be fulfilled",
    "3. Observing list: Examine/edit the deep sky objects found"};

}  // namespace

void ObjInfo::BuildPlanTab() {
  SSTab2 = Named(TabStrip({QStringLiteral("Database"), QStringLiteral("Cross search"),
                           QStringLiteral("Manage output")}),
                 QStringLiteral("SSTab2"));
  List5.resize(9);
  for (int i = 0; i < 9; ++i) {
    List5[i] = Named(new QListWidget, core::ControlName(QStringLiteral("List5"), i));
  }
  // The observing list's buttons.
  Command1.resize(kListButtonCount);
  for (int i = 0; i < kListButtonCount; ++i) {
    Command1[static_cast<std::size_t>(i)] = Named(new QPushButton(ListButtonCaption(i)), QStringLiteral("Command1"), i);
  }
  Combo9 = Named(new QComboBox(this), QStringLiteral("Combo9"));
  Combo9->addItems(TargetListNames());
}

void ObjInfo::LayOutPlanTab() {
  PageLayout(SSTab1, kPlanTab)->addWidget(SSTab2);
  PutBesideTabs(SSTab2, HideButtonOn(*this, kPlanTab));

  const auto pageCaption = [](int page) {
    return PageCaption(QString::fromLatin1(kPlanPageCaptions[static_cast<std::size_t>(page)]),
                       core::ControlName(core::kPlanCaptionLabels, page));
  };
  ControlGroup searched(QString{});
  searched.Grid(Present(Check4), 2);
  FillPage(SSTab2, 0, {pageCaption(0), searched.Box()});

  ControlGroup criteria(QString{});
  std::vector<SearchRow> rows(kSearchRows.begin(), kSearchRows.end());
  rows.push_back(kStarsRow);
  for (const SearchRow& row : rows) {
    const QString caption = QString::fromLatin1(row.Caption);
    if (row.Range) {
      criteria.Fields(caption, Text4[row.First], QStringLiteral("to"), Text4[row.First + 1]);
    } else {
      criteria.Field(caption, Text4[row.First]);
    }
  }
  criteria.Row({ToolButton(core::ToolButton::Proceed), ToolButton(core::ToolButton::ClearSearch)});
  FillPage(SSTab2, 1, {pageCaption(1), criteria.Box()});

  // The observing list: its short list, its buttons and its chart boxes.
  ControlGroup program(QStringLiteral("Program"));
  program.Wide(Prog);
  // The buttons under the list stay in place as rows come and go.
  FixListToRows(Prog, kShortListRows);
  program.Buttons(Present(Command1), 3);
  program.Row(Present(Check12));
  ControlGroup marks(QStringLiteral("Output"), Frame1[2]);
  marks.Fields(QStringLiteral("Labels"), CommandButton(core::ToolboxCommandId::DsoLabelColour),
               QStringLiteral("Circles"), CommandButton(core::ToolboxCommandId::DsoCircleColour));
  FillPage(SSTab2, 2, {pageCaption(2), program.Box(), marks.Box()});
}

}  // namespace toolbox
