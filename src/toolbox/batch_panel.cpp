// The batch panel of the maintenance strip SSTab13: the fields of the batch
// visibility run, its class boxes, the outline editor's boxes and the panel's
// buttons Command12, of which "Save !!!", "Clear all points" and "Delete
// break points" run the map window's outline editor operations.
#include "toolbox/batch_panel.h"

#include "toolbox/obj_info.h"

#include "core/app_hooks.h"
#include "core/control_names.h"
#include "mapwin/outline_editor.h"
#include "toolbox/toolbox_tabs.h"
#include "toolbox/toolbox_widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <iterator>

namespace toolbox {

namespace {

// The line boxes of the batch run: index, caption, text at load, whether the
// box holds a path.
struct BatchField {
  int Index;
  const char* Caption;
  const char* Text;
  bool Path = false;
};

constexpr BatchField kBatchFields[] = {
    {0, "Project folder", "", true},
    {2, "List file to process (name sequences, one object by row)", "", true},
    {3, "Output folder (dumped files, maps, etc)", "", true},
    {4, "Output file name (without extension)", "output"},
    {5, "Telescope diameter (mm) for making the selection", "80"},
    {6, "Naked-eye limiting magnitude (recommended 6.5)", "6.5"},
    {8, "Visibility threshold (detection of the hardest objects)", "0.0"},
};

// The class boxes Check14(0..7): caption, ticked at load.
struct ClassBox {
  const char* Caption;
  bool Ticked;
};

constexpr ClassBox kClassBoxes[] = {
    {"Bypass double stars", true}, {"Bypass variable stars", true}, {"Bypass NONEX-like", false},
    {"Bypass BRTNB", true},        {"Bypass DRKNB", true},          {"Bypass SNREM", true},
    {"Bypass GALCL", true},        {"Bypass bright stars", false},
};

constexpr int kClassBoxCount = static_cast<int>(std::size(kClassBoxes));
constexpr int kListFileBox = 2;
constexpr int kOutputFolderBox = 3;
constexpr int kJoinEndsBox = 8;
constexpr int kReportBox = 7;
constexpr int kOutlineFileBox = 9;
constexpr int kOutlineStatusBox = 10;

// The buttons Command12: index and caption (there is no button 4).
struct BatchButton {
  int Index;
  const char* Caption;
};

constexpr BatchButton kBatchButtonTable[] = {
    {0, "Filter !!!"}, {1, "Save !!!"}, {2, "Clear all points"}, {3, "Delete break points"}, {5, "Compile"},
};
constexpr int kButtonSlots = 6;

const QString kClassTip = QStringLiteral("Select bypass (checked) or reject (unchecked) these objects");

// The lines a report box shows whole: the batch run's report (the last
// summary, the verdict, the counts and the folder of the results).
constexpr int kLinesBoxLines = 4;

// A read-only box of kLinesBoxLines lines.
QPlainTextEdit* LinesBox(ObjInfo& owner, int index) {
  auto* box = Named(new QPlainTextEdit(&owner), QStringLiteral("bt"), index);
  MakeLinesBox(box, kLinesBoxLines);
  return box;
}

// The toolbox's button Command2 of a command, when it has one.
QPushButton* CommandButton(ObjInfo& box, core::ToolboxCommandId command) {
  const auto index = static_cast<std::size_t>(core::IndexOf(command));
  return index < Controls(box).Command2.size() ? Controls(box).Command2[index] : nullptr;
}

QString BatchBoxName(int index) { return core::ControlName(QStringLiteral("bt"), index); }

template <class W>
W* Child(ObjInfo& box, const QString& name) {
  return box.findChild<W*>(name, Qt::FindChildrenRecursively);
}

}  // namespace

void BuildBatchPanel(ObjInfo& box, QPushButton* outlineLoader) {
  for (const BatchField& field : kBatchFields) {
    Named(new QLineEdit(QString::fromUtf8(field.Text), &box), QStringLiteral("bt"), field.Index);
  }
  auto* fileBox = Named(new QLineEdit(&box), QStringLiteral("bt"), kOutlineFileBox);
  fileBox->setReadOnly(true);
  LinesBox(box, kReportBox);
  QPlainTextEdit* status = LinesBox(box, kOutlineStatusBox);
  status->setPlainText(QStringLiteral("No isoline points loaded at the moment"));

  for (int i = 0; i < kClassBoxCount; ++i) {
    const ClassBox& c = kClassBoxes[i];
    QCheckBox* check = Named(new QCheckBox(QString::fromUtf8(c.Caption), &box), kBatchClassChecks, i);
    check->setChecked(c.Ticked);
    check->setToolTip(kClassTip);
  }
  QCheckBox* joinEnds = Named(new QCheckBox(QStringLiteral("Save joining first and last point"), &box),
                              kBatchClassChecks, kJoinEndsBox);

  QPushButton* buttons[kButtonSlots] = {};
  for (const BatchButton& b : kBatchButtonTable) {
    QPushButton* button = Named(new QPushButton(QString::fromUtf8(b.Caption), &box), kBatchButtons, b.Index);
    buttons[b.Index] = button;
    QObject::connect(button, &QPushButton::clicked, &box, [&box, index = b.Index] { BatchButtonClicked(box, index); });
  }

  // The outline editor's page: its options, the loader, the save, clear and
  // break buttons, the compile, and the boxes that tell what it does.
  ControlGroup editor(QStringLiteral("Outline editor"));
  for (QRadioButton* option : Controls(box).Option17) editor.Wide(option);
  editor.Wide(outlineLoader);
  editor.Field(QStringLiteral("File"), fileBox, QStringLiteral("The outline file loaded"));
  ShowPathFromStart(fileBox);
  editor.Wide(joinEnds);
  editor.Row({buttons[1], buttons[2], buttons[3]});
  editor.Wide(status);
  ControlGroup compile(QStringLiteral("Outline compiler"));
  compile.Wide(buttons[5]);
  FillPage(Controls(box).SSTab13, kOutlineEditorPage, {editor.Box(), compile.Box()});
  // The strip stays hidden until the batch set-up has been read.
  Controls(box).SSTab13->hide();
}

QGroupBox* BatchRunGroup(ObjInfo& box) {
  ControlGroup run(QStringLiteral("Batch visibility run"));
  for (const BatchField& field : kBatchFields) {
    QLineEdit* edit = Child<QLineEdit>(box, BatchBoxName(field.Index));
    QWidget* line = edit;
    // The list file and the output folder have their choosing button beside
    // their box.
    QPushButton* choose = nullptr;
    if (field.Index == kListFileBox) choose = CommandButton(box, core::ToolboxCommandId::BatchListFile);
    if (field.Index == kOutputFolderBox) choose = CommandButton(box, core::ToolboxCommandId::BatchOutputFolder);
    if (choose != nullptr) {
      // A small square button, so that the row keeps the column's width.
      MakeToolButton(choose);
      auto* row = new QWidget;
      auto* boxes = new QHBoxLayout(row);
      boxes->setContentsMargins(0, 0, 0, 0);
      boxes->addWidget(line, 1);
      boxes->addWidget(choose);
      line = row;
    }
    // A path takes the group's width under its caption: beside a long
    // caption only its first letters would show.
    if (field.Path) {
      run.FieldUnder(QString::fromUtf8(field.Caption), line);
      ShowPathFromStart(edit);
    } else {
      run.Field(QString::fromUtf8(field.Caption), line);
    }
  }
  std::vector<QWidget*> classes;
  for (int i = 0; i < kClassBoxCount; ++i) {
    classes.push_back(Child<QCheckBox>(box, core::ControlName(kBatchClassChecks, i)));
  }
  run.Grid(classes, 2);
  run.Wide(Child<QPushButton>(box, core::ControlName(kBatchButtons, 0)));
  run.Wide(Child<QPlainTextEdit>(box, BatchBoxName(kReportBox)));
  return run.Box();
}

void BatchButtonClicked(ObjInfo& box, int index) {
  const core::AppHooks& hooks = core::Hooks();
  // The toolbox may go while the run lets the event loop work.
  const QPointer<ObjInfo> guard(&box);
  switch (index) {
    case 0: {
      // The run button takes no click while its run works.
      const QPointer<QPushButton> run = Child<QPushButton>(box, core::ControlName(kBatchButtons, 0));
      if (run) run->setEnabled(false);
      core::CallHook(hooks.Planner.RunBatchVisibility);
      if (run) run->setEnabled(true);
      break;
    }
    case 1:
      mapwin::OutlineSave();
      break;
    case 2:
      mapwin::OutlineClear();
      break;
    case 3:
      mapwin::OutlineDeleteBreaks();
      break;
    case 5:
      core::CallHook(hooks.Planner.CompileOutlines);
      break;
    default:
      break;
  }
  // Every button ends with the toolbox and the map window usable again.
  core::CallHook(hooks.Map.SetMapWindowEnabled, true);
  if (guard.isNull()) return;
  box.setEnabled(true);
  box.show();
  box.update();
}

}  // namespace toolbox
