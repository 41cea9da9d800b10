// The toolbox's "Info" tab: the strip of the active object's data, notes,
// day, month and year views and the finder chart, with the handlers of the
// data boxes, the finder chart and the observation note box.
#include "toolbox/info_tab.h"

#include "catalog/active_object.h"
#include "catalog/obs_notes.h"
#include "core/app_hooks.h"
#include "core/chart_state.h"
#include "core/colour_tables.h"
#include "core/control_names.h"
#include "platform/picture_box.h"
#include "platform/twips.h"
#include "toolbox/map_fields.h"
#include "toolbox/notes_box.h"
#include "toolbox/obj_info.h"
#include "toolbox/search_buttons.h"
#include "toolbox/toolbar.h"
#include "toolbox/toolbar_commands.h"
#include "toolbox/toolbox_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <utility>

namespace toolbox {

namespace {

// The notes box shows at least this many pixels of text.
constexpr int kNotesBoxMinimumHeight = 180;
constexpr int kNotesButtonsPerRow = 5;
// The finder chart's size, twips.
constexpr double kFinderWidthTwips = 3900;
constexpr double kFinderHeightTwips = 3450;
constexpr double kFinderFontPoints = 8.25;
// The entries of the target lists Combo1(0..2).
constexpr const char* kTargetEntries[] = {"Target", "Mercury", "Venus",   "Mars", "Jupiter",
                                          "Saturn", "Uranus",  "Neptune", "Pluto"};

// The data boxes with their captions, in the order the page shows them:
// box index, caption label index (-1: none, the box is captioned "U2") and
// caption. The captions of
// Label1(4), (7), (8), (13) and (14) follow the kind of object; these are
// those of deep-sky objects.
struct InfoRow {
  int Box;
  int Label;
  const char* Caption;
};
constexpr InfoRow kInfoRows[] = {
    {0, 0, "Name 1"},  {1, 1, "Name 2"},      {2, 2, "R.A."},         {3, 5, "DEC"},       {4, 6, "Constellation"},
    {5, 3, "Type"},    {6, 4, "Class"},       {7, 7, "Mag"},          {8, 8, "Size"},      {9, 13, "N/PA"},
    {10, 14, "Br*"},   {11, 9, "S2000"},      {12, 10, "Uran"},       {22, -1, ""},        {20, 20, "HBC"},
    {21, 21, "Millennium"}, {13, 11, "Notes 1"}, {14, 12, "Notes 2"}, {15, 15, "Rise"},    {16, 16, "Transit"},
    {17, 17, "Set"},   {18, 18, "Az."},       {19, 19, "Alt."},
};

// The finder boxes: caption, first text, tip.
struct FinderBox {
  const char* Caption;
  const char* Initial;
  const char* Tip;
};
constexpr FinderBox kFinderBoxes[kFinderBoxCount] = {
    {"Lim Mag", "(auto)", "Limiting magnitude of the finder chart; 0 or a text for the automatic limit"},
    {"Finder diam", "50", "Aperture of the finder, mm"},
    {"Map field", "7", "Field of the finder chart, degrees"},
    {"Finder field", "6", "Field of the finder, degrees; 0 leaves out its circle and the directions"},
    {"Magnification", "8", "Magnification of the finder"},
};


void DrawFinderChart() {
  core::CallHook(core::Hooks().Viewer.RenderFinderChart);
}

// The classic key code of a typed key: 13 for Enter, else the character.
int TypedKeyCode(const QKeyEvent& key) {
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return kEnterKey;
  return key.text().isEmpty() ? 0 : key.text().front().unicode();
}

// The pointer, the focus and the keys of the Info tab's controls.
// A key typed into box text(index): the information panel's key handler
// takes it; a key it takes goes no further.
bool NameSearchKey(int index, const QKeyEvent& key, const QString& fieldText) {
  int code = TypedKeyCode(key);
  if (code == 0) return false;
  InfoBoxKey(index, code, key.text(), fieldText);
  return code == 0;
}

// The keys of one box outside the Info tab (the database builder's log, the
// record editor's boxes).
class NameSearchKeys : public QObject {
 public:
  NameSearchKeys(QWidget* field, int index, std::function<QString()> text)
      : QObject(field), field_(field), index_(index), text_(std::move(text)) {
    field->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != field_ || event->type() != QEvent::KeyPress) return false;
    return NameSearchKey(index_, *static_cast<QKeyEvent*>(event), text_());
  }

 private:
  QWidget* field_;
  int index_;
  std::function<QString()> text_;
};

class InfoTabFilter : public QObject {
 public:
  explicit InfoTabFilter(ObjInfo& box) : QObject(&box), box_(box) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseMove:
        if (watched == Controls(box_).Text8->viewport()) {
          ShowObsNote();
        } else if (watched == Controls(box_).Picture6 && !Controls(box_).Picture6->hasFocus()) {
          Controls(box_).Picture6->setFocus(Qt::MouseFocusReason);
        }
        break;
      case QEvent::FocusIn:
        if (watched == Controls(box_).Picture6) DrawFinderChart();
        break;
      case QEvent::KeyPress: return DataBoxKey(watched, *static_cast<QKeyEvent*>(event));
      default: break;
    }
    return false;
  }

 private:
  // A key typed into a data box goes to the information panel's key
  // handler.
  bool DataBoxKey(QObject* watched, const QKeyEvent& key) {
    for (int i = 0; i < static_cast<int>(Controls(box_).text.size()); ++i) {
      if (watched == Controls(box_).text[static_cast<std::size_t>(i)]) {
        return NameSearchKey(i, key, Controls(box_).text[static_cast<std::size_t>(i)]->text());
      }
    }
    return false;
  }

  ObjInfo& box_;
};

}  // namespace

void SendKeysToNameSearch(QLineEdit* field, int index) {
  new NameSearchKeys(field, index, [field] { return field->text(); });
}

void SendKeysToNameSearch(QPlainTextEdit* field, int index) {
  new NameSearchKeys(field, index, [field] { return field->toPlainText(); });
}

void ShowObsNote() {
  ObjInfo* box = ObjInfo::Existing();
  if (box == nullptr || Controls(*box).Text8 == nullptr) return;
  const std::optional<QString> note =
      catalog::ObsNoteText(catalog::ActiveObject, core::CurrentChartState.RootFolder);
  if (note && Controls(*box).Text8->toPlainText() != *note) Controls(*box).Text8->setPlainText(*note);
}

void ObjInfo::BuildInfoTab() {
  SSTab3 = Named(TabStrip({QStringLiteral("Data"), QStringLiteral("Notes"), QStringLiteral("Day"),
                           QStringLiteral("Month"), QStringLiteral("Year"), QStringLiteral("Find")}),
                 QStringLiteral("SSTab3"));

  // "Data": the boxes of the active object's fields and their captions.
  text.assign(kInfoBoxCount, nullptr);
  Label1.assign(kInfoLabelCount, nullptr);
  for (const InfoRow& row : kInfoRows) {
    auto* field = Named(new QLineEdit, core::kInfoBoxes, row.Box);
    text[static_cast<std::size_t>(row.Box)] = field;
    if (row.Label >= 0) {
      Label1[static_cast<std::size_t>(row.Label)] =
          Named(new QLabel(QString::fromUtf8(row.Caption)), core::kKindLabels, row.Label);
    }
  }
  text[22]->setToolTip(QStringLiteral("Uranometria 2000.0, second edition"));

  BuildNotesControls();
  BuildPlotControls();

  // "Find": the finder chart and its settings.
  const QSize finderSize(platform::TwipsToWholePixels(kFinderWidthTwips),
                         platform::TwipsToWholePixels(kFinderHeightTwips));
  Picture6 = new platform::PictureBox(nullptr, QStringLiteral("Picture6"), finderSize, core::kBlack,
                                      platform::SurfaceFont{QStringLiteral("Arial"), kFinderFontPoints});
  Picture6->setFixedSize(finderSize);
  Picture6->setMouseTracking(true);
  Picture6->setToolTip(QStringLiteral("Finder chart of the active object"));
  Text9.assign(kFinderBoxCount, nullptr);
  for (int i = 0; i < kFinderBoxCount; ++i) {
    const FinderBox& spec = kFinderBoxes[i];
    Text9[static_cast<std::size_t>(i)] = Named(new QLineEdit(QString::fromUtf8(spec.Initial)), core::kFinderBoxes, i);
    Text9[static_cast<std::size_t>(i)]->setToolTip(QString::fromUtf8(spec.Tip));
  }
}

// The "Day", "Month" and "Year" pages: the day plot Picture2 and the night
// charts Picture5(0) and Picture5(1), each with its cross-hair, its read-outs
// and its target list.
void ObjInfo::BuildPlotControls() {
  GrowArray(Label8, kPlotLabelCount);
  GrowArray(Line1, kDayFinderLineCount);
  GrowArray(Line2, kNightMonitorLineCount);
  GrowArray(Line3, kNightMonitorLineCount);
  Picture2 = NewPlotPicture(QStringLiteral("Picture2"), kPlotWidthTwips, kPlotHeightTwips);
  Picture2->setToolTip(QStringLiteral("Click to change date/time"));
  Line1[0] = CrossHairLine(Picture2, QStringLiteral("Line1(0)"), true);
  Line1[1] = CrossHairLine(Picture2, QStringLiteral("Line1(1)"), false);
  Picture5.assign(kNightChartCount, nullptr);
  for (int i = 0; i < kNightChartCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    Picture5[at] = NewPlotPicture(core::ControlName(QStringLiteral("Picture5"), i), kPlotWidthTwips, kPlotHeightTwips);
    Picture5[at]->setToolTip(QStringLiteral("Click to change date/time"));
    Line2[at] = CrossHairLine(Picture5[at], core::ControlName(QStringLiteral("Line2"), i), true);
    Line3[at] = CrossHairLine(Picture5[at], core::ControlName(QStringLiteral("Line3"), i), false);
  }
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
    Label8[static_cast<std::size_t>(i)] = Named(new QLabel, QStringLiteral("Label8"), i);
  }
  Combo1.assign(kTargetListCount, nullptr);
  for (int i = 0; i < kTargetListCount; ++i) {
    auto* list = Named(new QComboBox(this), QStringLiteral("Combo1"), i);
    for (const char* entry : kTargetEntries) list->addItem(QString::fromLatin1(entry));
    list->setCurrentIndex(0);
    list->setToolTip(QStringLiteral("Body plotted: the active object (Target) or a planet"));
    Combo1[static_cast<std::size_t>(i)] = list;
  }
}

// The "Notes" page: the notes box RTF1 and its buttons Command7(0..9).
void ObjInfo::BuildNotesControls() {
  RTF1 = Named(new NotesEdit(this), core::kNotesBox);
  RTF1->setToolTip(
      QStringLiteral("Write down your notes here (pictures and maps can be pasted). Save the file when finish"));
  RTF1->setMinimumHeight(kNotesBoxMinimumHeight);
  Command7.resize(kNotesButtonCount);
  for (int i = 0; i < kNotesButtonCount; ++i) {
    QPushButton* button = Named(new QPushButton(this), QStringLiteral("Command7"), i);
    MakeToolButton(button);
    button->setIcon(GlyphIcon(QString::fromUtf8(kNotesButtonGlyphs[static_cast<std::size_t>(i)])));
    button->setToolTip(QString::fromUtf8(kNotesButtonTips[static_cast<std::size_t>(i)]));
    // A click leaves the keyboard focus in the box, so that formatting the
    // notes does not count as leaving them; the keyboard still reaches the
    // buttons.
    button->setFocusPolicy(Qt::TabFocus);
    Command7[static_cast<std::size_t>(i)] = button;
  }
  notes_ = new NotesBox(RTF1, Command7, this);
}

void ObjInfo::NotesCommand(int index) { notes_->NotesCommand(index); }

void ObjInfo::LayOutInfoTab() {
  PageLayout(SSTab1, kInfoTab)->addWidget(SSTab3);
  PutBesideTabs(SSTab3, HideButtonOn(*this, kInfoTab));

  ControlGroup data(QStringLiteral("Active object"));
  for (const InfoRow& row : kInfoRows) {
    QLineEdit* field = text[static_cast<std::size_t>(row.Box)];
    if (row.Label >= 0) {
      data.Field(Label1[static_cast<std::size_t>(row.Label)], field);
    } else {
      data.Field(QStringLiteral("U2"), field);
    }
  }
  ControlGroup candidates(QStringLiteral("Objects around the last pick"));
  QPushButton* previous = ToolButton(core::ToolButton::PreviousCandidate);
  QPushButton* next = ToolButton(core::ToolButton::NextCandidate);
  previous->setToolTip(QStringLiteral("Previous object around the last pick (key P)"));
  next->setToolTip(QStringLiteral("Next object around the last pick (key N)"));
  candidates.Row({previous, next});
  FillPage(SSTab3, kDataPage, {data.Box(), candidates.Box()});

  ControlGroup notes(QStringLiteral("Notes of the active object"));
  // Two rows of five: the file and font buttons with bold and italic, then
  // the other styles and the alignments.
  notes.Buttons(Present(Command7), kNotesButtonsPerRow);
  notes.Wide(RTF1);
  FillPage(SSTab3, kNotesPage, {notes.Box()});

  ControlGroup day(QStringLiteral("Altitude over the day"));
  day.Field(QStringLiteral("Body"), Combo1[kDayList]);
  day.Wide(Picture2);
  day.Row({Label8[8], Label8[0]});
  day.Row({Label8[1], Label8[2], Label8[3]});
  FillPage(SSTab3, kDayPage, {day.Box()});
  const char* nightTitles[kNightChartCount] = {"Nights of the month", "Nights of the year"};
  for (int i = 0; i < kNightChartCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    ControlGroup night(QString::fromLatin1(nightTitles[i]));
    night.Field(QStringLiteral("Body"), Combo1[at]);
    night.Wide(Picture5[at]);
    night.Row({Label8[4 + at], Label8[6 + at]});
    FillPage(SSTab3, kMonthPage + i, {night.Box()});
  }

  ControlGroup finder(QStringLiteral("Finder chart"));
  finder.Wide(Picture6);
  for (int i = 0; i + 1 < kFinderBoxCount; i += 2) {
    finder.Fields(QString::fromUtf8(kFinderBoxes[i].Caption), Text9[static_cast<std::size_t>(i)],
                  QString::fromUtf8(kFinderBoxes[i + 1].Caption), Text9[static_cast<std::size_t>(i + 1)]);
  }
  finder.Field(QString::fromUtf8(kFinderBoxes[kFinderBoxCount - 1].Caption), Text9[kFinderBoxCount - 1]);
  finder.Grid(Present(Check10), 2);
  FillPage(SSTab3, kFinderPage, {finder.Box()});

  // Handlers.
  auto* filter = new InfoTabFilter(*this);
  for (QLineEdit* box : text) box->installEventFilter(filter);
  Picture6->installEventFilter(filter);
  for (QLineEdit* box : Text9) connect(box, &QLineEdit::returnPressed, this, [] { DrawFinderChart(); });
  Text8->viewport()->setMouseTracking(true);
  Text8->viewport()->installEventFilter(filter);
  connect(SSTab7, &QTabWidget::currentChanged, this, [this](int tab) {
    if (tab == kObsPage && Text8->isVisible()) ShowObsNote();
  });
}

}  // namespace toolbox
